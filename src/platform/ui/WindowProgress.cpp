/*
 * Carries a run's numbers to its progress bar: the setters store them in atomics and requestDraw
 * queues a flush on this object's thread, where the bar is touched. A step too soon after the last
 * draw queues nothing and starts no timer, so it shows with a later draw or through flushAll.
 */
#include "platform/ui/WindowProgress.h"

#include "platform/BeforeMessage.h"

#include <QList>
#include <QProgressBar>
#include <QThread>

namespace orv::ui {

namespace {
// Below the largest 32-bit int, 2147483647, so the casts in flush cannot overflow.
constexpr double largest = 2.0e9;

// The adapters alive, made and deleted on the window's thread.
QList<WindowProgress*>& adapters()
{
    static QList<WindowProgress*> all;
    return all;
}
} // namespace

WindowProgress::WindowProgress(QProgressBar* bar)
    : m_bar(bar), m_max(bar ? bar->maximum() : 0), m_value(bar ? qMax(0, bar->value()) : 0)
{
    m_clock.start();
    static const bool beforeMessages = (setBeforeMessage(&WindowProgress::flushAll), true);
    Q_UNUSED(beforeMessages);
    adapters() << this;
}

WindowProgress::~WindowProgress() { adapters().removeOne(this); }

void WindowProgress::flushAll()
{
    for (WindowProgress* p : adapters())
        if (p->m_undrawn.load()) p->flush();
}

void WindowProgress::setMaximum(double max)
{
    const double m = qBound(0.0, max, largest);
    const bool changed = m != m_max.load();
    m_max.store(m);
    // A value of 80 under a new maximum of 50 becomes 50.
    if (m_value.load() > m) m_value.store(m);
    m_undrawn.store(true);
    requestDraw(changed);
}

void WindowProgress::setValue(double value)
{
    m_value.store(qBound(0.0, value, m_max.load()));
    m_undrawn.store(true);
    requestDraw(false);
}

void WindowProgress::restart()
{
    m_value.store(0);
    flush();
}

void WindowProgress::requestDraw(bool now)
{
    if (m_pending.load()) return;
    // After a draw at 1000 ms, a step at 1150 stops here and one at 1200 goes on.
    if (!now && m_clock.elapsed() - m_lastDraw.load() < redrawMs) return;
    if (m_pending.exchange(true)) return;
    // Drawn when the window's thread comes to it; a step taken meanwhile is drawn with it.
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
}

void WindowProgress::flush()
{
    // Both flags are cleared before the numbers are read, so a step stored during the draw can
    // mark itself undrawn and queue another.
    m_pending.store(false);
    m_undrawn.store(false);
    m_lastDraw.store(m_clock.elapsed());
    if (!m_bar) return;
    const int max = int(m_max.load());
    if (m_bar->maximum() != max) m_bar->setMaximum(max);
    m_bar->setValue(int(m_value.load()));
}

} // namespace orv::ui
