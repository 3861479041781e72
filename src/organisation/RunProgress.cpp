/*
 * Resets the bars a run was handed, then steps them together per row; null entries are skipped.
 */
#include "organisation/RunProgress.h"

#include "platform/Progress.h"

namespace orv::org {

RunProgress::RunProgress(const QList<ProgressBar*>& bars, qint64 rows) : m_bars(bars)
{
    for (ProgressBar* bar : m_bars) {
        if (!bar) continue;
        bar->setMaximum(double(rows));
        bar->setValue(0);
    }
}

void RunProgress::advance()
{
    // Surplus calls leave a full bar unchanged.
    for (ProgressBar* bar : m_bars)
        if (bar && bar->maximum() > bar->value()) bar->setValue(bar->value() + 1);
}

} // namespace orv::org
