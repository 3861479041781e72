#pragma once
#include <QList>
#include <QString>

namespace orv {

// One progress bar of a window, as the long runs drive it. A run on a worker thread drives it
// from that thread: a bar handed to such a run must take its calls from any thread.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void setMaximum(double max) = 0;
    virtual void setValue(double value) = 0;
    virtual double maximum() const = 0;
    virtual double value() const = 0;
};

// A progress bar with no window behind it: keeps its numbers (tests, runs without a window).
class PlainProgressBar : public ProgressBar {
public:
    void setMaximum(double max) override { m_max = max; }
    void setValue(double value) override { m_value = value; }
    double maximum() const override { return m_max; }
    double value() const override { return m_value; }

private:
    double m_max = 0;
    double m_value = 0;
};

// The bars a window hands to a run, by the step of the run that drives them. The shared steps
// (roll-ups, mask totals, account totals, calculators, history rows) take no parameters: they
// drive the bars the window handed for them, which differ from window to window (manual input
// shows three bars for the roll-ups and two of them for the mask totals). A step with no bars
// handed drives none.
struct RunBars {
    QList<ProgressBar*> rollups{};          // each set to the account count, one step per account
    QList<ProgressBar*> maskTotals{};       // likewise
    ProgressBar* accountTotals = nullptr;   // the account totals, one step per account
    ProgressBar* calculators = nullptr;     // the budget calculators, one step per account
    QList<ProgressBar*> history{};          // the history rows: ProgressBar1 and ProgressBar2
};

// The bars handed to a run, for the thread that runs it and as long as the scope lives: the
// steps of the run find them with runBars(). An inner scope stands for an outer one until it
// ends; other threads see none of them.
class ProgressScope {
public:
    explicit ProgressScope(const RunBars& bars);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressScope* m_outer;
    RunBars m_bars;
    friend const RunBars& runBars();
};

// The bars of this thread's innermost ProgressScope; none without one.
const RunBars& runBars();

} // namespace orv
