/*
 * Lays out and fills a landscape report that lists the cost centers, one line each, in groups by
 * type. buildLayout creates the sections and hangs the format handlers on them, and reportStart
 * loads the captions and sets the query. While the report runs, the group handler names the type
 * and zeroes the line counter, and the detail handler shades by that counter and advances it.
 * Labels are found again by their name texts, so a name changed in the layout has to change in
 * each place that uses it.
 */
#include "organisation/ui/ARorgchart.h"

#include "data/Session.h"
#include "organisation/ui/ReportFrame.h"
#include "platform/report/frmExport.h"

namespace orv {

using report::BackStyle;

namespace {

// Column headings of the page header: name, left, width, caption, right-aligned.
struct Heading {
    const char* name;
    int left;
    int width;
    const char* caption;
    bool right;
};
// Used twice: buildLayout places a label for each entry, and reportStart passes the same names on
// to have their captions loaded. An entry added here therefore reaches both.
const Heading Headings[8] = {
    {"lblCostCenter", 0, 1440, "Cost Center", false},     {"lblName", 1530, 2880, "Name", false},
    {"lblAddTo", 4500, 1530, "Add to", false},            {"lblAddToVirtual", 6120, 1530, "Add to", false},
    {"lblCurrency", 7740, 1000, "Currency", false},       {"lblTranslation", 8820, 1250, "Translation", false},
    {"lblEmployees", 10080, 1090, "Employees", true},     {"lblSalAccount", 11430, 1210, "Sal. Account", false},
};

// Detail fields: name, data field, left, width, right-aligned.
struct Column {
    const char* name;
    const char* dataField;
    int left;
    int width;
    bool right;
};
// Positions follow the headings. The employee count ends at 10170 + 1000 = 11170, as its heading
// does (10080 + 1090), so the two right-aligned texts line up. The three flags at 8820, 9270 and
// 9700 share the one heading "Translation". The last column ends at 11430 + 1170 = 12600, the
// print width.
const Column Columns[10] = {
    {"txtCostCenterNo", "CostCenterNo", 0, 1400, false},
    {"txtCostCenterName", "CostCenterName", 1440, 3000, false},
    {"txtSumCcenter", "SumCcenter", 4500, 1560, false},
    {"txtSumCCVirtual", "sumCCVirtual", 6120, 1560, false},
    {"txtCurrencyId", "CurrencyId", 7740, 1020, false},
    {"txtTranslation", "translation", 8820, 420, false},
    {"txtAvgRate", "avgRate", 9270, 400, false},
    {"txtDailyRate", "dailyRate", 9700, 380, false},
    {"txtEmployees", "employees", 10170, 1000, true},
    // the account stands apart from the employee count before it, right-aligned against it
    {"txtCostCenterAccount", "CostCenterAccount", 11430, 1170, false},
};

} // namespace

ARorgchart::ARorgchart()
{
    name = QStringLiteral("ARorgchart");
    caption = QStringLiteral("Organization Chart");
}

// Callers that use this share one report object, along with its layout, data source and line
// counter.
ARorgchart& ARorgchart::instance()
{
    // one instance for the whole run; never destroyed, so its preview never outlives the program
    static ARorgchart* r = new ARorgchart;
    return *r;
}

// Only places the controls and attaches the handlers. The handlers call runSession() when they
// run, so they use the session's values of that moment and not those of the layout.
void ARorgchart::buildLayout()
{
    caption = QStringLiteral("Organization Chart");
    reportframe::useLetter(*this, QPageLayout::Landscape);
    // The right edge that the box, the full-width lines and the last detail column are measured
    // to; a change here means moving them as well.
    printWidth = 12600;

    // page header
    report::Section& ph = pageHeader();
    ph.height = 1440;
    auto& title = ph.addLabel(QStringLiteral("Label17"), 0, 90, 4320, 360, QStringLiteral("Organization Chart"));
    title.setFontSize(14);
    title.setBold();
    ph.addLine(QStringLiteral("Line1"), 0, 450, 7740, 450).lineWeight = 20;
    auto& fy = ph.addLabel(QStringLiteral("Label5"), 4320, 540, 1440, 270, QStringLiteral("Fiscal year:"));
    fy.alignment = Qt::AlignRight | Qt::AlignVCenter;
    auto& year = ph.addLabel(QStringLiteral("Label23"), 5820, 540, 840, 270);
    year.setBold();
    auto& co = ph.addLabel(QStringLiteral("LblCo"), 6750, 540, 1020, 270, QStringLiteral("Company"));
    co.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ph.addImage(QStringLiteral("Image2"), 7830, 90, 810, 810);
    // The box runs from 8640 to 12600. The company label inside it runs from 8710 to 12530, which
    // leaves 70 free on either side.
    ph.addShape(QStringLiteral("Shape1"), 8640, 90, 3960, 810).lineWeight = 20;
    auto& company = ph.addLabel(QStringLiteral("Label16"), 8710, 300, 3820, 420);
    company.setFontSize(12);
    company.setBold();
    company.alignment = Qt::AlignCenter;
    // The headings end at 1080 + 270 = 1350, just above the line at 1380, and the section ends at
    // 1440.
    for (const Heading& h : Headings) {
        auto& l = ph.addLabel(QString::fromLatin1(h.name), h.left, 1080, h.width, 270, QString::fromLatin1(h.caption));
        l.setFontSize(8.5);
        l.setBold();
        if (h.right) l.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    ph.addLine(QStringLiteral("Line2"), 0, 1380, 12600, 1380);
    ph.onFormat = [this] {
        // The three names must be those given to the image and the two labels above.
        reportframe::formatLetterhead(*this, {"Image2", "LblCo", "Label16", 6730, 7540}, runSession());
    };

    // group header and footer: one group per cost-center type
    report::Section& gh = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("costcenterType"));
    gh.height = 330;
    gh.backStyle = BackStyle::Opaque;
    gh.backColor = QColor(255, 255, 192);
    auto& letter = gh.addField(QStringLiteral("txtCostCenterType"), 1530, 30, 900, 270, QStringLiteral("costcenterType"));
    letter.setBold();
    // Created without a caption: groupHeader1Format puts the type's name in, as it depends on the
    // group's data.
    auto& typeCaption = gh.addLabel(QStringLiteral("lblTypeCaption"), 2880, 30, 4320, 270);
    typeCaption.setBold();
    gh.onFormat = [this] { groupHeader1Format(); };
    groupFooter(0).height = 180;

    // detail: one line per cost center
    report::Section& d = detail();
    d.height = 270;
    // The fields are as tall as the section, 270, so the lines follow one another without a gap.
    for (const Column& c : Columns) {
        auto& f = d.addField(QString::fromLatin1(c.name), c.left, 0, c.width, 270, QString::fromLatin1(c.dataField));
        if (c.right) f.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    d.onFormat = [this] { detailFormat(); };

    // page footer
    report::Section& pf = pageFooter();
    pf.height = 300;
    pf.addLine(QStringLiteral("Line3"), 0, 15, 12600, 15);
    auto& page = pf.addLabel(QStringLiteral("Label21"), 5850, 75, 1350, 190, QStringLiteral("Page"));
    page.setFontSize(7.5);
    auto& stamp = pf.addLabel(QStringLiteral("Label24"), 8540, 75, 3420, 180);
    stamp.setFontSize(7.5);
    pf.onBeforePrint = [this] { reportframe::formatPageFooter(*this); };
}

void ARorgchart::reportStart()
{
    reportframe::startReport(*this, runSession());
    groupHeader(0).dataField = QStringLiteral("costcenterType");
    // Names the labels whose captions are loaded. lblTypeCaption is not among them, since
    // groupHeader1Format sets it for the group.
    QStringList captions{QStringLiteral("Label17"), QStringLiteral("Label5"), QStringLiteral("LblCo")};
    for (const Heading& h : Headings) captions << QString::fromLatin1(h.name);
    reportframe::loadCaptions(*this, QStringLiteral("HF065001"), captions, runSession());
    // Sorting by type first keeps each group in one piece; within it the centers follow by number.
    setDataSource(yearDatabase(),
                  QStringLiteral("SELECT * From costcenter order by costcentertype,costcenterno"));
}

void ARorgchart::groupHeader1Format()
{
    static const struct { const char* type; const char* caption; } Types[] = {
        {"M", "Main Cost Center"}, {"S", "Summary Cost Centers"}, {"V", "Virtual Cost Centers"}, {"W", "Working Cost Centers"}};
    const QString type = text(QStringLiteral("costcenterType"));
    for (const auto& t : Types)
        if (type == QLatin1String(t.type)) label(QStringLiteral("lblTypeCaption")).caption = QString::fromLatin1(t.caption);
    m_rowCounter = 0;
    groupHeader(0).keepWithFirstDetail = true;
}

void ARorgchart::detailFormat()
{
    // Shades with the counter before it is raised; the other way round, a group's first line would
    // count as 1.
    reportframe::shade(detail(), m_rowCounter, runSession().rptGreenBar);
    ++m_rowCounter;
    // Adds an entry of number and name for the center, such as "100 Sales".
    addTocEntry(text(QStringLiteral("CostCenterNo")) + ' ' + text(QStringLiteral("CostCenterName")));
}

void ARorgchart::toolbarClick(const QString& toolCaption)
{
    // Compared with the literal text "Export"; a click with another caption does nothing here.
    if (toolCaption == QStringLiteral("Export")) frmExport::openFor(pages());
}

} // namespace orv
