/*
 * Links a thread's scopes into a stack, so they must end in reverse order on the thread they began
 * on.
 */
#include "platform/Progress.h"

namespace orv {

namespace {
thread_local ProgressScope* runScope = nullptr;
} // namespace

ProgressScope::ProgressScope(const RunBars& bars) : m_outer(runScope), m_bars(bars) { runScope = this; }

ProgressScope::~ProgressScope() { runScope = m_outer; }

const RunBars& runBars()
{
    static const RunBars none;
    return runScope ? runScope->m_bars : none;
}

} // namespace orv
