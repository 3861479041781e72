#pragma once
#include <QList>

namespace orv {
class ProgressBar;

namespace org {

// The progress bars a long run of this area drives, as handed to it for the step. Each bar
// gets the row count as its maximum and 0 as its value; every row advances each bar by one
// while it is below its maximum.
class RunProgress {
public:
    RunProgress(const QList<ProgressBar*>& bars, qint64 rows);
    void advance();

private:
    QList<ProgressBar*> m_bars;
};

} // namespace org
} // namespace orv
