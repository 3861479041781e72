/*
 * Prints one line per row of the subject table from two layout tables, one for the page captions
 * and one for the detail fields. buildLayout places the controls and installs the section
 * handlers; reportStart then binds the query, resets the shading counter and loads the captions.
 * While the report runs, detailFormat finishes each line and files it in the table of contents.
 */
#include "subjects/ui/ARsubjects.h"

#include "data/Session.h"
#include "platform/report/frmExport.h"
#include "organisation/ui/ReportFrame.h"
#include "subjects/ui/SubjectReportFrame.h"

namespace orv {

namespace {

// Column captions of the page header: name, left, width, caption, alignment.
struct Heading {
    const char* name;
    int left;
    int width;
    const char* caption;
    int align;
};
constexpr int Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int Centre = Qt::AlignCenter;
constexpr int Right = Qt::AlignRight | Qt::AlignVCenter;
// The names also go to loadCaptions in reportStart, so a label added here joins the caption load
// by itself.
const Heading Headings[7] = {
    {"Label41", 0, 1400, "Subject ID", Left},   {"Label42", 1440, 4140, "Name", Centre},
    {"Label43", 5760, 1260, "Instances", Left}, {"Label44", 7020, 1440, "Amount B$", Right},
    {"Label45", 8640, 990, "Cycle", Left},      {"Label46", 9630, 1440, "Start date", Left},
    {"Label47", 11430, 1200, "End date", Left},
};

// Detail fields: name, data field, left, width, alignment.
struct Column {
    const char* name;
    const char* dataField;
    int left;
    int width;
    int align;
};
// Each data field must be a column of the subject table, which is read with SELECT *. Year and
// month share one heading: "Start date" spans 9630 to 11070, with the year ending at 10260 and the
// month starting at 10270.
const Column Columns[9] = {
    {"txtsubjectid", "subjectid", 0, 1400, Left},
    {"txtsubjectName", "subjectName", 1440, 4140, Left},
    {"txtsubjectInstances", "subjectInstances", 5760, 1260, Centre},
    {"txtsubjectvalue", "subjectvalue", 7020, 1440, Right},
    {"txtsubFreq", "subFreq", 8640, 990, Centre},
    {"txtsubYear", "subYear", 9630, 630, Centre},
    {"txtsubStart", "subStart", 10270, 360, Centre},
    {"txtSubyearEnd", "SubYearEnd", 11430, 630, Centre},
    {"txtSubMonthEnd", "SubMonthEnd", 12070, 360, Centre},
};

} // namespace

ARsubjects::ARsubjects()
{
    name = QStringLiteral("ARsubjects");
    caption = QStringLiteral("Subjects");
}

ARsubjects& ARsubjects::instance()
{
    // Created on the first call and never deleted, so the reference stays valid until the program
    // ends.
    static ARsubjects* r = new ARsubjects;
    return *r;
}

void ARsubjects::buildLayout()
{
    caption = QStringLiteral("Subjects");
    subjectreport::buildFrame(*this, 1275);
    report::Section& ph = pageHeader();
    for (const Heading& h : Headings) {
        auto& l = ph.addLabel(QString::fromLatin1(h.name), h.left, 1000, h.width, 270, QString::fromLatin1(h.caption));
        l.setBold();
        l.alignment = h.align;
    }
    ph.onFormat = [this] { subjectreport::formatPageHeader(*this, runSession()); };

    report::Section& d = detail();
    d.height = 315;
    for (const Column& c : Columns) {
        auto& f = d.addField(QString::fromLatin1(c.name), c.left, 20, c.width, 270, QString::fromLatin1(c.dataField));
        f.alignment = c.align;
    }
    // field() looks up by control name, not data field, so these names must match the first column
    // of Columns.
    auto& value = field(QStringLiteral("txtsubjectvalue"));
    value.currency = true;
    value.outputFormat = QStringLiteral("#,##0.00");
    // the years are stored as text; the months beside them print as their codes ("02")
    field(QStringLiteral("txtsubYear")).numeric = true;
    field(QStringLiteral("txtSubyearEnd")).numeric = true;
    d.onFormat = [this] { detailFormat(); };
    pageFooter().onBeforePrint = [this] { reportframe::formatPageFooter(*this); };
}

void ARsubjects::reportStart()
{
    reportframe::startReport(*this, runSession());
    setDataSource(yearDatabase(), QStringLiteral("SELECT * FROM subject ORDER BY subjectid"));
    // Each run shades from a white first line.
    m_lineCounter = 0;
    // These three labels are not in Headings, so they are named here by hand.
    QStringList captions{QStringLiteral("Label25"), QStringLiteral("Label27"), QStringLiteral("LblCo")};
    for (const Heading& h : Headings) captions << QString::fromLatin1(h.name);
    reportframe::loadCaptions(*this, QStringLiteral("HF069001"), captions, runSession());
}

void ARsubjects::detailFormat()
{
    auto& id = field(QStringLiteral("txtsubjectid"));
    // The id is reshaped from the raw column value, and the contents entry below reuses this
    // printed form.
    id.text = subjectreport::printedId(text(QStringLiteral("subjectid")));
    reportframe::shade(detail(), m_lineCounter, runSession().rptGreenBar);
    ++m_lineCounter;
    addTocEntry(id.text + ' ' + text(QStringLiteral("subjectName")));
}

void ARsubjects::toolbarClick(const QString& toolCaption)
{
    // With no pages, Export does nothing; other captions are ignored.
    if (toolCaption == QStringLiteral("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv
