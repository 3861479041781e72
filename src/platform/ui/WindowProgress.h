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
// painting. A bar that went away is left alone. flush() shows the last numbers at once.
class WindowProgress : public QObject, public ProgressBar {
public:
    explicit WindowProgress(QProgressBar* bar);

    void setMaximum(double max) override;
    void setValue(double value) override;
    double maximum() const override { return m_max.load(); }
    double value() const override { return m_value.load(); }

    // Shows the numbers as they stand; on the window's thread.
    void flush();

    static constexpr qint64 redrawMs = 200;

private:
    void requestDraw(bool now);

    QPointer<QProgressBar> m_bar;
    std::atomic<double> m_max;
    std::atomic<double> m_value;
    std::atomic<bool> m_pending{false};
    std::atomic<qint64> m_lastDraw{-redrawMs};
    QElapsedTimer m_clock;
};

} // namespace orv::ui
