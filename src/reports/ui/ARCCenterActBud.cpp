/*
 * Prints actual beside budget for the accounts of one level, grouped by ccenterno. query() turns
 * the level into SQL, and buildLayout() makes the sections, their named boxes and the handlers.
 * reportStart() then binds the query and rewrites captions and month rows on those boxes, so the
 * layout has to exist before it runs. While lines print, the handlers find their boxes by name,
 * partly through the Band handed to the base class.
 */
#include "reports/ui/ARCCenterActBud.h"

#include "data/Months.h"
#include "data/Session.h"
#include "reports/ReportFormat.h"

namespace orv {

using report::BackStyle;

namespace {

ActualBudgetReport::Band bandOf()
{
    // buildLayout() creates the account and name fields under these names and detailFormat() reads
    // them back, so a rename is made here alone. Field2, however, is spelled out again in the
    // group header.
    ActualBudgetReport::Band b;
    b.accountBox = QStringLiteral("txtAccounts_AccNumber");
    b.nameBox = QStringLiteral("txtAccName");
    b.averageBox = QStringLiteral("txtAmonthAvg");
    b.averageCaptionLeft = 120;
    b.averageBoxLeft = 2430;
    b.averageStoredText = QStringLiteral("Field2");
    return b;
}

} // namespace

ARCCenterActBud::ARCCenterActBud()
    : ActualBudgetReport(QStringLiteral("ARCCenterActBud"), QStringLiteral("Cost Center - Monthly Actual & Budget"), bandOf())
{
}

ARCCenterActBud& ARCCenterActBud::instance()
{
    static ARCCenterActBud* r = new ARCCenterActBud;
    return *r;
}

QString ARCCenterActBud::query(const QString& level)
{
    // the report manager always sets a level; any other value reads the working accounts
    const QString t = levelTable(level);
    const bool working = t == QLatin1String("Accounts");
    // The text of levelAccountsSelect() has to end ready for another column, since the next piece
    // starts with a column name and no comma.
    QString select = levelAccountsSelect(t);
    select += QStringLiteral("[%1].[Budgetcy], [%1].[YearToDateBudget],[%1].[yeartodateactual], "
                             "[Budgetrules].[AccName], [Budgetrules].[AccNumber]")
                  .arg(t);
    if (working)
        return select + QStringLiteral(
                            ", [Budgetrules].[CcenterNo] FROM [Accounts], [Budgetrules] "
                            "WHERE [Accounts].[ccenterNo] = [Budgetrules].[CcenterNo] AND [Accounts].[AccNumber] = "
                            "[Budgetrules].[AccNumber] and [budgetrules].[calcmode]=? "
                            "order by [accounts].[ccenterno],[accounts].[accNumber]");
    // The join text stands directly before "order by", so it must end in a blank. It also has to
    // hold the one ?, because reportStart() binds the class at this level too.
    return select + QStringLiteral(" FROM [%1] %2order by [%1].[ccenterno],[%1].[accNumber]").arg(t, firstRuleOfTypeJoin(t));
}

void ARCCenterActBud::buildLayout()
{
    useLandscapeLetter(12900);

    addAccountPageHeader(1335, QStringLiteral("Cost Center - Monthly Actual & Budget "), 2700, 1170);
    label(QStringLiteral("Label17")).width = 7290;

    report::Section& gh = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ccenterno"));
    gh.height = 270;
    gh.backStyle = BackStyle::Opaque;
    gh.backColor = QColor(255, 255, 128);
    auto& center = gh.addLabel(QStringLiteral("lblAccounts_ccenterNo"), 0, 0, 1710, 270, QStringLiteral("Center #"));
    center.setFontSize(10);
    center.setBold();
    gh.addField(QStringLiteral("Field1"), 2340, 0, 1440, 270, QStringLiteral("ccenterno")).setFontSize(10);
    // This box has no data column; groupHeader1Format() passes its name to centerGroupFormat().
    gh.addField(QStringLiteral("Field2"), 5040, 0, 6030, 270).setFontSize(10);
    gh.onFormat = [this] { groupHeader1Format(); };
    groupFooter(0).height = 0;

    report::Section& d = detail();
    d.height = 3300;
    d.addField(m_band.accountBox, 700, 0, 2430, 270, QStringLiteral("accnumber")).setFontSize(10);
    d.addField(m_band.nameBox, 3500, 0, 6480, 270, QStringLiteral("AccName")).setFontSize(10);
    addMonthBlock(d);
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { formatAmounts(); };

    finishLevelFooter(addGreyPageFooter(), QStringLiteral("Report level:"), 1440, QStringLiteral("Label38"), 3330);
}

void ARCCenterActBud::reportStart()
{
    const Session& s = runSession();
    startFrame();
    stampGeneration();
    const QString& level = s.rptLevel;
    // A level without words leaves the caption of Label38 as it is.
    if (!levelWords(level).isEmpty()) label(QStringLiteral("Label38")).caption = levelWords(level);
    // Each query's own table comes first, so a column name finds its own number first.
    setDataSource(yearDatabase(), query(level), {s.rptAccType});
    // The titles come before applyReportCaptions(), so that a translated text, where there is one,
    // is the last to be set.
    setTitle(QStringLiteral("Cost Center - Expense - Actual Vs. Budget"),
             QStringLiteral("Cost Center - Revenue - Actual Vs. Budget"),
             QStringLiteral("Cost Center - Capital - Actual Vs. Budget"));
    if (portugueseCaptions(QStringLiteral("HF066001"))) applyReportCaptions();
    placeMonthRows();
    showCharts();
}

void ARCCenterActBud::applyReportCaptions()
{
    applyTitleCaptions();
    QString t;
    // Entry i takes text 2 + i: Label5 gets text 2 and Label8, the eighteenth, text 19. A name put
    // in between shifts the texts of those after it, and the bound of the loop must follow the
    // length of the list.
    const char* const targets[] = {"Label5",  "LblCo",   "lblAccounts_ccenterNo", "Label9",  "Label10", "Label11",
                                   "Label26", "Label27", "Label28",               "Label37", "Label35", "Label36",
                                   "Label29", "Label32", "Label30",               "Label31", "Label7",  "Label8"};
    for (int i = 0; i < 18; ++i)
        if (formText(2 + i, &t)) label(QString::fromLatin1(targets[i])).caption = t;
}

void ARCCenterActBud::groupHeader1Format() { centerGroupFormat(QStringLiteral("Field2")); }

void ARCCenterActBud::detailFormat()
{
    shadeLine();
    // Center 100 "Sales" with account 5000 "Rent" gives the entry "100 Sales\5000 Rent". The part
    // before the backslash is read from the group header's boxes, which must already hold this
    // line's center.
    addTocEntry(field(QStringLiteral("Field1")).text + ' ' + field(QStringLiteral("Field2")).text + '\\' +
                field(m_band.accountBox).text + ' ' + field(m_band.nameBox).text);
    fillAverageAndChart();
}

} // namespace orv
