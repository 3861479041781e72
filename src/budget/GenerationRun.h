#pragma once
#include "data/Currency.h"
#include "data/OpenYear.h"
#include "platform/RunMessages.h"

#include <QString>
#include <array>
#include <optional>

namespace orv {

// What a budget generation run shows in its window (the generation window implements it; a
// run driven without a window passes none).
class GenerationView {
public:
    virtual ~GenerationView() = default;
    // The step boxes, ticked just before their step; Rollups stands for the four boxes of the
    // roll-up (summary, virtual, corporate and personal groups).
    enum class Step { History, Salary, Contracts, Subjects, AccountTotals, Rollups };
    virtual void tickStep(Step step) = 0;
    // The run's totals and net income = (revenues - expenses) - capital.
    virtual void showTotals(Currency expenses, Currency revenues, Currency capital, Currency netIncome) = 0;
    virtual void disableGenerate() = 0;
    // The last-update and last-budget stamps written into the year's record.
    virtual void showStamps(const QString& lastUpdated, const QString& lastBudget) = 0;
};

enum class GenerationResult {
    NoMonthProcessed, // stopped at the month test: nothing changed
    Completed,        // every calculator walked to its end; the year's record is stamped
    Incomplete,       // a calculator stopped or a rebuild failed: the budget is not complete
    Failed,           // a database error during the calculators: nothing of the run was kept
    Refused           // the user's rights or the year's status do not allow it: nothing changed
};

class ProgressBar;
struct RunBars;

// What the generation window hands to a run.
struct GenerationOptions {
    GenerationView* view = nullptr;      // none: a run without a window
    ProgressBar* progress = nullptr;     // the bar the calculators and rebuilds drive; none: no bar
    // The open year and the month options (by calendar month: 0 leave, 1 calculate, 2 actual)
    // as the window took them when the run started: the run reads no session.
    OpenYear year;
    std::array<int, 12> monthOptions{};
};

// The generation window's bars as a run drives them: its one bar follows every step.
RunBars generationBars(ProgressBar* bar);

// How a run ended, with its totals (zero when nothing was kept) and what it has to say.
struct GenerationOutcome {
    GenerationResult status = GenerationResult::Failed;
    Currency expenses, revenues, capital, netIncome;
    // What the run says, in order: its window says it once the run has ended.
    RunMessages messages;
    // The roll-ups could not be rebuilt after the budgets were stored: the question (Retry,
    // Cancel) the window asks after the messages; continueBudgetGeneration goes on with the
    // answer. The status is Incomplete meanwhile.
    std::optional<RunMessage> rebuildQuestion;
    bool walkedAll = false;   // every calculator walked to its end: what the run goes on with
};

// One budget generation run of the open fiscal year: the six calculators in their order (history,
// salary, contracts, subjects, instances, based on another account), the totals and net income,
// the account totals and what-if table, the mask totals (when maskSupport is 1) and the roll-ups,
// the completion message and the stamps of the year's record. The calculators and the account
// totals form one transaction, so an interrupted run leaves the budget as it was before.
// A run without a window: the refusal, then the run of the session's open year; a question of
// the rebuild stays in the outcome for the caller to answer, else the session takes the outcome.
GenerationOutcome runBudgetGeneration(GenerationView* view);

// The same in halves. The first checks what refuses a run before anything changes (the user's
// rights, a month processed): the outcome of the refusal with its message, or nothing when the
// run may go on. The second is the run itself; it asks and says nothing (its messages and its
// question are in the outcome) and may run on a worker thread of its own: the view and the bar
// then take their calls from that thread. The third takes the answer to the rebuild's question:
// Retry rebuilds the roll-ups again (and may ask again), Cancel leaves them to the year's next
// opening; then the run ends as it would have.
std::optional<GenerationOutcome> refuseBudgetGeneration();
GenerationOutcome runBudgetGeneration(const GenerationOptions& options);
GenerationOutcome continueBudgetGeneration(const GenerationOptions& options, const GenerationOutcome& asked,
                                           MsgResult answer);
// The session's totals and budget number as a run (ended, its question answered) leaves them;
// its window calls it on the application's thread once the run has ended.
void takeIntoSession(const GenerationOutcome& outcome);

} // namespace orv
