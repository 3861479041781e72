#include "support/LimitsCompany.h"

#include "budget/AccountTotals.h"
#include "common/KeyFilter.h"
#include "common/YearSettings.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Recordset.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"
#include "support/TestAppFolder.h"

#include <QStringList>
#include <QVariantList>

namespace orv::test {

namespace {

const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

QVariant amount(Currency c) { return QVariant::fromValue<qlonglong>(c.raw()); }

QList<qint64> rowids(Database& db, const QString& table)
{
    QList<qint64> ids;
    for (Recordset rs = db.query("SELECT rowid FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext())
        ids << rs.value(0).toLongLong();
    return ids;
}

// Every row of the table: each named text column takes a wide text of that length, starting with
// the label and the row's place (so that rows stay apart); each named amount column the amount.
void fillRows(Database& db, const QString& table, const QList<std::pair<QString, int>>& texts,
              const QStringList& amounts = {}, Currency value = kLargestAmount)
{
    const QList<qint64> ids = rowids(db, table);
    for (int n = 0; n < ids.size(); ++n) {
        QStringList sets;
        QVariantList params;
        for (const auto& [column, length] : texts) {
            sets << column + " = ?";
            params << wideText(QString("%1 %2 ").arg(column.right(4)).arg(n + 1), length);
        }
        for (const QString& column : amounts) {
            sets << column + " = ?";
            params << amount(value);
        }
        params << ids[n];
        db.exec("UPDATE " + table + " SET " + sets.join(", ") + " WHERE rowid = ?", params);
    }
}

// The twelve month columns of a prefix and suffix ("jan" + "actual").
QStringList monthColumns(const QString& prefix, const QString& suffix)
{
    QStringList columns;
    for (const char* m : kMonths) columns << prefix + m + suffix;
    return columns;
}

void fillYear(Database& fy)
{
    // Every account a full amount every month: actuals negative, budgets positive.
    fillRows(fy, "accounts", {}, monthColumns("", "actual"), -kLargestAmount);
    fillRows(fy, "accounts", {}, monthColumns("", "bud"), kLargestAmount);
    fillRows(fy, "costcenter", {{"CostCenterName", kNameLength}},
             {"implocalcy", "impbudcy", "costcentersalaryacct", "costcentersalarybud"});
    // The rules' names reach the company totals through the roll-ups; each account number keeps
    // one name across its centers, as the chart of accounts gives it.
    for (Recordset rs = fy.query("SELECT DISTINCT AccNumber FROM budgetrules ORDER BY AccNumber"); !rs.eof();
         rs.moveNext())
        fy.exec("UPDATE budgetrules SET AccName = ? WHERE AccNumber = ?",
                {wideText(rs.text(0) + " Courier shipments - Maintenance ", kNameLength), rs.text(0)});
    fillRows(fy, "CorpGroup", {{"GRcorpName", kNameLength}});
    fillRows(fy, "PersonalGroup", {{"GRpersName", kNameLength}});
    fillRows(fy, "payroll", {{"PayEmployeeName", kNameLength}}, {"PayLocalSalary", "PayBudgetSalary"});
    fillRows(fy, "scoreboard", {{"BMName", kNameLength}});
    // Subjects: names and descriptions at length, the longest cycle ("Every 10 months"), a full
    // price; the built-in "no subject" row aside.
    fillRows(fy, "subject",
             {{"subjectName", kNameLength},
              {"Sublongdesc", kDescriptionLength},
              {"subinsdesc", kNameLength},
              {"subusadesc", kNameLength},
              {"subvaldesc", kNameLength}},
             {"subjectvalue", "subbudget"});
    fy.exec("UPDATE subject SET subFreq = '09' WHERE subjectid <> '0000000'");
    fy.exec("UPDATE subject SET subjectName = 'No subject', subjectvalue = 0, subbudget = 0, subFreq = '00' "
            "WHERE subjectid = '0000000'");
    for (const char* table : {"FLBDTIN", "voucher"})
        fillRows(fy, table, {{"Desconta", kNameLength}}, {"valor", "Dolares"}, -kLargestAmount);
    fillRows(fy, "Accnotes", {{"notetexto", kDescriptionLength}});
}

void fillCompany(Database& co)
{
    fillRows(co, "vendors",
             {{"vdname", kNameLength},
              {"Vdadd1", kNameLength},
              {"vdadd2", kNameLength},
              {"vdcity", kNameLength},
              {"vdcontact", kNameLength},
              {"vdJobtitle", kNameLength},
              {"vdemail", kNameLength}});
    fillRows(co, "auditflags", {{"Auddesc", kCaptionLength}});
    fillRows(co, "Contracts", {{"cttitle", kNameLength}, {"ctdescription", kDescriptionLength}},
             {"ctamountContracted", "ctamountrevised"});
    // A contract number is part of the key of its notes: both change together.
    const QList<qint64> ids = rowids(co, "Contracts");
    for (int n = 0; n < ids.size(); ++n) {
        const QString old = co.scalar("SELECT Ctcontractno FROM Contracts WHERE rowid = ?", {ids[n]}).toString();
        const QString number = wideText(QString("RL-1990-%1").arg(n + 1, 2, 10, QChar('0')), kContractNumberLength);
        co.exec("UPDATE CTnotes SET Ctcontractno = ? WHERE Ctcontractno = ?", {number, old});
        co.exec("UPDATE Contracts SET Ctcontractno = ? WHERE rowid = ?", {number, ids[n]});
    }
    fillRows(co, "CTnotes", {{"cttexto", kDescriptionLength}});
    // A closed year's history: twelve full months.
    fillRows(co, "history", {}, {"hstbudget"}, Currency::fromRaw(kLargestAmount.raw() * 12));
    fillRows(co, "history", {}, {"hstactual"}, Currency::fromRaw(-kLargestAmount.raw() * 12));
}

} // namespace

QString wideText(const QString& start, int length)
{
    QString text = start.left(length);
    // A description is written in words: a blank after every nine letters, from its start to its
    // end. A name (a name's length or shorter) stays one unbroken run, the widest it can be.
    const bool words = length > kNameLength;
    int letters = 0;
    while (text.size() < length) {
        if (words && letters == 9) {
            text += ' ';
            letters = 0;
            continue;
        }
        text += text.size() % 2 ? 'M' : 'W';
        ++letters;
    }
    return text;
}

void fillToStoredLimits(const TestAppFolder& app)
{
    const Session saved = session();
    Session& s = session();
    s.appPath = app.path();
    s.companyNumber = "001";
    s.openFiscalYear = "1992";
    s.fyStatus = "A";
    s.fyDatabaseFile = "F0011992A.mdb";
    s.companyDatabaseFile = Session::companyDatabaseFileFor(s.fyDatabaseFile);
    loadYearSettings();
    {
        Database fy = Database::openApp(s.fyDatabaseFile);
        Transaction t(fy);
        fillYear(fy);
        t.commit();
    }
    {
        Database co = Database::openApp(s.companyDatabaseFile);
        Transaction t(co);
        fillCompany(co);
        t.commit();
    }
    Database::openApp(companyListFileName())
        .exec("UPDATE company SET CoName = ? WHERE CoNumber = '001'", {wideText("Tutorial Company ", kNameLength)});
    {
        Database currency = Database::openApp(currencyFileName());
        fillRows(currency, "currency", {{"CurrencyName", kNameLength}, {"CurrencyCountry", kNameLength}});
        fillRows(currency, "ecoindex", {{"indiceName", kNameLength}, {"indicedesc", kDescriptionLength}});
    }
    {
        Database language = Database::openApp(languageFileName());
        fillRows(language, "accnames", {{"accname", kNameLength}});
        fillRows(language, "users", {{"username", kUserNameLength}});
    }
    // The totals the windows read, as the program's runs rebuild them.
    recomputeAccountTotals();
    (void)rebuildRollups(RollupsMessage::Withheld);
    if (s.maskSupport == 1) {
        rebuildMaskTotals();
        Database fy = Database::openApp(s.fyDatabaseFile);
        fillRows(fy, "mask", {{"accname", kNameLength}});
    }
    session() = saved;
}

} // namespace orv::test
