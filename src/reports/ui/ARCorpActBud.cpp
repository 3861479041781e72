/*
 * Prints actual beside budget for the rows of table Corporate that belong to one account class, as
 * a flat list without groups. reportStart() binds query() to the class and then sets titles,
 * captions and month rows on the boxes buildLayout() made. For each line detailFormat() shades,
 * adds the contents entry and fills the average and the chart.
 */
#include "reports/ui/ARCorpActBud.h"

#include "data/Months.h"
#include "data/Session.h"

namespace orv {

namespace {

ActualBudgetReport::Band bandOf()
{
    // The account and name boxes are created and read back through these names, so layout and
    // detailFormat() stay in step.
    ActualBudgetReport::Band b;
    b.accountBox = QStringLiteral("txtAccNumber");
    b.nameBox = QStringLiteral("txtaccName");
    b.averageBox = QStringLiteral("txtamonthavg");
    b.averageCaptionLeft = 90;
    b.averageBoxLeft = 2450;
    b.averageStoredText = QStringLiteral("Field1");
    return b;
}

} // namespace

ARCorpActBud::ARCorpActBud()
    : ActualBudgetReport(QStringLiteral("ARCorpActBud"), QStringLiteral("Corporate - Monthly Actual & Budget "), bandOf())
{
}

ARCorpActBud& ARCorpActBud::instance()
{
    static ARCorpActBud* r = new ARCorpActBud;
    return *r;
}

QString ARCorpActBud::query()
{
    QString select = QStringLiteral("SELECT [Corporate].[AccNumber],[Corporate].[AccName], ");
    // No comma is added after budgetAndActualColumns(), so its text has to end in one. The account
    // name comes from Corporate itself, which is why no budget rule is joined.
    return select + budgetAndActualColumns(QStringLiteral("Corporate")) + QStringLiteral("[Corporate].[Budgetcy], [Corporate].[YearToDateBudget],[Corporate].[yeartodateactual] "
                                   "FROM [Corporate] WHERE [corporate].[acctype]=? order by [corporate].[accNumber]");
}

void ARCorpActBud::buildLayout()
{
    useLandscapeLetter(12900);

    addAccountPageHeader(1410, QStringLiteral("Corporate - Monthly Actual & Budget "), 2610, 1260);
    label(QStringLiteral("Label35")).height = 200;

    report::Section& d = detail();
    d.height = 3435;
    d.addField(m_band.accountBox, 720, 0, 2160, 270, QStringLiteral("AccNumber"));
    d.addField(m_band.nameBox, 3500, 0, 8820, 270, QStringLiteral("accName"));
    addMonthBlock(d);
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { formatAmounts(); };

    // The level is part of the fixed text, so no second label is named for reportStart() to fill.
    finishLevelFooter(addGreyPageFooter(), QStringLiteral("Report level: Corporate"), 2790);
}

void ARCorpActBud::reportStart()
{
    const Session& s = runSession();
    startFrame();
    stampGeneration();
    label(QStringLiteral("Label20")).caption = QStringLiteral("Report  ARABMWCA");
    setDataSource(yearDatabase(), query(), {s.rptAccType});
    setTitle(QStringLiteral("Corporate - Expense - Actual Vs. Budget"), QStringLiteral("Corporate - Revenue - Actual Vs. Budget"),
             QStringLiteral("Corporate - Capital - Actual Vs. Budget"));
    if (portugueseCaptions(QStringLiteral("HF067001"))) applyReportCaptions();
    placeMonthRows();
    showCharts();
}

void ARCorpActBud::applyReportCaptions()
{
    applyTitleCaptions();
    QString t;
    if (formText(2, &t)) label(QStringLiteral("Label5")).caption = t;
    if (formText(3, &t)) label(QStringLiteral("LblCo")).caption = t;
    // text 4 of the block is not used by this layout
    const char* const targets[] = {"Label9",  "Label10", "Label11", "Label26", "Label27", "Label28", "Label37", "Label35",
                                   "Label36", "Label29", "Label32", "Label30", "Label31", "Label7",  "Label8"};
    // Entry i takes text 5 + i: Label9 gets text 5 and Label8, the fifteenth, text 19. The bound
    // must follow the length of the list.
    for (int i = 0; i < 15; ++i)
        if (formText(5 + i, &t)) label(QString::fromLatin1(targets[i])).caption = t;
}

void ARCorpActBud::detailFormat()
{
    try {
        // The order decides what a failing line keeps: when the average or the chart throws, the
        // shading and the contents entry are already made.
        shadeLine();
        addTocEntry(field(m_band.accountBox).text + ' ' + field(m_band.nameBox).text);
        fillAverageAndChart();
    } catch (const std::exception&) {
        // the line prints with what was set before the failing step
    }
}

} // namespace orv
