#pragma once
#include "reports/ui/BudgetReport.h"

namespace orv {

// The cost-center budget report: cost center by cost center, the accounts of one class with
// their twelve monthly amounts (budget, or actual when asked) in fiscal order and their year
// total, and after each cost center "Cost Center Total" with the sums of its accounts. The
// cost centers are those of one level: working, summary or virtual.
class ARCCenterBudget : public BudgetReport {
public:
    ARCCenterBudget();
    // The one instance of the run, made when first asked for.
    static ARCCenterBudget& instance();

    // The record source of a level ("W", "S", "V"; any other value gives the working accounts
    // of every class); the class is its one parameter, but for the last.
    static QString query(const QString& level);
    // The record source the report reads for the amounts it prints (rptAmounts: "A" the actual
    // amounts, else the budget): at the working level only the columns it prints, a row being
    // read for each account; the query of the level otherwise.
    static QString printedQuery(const QString& level, const QString& amounts);

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void applyReportCaptions();
    void groupHeader1Format();
    void detailFormat();
    void detailBeforePrint();
    QString centerColumn() const;

    // the fields each line's contents entry is made of, kept as the layout makes them
    report::Field* m_centerField = nullptr;
    report::Field* m_centerNameField = nullptr;
    report::Field* m_accountField = nullptr;
    report::Field* m_accountNameField = nullptr;
};

} // namespace orv
