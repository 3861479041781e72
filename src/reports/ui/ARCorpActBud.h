#pragma once
#include "reports/ui/ActualBudgetReport.h"

namespace orv {

// The corporate actual and budget report: the company-wide accounts of one class (table
// corporate) with their actual and budget amounts side by side by month, the year-to-date
// figures, the monthly average and a chart per account.
class ARCorpActBud : public ActualBudgetReport {
public:
    ARCorpActBud();
    static ARCorpActBud& instance();

    // The record source; the class is its one parameter.
    static QString query();

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void applyReportCaptions();
    void detailFormat();
};

} // namespace orv
