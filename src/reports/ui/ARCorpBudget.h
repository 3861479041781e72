#pragma once
#include "reports/ui/BudgetReport.h"

namespace orv {

// The corporate budget report: the company-wide accounts of one class (table corporate) with
// their twelve monthly amounts (budget, or actual when asked) in fiscal order and a year
// total; with the masking totals asked for, the mask rows of the class print among the
// accounts in account-number order.
class ARCorpBudget : public BudgetReport {
public:
    ARCorpBudget();
    static ARCorpBudget& instance();

    // The record source for the mask choice ("Y" adds the mask rows) and the amounts ("A"
    // actual, else budget); the class is its parameter (twice with the mask rows).
    static QString query(bool maskRows, bool actual);

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void applyReportCaptions();
    void detailFormat();
    void detailBeforePrint();
};

} // namespace orv
