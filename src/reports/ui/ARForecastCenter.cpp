/*
 * Prints a forecast per account, grouped by cost center, in up to seven month or quarter columns
 * and an eighth for the year. reportStart() derives m_flags and m_plan from the processed months
 * and heads the columns by them. For each line detailBeforePrint() computes the amounts from the
 * same two members, so it depends on reportStart() having run. The value boxes have no data column
 * and are filled in code from the row's twelve actual and twelve budget amounts.
 */
#include "reports/ui/ARForecastCenter.h"

#include "data/Months.h"
#include "data/Session.h"
#include "reports/ReportFormat.h"

#include <QLocale>

namespace orv {

using report::BackStyle;

namespace {

// In these tables the index is the column position less one. Headings stop at seven because the
// year column has its own label, lblYTD, while Words and Values run to eight. The uneven spelling
// belongs to the names; Lblcol88 and ValCol8 are also written out further down and must match.
const char* const Headings[7] = {"Lblcol01", "Lblcol02", "Lblcol03", "lblcol04", "Lblcol05", "Lblcol06", "Lblcol07"};
const char* const HeadingTexts[7] = {"January", "February", "March", "Q1", "Q2", "Q3", "Q4"};
const char* const Words[8] = {"Lblcol11", "Lblcol22", "Lblcol33", "Lblcol44", "Lblcol55", "Lblcol66", "Lblcol77", "Lblcol88"};
const char* const Values[8] = {"ValCol1", "ValCol2", "ValCol3", "Valcol4", "Valcol5", "ValCol6", "ValCol7", "ValCol8"};

// The year's box is among the names, so one call formats all eight amounts.
QStringList valueNames()
{
    QStringList out;
    for (const char* n : Values) out << QString::fromLatin1(n);
    return out;
}

} // namespace

ARForecastCenter::ARForecastCenter()
    : BudgetReport(QStringLiteral("ARForecastCenter"), QStringLiteral("Forecast - Cost Center "), FrameStyle{})
{
}

ARForecastCenter& ARForecastCenter::instance()
{
    static ARForecastCenter* r = new ARForecastCenter;
    return *r;
}

QString ARForecastCenter::query(const QString& level)
{
    // the report manager always sets a level; any other value reads the working accounts
    const QString t = levelTable(level);
    const bool working = t == QLatin1String("Accounts");
    QString select = levelAccountsSelect(t);
    // Both branches end in a comma because the cost center columns follow.
    select += working ? QStringLiteral(" [Budgetrules].[AccName], [Budgetrules].[AccNumber], [Budgetrules].[CcenterNo],")
                      : QStringLiteral(" [Budgetrules].[AccName],");
    select += QStringLiteral("[CostCenter].[Costcentername],[Costcenter].[CostCenterno], [budgetrules].[calcmode] ");
    // The three tables are matched strictly, so an account prints when it has both a rule of the
    // class and a row in CostCenter, and is left out otherwise.
    if (working)
        return select + QStringLiteral(
                            "FROM [Accounts], [Budgetrules], [CostCenter] "
                            "WHERE [Accounts].[ccenterNo] = [Budgetrules].[CcenterNo] AND [Accounts].[AccNumber] = "
                            "[Budgetrules].[AccNumber] and [accounts].[ccenterno]=[costcenter].[costcenterno] "
                            "and [budgetrules].[calcmode]=? "
                            "order by [accounts].[ccenterno],[accounts].[accNumber]");
    // The inner join likewise drops rows whose center is not in CostCenter. Giving both texts to
    // one arg() call fills %1 and %2 in a single pass, so nothing inside the join text is taken
    // for a placeholder.
    return select + QStringLiteral("FROM (%1 INNER JOIN CostCenter ON %1.Ccenterno = CostCenter.Costcenterno) %2"
                                   "order by %1.ccenterno, %1.accnumber")
                        .arg(t, firstRuleOfTypeJoin(t));
}

void ARForecastCenter::buildLayout()
{
    useLandscapeLetter(12960);

    report::Section& ph = addGreyPageHeader(1620, QStringLiteral("Forecast - Cost Center"));
    label(QStringLiteral("Label23")).width = 1440;
    ph.addLabel(QStringLiteral("Label1"), 0, 800, 1260, 270, QStringLiteral("Account #")).setBold();
    ph.addLabel(QStringLiteral("Label2"), 2880, 800, 1350, 270, QStringLiteral("Description")).setBold();
    // Position p stands at 1440 * p: the first column at 1440, the seventh at 10080 and the year
    // at 11520, where lblYTD is placed by hand after the loop.
    for (int p = 1; p <= 8; ++p) {
        if (p <= 7) {
            auto& h = ph.addLabel(QString::fromLatin1(Headings[p - 1]), 1440 * p, 1080, 1260, 220,
                                  QString::fromLatin1(HeadingTexts[p - 1]));
            h.alignment = Qt::AlignRight | Qt::AlignVCenter;
            h.setBold();
        }
        // These words are a first filling. reportStart() clears positions 1 to 7 and writes them
        // from the plan, but it does not clear position 8.
        auto& w = ph.addLabel(QString::fromLatin1(Words[p - 1]), 1440 * p, 1300, 1260, 270,
                              p <= 2 ? QStringLiteral("Actual") : QStringLiteral("Projected"));
        w.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    auto& ytd = ph.addLabel(QStringLiteral("lblYTD"), 11520, 1080, 1260, 220, QStringLiteral("YTD"));
    ytd.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ytd.setBold();

    report::Section& gh = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ccenterno"));
    gh.height = 360;
    gh.backStyle = BackStyle::Opaque;
    gh.backColor = QColor(255, 255, 192);   // &HC0FFFF
    gh.addField(QStringLiteral("Field2"), 400, 90, 1350, 270).text = QStringLiteral("Cost Center:");
    gh.addField(QStringLiteral("Field1"), 2070, 90, 1440, 270, QStringLiteral("ccenterno")).setBold();
    gh.addField(QStringLiteral("txtcostcentername"), 4410, 90, 7110, 270, QStringLiteral("costcentername")).setBold();
    gh.onFormat = [this] { groupHeader1Format(); };
    groupFooter(0).height = 0;

    report::Section& d = detail();
    d.height = 540;
    d.addField(QStringLiteral("txtAccounts_AccNumber"), 0, 0, 2250, 270, QStringLiteral("accnumber"));
    d.addField(QStringLiteral("txtBudgetrules_AccName"), 2880, 0, 8550, 270, QStringLiteral("AccName"));
    // No data column is given, as the amounts arrive in detailBeforePrint(). Each box is as wide
    // as the step of 1440, so neighbors touch without overlapping, and the eighth ends at 12960,
    // the figure given to useLandscapeLetter().
    for (int p = 1; p <= 8; ++p) addAmountField(d, QString::fromLatin1(Values[p - 1]), 1440 * p, 270, 1440, 270);
    d.addField(QStringLiteral("Field3"), 0, 270, 1440, 270, QStringLiteral("ccenterno")).visible = false;
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { detailBeforePrint(); };

    finishLevelFooter(addGreyPageFooter(), QStringLiteral("Report level: "), 1440, QStringLiteral("Label25"), 2880);
}

void ARForecastCenter::reportStart()
{
    const Session& s = runSession();
    // The words are set afresh at each start because the shared instance is used again: a
    // translation from an earlier run would otherwise stay when none is found now.
    m_projectedWord = QStringLiteral("Projected");
    m_actualWord = QStringLiteral("Actual");
    startFrame();
    stampGeneration();
    setTitle(QStringLiteral("Forecast - Cost Center Expenses"), QStringLiteral("Forecast - Cost Center Revenues"),
             QStringLiteral("Forecast - Cost Center Capital"));
    // This has to come before the columns are headed, since it may replace the two words that go
    // into their captions.
    if (portugueseCaptions(QStringLiteral("HF068001"))) applyReportCaptions();

    const QString& level = s.rptLevel;
    if (!levelWords(level).isEmpty()) label(QStringLiteral("Label25")).caption = levelWords(level);
    // Each query's own table comes first, so a column name finds its own number first.
    setDataSource(yearDatabase(), query(level), {s.rptAccType});

    // the processed months as they are now, and the columns they give
    const int first = firstMonthOf(s.fyBegins);
    // Both members are kept for the lines that follow, so headings and amounts come from one and
    // the same state of the processed months.
    m_flags = quarterFlags(s.monthProcessed, first);
    m_plan = forecastPlan(m_flags);
    // positions the plan leaves unused (a year with every month processed) show nothing
    for (int p = 1; p <= 7; ++p) setActual(p, QString(), QString());
    for (const ForecastColumn& c : m_plan) {
        const QString word = c.actual ? m_actualWord : m_projectedWord;
        if (c.kind == ForecastColumn::Kind::Quarter) {
            // Quarters count from 0, so quarter 0 is headed "Q1".
            setActual(c.position, word, QStringLiteral("Q") + QString::number(c.quarter + 1));
        } else {
            // The result serves as a calendar month for the short name in the default locale; zero
            // or less gives an empty heading instead of a request for a month that does not exist.
            const int month = quarterMonth(first, c.quarter, c.month);
            setActual(c.position, word, month > 0 ? QLocale().monthName(month, QLocale::ShortFormat) : QString());
        }
    }
}

void ARForecastCenter::setActual(int position, const QString& word, const QString& heading)
{
    // Position 8 takes the word alone and ignores the heading, because the year's heading is the
    // separate lblYTD. Other positions have no effect.
    if (position >= 1 && position <= 7) {
        label(QString::fromLatin1(Headings[position - 1])).caption = heading;
        label(QString::fromLatin1(Words[position - 1])).caption = word;
    } else if (position == 8) {
        label(QStringLiteral("Lblcol88")).caption = word;
    }
}

void ARForecastCenter::setDetail(int position, Currency amount)
{
    // Position 8 is turned away as well: detailBeforePrint() writes the year's box itself, so a
    // column of the plan can not overwrite the total.
    if (position < 1 || position > 7) return;
    report::Field& f = field(QString::fromLatin1(Values[position - 1]));
    f.value = QVariant::fromValue(amount);
}

void ARForecastCenter::applyReportCaptions()
{
    QString t;
    if (formText(0, &t)) caption = t;
    if (formText(classTitleText(8, 9), &t)) label(QStringLiteral("Label17")).caption = t;
    if (formText(2, &t)) label(QStringLiteral("Label5")).caption = t;
    if (formText(3, &t)) label(QStringLiteral("LblCo")).caption = t;
    if (formText(4, &t)) label(QStringLiteral("Label1")).caption = t;
    if (formText(5, &t)) label(QStringLiteral("Label2")).caption = t;
    // Texts 6 and 7 go into members and not into labels, because which column is actual and which
    // projected is known only when the plan has been made.
    if (formText(6, &t)) m_projectedWord = t;
    if (formText(7, &t)) m_actualWord = t;
    if (formText(10, &t)) label(QStringLiteral("Lblcol88")).caption = t;
    if (formText(11, &t)) label(QStringLiteral("lblYTD")).caption = t;
}

// The center's number and name are bound to columns of the query, so there is no text to fill in
// here.
void ARForecastCenter::groupHeader1Format() { restartLines(); }

void ARForecastCenter::detailFormat()
{
    shadeLine();
    // The header's boxes give the part before the backslash and the line's own boxes the part
    // after it, so the entry names the center first and then the account.
    addTocEntry(field(QStringLiteral("Field1")).text + ' ' + field(QStringLiteral("txtcostcentername")).text + '\\' +
                field(QStringLiteral("txtAccounts_AccNumber")).text + ' ' + field(QStringLiteral("txtBudgetrules_AccName")).text);
}

void ARForecastCenter::detailBeforePrint()
{
    try {
        // Slot 0 is January whatever month the fiscal year begins with; forecastAmounts() gets
        // that first month as an argument of its own. All amounts are read before a box is
        // written, so a failure while reading leaves no line with some of its columns new and
        // others old.
        std::array<Currency, 12> actual{}, budget{};
        for (int m = 1; m <= 12; ++m) {
            actual[m - 1] = rowAmount(actualColumn(m));
            budget[m - 1] = rowAmount(budgetColumn(m));
        }
        const QuarterAmounts amounts = forecastAmounts(m_flags, firstMonthOf(runSession().fyBegins), actual, budget);
        for (const ForecastColumn& c : m_plan) setDetail(c.position, columnAmount(c, amounts));
        // the year total is the sum of the four quarters, whichever of them have a column
        field(QStringLiteral("ValCol8")).value = QVariant::fromValue(yearTotal(amounts));
        // The formatting comes last because it works on the values just set, the year total
        // included.
        applyAmountOptions(valueNames(), plainAmountFormats(), true);
    } catch (const std::exception&) {
        // the line prints with the texts its fields hold
    }
}

} // namespace orv
