/*
 * Drives the run's progress bar when there is one; without a bar the methods do nothing, though
 * building from a CalcContext still has the accounts counted.
 */
#include "budget/CalcProgress.h"

#include "budget/CalcContext.h"
#include "platform/Progress.h"

namespace orv {
namespace calc {

CalcProgress::CalcProgress(CalcContext& ctx) : m_bar(generationBar()) { setMaximum(ctx.accountCount()); }

void CalcProgress::setMaximum(qint64 max)
{
    if (m_bar) m_bar->setMaximum(double(max));
}

void CalcProgress::reset()
{
    if (m_bar) m_bar->setValue(0);
}

void CalcProgress::step()
{
    // At the maximum further steps are ignored.
    if (m_bar && m_bar->maximum() > m_bar->value()) m_bar->setValue(m_bar->value() + 1);
}

ProgressBar* generationBar() { return runBars().calculators; }

} // namespace calc
} // namespace orv
