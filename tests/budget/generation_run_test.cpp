#include "BudgetFixture.h"
#include "budget/GenerationRun.h"
#include "organisation/OwedRebuild.h"

#include <functional>
#include <optional>

using namespace orv;
using namespace orv::budgettest;

namespace {

// The window as the run sees it: what it was told, in order.
struct RecordingView : GenerationView {
    QStringList calls;
    Currency expenses, revenues, capital, net;
    std::function<void(Step)> onTick;   // acts as a step begins
    void tickStep(Step step) override
    {
        calls << "tick " + QString::number(int(step));
        if (onTick) onTick(step);
    }
    void showTotals(Currency e, Currency r, Currency c, Currency n) override
    {
        expenses = e;
        revenues = r;
        capital = c;
        net = n;
        calls << "totals";
    }
    void disableGenerate() override { calls << "disable"; }
    void showStamps(const QString& updated, const QString& budget) override
    {
        calls << "stamps " + updated + " " + budget;
    }
};

// One account of each rule kind in center 100, each computed by hand:
//   H 5310 E: history 12,000 -> 1,000 a month          12,000
//   S 5110 E: the salary account as it stands, 3,000    36,000
//   S 5140 E: 28 % of 3,000 = 840                       10,080
//   C 5210 E: a monthly contract of 500                  6,000
//   K 4120 R: subject group 0001, 2 x 100 a month        2,400
//   I 4150 R: 10 x the total line's 5                      600
//   B 4160 R: half of 4120's 200                         1,200
//   H 5910 C: history 2,400 -> 200 a month               2,400
void smallCompany(BudgetYear& y)
{
    y.year("fyhstavgLfy", -1);
    y.center("100", "5110", 4);
    y.account("100", "5310");
    y.rule("100", "5310", "H");
    y.history("100", "5310", "2003", money("12000"));
    y.account("100", "5110", {}, flat(money("3000")));
    y.rule("100", "5110", "S");
    y.account("100", "5140");
    y.rule("100", "5140", "S", "E", 28);
    y.account("100", "5210");
    y.rule("100", "5210", "C");
    y.company().exec(
        "INSERT INTO Contracts (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno, ctamountrevised,"
        " ctCostcentershare, ctFirstMoPay, ctpaymentmode, ctecoindex, ctdatestarts, ctdateexpires,"
        " ctdatecancelled, ctinrevisedfy, ctinnextfy, ctsubject, ctcorrectioncycle, ctcorrectionPerc,"
        " ctdatecorrection) VALUES ('001', '100', '5210', '000002', 'RL-1', 5000000, 0, '01', '1', '000',"
        " '200001', '209912', '0', 'Y', 'Y', '0000000', '12', 100, '0')");
    y.account("100", "4120");
    y.rule("100", "4120", "K", "R", 0, " ", "0001001");
    y.fy().exec(
        "INSERT INTO subject (subjectid, subjectName, subjectInstances, subjectvalue, subFreq, subStart, subYear,"
        " SubMonthEnd, SubYearEnd, subjectusage, subRenew, Subcum1, Subcum2, Subcum3)"
        " VALUES ('0001001', 'Consulting', 2, 1000000, '00', '01', '2003', '12', '2009', 1, '0', '0', '0', '0')");
    y.account("100", "4150");
    y.rule("100", "4150", "I", "R", 10, " ", "0005001");
    y.fy().exec("INSERT INTO instancesdetail VALUES ('000500100', 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5)");
    y.account("100", "4160");
    y.rule("100", "4160", "B", "R", -50, "4120");
    y.account("100", "5910");
    y.rule("100", "5910", "H", "C");
    y.history("100", "5910", "2003", money("2400"));
}

QString stamp(const char* field)
{
    return Database::openApp("company.mdb")
        .scalar(QString("SELECT ") + field
            + " FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '2004'"
              " AND fystatus = 'R'")
        .toString();
}

// A run without a window: its outcome's status, its messages kept in y.said (the run says
// nothing itself).
GenerationResult generate(BudgetYear& y, GenerationView* view)
{
    const GenerationOutcome outcome = runBudgetGeneration(view);
    y.said = outcome.messages;
    EXPECT_TRUE(y.desk.messages.isEmpty());
    return outcome.status;
}

QStringList textsOf(const RunMessages& said)
{
    QStringList all;
    for (const RunMessage& m : said.list) all << m.text;
    return all;
}

} // namespace

TEST(GenerationRun, WholeRunOnASmallCompany)
{
    BudgetYear y;
    smallCompany(y);
    y.desk.clock = QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9));
    RecordingView view;
    EXPECT_EQ(generate(y, &view), GenerationResult::Completed);

    EXPECT_EQ(view.expenses, money("64080"));
    EXPECT_EQ(view.revenues, money("4200"));
    EXPECT_EQ(view.capital, money("2400"));
    EXPECT_EQ(view.net, money("-62280"));
    EXPECT_EQ(view.calls,
        QStringList({"tick 0", "tick 1", "tick 2", "tick 3", "totals", "tick 4", "tick 5", "disable",
            "stamps 2004-05-06 07:08:09 2004-05-06 07:08:09"}));
    EXPECT_EQ(textsOf(y.said),
        QStringList({"Database update successfully completed!", "Budget generation successfully completed!"}));
    EXPECT_EQ(y.said.list.last().title, "Budget Generation");
    EXPECT_EQ(y.said.list.last().kind, MsgIcon::None);
    EXPECT_EQ(stamp("fylastbudget"), "2004-05-06 07:08:09");
    EXPECT_EQ(session().budgetNumber, 1);

    // One hand-computed account of each kind.
    EXPECT_EQ(y.budget("100", "5310"), flat(money("1000")));
    EXPECT_EQ(y.budget("100", "5140"), flat(money("840")));
    EXPECT_EQ(y.budget("100", "5210"), flat(money("500")));
    EXPECT_EQ(y.budget("100", "4120"), flat(money("200")));
    EXPECT_EQ(y.budget("100", "4150"), flat(money("50")));
    EXPECT_EQ(y.budget("100", "4160"), flat(money("100")));
    EXPECT_EQ(y.budget("100", "5910"), flat(money("200")));

    // The account totals, what-if and roll-ups agree with the run's totals.
    Database db = y.fy();
    EXPECT_EQ(db.scalar("SELECT wfbtot FROM whatif WHERE whatifkey = 'EA'").toLongLong(), money("64080").raw());
    EXPECT_EQ(db.scalar("SELECT wfbtot FROM whatif WHERE whatifkey = 'RA'").toLongLong(), money("4200").raw());
    EXPECT_EQ(db.scalar("SELECT budgetcy FROM corporate WHERE accnumber = '5910'").toLongLong(), money("2400").raw());
    EXPECT_EQ(db.scalar("SELECT budgetcy FROM accounts WHERE accnumber = '5140'").toLongLong(), money("10080").raw());
}

// Budget equals actual in April, leave in May: the totals shown are the sums of the budgets the
// run stored, class by class, as the account totals and the what-if table hold them.
TEST(GenerationRun, TotalsAreTheStoredBudgetsUnderMixedMonthOptions)
{
    BudgetYear y;
    smallCompany(y);
    y.fy().exec("UPDATE accounts SET apractual = ?, maybud = ?", {qint64(money("7").raw()), qint64(money("3").raw())});
    y.options({{4, 2}, {5, 0}});
    RecordingView view;
    EXPECT_EQ(generate(y, &view), GenerationResult::Completed);

    Database db = y.fy();
    auto stored = [&](const char* cls) {
        return Currency::fromRaw(db.scalar("SELECT coalesce(sum(a.budgetcy), 0) FROM accounts a JOIN budgetrules r"
                                           " ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                                           " WHERE r.CalcMode = ?",
                                       {cls})
                                     .toLongLong());
    };
    auto whatif = [&](const char* key) {
        return Currency::fromRaw(db.scalar("SELECT wfbtot FROM whatif WHERE whatifkey = ?", {key}).toLongLong());
    };
    EXPECT_EQ(view.expenses, stored("E"));
    EXPECT_EQ(view.revenues, stored("R"));
    EXPECT_EQ(view.capital, stored("C"));
    EXPECT_EQ(view.expenses, whatif("EA"));
    EXPECT_EQ(view.revenues, whatif("RA"));
    EXPECT_EQ(view.capital, whatif("CA"));
    EXPECT_EQ(view.net, (view.revenues - view.expenses) - view.capital);
    // 5310 by hand: ten months of 1,000, April's actual 7, May's 3 left.
    EXPECT_EQ(y.budget("100", "5310")[3], money("7"));
    EXPECT_EQ(y.budget("100", "5310")[4], money("3"));
    // 5910 alone in capital: 10 x 200 + 7 + 3.
    EXPECT_EQ(view.capital, money("2010"));
}

TEST(GenerationRun, NoMonthProcessed)
{
    BudgetYear y;
    smallCompany(y);
    session().monthsProcessed = 0;
    RecordingView view;
    EXPECT_EQ(generate(y, &view), GenerationResult::NoMonthProcessed);
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list.last().text,
        "Warning.\r\n\r\nYou must have at least one month processed to .\r\ngenerate a budget. \r\n");
    EXPECT_EQ(y.said.list.last().title, "Budget generation");
    EXPECT_EQ(y.said.list.last().kind, MsgIcon::Exclamation);
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(session().budgetNumber, 0);
    EXPECT_EQ(stamp("fylastbudget"), "2003-12-16 10:30:00");
    EXPECT_EQ(y.budget("100", "5310"), Amounts{});
}

TEST(GenerationRun, ACalculatorThatStopsMakesTheRunIncomplete)
{
    BudgetYear y;
    smallCompany(y);
    y.account("100", "5999"); // no rule: every calculator stops there
    RecordingView view;
    EXPECT_EQ(generate(y, &view), GenerationResult::Incomplete);
    const QStringList texts = textsOf(y.said);
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts.mid(0, 6),
        QStringList({"Calchist - can not access Budget Rules table", "CalcSal - can not access Budget Rules table",
            "Computing contracts - can not access Budget Rules table", "Calchist - can not access Budget Rules table",
            "CalcInst - can not access Budget Rules table", "Calchist - can not access Budget Rules table"}));
    // No success is told of a run that did not complete, not even of its roll-ups.
    EXPECT_TRUE(texts[6].startsWith("Budget generation did not complete.")) << texts[6].toStdString();
    EXPECT_EQ(y.said.list.last().kind, MsgIcon::Critical);
    EXPECT_FALSE(texts.contains("Budget generation successfully completed!"));
    EXPECT_FALSE(texts.contains("Database update successfully completed!"));
    // The accounts before the stop were budgeted; the year's record is not stamped.
    EXPECT_EQ(y.budget("100", "5310"), flat(money("1000")));
    EXPECT_EQ(stamp("fylastbudget"), "2003-12-16 10:30:00");
    EXPECT_TRUE(view.calls.contains("disable"));
    EXPECT_EQ(session().budgetNumber, 1);
}

TEST(GenerationRun, ADatabaseErrorKeepsNothingOfTheRun)
{
    BudgetYear y;
    smallCompany(y);
    y.fy().exec("DROP TABLE instancesdetail"); // the instance calculator fails
    RecordingView view;
    EXPECT_EQ(generate(y, &view), GenerationResult::Failed);
    EXPECT_TRUE(y.said.list.last().text.startsWith("Budget generation did not complete."));
    EXPECT_TRUE(y.said.list.last().text.contains("Calculating budget based on instances"));
    EXPECT_TRUE(y.said.list.last().text.endsWith("1 - no such table: instancesdetail"))
        << y.said.list.last().text.toStdString();
    EXPECT_FALSE(y.said.list.last().text.contains("SELECT", Qt::CaseInsensitive));
    // The history, salary, contract and subject budgets written before the error are gone.
    EXPECT_EQ(y.budget("100", "5310"), Amounts{});
    EXPECT_EQ(y.budget("100", "5210"), Amounts{});
    EXPECT_EQ(session().totalExpenses, Currency());
    EXPECT_FALSE(view.calls.contains("disable"));
}

// Roll-ups that can not be rebuilt after the budgets were stored: the run hands back the question
// and says nothing; Retry rebuilds them and the run ends as a complete one, Cancel leaves them
// owed by the year and the run incomplete.
TEST(GenerationRun, ARollupsRebuildThatFailsHandsBackRetryOrCancel)
{
    for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel}) {
        SCOPED_TRACE(answer == MsgResult::Retry ? "Retry" : "Cancel");
        BudgetYear y;
        smallCompany(y);
        RecordingView view;
        // Another connection holds the year's file from the start of the roll-ups' step.
        std::optional<Database> holder;
        view.onTick = [&](GenerationView::Step step) {
            if (step != GenerationView::Step::Rollups || holder) return;
            holder.emplace(Database::openApp("F0012004R.mdb"));
            holder->exec("BEGIN EXCLUSIVE");
        };
        const GenerationOptions options{&view, nullptr, OpenYear::ofSession(), session().monthOption};
        const GenerationOutcome asked = runBudgetGeneration(options);
        EXPECT_EQ(asked.status, GenerationResult::Incomplete);
        ASSERT_TRUE(asked.rebuildQuestion);
        EXPECT_EQ(asked.rebuildQuestion->buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(asked.rebuildQuestion->title, "Budget Generation");
        EXPECT_TRUE(asked.rebuildQuestion->text.startsWith(
            "Budget generation did not complete.\r\n\r\nThe roll-up tables could not be rebuilt from the budgets."))
            << asked.rebuildQuestion->text.toStdString();
        EXPECT_TRUE(asked.messages.isEmpty());
        EXPECT_TRUE(y.desk.messages.isEmpty());
        EXPECT_EQ(session().budgetNumber, 0);
        ASSERT_TRUE(holder);
        holder->exec("ROLLBACK");

        const GenerationOutcome ended = continueBudgetGeneration(options, asked, answer);
        EXPECT_FALSE(ended.rebuildQuestion);
        takeIntoSession(ended);
        EXPECT_EQ(session().budgetNumber, 1);
        EXPECT_TRUE(view.calls.contains("disable"));
        if (answer == MsgResult::Retry) {
            EXPECT_EQ(ended.status, GenerationResult::Completed);
            EXPECT_EQ(textsOf(ended.messages),
                QStringList({"Database update successfully completed!", "Budget generation successfully completed!"}));
            EXPECT_EQ(owedRebuild("F0012004R.mdb"), OwedRebuild::None);
            EXPECT_NE(stamp("fylastbudget"), "2003-12-16 10:30:00");
        } else {
            EXPECT_EQ(ended.status, GenerationResult::Incomplete);
            EXPECT_TRUE(ended.messages.isEmpty());
            EXPECT_EQ(owedRebuild("F0012004R.mdb"), OwedRebuild::Rollups);
            EXPECT_EQ(stamp("fylastbudget"), "2003-12-16 10:30:00");
        }
        EXPECT_TRUE(y.desk.messages.isEmpty());
    }
}
