#pragma once
#include "organisation/ui/FrameReport.h"

namespace orv {

// The budget rules report: every rule of the open fiscal year grouped by cost center, ordered
// by account, with groups, flags, type, constant, base account and subject.
class ARBudgetRules : public reportframe::FrameReport {
public:
    ARBudgetRules();
    // The one instance of the run, made when first asked for.
    static ARBudgetRules& instance();

    void toolbarClick(const QString& toolCaption) override;
    int rowCounter() const { return m_rowCounter; }

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void groupHeader1Format();
    void detailFormat();

    int m_rowCounter = 0;
};

} // namespace orv
