/*
 * Prints the company-wide accounts with twelve monthly amounts and a year total, without groups.
 * reportStart() takes two choices from the session, mask rows or not and actual or budget.
 * Together they settle the SQL, the number of bound values and the columns behind the boxes. The
 * boxes keep their names in either case, so placing and formatting need not know the choice.
 */
#include "reports/ui/ARCorpBudget.h"

#include "data/Months.h"
#include "data/Session.h"

namespace orv {

using report::BackStyle;

namespace {

QStringList lineAmounts() { return monthNames::budgetBoxes() + QStringList{QStringLiteral("txtBudgetcy")}; }

// The account, its name, the twelve months and two totals of one table of the union.
QString maskSelect(const QString& table, bool actual)
{
    // UNION matches columns by position, so both tables must pass through here with the same value
    // of actual. Otherwise the mask rows would show budget amounts in columns named as actual
    // ones, or the reverse.
    QString s = QStringLiteral("SELECT [%1].[AccNumber], [%1].[AccName], ").arg(table);
    // Each month brings its own comma, and the two totals after the loop close the list without
    // one.
    for (int m = 1; m <= 12; ++m) s += QStringLiteral("[%1].[%2],").arg(table, actual ? actualColumn(m) : budgetColumn(m));
    s += actual ? QStringLiteral("[%1].[moavgytd],[%1].[YearToDateactual] ").arg(table)
                : QStringLiteral("[%1].[Budgetcy],[%1].[YearToDateBudget] ").arg(table);
    return s + QStringLiteral("from %1 WHERE [%1].[acctype]=? ").arg(table);
}

} // namespace

ARCorpBudget::ARCorpBudget()
    : BudgetReport(QStringLiteral("ARCorpBudget"), QStringLiteral("Corporate - Monthly Budget"), FrameStyle{})
{
}

ARCorpBudget& ARCorpBudget::instance()
{
    static ARCorpBudget* r = new ARCorpBudget;
    return *r;
}

// With mask rows each of the two selects has its own ?, so the class is bound twice. A plain UNION
// also keeps just one of two rows that are alike in all sixteen columns.
QString ARCorpBudget::query(bool maskRows, bool actual)
{
    // The whole row is read here, so the columns of both amounts are present and actual makes no
    // difference to this text.
    if (!maskRows)
        return QStringLiteral("select corporate.* FROM [Corporate] WHERE [corporate].[acctype]=? "
                              "order by [corporate].[accNumber]");
    // sixteen columns named by the first select: account, name, January .. December, then
    // moavgytd and YearToDateactual (actual) or Budgetcy and YearToDateBudget (budget)
    return maskSelect(QStringLiteral("Corporate"), actual) + QStringLiteral("UNION ") + maskSelect(QStringLiteral("mask"), actual) +
           QStringLiteral("order by [accNumber]");
}

void ARCorpBudget::buildLayout()
{
    useLandscapeLetter(12600);

    report::Section& ph = addGreyPageHeader(1470, QStringLiteral("Corporate - Monthly Budget"));
    label(QStringLiteral("Label23")).width = 1440;
    ph.addLabel(QStringLiteral("Label1"), 0, 800, 1260, 270, QStringLiteral("Account #")).setBold();
    ph.addLabel(QStringLiteral("Label2"), 2000, 800, 1350, 270, QStringLiteral("Description")).setBold();
    addMonthCaptions(ph, 200, 1680, 1640);
    auto& total = ph.addLabel(QStringLiteral("Label22"), 10280, 1200, 1900, 270, QStringLiteral("Total"));
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    total.setBold();

    report::Section& d = detail();
    d.height = 825;
    d.addField(QStringLiteral("txtAccNumber"), 0, 0, 1710, 270, QStringLiteral("AccNumber"));
    d.addField(QStringLiteral("txtBudgetrules_AccName"), 1980, 0, 6840, 270, QStringLiteral("AccName"));
    addMonthFields(d, monthNames::budgetBoxes(), monthNames::budgetColumns(), 200, 1680, 1640);
    addAmountField(d, QStringLiteral("txtBudgetcy"), 10280, 540, 1900, 270, QStringLiteral("Budgetcy"));
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { detailBeforePrint(); };

    finishLevelFooter(addGreyPageFooter(), QStringLiteral("Report  level: Corporate"), 2790);
}

void ARCorpBudget::reportStart()
{
    const Session& s = runSession();
    startFrame();
    stampGeneration();
    setTitle(QStringLiteral("Corporate - Expenses - "), QStringLiteral("Corporate - Revenues - "),
             QStringLiteral("Corporate - Capital - "));
    appendAmountsWord(QStringLiteral("Actual to date"), QStringLiteral("Budget"));
    if (portugueseCaptions(QStringLiteral("HF061001"))) applyReportCaptions();
    // Caption and box move together from the 10280 of the layout to 10700. With their width of
    // 1900 they then end at 12600, the figure given to useLandscapeLetter().
    label(QStringLiteral("Label22")).left = 10700;
    field(QStringLiteral("txtBudgetcy")).left = 10700;

    // Just the exact "Y" adds the mask rows and just the exact "A" gives actual amounts; an empty
    // or other value means plain accounts and budget.
    const bool maskRows = s.rptMask == QLatin1String("Y");
    const bool actual = s.rptAmounts == QLatin1String("A");
    setDataSource(yearDatabase(), query(maskRows, actual),
                  maskRows ? QVariantList{s.rptAccType, s.rptAccType} : QVariantList{s.rptAccType});
    // With mask rows the union for actual amounts carries no budget columns, so the boxes have to
    // leave the ones the layout gave them.
    if (actual) {
        for (int m = 1; m <= 12; ++m) field(monthNames::budgetBoxes()[m - 1]).dataField = actualColumn(m);
        field(QStringLiteral("txtBudgetcy")).dataField = QStringLiteral("yeartodateactual");
    }
    placeMonthLines(200, 1680, monthNames::captionLabels(), {monthNames::budgetBoxes()});
}

void ARCorpBudget::applyReportCaptions()
{
    QString t;
    if (formText(0, &t)) caption = t;
    const Session& s = runSession();
    // The title text replaces the whole caption, and the next statement adds the word for the
    // amounts, text 20 for actual and 21 otherwise. In the reverse order the word would be
    // overwritten.
    if (formText(classTitleText(18, 19), &t)) label(QStringLiteral("Label17")).caption = t;
    if (formText(s.rptAmounts == QLatin1String("A") ? 20 : 21, &t)) label(QStringLiteral("Label17")).caption += t;
    const char* const targets[] = {"Label5", "LblCo", "Label1", "Label2"};
    for (int i = 0; i < 4; ++i)
        if (formText(2 + i, &t)) label(QString::fromLatin1(targets[i])).caption = t;
    // Texts 6 to 17 are the twelve months, following texts 2 to 5 for the four labels above.
    for (int m = 0; m < 12; ++m)
        if (formText(6 + m, &t)) label(monthNames::captionLabels()[m]).caption = t;
}

void ARCorpBudget::detailFormat()
{
    shadeLine();
    addTocEntry(field(QStringLiteral("txtAccNumber")).text + ' ' + field(QStringLiteral("txtBudgetrules_AccName")).text);
}

// lineAmounts() has to name each amount box of the detail, since a box missing from it gets no
// format here.
void ARCorpBudget::detailBeforePrint() { applyAmountOptions(lineAmounts(), groupedAmountFormats(), true); }

} // namespace orv
