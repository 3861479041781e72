/*
 * Reads the option fields of the session's open year from the fiscalyear table and writes changed
 * ones back. Both ways find the row by the same three session values: company number, open fiscal
 * year and status. A save goes first to the row in the company list, then to the session's copies,
 * then to the year's own database, and ends by loading the settings anew.
 */
#include "company/YearSettingsUpdate.h"

#include "access/CommandAccess.h"
#include "company/CompanyTables.h"
#include "company/OperationFailure.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "common/YearSettings.h"

namespace orv {

namespace {

// Whether the command may run; a refusal is said here, as this file still says its messages.
bool commandAllowed(const QString& toolId)
{
    RunMessages refused;
    if (requireCommand(toolId, refused)) return true;
    for (const RunMessage& m : refused.list) msgBox(m.text, m.buttons, m.kind, m.title);
    return false;
}

} // namespace

namespace {

const QString kTitle = QStringLiteral("Fiscal year update");

void showMissingRow()
{
    msgBox("NY003 This fiscal year can not be updated.", MsgButtons::Ok, MsgIcon::Critical, kTitle);
}

} // namespace

std::optional<YearForUpdate> loadYearForUpdate()
{
    const Session& s = session();
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.table("fiscalyear", "primarykey");
    if (!rs.seek("=", {s.companyNumber, s.openFiscalYear, s.fyStatus})) {
        showMissingRow();
        return std::nullopt;
    }
    YearForUpdate y;
    y.fields = readOptionFields(rs);
    const QVariant last = rs.value("fylastupdated");
    y.lastUpdated = last.isNull() ? QString() : last.toString();
    return y;
}

bool saveYearSettings(const FyOptionFields& f)
{
    if (!commandAllowed(QStringLiteral("ID_UpdateFy"))) return false;
    Session& s = session();
    // Declared outside the try so that the catch can name the stage that was running when the
    // exception came.
    QString step = "Writing the fiscal year's row";
    try {
        QString oldSalary;
        {
            Database db = Database::openApp(companyListFileName());
            Recordset rs = db.table("fiscalyear", "primarykey");
            if (!rs.seek("=", {s.companyNumber, s.openFiscalYear, s.fyStatus})) {
                showMissingRow();
                return false;
            }
            // Taken before the row is overwritten, as the move of the cost centers below needs the
            // old account. Both accounts are compared trimmed: "600 " against "600" counts as no
            // change and moves nothing.
            oldSalary = rs.text("fySalaryAccount").trimmed();
            rs.edit();
            writeOptionFields(rs, f);
            rs.setValue("fylastupdated", dateTimeText(clockNow()));
            rs.update();
        }
        const QString newSalary = f.salaryAccount.trimmed();
        // The session takes the new values after the row was found and written, so a missing row
        // leaves it as it was.
        s.fyHstYears = f.hstYears;
        s.fyManualFlag = f.manual;
        s.salaryAccount = f.salaryAccount;
        s.fyBegins = f.begins;
        Database fy = Database::openApp(s.fyDatabaseFile);
        if (oldSalary != newSalary) {
            step = "Moving the salary account of the working cost centers";
            moveSalaryAccount(fy, oldSalary, newSalary);
        }
        step = "Writing the bonus accounts";
        setBonusAccounts(fy, f.bonus1, f.bonus2);
        step = "Reading the fiscal year's settings";
        loadYearSettings();
    } catch (const std::exception& e) {
        reportFailure("Fiscal Year Update", "The fiscal year could not be updated.\r\nStep: " + step, e);
        return false;
    }
    return true;
}

} // namespace orv
