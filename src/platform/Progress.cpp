#include "platform/Progress.h"

#include "data/Session.h"

#include <QHash>
#include <QMutex>

namespace orv {

namespace {
QHash<int, QList<ProgressBar*>>& registry()
{
    static QHash<int, QList<ProgressBar*>> r;
    return r;
}
QMutex& registryLock()
{
    static QMutex m;
    return m;
}
thread_local ProgressScope* runScope = nullptr;
} // namespace

void registerProgressBars(int callerCode, const QList<ProgressBar*>& bars)
{
    const QMutexLocker lock(&registryLock());
    registry()[callerCode] = bars;
}

void unregisterProgressBars(int callerCode)
{
    const QMutexLocker lock(&registryLock());
    registry().remove(callerCode);
}

QList<ProgressBar*> progressBars(int callerCode)
{
    if (runScope) return runScope->m_code == callerCode ? runScope->m_bars : QList<ProgressBar*>();
    const QMutexLocker lock(&registryLock());
    return registry().value(callerCode);
}

ProgressBar* progressBar(int callerCode, int position)
{
    const QList<ProgressBar*> bars = progressBars(callerCode);
    return position >= 0 && position < bars.size() ? bars[position] : nullptr;
}

ProgressScope::ProgressScope(int callerCode, const QList<ProgressBar*>& bars)
    : m_outer(runScope), m_code(callerCode), m_bars(bars)
{
    runScope = this;
}

ProgressScope::~ProgressScope() { runScope = m_outer; }

int progressCaller() { return runScope ? runScope->m_code : session().progressCaller; }

} // namespace orv
