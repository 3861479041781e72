/*
 * Turns a copy of the year template into a made-up company in one transaction, then sets the
 * session to match it. Centers come first, then groups, then the accounts and rules that refer to
 * both. The random draws come from one seeded generator in a fixed order, so a plan gives the same
 * company each time; a draw added in between changes all that follow.
 */
#include "SyntheticCompany.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"

#include <QDir>
#include <QFile>
#include <random>
#include <stdexcept>

namespace orv::bench {

namespace {

// A longer number is not cut: pad(12345, 4) stays five digits.
QString pad(int n, int width) { return QString::number(n).rightJustified(width, '0'); }

} // namespace

qint64 makeSyntheticCompany(const QString& templateFile, const QString& appFolder, const QString& fileName,
                            const SyntheticCompanyPlan& plan)
{
    QDir().mkpath(appFolder);
    const QString path = QDir(appFolder).filePath(fileName);
    // QFile::copy does not overwrite, so a file from an earlier run has to go first.
    QFile::remove(path);
    if (!QFile::copy(templateFile, path))
        throw std::runtime_error(("cannot copy the year template " + templateFile).toStdString());
    // The copy takes over the template's permissions, which may be read-only.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    std::mt19937 rng(plan.seed);
    // n must be at least 1; the result runs from 0 to n - 1. A plain modulo gives the same numbers
    // with every standard library, which the standard distributions do not promise.
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const QString zeros = "0000";

    Database db(path, false);
    db.exec("BEGIN");
    // Tables not named here keep the template's rows.
    for (const char* t : {"accounts", "budgetrules", "costcenter", "summary", "virtual", "corporate", "costcentertots",
                          "mask", "CorpGroup", "PersonalGroup"})
        db.exec(QString("DELETE FROM ") + t);

    // Centers: main 0000, summaries 9001.., virtuals 9501.., working 0001...
    const QString centerCols = "costcenterno, CostCenterName, CostCenterType, SumCcenter, SumCCvirtual, SumMain,"
                               " CurrencyId, employees, CostCenterAccount, translation, avgrate, dailyrate";
    const QString centerSql = "INSERT INTO costcenter (" + centerCols + ") VALUES (?, ?, ?, ?, ?, ?, ?, 0, ' ', 'N', 'N', 'Y')";
    db.exec(centerSql, {zeros, "Main Cost Center", "M", "    ", "    ", "    ", "   "});
    for (int i = 1; i <= plan.summaryCenters; ++i)
        db.exec(centerSql, {pad(9000 + i, 4), "Summary " + QString::number(i), "S", "    ", "    ", "    ", "   "});
    for (int i = 1; i <= plan.virtualCenters; ++i)
        db.exec(centerSql, {pad(9500 + i, 4), "Virtual " + QString::number(i), "V", "    ", "    ", "    ", "   "});
    // The number ranges must not meet: up to 9000 working, 500 summary and 499 virtual centers fit
    // in four digits.
    for (int w = 1; w <= plan.workingCenters; ++w) {
        const QString sum = plan.summaryCenters > 0 ? pad(9001 + w % plan.summaryCenters, 4) : zeros;
        // Only even centers get a virtual link. With 20 virtual centers the remainders are even
        // too, so the links go to 9501, 9503 and so on up to 9519.
        const QString virt = plan.virtualCenters > 0 && w % 2 == 0 ? pad(9501 + w % plan.virtualCenters, 4) : zeros;
        db.exec(centerSql, {pad(w, 4), "Working " + QString::number(w), "W", sum, virt, zeros, "001"});
    }

    // Groups: every id but each tenth, so that some rules name a missing group.
    for (int g = 1; g <= plan.corporateGroups; ++g)
        if (g % 10 != 0)
            db.exec("INSERT INTO CorpGroup (GRcorpGroup, GRCorpAccount, GRcorpName, GRcorpClass, GrCorpPrint, GrCorpDisplay)"
                    " VALUES (?, ' ', ?, 'E', 'Y', 'Y')",
                    {pad(g, 3), "Corporate " + QString::number(g)});
    // Personal groups have no gaps; only corporate ids such as 010 are missing.
    for (int g = 1; g <= plan.personalGroups; ++g)
        db.exec("INSERT INTO PersonalGroup (GRpersGroup, GRpersName, GRpersClass, GrpersPrint, GrpersDisplay, GRpersAccount)"
                " VALUES (?, ?, 'E', 'Y', 'Y', ' ')",
                {pad(g, 3), "Personal " + QString::number(g)});

    // Accounts and rules. The chart of accounts has 200 numbers; each center takes a run of them.
    QStringList cols{"ccenterno", "accnumber", "vendornumber"};
    cols << monthBlockColumns() << "yeartodateactual" << "yeartodatebudget" << "budgetcy" << "moavgytd" << "manualflag";
    const QString accountSql =
        "INSERT INTO accounts (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") + ")";
    static const char* const modes[] = {"E", "E", "E", "R", "C"};
    qint64 rows = 0;
    const auto addAccount = [&](const QString& center, const QString& account, const QString& vendor) {
        QVariantList v{center, account, vendor};
        qint64 actual = 0, budget = 0, ytdBudget = 0;
        for (int m = 0; m < 24; ++m) {
            // The amounts count ten-thousandths: the highest draw, 999999, becomes 99999900, which
            // is 9,999.99.
            const qint64 amount = qint64(pick(1000000)) * 100;   // up to 10,000.00
            v << amount;
            if (m < 12) actual += amount;
            else {
                budget += amount;
                if (m - 12 < 6) ytdBudget += amount;
            }
        }
        // The values follow the order of cols. The 6 here and in the budget to date must agree
        // with monthsProcessed and the processed months set in the session below.
        v << actual << ytdBudget << budget << actual / 6 << 0;
        db.exec(accountSql, v);
        ++rows;
    };
    for (int w = 1; w <= plan.workingCenters; ++w) {
        const QString center = pad(w, 4);
        const int first = pick(200);
        for (int k = 0; k < plan.accountsPerCenter; ++k) {
            // The run wraps around the chart: after index 199 (407363) comes index 0 (400000).
            // More than 200 accounts per center would repeat numbers.
            const QString account = pad(400000 + ((first + k) % 200) * 37, 6);
            addAccount(center, account, "001");
            if (pick(100) < plan.secondVendorPercent) addAccount(center, account, "002");
            for (int v = 1; v <= plan.moreVendors; ++v)
                addAccount(center, account, QString("V%1").arg(v, 4, 10, QChar('0')));
            // This skips only the rule; the account rows are already written. At 0 percent every
            // account gets a rule.
            if (pick(100) < plan.ruleLessPercent) continue;
            // Without a column list the values must follow the table's own column order. The
            // braces fix the order of the three draws from left to right.
            db.exec("INSERT INTO budgetrules VALUES (?, ?, ?, ?, ?, 'H', ?, 'N', 0, '000000', '0000000')",
                    {center, account, "Account " + account, pad(1 + pick(plan.corporateGroups), 3),
                     pad(1 + pick(plan.personalGroups), 3), modes[pick(5)]});
        }
    }
    db.exec("COMMIT");

    // The session changes only after the commit, so a failed copy leaves it as it was.
    Session& s = session();
    s.appPath = QDir(appFolder).absolutePath() + "/";
    s.fyDatabaseFile = fileName;
    s.centerSize = 4;
    s.accountSize = 6;
    s.monthsProcessed = 6;
    s.monthProcessed = {};
    for (int m = 0; m < 6; ++m) s.monthProcessed[size_t(m)] = true;
    s.maskDefinition = {};
    s.maskDefinition[0][0] = 1;
    // The digits kept (second number less one) and the zeros (fourth number) must add up to the
    // account size: 1 + 5 here and 3 + 3 below make 6.
    s.maskDefinition[1] = {1, 2, 5, 5};   // the first digit, then five zeros
    s.maskDefinition[2] = {1, 4, 3, 3};   // the first three digits, then three zeros
    s.maskSupport = 1;
    return rows;
}

} // namespace orv::bench
