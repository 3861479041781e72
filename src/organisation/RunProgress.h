#pragma once
#include <QList>

namespace orv {
class ProgressBar;

namespace org {

// The progress bars a long run of this area drives: the first bars registered under the
// caller code in progressCaller(), as many as the run's table names for that caller
// (one for codes 1 to 3, more for manual input and year close), none for any other code.
// Each bar gets the row count as its maximum and 0 as its value; every row advances each bar
// by one while it is below its maximum.
class RunProgress {
public:
    // barsPerCaller[k] = number of bars of caller code k + 1 (codes 1 to 5).
    RunProgress(const int (&barsPerCaller)[5], qint64 rows);
    void advance();

private:
    QList<ProgressBar*> m_bars;
};

} // namespace org
} // namespace orv
