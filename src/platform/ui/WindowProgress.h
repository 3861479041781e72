#pragma once
#include "platform/Progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <atomic>

class QProgressBar;

namespace orv::ui {

// A window's progress bar as a long run drives it, from the window's thread or from a worker.
// The run's numbers are kept here, clamped (the maximum to 0 .. 2e9, the value to 0 .. the
// maximum); the bar shows them on the window's thread, redrawn at most every 200 ms (and at
// once for a new maximum), so a run of many small steps spends its time on its work and not on
// painting. A bar that went away is left alone. flush() shows the last numbers at once; so does
// every bar whose numbers were not shown yet before any message (msgBox) and before a run's end
// is told (WindowRun), so that no message stands beside a bar short of the step it reports.
class WindowProgress : public QObject, public ProgressBar {
public:
    explicit WindowProgress(QProgressBar* bar);
    ~WindowProgress() override;
    WindowProgress(const WindowProgress&) = delete;
    WindowProgress& operator=(const WindowProgress&) = delete;

    void setMaximum(double max) override;
    void setValue(double value) override;
    double maximum() const override { return m_max.load(); }
    double value() const override { return m_value.load(); }

    // Shows the numbers as they stand; on the window's thread.
    void flush();
    // A new run: the bar stands at 0 at once (its maximum kept until the run sets its own), so
    // that it never shows the end of the run before while this one waits; on the window's thread.
    void restart();
    // Shows the numbers of every bar whose last numbers are not shown yet; on the window's thread.
    static void flushAll();

    static constexpr qint64 redrawMs = 200;

private:
    void requestDraw(bool now);

    QPointer<QProgressBar> m_bar;
    std::atomic<double> m_max;
    std::atomic<double> m_value;
    std::atomic<bool> m_pending{false};
    std::atomic<bool> m_undrawn{false};   // numbers set since the bar last showed them
    std::atomic<qint64> m_lastDraw{-redrawMs};
    QElapsedTimer m_clock;
};

} // namespace orv::ui
