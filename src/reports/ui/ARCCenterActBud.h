#pragma once
#include "reports/ui/ActualBudgetReport.h"

namespace orv {

// The cost-center actual and budget report: cost center by cost center (of one level), the
// accounts of one class with their actual and budget amounts side by side by month, the
// year-to-date figures, the monthly average and a chart per account.
class ARCCenterActBud : public ActualBudgetReport {
public:
    ARCCenterActBud();
    static ARCCenterActBud& instance();

    // The record source of a level ("W", "S" or "V"); the class is its one parameter.
    static QString query(const QString& level);

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void applyReportCaptions();
    void groupHeader1Format();
    void detailFormat();
};

} // namespace orv
