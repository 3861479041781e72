#include "BudgetFixture.h"
#include "budget/AccountWalk.h"
#include "budget/Calculators.h"
#include "data/Recordset.h"

#include <functional>

using namespace orv;
using namespace orv::budgettest;

// Accounts stored out of key order around an account without a rule: a calculator that walks
// in stored order ends at that account even where it reads its own accounts in key order (the
// account stored before the gap is written, the one stored after it is not, though its key is
// smaller); the based-on-account calculator walks in key order and ends there instead. The
// progress bar counts the accounts walked, the one without a rule included.
TEST(CalculatorWalk, EndsWhereItsOwnOrderMeetsAnAccountWithoutRule)
{
    struct Case {
        const char* name;
        const char* flag;
        std::function<bool(RunMessages*)> calculator;
        const char* written;     // the amount the calculator gives its accounts in every month
        const char* stopMessage;
    };
    const Case cases[] = {
        {"history", "H", [](RunMessages* said) { return calcHistory(said); }, "100", "Calchist - can not access Budget Rules table"},
        {"contracts", "C", [](RunMessages* said) { return calcContracts(said); }, "0", "Computing contracts - can not access Budget Rules table"},
        {"subjects", "K", [](RunMessages* said) { return calcSubject(said); }, "0", "Calchist - can not access Budget Rules table"},
        {"instances", "I", [](RunMessages* said) { return calcInstances(said); }, "0", "CalcInst - can not access Budget Rules table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetYear y;
        y.year("fyhstavgLfy", -1);
        for (const char* acc : {"5330", "5320", "5310"}) {
            y.account("100", acc, {}, flat(money("5")));
            if (QString(acc) != "5320") {
                y.rule("100", acc, c.flag);
                y.history("100", acc, "2003", money("1200"));
            }
        }
        EXPECT_FALSE(c.calculator(&y.said));
        EXPECT_TRUE(y.desk.messages.isEmpty());
        ASSERT_EQ(y.said.list.size(), 1);
        EXPECT_EQ(y.said.list[0].text, c.stopMessage);
        EXPECT_EQ(amountsText(y.budget("100", "5330")), amountsText(flat(money(c.written))));
        EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(flat(money("5"))));
        EXPECT_EQ(y.bar.maximum(), 3);
        EXPECT_EQ(y.bar.value(), 2);
    }

    BudgetYear y;
    y.account("100", "5330", {}, flat(money("5")));
    y.rule("100", "5330", "B", "E", 0, "5100");
    y.account("100", "5320", {}, flat(money("5"))); // no rule
    y.account("100", "5310", {}, flat(money("5")));
    y.rule("100", "5310", "B", "E", 0, "5100");
    y.account("100", "5100", {}, flat(money("7")));
    y.rule("100", "5100", "H");
    EXPECT_FALSE(calcBasedOnAccount(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Calchist - can not access Budget Rules table");
    EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(flat(money("7"))));
    EXPECT_EQ(amountsText(y.budget("100", "5330")), amountsText(flat(money("5"))));
    EXPECT_EQ(y.bar.maximum(), 4);
    EXPECT_EQ(y.bar.value(), 3); // 5100, 5310 and the account without a rule
}

// An account without a rule stored without a vendor number ends the key-order walk at its own
// place in the key index (before the vendor numbers of its account): the bar counts the accounts
// up to it, not those of its account after it, and the walk stops there as with a vendor number.
TEST(CalculatorWalk, AnAccountWithoutVendorNumberEndsTheKeyWalkAtItsPlace)
{
    BudgetYear y;
    y.account("100", "5100", {}, flat(money("7")));
    y.rule("100", "5100", "H");
    y.account("100", "5310", {}, flat(money("5")));
    y.rule("100", "5310", "B", "E", 0, "5100");
    y.account("100", "5320", {}, flat(money("5")), false, "002");   // after the stop in key order
    y.account("100", "5320", {}, flat(money("5")), false, "STOP");
    y.account("100", "5330", {}, flat(money("5")));
    y.rule("100", "5330", "B", "E", 0, "5100");
    BudgetYear::fy().exec("UPDATE accounts SET vendornumber = NULL WHERE vendornumber = 'STOP'");
    EXPECT_FALSE(calcBasedOnAccount(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Calchist - can not access Budget Rules table");
    EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(flat(money("7"))));
    EXPECT_EQ(amountsText(y.budget("100", "5330")), amountsText(flat(money("5"))));
    EXPECT_EQ(y.bar.maximum(), 5);
    EXPECT_EQ(y.bar.value(), 3); // 5100, 5310 and the account without a rule
}

// The walk of the accounts a block at a time gives every row once, in the order of one plain
// read, wherever a block ends: also where it ends at a row without a vendor number (a NULL
// compares with nothing), followed by another such row of the same account, by the vendor
// numbers of its account or by later accounts.
TEST(CalculatorWalk, EveryAccountOnceWhereverABlockEnds)
{
    for (int before = 505; before <= 512; ++before) {
        SCOPED_TRACE(before);
        BudgetYear y;
        Database db = BudgetYear::fy();
        db.exec("BEGIN");
        for (int i = 0; i < before; ++i)
            db.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('100', ?, '001')",
                    {QString::number(1000 + i)});
        // Stored out of key order, so that stored and key order differ.
        for (const char* key : {"5000|V2", "5000|", "5000|", "5000|V1", "5000|", "5100|", "5100|001", "5200|"}) {
            const QStringList k = QString(key).split('|');
            db.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('100', ?, ?)",
                    {k[0], k[1].isEmpty() ? QVariant() : QVariant(k[1])});
        }
        db.exec("COMMIT");
        for (auto order : {calc::AccountWalk::Order::Stored, calc::AccountWalk::Order::Key}) {
            QStringList plain, walked;
            const QString orderBy = order == calc::AccountWalk::Order::Stored
                                        ? "rowid"
                                        : "ccenterno, accnumber, vendornumber, rowid";
            for (Recordset rs = db.query("SELECT rowid, accnumber, vendornumber FROM accounts ORDER BY " + orderBy);
                 !rs.eof(); rs.moveNext())
                plain << rs.text(0) + ' ' + rs.text(1) + ' ' + rs.text(2);
            calc::AccountWalk walk(db, order);
            calc::AccountRow row;
            while (walk.next(row))
                walked << QString::number(row.rowId) + ' ' + row.account + ' ' + row.vendor;
            // The first row where the walk and the plain read part.
            qsizetype at = 0;
            while (at < walked.size() && at < plain.size() && walked.at(at) == plain.at(at)) ++at;
            EXPECT_EQ(at, plain.size()) << (order == calc::AccountWalk::Order::Key ? "key order" : "stored order")
                                        << ": row " << at << " walked " << walked.value(at).toStdString()
                                        << ", the plain read " << plain.value(at).toStdString();
            EXPECT_EQ(walked.size(), plain.size());
        }
    }
}
