/*
 * Replaces a company's history rows for one fiscal year with rows copied from five tables of the
 * year's own database. Two databases are open at once: the year's is only read, while the
 * company's takes the delete and the inserts in a single transaction. Each table is one pass with
 * its own query, and all passes feed the same insert statement, so a pass can add only the keys
 * that earlier passes left free. The progress bars are optional and follow the source rows read.
 */
#include "budget/HistoryRows.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "platform/Progress.h"

namespace orv {

using namespace calc;

namespace {

struct HistoryPass {
    const char* table;
    bool zeroCenter; // company-wide and mask rows carry the all-zero center
    int bar;         // 0 ProgressBar1, 1 ProgressBar2
};

} // namespace

void buildHistoryRows(const QString& companyFile) { buildHistoryRows(OpenYear::ofSession(), companyFile); }

void buildHistoryRows(const OpenYear& s, const QString& companyFile)
{
    // The order decides which row survives a shared key. Corporate and mask both write to the
    // all-zero center, so an account number found in both keeps its corporate row.
    static const HistoryPass passes[] = {{"accounts", false, 0}, {"summary", false, 1}, {"virtual", false, 0},
        {"corporate", true, 1}, {"mask", true, 1}};

    Database fy = s.open(s.fyDatabaseFile);
    const qint64 accountRows = countAccounts(fy);
    const QList<ProgressBar*>& bars = runBars().history;
    if (ProgressBar* bar = bars.value(0)) {
        bar->setMaximum(double(accountRows));
        bar->setValue(0);
    }

    // A copy is opened with the protection state of the year's own company file, not one worked
    // out from the copy's path.
    Database company = companyFile.isEmpty() ? s.open(s.companyDatabaseFile)
                                             : Database(companyFile, isProtectedFile(s.companyDatabaseFile));
    Transaction t(company);
    company.exec("DELETE FROM history WHERE HSTcompany = ? AND HSTfiscalyear = ?", {s.companyNumber, s.openFiscalYear});
    // The first row written for a key stays; later rows with the same key add nothing.
    BudgetStatement insert(company,
        "INSERT OR IGNORE INTO history (hstcompany, hstccenterno, hstaccnumber,"
        " hstvendornumber, HSTfiscalyear, hstactual, hstbudget)"
        " VALUES (?, ?, ?, '001', ?, ?, ?)");
    const QString companyNumber = s.companyNumber.trimmed();
    const QString zeros(s.centerSize, '0');

    for (const HistoryPass& pass : passes) {
        ProgressBar* bar = bars.value(pass.bar);
        const QString table = pass.table;
        if (table != "accounts") {
            // An empty table leaves its bar as the earlier pass left it, so the maximum is never
            // set to 0 here.
            BudgetStatement count(fy, "SELECT count(*) FROM " + table);
            const qint64 rows = count.next() ? count.integer(0) : 0;
            if (rows > 0 && bar) {
                bar->setMaximum(double(rows));
                bar->setValue(0);
            }
        }
        // An account of several vendor slots makes one row holding the sum of its slots.
        const QString select = pass.zeroCenter
            ? "SELECT accnumber, yeartodateactual, budgetcy, 1 FROM " + table + " ORDER BY rowid"
            : table == "accounts"
            ? "SELECT ccenterno, accnumber, sum(yeartodateactual), sum(budgetcy), count(*) FROM accounts"
              " GROUP BY ccenterno, accnumber ORDER BY min(rowid)"
            : "SELECT ccenterno, accnumber, yeartodateactual, budgetcy, 1 FROM " + table + " ORDER BY rowid";
        BudgetStatement rows(fy, select);
        // Position of the account number, with actual, budget and row count following it. With a
        // center in column 0 it is 1, so these are columns 2, 3 and 4; without one they are 1, 2
        // and 3.
        const int first = pass.zeroCenter ? 0 : 1;
        while (rows.next()) {
            // The bar's maximum counts table rows, but accounts arrive grouped: an account of
            // three vendor slots moves it three steps, a row of another table one.
            for (qint64 n = rows.integer(first + 3); n > 0; --n)
                if (bar && bar->maximum() > bar->value()) bar->setValue(bar->value() + 1);
            insert.bindText(1, companyNumber);
            insert.bindText(2, pass.zeroCenter ? zeros : rows.text(0));
            insert.bindText(3, rows.text(first));
            insert.bindText(4, s.currentFy);
            insert.bindValue(5, rows.value(first + 1));
            insert.bindValue(6, rows.value(first + 2));
            insert.exec();
        }
    }
    t.commit();
}

} // namespace orv
