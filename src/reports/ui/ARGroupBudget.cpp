/*
 * Prints one detail block for each account group, in two layouts that share this code and differ
 * only in the Variant their constructors pass up. buildLayout creates labels and fields by name;
 * reportStart finds them by those names, sets the titles, binds the rows of one account class and
 * moves the months into fiscal order. For each row detailFormat shades the block and adds its
 * contents entry, then detailBeforePrint sums the year and writes the amounts as text. The month
 * lists stay in calendar order throughout; only the places on the paper change.
 */
#include "reports/ui/ARGroupBudget.h"

#include "data/Months.h"
#include "data/Session.h"

namespace orv {

using report::BackStyle;

namespace {

// The twelve month boxes and the yearly total, so that all thirteen amounts of a block take the
// same options.
QStringList lineAmounts() { return monthNames::budgetBoxes() + QStringList{QStringLiteral("txtbudgetcy")}; }

} // namespace

GroupBudgetReport::GroupBudgetReport(const QString& layoutName, const Variant& variant)
    : BudgetReport(layoutName, QStringLiteral("Cost Center - Monthly Budget"),
                   FrameStyle{QStringLiteral("Label16"), variant.corporate ? 6730 : 6750, variant.corporate ? 7540 : 7560}),
      m_v(variant)
{
}

QString GroupBudgetReport::query() const
{
    // For the corporate groups this reads SELECT * From CorpGroup WHERE GRcorpclass=? order by
    // GRcorpGroup. Table and prefix are constants of the layout; reportStart supplies the class
    // for the question mark.
    return QStringLiteral("SELECT * From %1 WHERE %2class=? order by %2Group").arg(m_v.table, m_v.prefix);
}

void GroupBudgetReport::buildLayout()
{
    useLandscapeLetter(12960);

    report::Section& ph = addGreyPageHeader(1470, m_v.storedTitle);
    // Label17 and Label23 are created by addGreyPageHeader, so their widths can be set only after
    // that call.
    label(QStringLiteral("Label17")).width = m_v.titleWidth;
    label(QStringLiteral("Label23")).width = m_v.yearLabelWidth;
    ph.addLabel(QStringLiteral("lblAccounts_ccenterNo"), 0, 800, 1350, 270, QStringLiteral("Group #")).setBold();
    if (m_v.corporate) {
        ph.addLabel(QStringLiteral("Label1"), 2000, 800, 1260, 270, QStringLiteral("Account #")).setBold();
        ph.addLabel(QStringLiteral("Label2"), 5000, 800, 1350, 270, QStringLiteral("Description")).setBold();
    } else {
        ph.addLabel(QStringLiteral("Label2"), 1800, 810, 1350, 270, QStringLiteral("Description")).setBold();
    }
    addMonthCaptions(ph, m_v.firstMonthLeft, 1440, 1260);
    // In the corporate layout the total follows directly on the sixth month column: 2880 + 6 *
    // 1440 = 11520. The personal months end at 2000 + 6 * 1440 = 10640, which leaves a gap.
    auto& total = ph.addLabel(QStringLiteral("Label22"), 11520, 1200, 1170, 270, QStringLiteral("Total"));
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    total.setBold();

    report::Section& d = detail();
    d.height = m_v.detailHeight;
    d.addField(QStringLiteral("Field1"), 0, 0, 1440, 270, m_v.prefix + QStringLiteral("Group"));
    if (m_v.corporate) {
        d.addField(QStringLiteral("txtAccounts_AccNumber"), 1980, 0, 2250, 270, QStringLiteral("GRCorpAccount"));
        d.addField(QStringLiteral("txtBudgetrules_AccName"), 5040, 0, 6480, 270, m_v.prefix + QStringLiteral("Name"));
    } else {
        d.addField(QStringLiteral("txtBudgetrules_AccName"), 1800, 0, 6930, 270, m_v.prefix + QStringLiteral("Name"));
    }
    QStringList columns;
    // Listed from January to December to pair index by index with budgetBoxes(); a different order
    // would bind a box to the wrong month.
    for (int m = 1; m <= 12; ++m) columns << m_v.monthPrefix + monthAbbrev(m);
    addMonthFields(d, monthNames::budgetBoxes(), columns, m_v.firstMonthLeft, 1440, 1440);
    // Bound to no column, because detailBeforePrint computes the value. Its top of 540 is that of
    // the second month line.
    addAmountField(d, QStringLiteral("txtbudgetcy"), 11520, 540, 1440, 270);
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { detailBeforePrint(); };

    report::Section& pf = pageFooter();
    pf.height = 360;
    if (m_v.opaqueFooter) {
        pf.backStyle = BackStyle::Opaque;
        pf.backColor = QColor(224, 224, 224);
    }
    pf.addLabel(QStringLiteral("Label20"), 0, 0, m_v.levelWidth, 180, m_v.levelText).setFontSize(8.5);
    addFooterFrame(pf);
    // Must follow addFooterFrame, which creates Label21 with a height of 190.
    label(QStringLiteral("Label21")).height = 180;
    connectFrameEvents();
}

void GroupBudgetReport::reportStart()
{
    startFrame();
    stampGeneration();
    setTitle(m_v.titles[0], m_v.titles[1], m_v.titles[2]);
    // Comes after setTitle, so that a Portuguese text that is missing or empty leaves the English
    // title standing.
    if (portugueseCaptions(m_v.captionKey)) applyReportCaptions();
    setDataSource(yearDatabase(), query(), {runSession().rptAccType});
    // Start and step are those of buildLayout, so the months land in the same six columns and
    // merely change places among them.
    placeMonthLines(m_v.firstMonthLeft, 1440, monthNames::captionLabels(), {monthNames::budgetBoxes()});
}

void GroupBudgetReport::applyReportCaptions()
{
    QString t;
    if (formText(0, &t)) caption = t;
    const QString& type = runSession().rptAccType;
    // An account class other than these three gives -1, which formText refuses, and the title
    // stays as it is.
    const int title = type == QLatin1String("E")   ? m_v.titleTexts[0]
                      : type == QLatin1String("R") ? m_v.titleTexts[1]
                      : type == QLatin1String("C") ? m_v.titleTexts[2]
                                                   : -1;
    if (formText(title, &t)) label(QStringLiteral("Label17")).caption = t;
    // Texts run on from index 2 in the order of the targets. The 17 corporate targets take texts 2
    // to 18, so the revenue and capital titles follow at 19 and 20; the 16 personal targets take 2
    // to 17, with those titles at 18 and 19.
    for (int i = 0; i < m_v.captionTargets.size(); ++i)
        if (formText(2 + i, &t)) label(m_v.captionTargets[i]).caption = t;
}

void GroupBudgetReport::detailFormat()
{
    shadeLine();
    QString entry = field(QStringLiteral("Field1")).text;
    // Group 12 with account 4000 gives the entry 12\4000; a personal entry is the group number
    // alone.
    if (m_v.corporate) entry += '\\' + field(QStringLiteral("txtAccounts_AccNumber")).text;
    addTocEntry(entry);
}

void GroupBudgetReport::detailBeforePrint()
{
    // the yearly total is taken from the full amounts, before any division
    Currency total;
    // A blank month counts as zero in amountOf, so a group without any month amount gets a total
    // of zero, not a blank.
    for (const QString& n : monthNames::budgetBoxes()) total += amountOf(field(n));
    field(QStringLiteral("txtbudgetcy")).value = QVariant::fromValue(total);
    // Needs the total's value to be set already, since the options write text only for fields that
    // hold a value.
    applyAmountOptions(lineAmounts(), plainAmountFormats(), true);
}

// ---- the two layouts

namespace {

// Puts a layout's own labels before the twelve month captions. The place in this list selects the
// form text, so the order must match that of the texts.
QStringList targetsAfter(std::initializer_list<const char*> first)
{
    QStringList out;
    for (const char* n : first) out << QString::fromLatin1(n);
    return out + monthNames::captionLabels();
}

} // namespace

// The lambda completes the Variant before the base constructor runs, which copies it into m_v and
// derives the frame style from it.
ARGroupCorpBud::ARGroupCorpBud()
    : GroupBudgetReport(QStringLiteral("ARGroupCorpBud"), [] {
          Variant v;
          v.corporate = true;
          v.table = QStringLiteral("CorpGroup");
          v.prefix = QStringLiteral("GRcorp");
          v.monthPrefix = QStringLiteral("GrCorpB");
          v.captionKey = QStringLiteral("HF062001");
          v.titles = {QStringLiteral("Corporate Group - Monthly Expense Budget"),
                      QStringLiteral("Corporate Group - Monthly Revenue Budget"),
                      QStringLiteral("Corporate Group - Monthly Capital Budget")};
          v.storedTitle = QStringLiteral("Corporate Group  - Monthly Budget ");
          v.titleWidth = 7110;
          v.firstMonthLeft = 2880;
          v.yearLabelWidth = 900;
          v.detailHeight = 825;
          v.opaqueFooter = true;
          v.levelText = QStringLiteral("Report level: Corporate Group");
          v.levelWidth = 3510;
          v.titleTexts[0] = 1;
          v.titleTexts[1] = 19;
          v.titleTexts[2] = 20;
          v.captionTargets = targetsAfter({"Label5", "LblCo", "lblAccounts_ccenterNo", "Label1", "Label2"});
          return v;
      }())
{
}

// Created at the first call and never deleted, so the reference stays valid until the program
// ends. Callers share one report object and its state.
ARGroupCorpBud& ARGroupCorpBud::instance()
{
    static ARGroupCorpBud* r = new ARGroupCorpBud;
    return *r;
}

// The defaults of Variant are the corporate figures, so a member left out here would take the
// corporate value, for example a firstMonthLeft of 2880 in place of 2000.
ARGroupPersBud::ARGroupPersBud()
    : GroupBudgetReport(QStringLiteral("ARGroupPersBud"), [] {
          Variant v;
          v.corporate = false;
          v.table = QStringLiteral("PersonalGroup");
          v.prefix = QStringLiteral("GRpers");
          v.monthPrefix = QStringLiteral("GrPersB");
          v.captionKey = QStringLiteral("HF063001");
          v.titles = {QStringLiteral("Personal Group - Monthly Expense Budget"),
                      QStringLiteral("Personal Group - Monthly Revenue Budget"),
                      QStringLiteral("Personal Group - Monthly Capital Budget")};
          v.storedTitle = QStringLiteral("Personal Group - Monthly Budget ");
          v.titleWidth = 7200;
          v.firstMonthLeft = 2000;
          v.yearLabelWidth = 1440;
          v.detailHeight = 795;
          v.opaqueFooter = false;
          v.levelText = QStringLiteral("Report level: Personal Group");
          v.levelWidth = 3330;
          v.titleTexts[0] = 1;
          v.titleTexts[1] = 18;
          v.titleTexts[2] = 19;
          // Label1 is absent because buildLayout creates no account heading for this layout.
          v.captionTargets = targetsAfter({"Label5", "LblCo", "lblAccounts_ccenterNo", "Label2"});
          return v;
      }())
{
}

ARGroupPersBud& ARGroupPersBud::instance()
{
    static ARGroupPersBud* r = new ARGroupPersBud;
    return *r;
}

} // namespace orv
