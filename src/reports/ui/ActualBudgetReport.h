#pragma once
#include "reports/ui/BudgetReport.h"

namespace orv {

// The band that the two actual-and-budget reports share: per account its number and name, the
// twelve months of the fiscal year in fiscal order on six rows of two blocks (month number,
// actual, budget), the year-to-date actual and budget, the annual budget, the monthly average
// of the actual, and a chart of actual (red) against budget (blue) by month.
class ActualBudgetReport : public BudgetReport {
public:
    // The names and places where the two layouts differ.
    struct Band {
        QString accountBox;
        QString nameBox;
        QString averageBox;
        int averageCaptionLeft = 120;
        int averageBoxLeft = 2430;
        QString averageStoredText;
    };

protected:
    ActualBudgetReport(const QString& layoutName, const QString& storedCaption, const Band& band);

    // ---- stored design
    // The grey page header, height high: the header frame titled frameTitle with its title
    // label at the top left, the generation label 1440 wide, the headings "Account #" and
    // "Description" and the block headings (see addBlockHeadings).
    report::Section& addAccountPageHeader(int height, const QString& frameTitle, int budgetLeft, int budgetWidth);
    // Column headings of the two month blocks and the chart legend of the page header; the
    // third heading of the left block is at budgetLeft, budgetWidth wide.
    void addBlockHeadings(report::Section& ph, int budgetLeft, int budgetWidth);
    // The month rows, the year figures and the chart of the detail band (below the account's
    // number and name, which the layout adds).
    void addMonthBlock(report::Section& d);

    // ---- report start: every fiscal row takes its calendar month's label, actual and budget
    // boxes; fiscal months 1 to 6 fill the left block, 7 to 12 the right one.
    void placeMonthRows();
    // The chart and its legend, hidden under rptNoGraphics.
    void showCharts();

    // The loaded form texts over the caption (text 0) and the title of the account class
    // (text 1 expense, 20 revenue, 21 capital).
    void applyTitleCaptions();

    // ---- detail line
    // The monthly average of the actual (year to date over the months processed; blank in a
    // year without processed months) and the chart of the line, from the full amounts.
    void fillAverageAndChart();
    // The amount options on the 28 amount boxes, in the ungrouped patterns.
    void formatAmounts();

    // The 28 amount boxes in the order they are formatted.
    QStringList amountBoxes() const;

    Band m_band;
};

} // namespace orv
