#pragma once
#include "organisation/ui/FrameReport.h"

namespace orv {

// The subject detail report: one block per subject of the open fiscal year (the reserved
// subject left out), with its cycle in words, start and end, the year flags, instances, usage
// and value with their descriptions, the seasonal percentages of the three factors laid out in
// fiscal order, the cumulative switches and the calculated budget.
class ARsubDet : public reportframe::FrameReport {
public:
    ARsubDet();
    // The one instance of the run.
    static ARsubDet& instance();
    void toolbarClick(const QString& toolCaption) override;

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void arrangeSeasonalGrid();
    void detailFormat();
    void detailBeforePrint();

    int m_lineCounter = 0;
};

} // namespace orv
