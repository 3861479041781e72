#include "organisation/RunProgress.h"

#include "platform/Progress.h"

namespace orv::org {

RunProgress::RunProgress(const int (&barsPerCaller)[5], qint64 rows)
{
    const int code = progressCaller();
    if (code < 1 || code > 5) return;
    m_bars = progressBars(code).mid(0, barsPerCaller[code - 1]);
    for (ProgressBar* bar : m_bars) {
        if (!bar) continue;
        bar->setMaximum(double(rows));
        bar->setValue(0);
    }
}

void RunProgress::advance()
{
    for (ProgressBar* bar : m_bars)
        if (bar && bar->maximum() > bar->value()) bar->setValue(bar->value() + 1);
}

} // namespace orv::org
