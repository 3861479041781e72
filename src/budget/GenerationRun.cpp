#include "budget/GenerationRun.h"

#include "access/CommandAccess.h"
#include "budget/AccountTotals.h"
#include "budget/CalcContext.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/DbError.h"
#include "data/Files.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/OwedRebuild.h"
#include "organisation/Rollups.h"
#include "platform/Clock.h"
#include "platform/Progress.h"

namespace orv {

using namespace calc;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString runTitle = QStringLiteral("Budget Generation");

const QString notCompleted = QStringLiteral("Budget generation did not complete.");

void addIncomplete(RunMessages& messages, const QString& text) { messages.add(text, MsgIcon::Critical, runTitle); }

// A step that failed on the database: the step, why, what was kept, the engine's number and text.
QString failedStep(const QString& step, const DbError& e, const QString& kept)
{
    return e.message(notCompleted + crlf + crlf + "The step \"" + step + "\" failed.", kept);
}

// The messages of the calculators, kept in the run's when their context goes (also by a failure).
struct KeepCalculatorMessages {
    CalcContext& ctx;
    RunMessages& into;
    ~KeepCalculatorMessages() { into.append(ctx.messages()); }
};

// What follows the calculators: the derived tables rebuilt from the accounts just written (tried
// once; after the answer Cancel left to the year's next opening), the end of the run's message
// and the stamps of the year's record.
void finishGeneration(const GenerationOptions& options, bool walkedAll, std::optional<MsgResult> answer,
                      GenerationOutcome& outcome)
{
    const OpenYear& s = options.year;
    const QString yearFile = s.file(s.fyDatabaseFile);
    GenerationView* view = options.view;
    outcome.walkedAll = walkedAll;

    // A run whose calculators did not all walk to their end does not announce the roll-ups as
    // a success: its own message says that it did not complete.
    // A rebuild that fails is offered again; one the user leaves is owed by the year, which
    // rebuilds its roll-ups when it is next opened (the question says so).
    bool rebuilt = false;
    if (answer == MsgResult::Cancel) {
        outcome.messages.append(leaveRebuildOwed(yearFile, runTitle));
    } else {
        RunMessages rollupsSaid;
        const RebuildTry tried = tryRebuild(
            yearFile,
            [&] {
                if (s.maskSupport == 1) rebuildMaskTotals(s);
                if (view) view->tickStep(GenerationView::Step::Rollups);
                rollupsSaid = rebuildRollups(s, walkedAll ? RollupsMessage::Shown : RollupsMessage::Withheld);
            },
            notCompleted + crlf + crlf + "The roll-up tables could not be rebuilt from the budgets.",
            "The budgets of the accounts are calculated and stored.", runTitle);
        if (!tried.rebuilt) {
            outcome.status = GenerationResult::Incomplete;
            outcome.rebuildQuestion = tried.question;
            return;
        }
        rebuilt = true;
        outcome.messages.append(rollupsSaid);
        // The account totals were recomputed by the run: a year that owed them owes nothing now.
        clearOwedRebuild(yearFile, OwedRebuild::AccountTotals);
    }

    if (view) view->disableGenerate();
    const bool complete = walkedAll && rebuilt;
    if (complete) {
        outcome.messages.add("Budget generation successfully completed!", MsgIcon::None, runTitle);
        // The stamps of the year's record, written after the message of the run's success.
        try {
            Database list = s.open(companyListFileName());
            const QString lastBudget = clockNow().toString("yyyy-MM-dd hh:mm:ss");
            const QString lastUpdated = clockNow().toString("yyyy-MM-dd hh:mm:ss");
            list.exec("UPDATE fiscalyear SET fylastbudget = ?, fylastupdated = ?"
                      " WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?",
                {lastBudget, lastUpdated, s.companyNumber, s.openFiscalYear, s.fyStatus});
            if (list.changes() > 0 && view) view->showStamps(lastUpdated, lastBudget);
        } catch (const DbError& e) {
            outcome.messages.add(e.message("The date of this budget could not be written into the fiscal year's record.",
                                           "The budgets are calculated and stored."),
                                 MsgIcon::Critical, runTitle);
        }
    } else if (rebuilt) {   // a rebuild left to the next opening was told by its question
        addIncomplete(outcome.messages, notCompleted + crlf + crlf +
                                            "A calculation stopped before the end (see the message before this one);"
                                            " the accounts after it keep their former budget.");
    }
    outcome.status = complete ? GenerationResult::Completed : GenerationResult::Incomplete;
}

} // namespace

RunBars generationBars(ProgressBar* bar)
{
    return RunBars{.rollups = {bar}, .maskTotals = {bar}, .accountTotals = bar, .calculators = bar};
}

GenerationOutcome runBudgetGeneration(GenerationView* view)
{
    if (std::optional<GenerationOutcome> refused = refuseBudgetGeneration()) return *refused;
    const GenerationOutcome outcome =
        runBudgetGeneration(GenerationOptions{view, nullptr, OpenYear::ofSession(), session().monthOption});
    if (!outcome.rebuildQuestion) takeIntoSession(outcome);
    return outcome;
}

void takeIntoSession(const GenerationOutcome& outcome)
{
    Session& s = session();
    s.totalExpenses = outcome.expenses;
    s.totalRevenues = outcome.revenues;
    s.totalCapital = outcome.capital;
    if (outcome.status != GenerationResult::Failed) s.budgetNumber += 1;
}

std::optional<GenerationOutcome> refuseBudgetGeneration()
{
    GenerationOutcome refused;
    refused.status = GenerationResult::Refused;
    if (!requireCommand(QStringLiteral("ID_BudgetCalc"), refused.messages)) return refused;
    Session& s = session();
    s.totalExpenses = s.totalRevenues = s.totalCapital = Currency();

    if (s.monthsProcessed == 0) {
        refused.status = GenerationResult::NoMonthProcessed;
        refused.messages.add("Warning." + crlf + crlf + "You must have at least one month processed to ." + crlf
                + "generate a budget. " + crlf,
            MsgIcon::Exclamation, "Budget generation");
        return refused;
    }
    return std::nullopt;
}

GenerationOutcome runBudgetGeneration(const GenerationOptions& options)
{
    const OpenYear& s = options.year;
    const DatabaseKeyScope key(s.databaseKey, s.settingsFile);
    GenerationView* view = options.view;
    GenerationOutcome outcome;
    // The calculators and rebuilds drive the bar handed to the run.
    const ProgressScope bars(generationBars(options.progress));

    auto tick = [view](GenerationView::Step step) {
        if (view) view->tickStep(step);
    };

    // The calculators and the account totals: one transaction on the year's file.
    bool walkedAll = true;
    QString step = "Opening the fiscal year";
    try {
        Database fy = s.open(s.fyDatabaseFile);
        Transaction t(fy);
        CalcContext ctx(fy, s, options.monthOptions);
        const KeepCalculatorMessages keep{ctx, outcome.messages};
        step = "Calculating budget based on history";
        tick(GenerationView::Step::History);
        walkedAll &= calcHistory(ctx);
        step = "Calculating budget based on salary";
        tick(GenerationView::Step::Salary);
        walkedAll &= calcSalary(ctx);
        step = "Calculating budget based on contracts";
        tick(GenerationView::Step::Contracts);
        walkedAll &= calcContracts(ctx);
        step = "Calculating budget based on subject";
        tick(GenerationView::Step::Subjects);
        walkedAll &= calcSubject(ctx);
        step = "Calculating budget based on instances";
        walkedAll &= calcInstances(ctx);
        step = "Calculating budget based on another account";
        walkedAll &= calcBasedOnAccount(ctx);
        addStoredBudgetsToTotals(ctx);
        const std::array<Currency, 3> totals = ctx.totals();   // expenses, revenues, capital
        outcome.expenses = totals[0];
        outcome.revenues = totals[1];
        outcome.capital = totals[2];
        outcome.netIncome = (totals[1] - totals[0]) - totals[2];
        if (view) view->showTotals(outcome.expenses, outcome.revenues, outcome.capital, outcome.netIncome);

        step = "Updating accounts database";
        tick(GenerationView::Step::AccountTotals);
        recomputeAccountTotals(ctx);
        t.commit();
    } catch (const DbError& e) {
        outcome.expenses = outcome.revenues = outcome.capital = outcome.netIncome = Currency();
        addIncomplete(outcome.messages,
                      failedStep(step, e, "Nothing of this run was kept: the budgets are as they were before."));
        outcome.status = GenerationResult::Failed;
        return outcome;
    }

    finishGeneration(options, walkedAll, std::nullopt, outcome);
    return outcome;
}

GenerationOutcome continueBudgetGeneration(const GenerationOptions& options, const GenerationOutcome& asked,
                                           MsgResult answer)
{
    const DatabaseKeyScope key(options.year.databaseKey, options.year.settingsFile);
    const ProgressScope bars(generationBars(options.progress));
    GenerationOutcome outcome;
    outcome.expenses = asked.expenses;
    outcome.revenues = asked.revenues;
    outcome.capital = asked.capital;
    outcome.netIncome = asked.netIncome;
    finishGeneration(options, asked.walkedAll, answer, outcome);
    return outcome;
}

} // namespace orv
