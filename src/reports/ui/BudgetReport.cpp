/*
 * Gives the budget reports their common page frame, their month columns and the conversion and
 * formatting of amounts. The design methods create labels and fields under fixed names, and the
 * methods of the report start and of the bands find them by those names. takeRunValues copies the
 * session into m_run before the run; startFrame clears what an earlier run left in the name and
 * logo caches. While bands are made, the line counter, the cost center names and the logo flag
 * carry state from one band to the next. Values keep the full amounts, and options such as
 * thousands affect only the text.
 */
#include "reports/ui/BudgetReport.h"

#include "reports/ReportLookups.h"
#include "data/Files.h"
#include "data/Months.h"
#include "data/Session.h"
#include "organisation/ui/ReportFrame.h"
#include "platform/Desktop.h"
#include "platform/report/BoundValue.h"
#include "platform/report/DateText.h"
#include "common/InterfaceTexts.h"
#include "platform/report/frmExport.h"

namespace orv {

using report::BackStyle;

namespace {
constexpr int LineCounterWrap = 32768;   // an even number, so wrapping keeps the parity
// Shared by the three places that can put up the note, so the wording is the same whichever comes
// first.
const char* const AllAmountsNote = "All amounts / 1000";
} // namespace

QString productLine() { return QStringLiteral("Orvanta - budgeting and planning"); }

namespace monthNames {

namespace {
QStringList listOf(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}
} // namespace

// This list and the four below run from January to December, so calendar month m is at index m - 1
// in each. Fiscal order is never stored in them; it arises when placeMonthLines moves the fields.
// Each list is built at its first call and shared afterwards.
const QStringList& captionLabels()
{
    static const QStringList n = listOf(
        {"Lbl1", "Lbl2", "Lbl3", "lbl4", "Lbl5", "Lbl6", "Lbl7", "Lbl8", "Lbl9", "Lbl10", "Lbl11", "Lbl12"});
    return n;
}
const QStringList& captionTexts()
{
    static const QStringList n = listOf({"January", "February", "March", "April", "May", "June", "July", "August",
                                         "September", "October", "November", "December"});
    return n;
}
const QStringList& budgetBoxes()
{
    static const QStringList n = listOf({"txtjanbud", "txtfebbud", "txtMarBud", "txtaprBud", "txtMayBud", "txtjunBud",
                                         "txtJulBud", "txtAugbud", "txtsepbud", "txtoctBud", "txtNovBud", "txtdecBud"});
    return n;
}
// Each name is that of the box in budgetBoxes() without the leading txt, with the same mixed case,
// as MarBud for txtMarBud. The two lists must stay parallel.
const QStringList& budgetColumns()
{
    static const QStringList n = listOf(
        {"janbud", "febbud", "MarBud", "aprBud", "MayBud", "junBud", "JulBud", "Augbud", "sepbud", "octBud", "NovBud", "decBud"});
    return n;
}
const QStringList& actualBoxes()
{
    static const QStringList n =
        listOf({"txtjanactual", "txtfebactual", "txtmaractual", "txtapractual", "txtmayactual", "txtjunactual",
                "txtjulactual", "txtaugactual", "txtsepactual", "txtoctactual", "txtnovactual", "txtdecactual"});
    return n;
}

} // namespace monthNames

// Keeps the stored caption apart from the current one, since a form text may replace the latter.
BudgetReport::BudgetReport(const QString& layoutName, const QString& storedCaption, const FrameStyle& style)
    : storedCaption(storedCaption), m_style(style)
{
    name = layoutName;
    caption = storedCaption;
}

// ---- stored design

void BudgetReport::useLandscapeLetter(int bandWidth)
{
    // Returns to the stored words, so a layout built again does not start from a caption that an
    // earlier run translated.
    caption = storedCaption;
    pageSetup.paper = QPageSize::Letter;
    pageSetup.orientation = QPageLayout::Landscape;
    // Margins of 1440 twips are one inch. Landscape Letter is 11 inches or 15840 twips wide, which
    // leaves 15840 - 2 * 1440 = 12960 for the bands.
    pageSetup.leftMargin = pageSetup.rightMargin = pageSetup.topMargin = pageSetup.bottomMargin = 1440;
    printWidth = bandWidth;
}

// Creates the labels that later steps look up: Label17 for the title, Label23 for the year,
// Label39 for the thousands note, and the image, LblCo and company label for the logo. Renaming
// one here breaks those lookups.
void BudgetReport::addHeaderFrame(report::Section& ph, const QString& storedTitle)
{
    auto& title = ph.addLabel(QStringLiteral("Label17"), 0, 90, 7200, 360, storedTitle);
    title.setFontSize(14.5);
    title.setBold();
    ph.addLine(QStringLiteral("Line1"), 0, 450, 8640, 450).lineWeight = 20;
    ph.addImage(QStringLiteral("Image2"), 7830, 90, 810, 810);
    ph.addShape(QStringLiteral("Shape1"), 8640, 90, 3960, 810).lineWeight = 20;
    // The company label takes its name from the style, because layouts name it differently.
    auto& company = ph.addLabel(m_style.companyLabel, 8710, 360, 3870, 360);
    company.setFontSize(14.5);
    company.setBold();
    company.backStyle = BackStyle::Opaque;
    company.backColor = QColor(255, 255, 128);
    company.alignment = Qt::AlignCenter;
    auto& co = ph.addLabel(QStringLiteral("LblCo"), 6750, 540, 1080, 360, QStringLiteral("Company"));
    co.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Created without text; it is filled only when amounts are divided by a thousand.
    ph.addLabel(QStringLiteral("Label39"), 0, 540, 2700, 270).setBold();
    // one line of 1440 twips holds the words of the stored "Fiscal year: 1992"; the year itself
    // prints beside it, with its status letter
    ph.addLabel(QStringLiteral("Label5"), 4320, 540, 1440, 270, QStringLiteral("Fiscal year:"));
    ph.addLabel(QStringLiteral("Label23"), 5760, 540, 900, 270).setBold();
}

void BudgetReport::addFooterFrame(report::Section& pf)
{
    pf.addLabel(QStringLiteral("Label21"), 5850, 0, 1350, 190, QStringLiteral("Page")).setFontSize(8.5);
    // Left empty for stampGeneration, which therefore needs this footer frame to exist.
    pf.addLabel(QStringLiteral("Label24"), 8540, 0, 3420, 180).setFontSize(8.5);
    pf.addLabel(QStringLiteral("Label40"), 8540, 180, 4140, 180, productLine()).setFontSize(8.5);
}

// Attaches the handlers by assignment, so a handler that a layout set earlier on either event is
// replaced.
void BudgetReport::connectFrameEvents()
{
    pageHeader().onFormat = [this] { pageHeaderFormat(); };
    pageFooter().onBeforePrint = [this] { pageFooterBeforePrint(); };
}

report::Section& BudgetReport::addGreyPageHeader(int height, const QString& storedTitle)
{
    report::Section& ph = pageHeader();
    ph.height = height;
    ph.backStyle = BackStyle::Opaque;
    ph.backColor = QColor(192, 192, 192);
    addHeaderFrame(ph, storedTitle);
    return ph;
}

report::Section& BudgetReport::addGreyPageFooter()
{
    report::Section& pf = pageFooter();
    pf.height = 360;
    pf.backStyle = BackStyle::Opaque;
    pf.backColor = QColor(224, 224, 224);
    return pf;
}

void BudgetReport::finishLevelFooter(report::Section& pf, const QString& words, int wordsWidth, const QString& levelLabel,
                                     int levelWidth)
{
    pf.addLabel(QStringLiteral("Label20"), 0, 0, wordsWidth, 190, words).setFontSize(8.5);
    // The same string serves as the label's name and as its text; an empty one adds no label.
    if (!levelLabel.isEmpty()) pf.addLabel(levelLabel, 1440, 0, levelWidth, 190, levelLabel).setFontSize(8.5);
    addFooterFrame(pf);
    connectFrameEvents();
}

QString BudgetReport::levelWords(const QString& level)
{
    if (level == QLatin1String("W")) return QStringLiteral("Working cost centers");
    if (level == QLatin1String("S")) return QStringLiteral("Summary cost centers");
    if (level == QLatin1String("V")) return QStringLiteral("Virtual cost centers");
    return {};
}

// Any level other than S or V, W included, falls to the Accounts table, whereas levelWords gives
// an unknown level an empty text.
QString BudgetReport::levelTable(const QString& level)
{
    if (level == QLatin1String("S")) return QStringLiteral("summary");
    if (level == QLatin1String("V")) return QStringLiteral("virtual");
    return QStringLiteral("Accounts");
}

// Lists budget and actual of each month side by side, 24 columns in calendar order. For the table
// summary it begins [summary].[janbud], and it ends with a comma, so the caller must add at least
// one more column.
QString BudgetReport::budgetAndActualColumns(const QString& table)
{
    QString columns;
    for (int m = 1; m <= 12; ++m)
        columns += QStringLiteral("[%1].[%2],[%1].[%3],").arg(table, monthNames::budgetColumns()[m - 1], actualColumn(m));
    return columns;
}

// Returns an unfinished statement that ends in the comma of budgetAndActualColumns; the caller
// continues with a further column and the FROM part. Equal rows are merged for the other tables,
// but not for Accounts.
QString BudgetReport::levelAccountsSelect(const QString& table)
{
    const bool working = table == QLatin1String("Accounts");
    return QStringLiteral("SELECT %1[%2].[AccNumber], [%2].[ccenterNo], ")
               .arg(working ? QString() : QStringLiteral("distinct "), table) +
           budgetAndActualColumns(table);
}

// Only the revenue and capital indexes differ between layouts; the expense title is text 1. The -1
// for an unknown class is meant for formText, which rejects it.
int BudgetReport::classTitleText(int revenue, int capital) const
{
    const QString& type = runSession().rptAccType;
    return type == QLatin1String("E") ? 1 : type == QLatin1String("R") ? revenue : type == QLatin1String("C") ? capital : -1;
}

// An empty dataField makes an unbound box, for amounts that the report computes itself.
report::Field& BudgetReport::addAmountField(report::Section& s, const QString& name, int left, int top, int width,
                                            int height, const QString& dataField)
{
    report::Field& f = s.addField(name, left, top, width, height, dataField);
    f.currency = true;
    f.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

void BudgetReport::addMonthCaptions(report::Section& s, int start, int step, int width)
{
    for (int m = 1; m <= 12; ++m) {
        // The remainder puts months 7 to 12 under months 1 to 6. With a start of 2880 and a step
        // of 1440, April and October both stand at 2880 + 3 * 1440 = 7200, on different lines.
        auto& l = s.addLabel(monthNames::captionLabels()[m - 1], start + step * ((m - 1) % 6),
                             m <= 6 ? MonthLine1CaptionTop : MonthLine2CaptionTop, width, 270,
                             monthNames::captionTexts()[m - 1]);
        l.alignment = Qt::AlignRight | Qt::AlignVCenter;
        l.setBold();
    }
}

// Needs twelve names, but dataFields may be shorter: value() yields an empty string past its end,
// and that box stays unbound. The tops 270 and 540 are repeated in placeMonthLines and must be
// changed together.
void BudgetReport::addMonthFields(report::Section& s, const QStringList& names, const QStringList& dataFields,
                                  int start, int step, int width)
{
    for (int m = 1; m <= 12; ++m)
        addAmountField(s, names[m - 1], start + step * ((m - 1) % 6), m <= 6 ? 270 : 540, width, 270,
                       dataFields.value(m - 1));
}

// ---- report start

void BudgetReport::takeRunValues()
{
    Report::takeRunValues();
    // A logo file that is not there is blanked in the session for the run, as the page header
    // finds it (on the layout's thread it reads the copy).
    Session& s = session();
    // Path and file name are joined without a separator, so appPath has to end with one.
    if (!fileExists(s.appPath + s.logoFile)) s.logoFile = QStringLiteral(" ");
    // Copied only after the logo check, so that the copy holds the blanked name too.
    m_run = s;
}

void BudgetReport::startFrame()
{
    const Session& s = runSession();
    // A report object can run more than once, so names and logo are read afresh for each run.
    m_centerNames.clear();
    m_centerNamesState = NamesState::Unread;
    m_logoRead = false;
    // toolbarClick compares against this very caption; both must change together.
    addTool(QStringLiteral("Export"));
    label(QStringLiteral("Label23")).caption = s.openFiscalYear + s.fyStatus;
    // The page header of the first page is made before any line, so the note of divided
    // amounts is put up at the start too (the detail lines put it up again).
    if (s.rptThousands == 1) label(QStringLiteral("Label39")).caption = QString::fromLatin1(AllAmountsNote);
}

void BudgetReport::stampGeneration()
{
    label(QStringLiteral("Label24")).caption = QStringLiteral("Generated at: ") + report::generalDateText(desktop().now());
}

// An account class other than E, R or C leaves the title as the layout stored it.
void BudgetReport::setTitle(const QString& expense, const QString& revenue, const QString& capital)
{
    const QString& type = runSession().rptAccType;
    report::Label& title = label(QStringLiteral("Label17"));
    if (type == QLatin1String("E")) title.caption = expense;
    if (type == QLatin1String("R")) title.caption = revenue;
    if (type == QLatin1String("C")) title.caption = capital;
}

// Appends to whatever the title holds, so it must follow setTitle and any translated title, and
// run once per start. Every value of rptAmounts other than A takes the budget word.
void BudgetReport::appendAmountsWord(const QString& actualWord, const QString& budgetWord)
{
    report::Label& title = label(QStringLiteral("Label17"));
    title.caption += runSession().rptAmounts == QLatin1String("A") ? actualWord : budgetWord;
}

// True only for language 1 with a block that loaded with result 0. The texts are put into the
// run's own copy, where formText reads them afterwards.
bool BudgetReport::portugueseCaptions(const QString& key)
{
    if (m_run.language != 1) return false;
    try {
        return loadFormTexts(key, m_run.appPath, m_run.language, m_run.formTexts) == 0;
    } catch (const std::exception&) {
        return false;   // a block that cannot be read leaves the English captions
    }
}

// Leaves *text untouched when it returns false, so callers can simply keep the present caption.
// Negative indexes, indexes past the end and empty texts are all refused.
bool BudgetReport::formText(int i, QString* text) const
{
    const QStringList& t = runSession().formTexts;
    if (i < 0 || i >= t.size() || t[i].isEmpty()) return false;
    *text = t[i];
    return true;
}

QString BudgetReport::yearDatabase() const { return m_run.appPath + m_run.fyDatabaseFile; }

// Goes through the fiscal positions and moves each calendar month's caption and fields there;
// every list must hold twelve names from January on. With a start of 2880 and a step of 1440,
// position 8 lies at 2880 + 1440 = 4320 on the second line, whichever month falls there.
void BudgetReport::placeMonthLines(int start, int step, const QStringList& captions, const QList<QStringList>& fieldLists)
{
    const int first = firstMonthOf(runSession().fyBegins);
    for (int i = 1; i <= 12; ++i) {
        const int m = monthAtPosition(first, i);
        // No month belongs to this position; going on would read index -1.
        if (m == 0) continue;
        const int left = start + step * ((i - 1) % 6);
        label(captions[m - 1]).move(left, i <= 6 ? MonthLine1CaptionTop : MonthLine2CaptionTop);
        for (const QStringList& fields : fieldLists) field(fields[m - 1]).move(left, i <= 6 ? 270 : 540);
    }
}

// ---- bands

void BudgetReport::shadeLine()
{
    reportframe::shade(detail(), m_lineCounter, m_run.rptGreenBar);
    // Goes from 32767, which is odd, to 0, which is even, so the alternation continues across the
    // wrap and the counter cannot overflow.
    m_lineCounter = (m_lineCounter + 1) % LineCounterWrap;
}

// Each group starts its shading afresh, and its header is kept with its first line. The check lets
// layouts without groups call this too.
void BudgetReport::restartLines()
{
    if (groupCount() > 0) groupHeader(0).keepWithFirstDetail = true;
    m_lineCounter = 0;
}

void BudgetReport::centerGroupFormat(const QString& nameField)
{
    // Names are read at the first group header of a run and kept. A failure is remembered as well,
    // so the database is not tried again for every cost center.
    if (m_centerNamesState == NamesState::Unread) {
        try {
            m_centerNames = costCenterNames(yearDatabase());
            m_centerNamesState = NamesState::Read;
        } catch (const std::exception&) {
            m_centerNames.clear();
            m_centerNamesState = NamesState::Failed;
        }
    }
    // Without names the field keeps the text it has.
    if (m_centerNamesState == NamesState::Failed) return;
    // A cost center that is not in the list shows a single blank.
    field(nameField).text = m_centerNames.value(text(QStringLiteral("ccenterno")), QStringLiteral(" "));
    restartLines();
}

Currency BudgetReport::amountOf(const report::Field& f) { return amountOf(f.value); }

// Currency is taken as it is, and nothing counts as zero. Text is trimmed and read with a decimal
// point whatever the user's locale: 1234.5 is accepted, while 1,234.5 fails to convert and gives
// zero.
Currency BudgetReport::amountOf(const QVariant& v)
{
    if (report::holdsCurrency(v)) return report::currencyIn(v);
    if (report::holdsNothing(v)) return {};
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? Currency::fromDouble(d) : Currency();
}

// Derives the text from the value and leaves the value alone, so a second call does not divide
// twice and sums can still use full amounts. Computed fields need their value before this call.
void BudgetReport::applyAmountOptions(const QStringList& fieldNames, const AmountFormats& formats, bool withNote)
{
    const Session& s = runSession();
    const bool thousands = s.rptThousands == 1;
    const QString& pattern = formats.pick(s.rptNoCents == 1);
    if (thousands && withNote) label(QStringLiteral("Label39")).caption = QString::fromLatin1(AllAmountsNote);
    for (const QString& n : fieldNames) {
        report::Field& f = field(n);
        if (!f.value.isValid() || f.value.isNull()) continue;   // nothing to show stays blank
        f.text = AmountLayout(pattern, thousands, separators()).text(amountOf(f));
    }
}

// For bound fields: the pattern and options are fixed now and applied later, whenever a value
// arrives. The layout is captured by copy because the local one is gone by then. This puts up no
// note; writeThousandsNote does that.
void BudgetReport::formatAmountsWhenBound(const QStringList& fieldNames, const AmountFormats& formats)
{
    const Session& s = runSession();
    const AmountLayout layout(formats.pick(s.rptNoCents == 1), s.rptThousands == 1, separators());
    for (const QString& n : fieldNames)
        field(n).formatText = [layout](const QVariant& v, QString& text) { layout.write(amountOf(v), text); };
}

void BudgetReport::writeThousandsNote()
{
    if (runSession().rptThousands == 1) label(QStringLiteral("Label39")).caption = QString::fromLatin1(AllAmountsNote);
}

Currency BudgetReport::rowAmount(const QString& column) const
{
    const QVariant v = value(column);
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    if (!v.isValid() || v.isNull()) return {};
    // A double from a row counts ten-thousandths, so 12500.0 becomes 1.25, while amountOf would
    // take the same double as 12500 whole units. Rounding half to even turns 2.5 into 2 and 3.5
    // into 4.
    if (v.typeId() == QMetaType::Double) return Currency::fromRaw(roundHalfEven(v.toDouble()));
    return Currency::fromRaw(v.toLongLong());   // amounts are stored in ten-thousandths
}

void BudgetReport::pageHeaderFormat()
{
    // the logo is looked for and read with the first page; the further pages keep it
    if (!m_logoRead) {
        reportframe::placeLogo(*this, {QStringLiteral("Image2"), QStringLiteral("LblCo"), m_style.companyLabel,
                                          m_style.companyCaptionWithLogo, m_style.companyCaptionWithoutLogo},
                                m_run);
        // Set after the first page's header and cleared by startFrame, so the logo is placed once
        // per run.
        m_logoRead = true;
    }
    // Written for every page, after the logo step, so the company name is the caption that stands.
    label(m_style.companyLabel).caption = runSession().companyName;
}

void BudgetReport::pageFooterBeforePrint()
{
    // "Page", a blank, and the number with the blank of its sign position
    reportframe::formatPageFooter(*this);
}

void BudgetReport::toolbarClick(const QString& toolCaption)
{
    // Export needs finished pages; before there are any, the click does nothing.
    if (toolCaption == QLatin1String("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv
