/*
 * Turns the raw entries of the new-company window into a checked setup. The checks run in a fixed
 * order and the first refusal returns with its message and no setup; the company list is opened
 * only after the entries themselves have passed. The setup is filled at the very end, so it exists
 * only when nothing refused.
 */
#include "company/NewCompany.h"

#include "company/CompanySettings.h"
#include "company/OperationFailure.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Values.h"

namespace orv {

QString NewCompanySetup::logoFileName() const
{
    return logoSource.isEmpty() ? blank() : companyLogoFileName(number, logoSource);
}

NewCompanyCheck prepareNewCompany(const NewCompanyEntries& e)
{
    const QString title = "New company";
    NewCompanyCheck check;
    RunMessages& messages = check.messages;
    if (e.name.isEmpty() || !isValidCompanyNumber(e.number)) {
        messages.add("NC002 You need to enter a company number and name.", MsgIcon::Critical, title);
        return check;
    }
    if (e.dateFormat.isEmpty() || e.voucherDayPending) {
        messages.add("NC004 Format of the voucher date is not correct.", MsgIcon::Critical, title);
        return check;
    }
    if (e.maskSupport && e.mask) {
        const bool correct = e.mask->check();
        // The message is added for a correct schema too, so callers must test setup, not whether
        // messages is empty, to learn if the checks passed.
        messages.append(MaskGrid::schemaMessage(correct));
        if (!correct) return check;
    }
    try {
        Database db = Database::openApp(companyListFileName());
        Recordset rs = db.table("company", "primarykey");
        if (rs.seek("=", {e.number})) {
            messages.add("NC001 This company already exists.", MsgIcon::Critical, title);
            return check;
        }
    } catch (const std::exception& ex) {
        // A list that cannot be read refuses as well, since the number could not be compared with
        // the existing companies.
        reportFailure(messages, title, "The company list could not be read.", ex);
        return check;
    }

    NewCompanySetup& s = check.setup.emplace();
    s.number = e.number;
    s.name = e.name;
    s.centerSize = e.centerSize.toInt();
    s.accountSize = e.accountSize.toInt();
    s.voucherSize = e.voucherSize.toInt();
    s.budgetCurrency = e.budgetCurrency;
    s.countryCurrency = e.countryCurrency;
    s.transFlag = e.translation;
    s.avgRateBox = e.averageRate;
    s.dailyRateBox = e.dailyRate;
    // The two stored flags are never both true, and both are false without translation. With
    // translation on and the daily box off, the average is stored whatever its own box shows.
    s.storedDailyRate = e.translation && e.dailyRate;
    s.storedAvgRate = e.translation && !e.dailyRate;
    s.dayLoc = e.voucherDayPos;
    s.monthLoc = e.movementMonthPos;
    s.dateFormat = e.dateFormat;
    s.monthFormat = e.monthFormat;
    s.logoSource = e.logoPath;
    s.currentFy = e.year;
    s.maskSupport = e.maskSupport ? 1 : 0;
    if (e.mask) s.segments = e.mask->segments();
    return check;
}

} // namespace orv
