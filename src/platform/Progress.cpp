#include "platform/Progress.h"

#include <QHash>

namespace orv {

namespace {
QHash<int, QList<ProgressBar*>>& registry()
{
    static QHash<int, QList<ProgressBar*>> r;
    return r;
}
} // namespace

void registerProgressBars(int callerCode, const QList<ProgressBar*>& bars) { registry()[callerCode] = bars; }
void unregisterProgressBars(int callerCode) { registry().remove(callerCode); }
QList<ProgressBar*> progressBars(int callerCode) { return registry().value(callerCode); }

ProgressBar* progressBar(int callerCode, int position)
{
    const QList<ProgressBar*> bars = registry().value(callerCode);
    return position >= 0 && position < bars.size() ? bars[position] : nullptr;
}

} // namespace orv
