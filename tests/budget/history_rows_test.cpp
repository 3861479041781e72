/*
 * Overlapping keys are put into the account, summary, virtual, corporate and mask tables, closed
 * into history by buildHistoryRows, and the whole history table is compared. A corporate row gives
 * way to the account row of its key, and a mask row to the corporate one. The builder takes no
 * arguments, so the session and the progress bars must be set up before the call.
 */
#include "BudgetFixture.h"
#include "budget/HistoryRows.h"

using namespace orv;
using namespace orv::budgettest;

TEST(HistoryRows, OneRowPerKeyFromEverySource)
{
    BudgetYear y;
    Session& s = session();
    s.centerSize = 4;
    PlainProgressBar bar1, bar2;
    // Declared after the bars, so the scope ends before they are destroyed.
    const ProgressScope closeBars(RunBars{.history = {&bar1, &bar2}});
    Database db = y.fy();
    auto put = [&](const QString& table, const QStringList& keyCols, const QVariantList& keys, double ytd, double cy) {
        db.exec("INSERT INTO " + table + " (" + keyCols.join(", ") + ", yeartodateactual, budgetcy) VALUES ("
                + QStringList(keyCols.size() + 2, "?").join(", ") + ")",
            keys + QVariantList{qint64(money(ytd).raw()), qint64(money(cy).raw())});
    };
    put("accounts", {"ccenterno", "accnumber", "vendornumber"}, {"0100", "5100", "001"}, 10, 11);
    put("accounts", {"ccenterno", "accnumber", "vendornumber"}, {"0100", "5100", "002"}, 99, 98); // a second slot
    put("accounts", {"ccenterno", "accnumber", "vendornumber"}, {"0000", "4000", "001"}, 20, 21); // zero center
    put("summary", {"ccenterno", "accnumber"}, {"0900", "5100"}, 30, 31);
    put("virtual", {"ccenterno", "accnumber"}, {"0950", "5100"}, 40, 41);
    put("corporate", {"accnumber"}, {"5000"}, 50, 51);
    put("corporate", {"accnumber"}, {"4000"}, 98, 98); // meets the zero-center account row
    put("mask", {"accnumber"}, {"5000"}, 97, 97);      // meets the company-wide row
    put("mask", {"accnumber"}, {"5900"}, 60, 61);
    y.history("0100", "5100", "2004", money("1"), money("1")); // an earlier close of the year
    y.history("0100", "5100", "2003", money("2"), money("2")); // another year: kept

    buildHistoryRows();

    QStringList rows;
    Database co = y.company();
    for (Recordset rs = co.query("SELECT * FROM history ORDER BY HSTfiscalyear, hstccenterno, hstaccnumber"); !rs.eof();
         rs.moveNext())
        rows << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.currency(5).toString(0),
            rs.currency(6).toString(0)}
                    .join(" ");
    // The two slots of 0100/5100 add up: 10 + 99 and 11 + 98 both make 109. The earlier 2004 close
    // is replaced, or both would be 110. Amounts are not added across sources: 0000/4000 stays at
    // 20 and 21.
    EXPECT_EQ(rows,
        QStringList({"001 0100 5100 001 2003 2 2", "001 0000 4000 001 2004 20 21", "001 0000 5000 001 2004 50 51",
            "001 0000 5900 001 2004 60 61", "001 0100 5100 001 2004 109 109", "001 0900 5100 001 2004 30 31",
            "001 0950 5100 001 2004 40 41"}));
    EXPECT_EQ(bar1.maximum(), 1); // the virtual pass
    EXPECT_EQ(bar2.maximum(), 2); // the mask pass
    // The mask row for 5000 adds no history row but still advances the bar.
    EXPECT_EQ(bar2.value(), 2);
}
