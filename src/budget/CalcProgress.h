#pragma once
#include <QtGlobal>

namespace orv {

class CalcContext;
class ProgressBar;

namespace calc {

// The progress bar of the generation window as a calculator drives it: maximum = number of
// accounts, value from 0, one step per account while below the maximum.
class CalcProgress {
public:
    explicit CalcProgress(ProgressBar* bar) : m_bar(bar) { }
    // ProgressBar1 of the generation window, its maximum the number of accounts of the run.
    explicit CalcProgress(CalcContext& ctx);
    void setMaximum(qint64 max);
    void reset();
    void step();

private:
    ProgressBar* m_bar;
};
// The calculators' bar handed to the run (ProgressBar1 of FrmbudCalc), or nullptr.
ProgressBar* generationBar();

} // namespace calc

} // namespace orv
