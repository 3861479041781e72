#include "company/YearSettingsUpdate.h"

#include "company/CompanyTables.h"
#include "company/OperationFailure.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"
#include "platform/Clock.h"
#include "common/YearSettings.h"

namespace orv {

namespace {

const QString kTitle = QStringLiteral("Fiscal year update");

void reportMissingRow(RunMessages& messages)
{
    messages.add("NY003 This fiscal year can not be updated.", MsgIcon::Critical, kTitle);
}

} // namespace

YearForUpdateRead loadYearForUpdate()
{
    YearForUpdateRead read;
    const Session& s = session();
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.table("fiscalyear", "primarykey");
    if (!rs.seek("=", {s.companyNumber, s.openFiscalYear, s.fyStatus})) {
        reportMissingRow(read.messages);
        return read;
    }
    YearForUpdate& y = read.year.emplace();
    y.fields = readOptionFields(rs);
    const QVariant last = rs.value("fylastupdated");
    y.lastUpdated = last.isNull() ? QString() : last.toString();
    return read;
}

YearSettingsSave saveYearSettings(const FyOptionFields& f)
{
    YearSettingsSave result;
    result.messages = commandRefusal(QStringLiteral("ID_UpdateFy"));
    if (!result.messages.isEmpty()) return result;
    Session& s = session();
    QString step = "Writing the fiscal year's row";
    try {
        QString oldSalary;
        {
            Database db = Database::openApp(companyListFileName());
            Recordset rs = db.table("fiscalyear", "primarykey");
            if (!rs.seek("=", {s.companyNumber, s.openFiscalYear, s.fyStatus})) {
                reportMissingRow(result.messages);
                return result;
            }
            oldSalary = rs.text("fySalaryAccount").trimmed();
            rs.edit();
            writeOptionFields(rs, f);
            rs.setValue("fylastupdated", dateTimeText(clockNow()));
            rs.update();
        }
        const QString newSalary = f.salaryAccount.trimmed();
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
        reportFailure(result.messages, "Fiscal Year Update", "The fiscal year could not be updated.\r\nStep: " + step, e);
        return result;
    }
    result.saved = true;
    return result;
}

} // namespace orv
