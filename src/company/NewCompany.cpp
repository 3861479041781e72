#include "company/NewCompany.h"

#include "company/CompanySettings.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Values.h"
#include "platform/Desktop.h"

namespace orv {

QString NewCompanySetup::logoFileName() const
{
    return logoSource.isEmpty() ? blank() : companyLogoFileName(number, logoSource);
}

std::optional<NewCompanySetup> prepareNewCompany(const NewCompanyEntries& e)
{
    const QString title = "New company";
    if (e.name.isEmpty() || !isValidCompanyNumber(e.number)) {
        msgBox("NC002 You need to enter a company number and name.", MsgButtons::Ok, MsgIcon::Critical, title);
        return std::nullopt;
    }
    if (e.dateFormat.isEmpty() || e.voucherDayPending) {
        msgBox("NC004 Format of the voucher date is not correct.", MsgButtons::Ok, MsgIcon::Critical, title);
        return std::nullopt;
    }
    if (e.maskSupport && e.mask) {
        if (!e.mask->check()) {
            MaskGrid::showSchemaWrong();
            return std::nullopt;
        }
        MaskGrid::showSchemaCorrect();
    }
    {
        Database db = Database::openApp(companyListFileName());
        Recordset rs = db.table("company", "primarykey");
        if (rs.seek("=", {e.number})) {
            msgBox("NC001 This company already exists.", MsgButtons::Ok, MsgIcon::Critical, title);
            return std::nullopt;
        }
    }

    NewCompanySetup s;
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
    return s;
}

} // namespace orv
