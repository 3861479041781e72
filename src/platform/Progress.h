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

// The long runs (roll-ups, mask totals, account totals, calculators, history rows) drive the
// bars of the window that called them. A window registers its bars under its caller code
// (1 budget generation, 2 cost-center chart editor, 3 import, 4 manual input, 5 year close)
// when it opens and removes them when it closes; the runs look the bars up by the code in
// progressCaller() (or by a fixed code where a run always drives one window).
void registerProgressBars(int callerCode, const QList<ProgressBar*>& bars);
void unregisterProgressBars(int callerCode);
// The bars of a caller, in their order (ProgressBar1, ProgressBar2, …); empty when none.
QList<ProgressBar*> progressBars(int callerCode);
// The bar at a position (0 = the first), or nullptr.
ProgressBar* progressBar(int callerCode, int position);

// The bars handed to a run, for the thread that runs it and as long as the scope lives: on that
// thread the run's caller code is progressCaller() and its bars are the only ones a look-up
// finds, whatever windows register or activate meanwhile on other threads.
class ProgressScope {
public:
    ProgressScope(int callerCode, const QList<ProgressBar*>& bars);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressScope* m_outer;
    int m_code;
    QList<ProgressBar*> m_bars;
    friend QList<ProgressBar*> progressBars(int);
    friend int progressCaller();
};

// The caller code whose bars a run on this thread drives: that of the thread's ProgressScope,
// else session().progressCaller.
int progressCaller();

} // namespace orv
