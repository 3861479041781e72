/*
 * Prints twelve monthly amounts and a year total per account, with sums per cost center. query()
 * maps a level to SQL and printedQuery() narrows it at the working level. reportStart() binds the
 * result and, for actual amounts, points the same boxes at other columns. buildLayout() must have
 * run before, as it makes those boxes and sets the four field pointers detailFormat() reads for
 * each line. The name lists at the top keep layout, binding and formatting on the same boxes.
 */
#include "reports/ui/ARCCenterBudget.h"

#include "data/Months.h"
#include "data/Session.h"
#include "reports/ReportFormat.h"

#include <QStringBuilder>

namespace orv {

using report::BackStyle;

namespace {

const QStringList& groupSums()
{
    // The order is January to December. reportStart() binds entry m - 1 to the column of month m,
    // so two swapped names would print one month's sum under another month's caption.
    static const QStringList n{"txtJangrand", "txtfebgrand", "txtmargrand", "txtAprgrand", "txtMayGrand", "txtJunGrand",
                               "txtjulgrand", "txtAugGrand", "txtSepgrand", "TxtOctgrand", "txtNovGrand", "txtdecgrand"};
    return n;
}

QStringList lineAmounts()
{
    return monthNames::budgetBoxes() + QStringList{QStringLiteral("txtBudgetcy")};
}

// The boxes of the group footer: buildLayout() makes each of them a sum over the group, and
// reportStart() has them formatted along with the line amounts.
QStringList totalAmounts() { return groupSums() + QStringList{QStringLiteral("txtbudgetcygrand")}; }

} // namespace

ARCCenterBudget::ARCCenterBudget()
    : BudgetReport(QStringLiteral("ARCCenterBudget"), QStringLiteral("Cost Center - Monthly Budget"), FrameStyle{})
{
}

ARCCenterBudget& ARCCenterBudget::instance()
{
    // one instance for the whole run; never destroyed, so its preview never outlives the program
    static ARCCenterBudget* r = new ARCCenterBudget;
    return *r;
}

namespace {

// The working accounts of one class with the columns given of each and of its rule.
QString workingSelect(const QString& columns)
{
    // A rule belongs to an account by center and number together, so the same account number in
    // two centers finds a rule for each. An account without a rule is left out. Sorting by center
    // first keeps the rows of a center in one group, and the ? takes the account class.
    return QStringLiteral("select %1 FROM [accounts], [budgetrules] "
                          "WHERE [Accounts].[ccenterNo] = [Budgetrules].[CcenterNo] AND [Accounts].[AccNumber] = "
                          "[Budgetrules].[AccNumber] and [budgetrules].[calcmode]=? "
                          "order by [accounts].[ccenterno],[accounts].[accNumber]")
        .arg(columns);
}

} // namespace

QString ARCCenterBudget::query(const QString& level)
{
    if (level == QLatin1String("W"))
        return workingSelect(QStringLiteral("[accounts].*, [Budgetrules].[AccName], [Budgetrules].[AccNumber], "
                                            "[Budgetrules].[CcenterNo], [Budgetrules].[calcmode] "));
    if (level == QLatin1String("S") || level == QLatin1String("V")) {
        const QString t = level == QLatin1String("S") ? QStringLiteral("summary") : QStringLiteral("virtual");
        // "distinct" drops rows that come out of the join alike in all their columns. The join
        // text must end in a blank before "order by" and bring the ? for the class, as there is
        // none in the text here.
        return QStringLiteral("SELECT distinct [%1].*, [Budgetrules].[AccName], [Budgetrules].[AccNumber],[budgetrules].[Calcmode] "
                              "FROM [%1] %2order by [%1].[ccenterno],[%1].[accNumber]")
            .arg(t, firstRuleOfTypeJoin(t));
    }
    // No level chosen yet (the generation window can show the report before the report manager
    // was ever opened): the budget of every working account with a rule, of every class, in
    // cost-center order so that each cost center forms one group.
    return QStringLiteral(
        "SELECT [Accounts].*, [Budgetrules].[AccName], [Budgetrules].[AccNumber], [Budgetrules].[CcenterNo] "
        "FROM [Accounts], [Budgetrules] "
        "WHERE [Accounts].[ccenterNo] = [Budgetrules].[CcenterNo] AND [Accounts].[AccNumber] = [Budgetrules].[AccNumber] "
        "order by [accounts].[ccenterno],[accounts].[accNumber]");
}

QString ARCCenterBudget::printedQuery(const QString& level, const QString& amounts)
{
    // Levels other than "W" take the full query, whose .* carries the budget and the actual
    // columns alike, so the boxes can be bound to either.
    if (level != QLatin1String("W")) return query(level);
    const bool actual = amounts == QLatin1String("A");
    // At the working level a row holds just the columns gathered here. A new bound field in the
    // layout, or a new column read by a handler, needs its column added to this list as well.
    QString columns = QStringLiteral("[accounts].[accnumber], [accounts].[ccenterno]");
    // actualColumn() counts months from 1 while the list of budget columns is indexed from 0,
    // hence m in the one and m - 1 in the other.
    for (int m = 1; m <= 12; ++m)
        columns += QStringLiteral(", [accounts].[%1]").arg(actual ? actualColumn(m) : monthNames::budgetColumns()[m - 1]);
    columns += actual ? QStringLiteral(", [accounts].[yeartodateactual]") : QStringLiteral(", [accounts].[Budgetcy]");
    return workingSelect(columns + QStringLiteral(", [Budgetrules].[AccName]"));
}

void ARCCenterBudget::buildLayout()
{
    useLandscapeLetter(12600);

    report::Section& ph = addGreyPageHeader(1470, QStringLiteral("Cost Center - Monthly Budget "));
    ph.addLabel(QStringLiteral("Label1"), 100, 800, 1260, 270, QStringLiteral("Account #")).setBold();
    ph.addLabel(QStringLiteral("Label2"), 3000, 800, 1350, 270, QStringLiteral("Description")).setBold();
    // The 200 and 1680 come back for the month fields of the detail and the footer and in
    // placeMonthLines(). They have to change together, or captions and amounts no longer share one
    // spacing.
    addMonthCaptions(ph, 200, 1680, 1620);
    auto& total = ph.addLabel(QStringLiteral("Label22"), 10280, 1200, 1900, 270, QStringLiteral("Total"));
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    total.setBold();

    report::Section& gh = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ccenterno"));
    gh.height = 270;
    gh.backStyle = BackStyle::Opaque;
    gh.backColor = QColor(255, 255, 192);
    gh.addLabel(QStringLiteral("lblAccounts_ccenterNo"), 0, 0, 1710, 270, QStringLiteral("Center #")).setBold();
    // detailFormat() uses the kept pointer instead of a search by name on each line. It is good
    // for as long as this field exists, so code that makes the fields anew must set the four
    // pointers again.
    m_centerField = &gh.addField(QStringLiteral("Field3"), 2160, 0, 1440, 270, QStringLiteral("ccenterno"));
    m_centerField->setBold();
    m_centerNameField = &gh.addField(QStringLiteral("Field2"), 4320, 0, 6030, 270);
    m_centerNameField->setBold();
    gh.onFormat = [this] { groupHeader1Format(); };

    report::Section& d = detail();
    d.height = 825;
    m_accountField = &d.addField(QStringLiteral("txtAccounts_AccNumber"), 100, 0, 2610, 270, QStringLiteral("accnumber"));
    m_accountNameField = &d.addField(QStringLiteral("txtBudgetrules_AccName"), 3000, 0, 6480, 270, QStringLiteral("AccName"));
    addMonthFields(d, monthNames::budgetBoxes(), monthNames::budgetColumns(), 200, 1680, 1640);
    // Left 10280 and width 1900 are those of the caption Label22 and of the footer's
    // txtbudgetcygrand, so all three end at 12180 and the totals stand in one column.
    addAmountField(d, QStringLiteral("txtBudgetcy"), 10280, 540, 1900, 270, QStringLiteral("Budgetcy"));
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { detailBeforePrint(); };

    report::Section& gf = groupFooter(0);
    gf.height = 810;
    gf.backStyle = BackStyle::Opaque;
    gf.backColor = QColor(224, 224, 224);
    gf.addLabel(QStringLiteral("Label41"), 0, 0, 4140, 270, QStringLiteral("Cost Center Total")).setBold();
    addMonthFields(gf, groupSums(), monthNames::budgetColumns(), 200, 1680, 1620);
    addAmountField(gf, QStringLiteral("txtbudgetcygrand"), 10280, 540, 1900, 270, QStringLiteral("Budgetcy"));
    // A sum adds up the column its own box is bound to, not the box above it in the detail. A
    // change of column therefore has to be made in both places, as reportStart() does.
    for (const QString& n : totalAmounts()) {
        report::Field& f = field(n);
        f.summary = report::Field::Summary::Group;
        f.summaryGroup = QStringLiteral("GroupHeader1");
        f.setBold();
    }

    finishLevelFooter(addGreyPageFooter(), QStringLiteral("Report level: "), 1440, QStringLiteral("Label25"), 2880);
}

void ARCCenterBudget::reportStart()
{
    const Session& s = runSession();
    startFrame();
    // The titles end in a dash and a blank because appendAmountsWord() completes them: expense
    // with budget amounts reads "Cost Center - Expense - Budget".
    setTitle(QStringLiteral("Cost Center - Expense - "), QStringLiteral("Cost Center - Revenue - "),
             QStringLiteral("Cost Center - Capital - "));
    appendAmountsWord(QStringLiteral("Actual to date"), QStringLiteral("Budget"));
    if (portugueseCaptions(QStringLiteral("HF060001"))) applyReportCaptions();
    stampGeneration();

    const QString& level = s.rptLevel;
    // This decides the caption and the number of bound values alike. The SQL for an unset level
    // has no ? and gets an empty list, while "W", "S" and "V" get the class. levelWords() must
    // therefore know the same levels as query(), or values and placeholders would not match.
    const bool known = !levelWords(level).isEmpty();
    // without a level it reads the working accounts
    label(QStringLiteral("Label25")).caption = known ? levelWords(level) : levelWords(QStringLiteral("W"));
    // Every query's own table comes first, so a column name finds the table's own number
    // (ccenterno, accnumber) before the budget rule's.
    groupHeader(0).dataField = QStringLiteral("ccenterno");
    setDataSource(yearDatabase(), printedQuery(level, s.rptAmounts), known ? QVariantList{s.rptAccType} : QVariantList{});

    // The line box and the footer sum of a month move to the actual column together, so that the
    // total stays the sum of its lines. At the working level the rows read for "A" hold no budget
    // columns at all, so a box left on one would have no column to read.
    if (s.rptAmounts == QLatin1String("A")) {
        for (int m = 1; m <= 12; ++m) {
            field(monthNames::budgetBoxes()[m - 1]).dataField = actualColumn(m);
            field(groupSums()[m - 1]).dataField = actualColumn(m);
        }
        field(QStringLiteral("txtBudgetcy")).dataField = QStringLiteral("yeartodateactual");
        field(QStringLiteral("txtbudgetcygrand")).dataField = QStringLiteral("yeartodateactual");
    }
    // The lists have to name the months in the same order, since one call places the captions, the
    // line amounts and the sums.
    placeMonthLines(200, 1680, monthNames::captionLabels(), {monthNames::budgetBoxes(), groupSums()});
    formatAmountsWhenBound(lineAmounts() + totalAmounts(), groupedAmountFormats());
}

void ARCCenterBudget::applyReportCaptions()
{
    // Text 0 is the caption of the report, texts 2 to 6 go to the five targets below, 7 to 18 to
    // the twelve month captions, and 19 and 20 are the choices for the class title. Where
    // formText() finds nothing, the caption stays as it was.
    QString t;
    if (formText(0, &t)) caption = t;
    if (formText(classTitleText(19, 20), &t)) label(QStringLiteral("Label17")).caption = t;
    const QStringList targets{QStringLiteral("Label5"), QStringLiteral("LblCo"), QStringLiteral("lblAccounts_ccenterNo"),
                              QStringLiteral("Label1"), QStringLiteral("Label2")};
    for (int i = 0; i < targets.size(); ++i)
        if (formText(2 + i, &t)) label(targets[i]).caption = t;
    for (int m = 0; m < 12; ++m)
        if (formText(7 + m, &t)) label(monthNames::captionLabels()[m]).caption = t;
}

void ARCCenterBudget::groupHeader1Format() { centerGroupFormat(QStringLiteral("Field2")); }

void ARCCenterBudget::detailFormat()
{
    try {
        shadeLine();
        // The number is set from the current row before the entry is put together, so the entry
        // names this line's center whatever the header box held until now.
        m_centerField->text = text(QStringLiteral("ccenterno"));
        // the entry's text made in one go
        addTocEntry(m_centerField->text % QLatin1Char(' ') % m_centerNameField->text % QLatin1Char('\\') %
                    m_accountField->text % QLatin1Char(' ') % m_accountNameField->text);
    } catch (const std::exception&) {
        // the line prints without its entry in the table of contents
    }
}

// The amounts need no work here, as reportStart() has already asked for their format through
// formatAmountsWhenBound().
void ARCCenterBudget::detailBeforePrint() { writeThousandsNote(); }

} // namespace orv
