/*
 * Lays out and runs the printed list of subjects, one detail block for each row of the subject
 * table. buildLayout creates the controls and attaches the handlers; reportStart then selects the
 * rows, loads captions and moves the seasonal cells into fiscal order. For each block,
 * detailFormat sets the id, the shading and the contents entry, while detailBeforePrint fills the
 * controls that have no column of their own. Later steps find controls by name, so a name changed
 * in buildLayout must change there too.
 */
#include "subjects/ui/ARsubDet.h"

#include "data/Session.h"
#include "platform/report/frmExport.h"
#include "subjects/SubjectStore.h"
#include "subjects/SubjectText.h"
#include "organisation/ui/ReportFrame.h"
#include "subjects/ui/SubjectReportFrame.h"

namespace orv {

namespace {

QString two(int n) { return QString::number(n).rightJustified(2, '0'); }

// The three seasonal blocks: field prefix, label prefix and the top of their first row.
struct Block {
    const char* field;   // Sefinst, Sefusa, Sefval
    const char* label;   // month label names: lblinst01 ..
    int top;
};
// A block takes 1080 units from its top: three grid rows of 270, then the cumulative line. The
// first therefore ends at 1620, just above the second at 1630, and the third ends at 3830, above
// the budget line at 3860.
const Block Blocks[3] = {{"Sefinst", "lblinst", 540}, {"Sefusa", "lblusa", 1630}, {"Sefval", "lblval", 2750}};

// Column captions of the page header: name, left, width, caption.
struct Heading {
    const char* name;
    int left;
    int width;
    const char* caption;
};
const Heading Headings[9] = {
    {"Label41", 0, 1000, "Subject ID"}, {"Label42", 1080, 3200, "Name"},   {"Label45", 4320, 1400, "Cycle"},
    {"Label46", 5800, 1100, "Start date"}, {"Label47", 7000, 1100, "End date"}, {"Label54", 8300, 600, "CFY"},
    {"Label55", 9000, 600, "RFY"},      {"Label56", 9700, 600, "NFY"},     {"Label57", 10400, 700, "renew"},
};

} // namespace

ARsubDet::ARsubDet()
{
    name = QStringLiteral("ARsubDet");
    caption = QStringLiteral("Subjects");
}

// The one report object is created at first use and never deleted, so its members carry over from
// run to run unless reportStart resets them.
ARsubDet& ARsubDet::instance()
{
    static ARsubDet* r = new ARsubDet;
    return *r;
}

// Creates the controls in places that don't depend on the session. The month cells get their final
// positions in arrangeSeasonalGrid, because the first fiscal month is taken from the run's
// session.
void ARsubDet::buildLayout()
{
    caption = QStringLiteral("Subjects");
    subjectreport::buildFrame(*this, 1275);
    report::Section& ph = pageHeader();
    for (const Heading& h : Headings)
        ph.addLabel(QString::fromLatin1(h.name), h.left, 1000, h.width, 270, QString::fromLatin1(h.caption)).setBold();
    ph.onFormat = [this] { subjectreport::formatPageHeader(*this, runSession()); };

    report::Section& d = detail();
    // Leaves room for the lowest control, the budget line, which ends at 3860 + 270 = 4130.
    d.height = 4170;
    // First line: id, name, cycle, start, end and the flags.
    auto& id = d.addField(QStringLiteral("txtsubjectid"), 0, 0, 1000, 270, QStringLiteral("subjectid"));
    id.setBold();
    d.addField(QStringLiteral("txtsubjectName"), 1080, 0, 3200, 270, QStringLiteral("subjectName")).setBold();
    // Has no column bound, since the table holds only the cycle code; detailBeforePrint puts in
    // the word.
    d.addField(QStringLiteral("txtfreq"), 4320, 0, 1400, 270);
    d.addField(QStringLiteral("txtsubStart"), 5800, 0, 400, 270, QStringLiteral("subStart"));
    // the years are stored as text; the months beside them print as their codes ("02")
    d.addField(QStringLiteral("txtsubYear"), 6200, 0, 600, 270, QStringLiteral("subYear")).numeric = true;
    d.addField(QStringLiteral("txtSubMonthEnd"), 7000, 0, 400, 270, QStringLiteral("SubMonthEnd"));
    d.addField(QStringLiteral("txtSubyearEnd"), 7400, 0, 600, 270, QStringLiteral("SubYearEnd")).numeric = true;
    // The four flag fields are unbound as well, so that detailBeforePrint can print words instead
    // of the stored values.
    d.addField(QStringLiteral("txtsubcurrentfy"), 8300, 0, 600, 270);
    d.addField(QStringLiteral("txtsubrevisedfy"), 9000, 0, 600, 270);
    d.addField(QStringLiteral("txtsubnextfy"), 9700, 0, 600, 270);
    d.addField(QStringLiteral("txtsubRenew"), 10400, 0, 700, 270);

    // Instances, usage and value with their descriptions, seasonal captions and switches.
    struct Factor {
        // Holds the control and column names of one factor. The entries must stand in the same
        // order as Blocks, because the loop below takes both by the same index k.
        const char *title, *titleName, *valueName, *valueField, *descName, *descLabel, *descField, *seasonName,
            *cumName, *cumValue;
    };
    const Factor factors[3] = {
        {"Instances:", "Label48", "txtsubjectInstances", "subjectInstances", "txtsubinsdesc", "Label51", "subinsdesc",
         "Label58", "Label71", "Lblacum1"},
        {"Usage:", "Label49", "txtsubjectusage", "subjectusage", "txtsubusadesc", "Label52", "subusadesc", "Label72",
         "Label73", "Lblacum2"},
        {"Value:", "Label50", "txtsubjectvalue", "subjectvalue", "txtsubvaldesc", "Label53", "subvaldesc", "Label86",
         "Label87", "Lblacum3"},
    };
    for (int k = 0; k < 3; ++k) {
        const Factor& f = factors[k];
        const int top = Blocks[k].top;
        d.addLabel(QString::fromLatin1(f.titleName), 0, top, 1100, 270, QString::fromLatin1(f.title)).setFontSize(9);
        d.addField(QString::fromLatin1(f.valueName), 1150, top, 1100, 270, QString::fromLatin1(f.valueField)).setFontSize(9);
        auto& descriptionCaption =
            d.addLabel(QString::fromLatin1(f.descLabel), 0, top + 270, 1100, 270, QStringLiteral("description:"));
        descriptionCaption.setFontSize(9);
        descriptionCaption.alignment = Qt::AlignLeft | Qt::AlignTop;
        // The description takes the width up to the seasonal grid, on two lines when it needs them;
        // the cumulative switch stands under it.
        auto& description =
            d.addField(QString::fromLatin1(f.descName), 1150, top + 270, 3100, 540, QString::fromLatin1(f.descField));
        description.setFontSize(9);
        description.wordWrap = true;
        description.alignment = Qt::AlignLeft | Qt::AlignTop;
        d.addLabel(QString::fromLatin1(f.seasonName), 2300, top, 1950, 270, QStringLiteral("Seasonal effect %")).setBold();
        d.addLabel(QString::fromLatin1(f.cumName), 0, top + 810, 1200, 270, QStringLiteral("Cumulative:")).setFontSize(9);
        // Created without a caption; detailBeforePrint writes the switch of the current subject
        // into it.
        d.addLabel(QString::fromLatin1(f.cumValue), 1250, top + 810, 800, 270).setFontSize(9);
        for (int m = 1; m <= 12; ++m) {
            // Label and cell start at the left edge only provisionally. The two-digit month in
            // their names is how arrangeSeasonalGrid finds them again.
            d.addLabel(QString::fromLatin1(Blocks[k].label) + two(m), 0, top, 360, 270, two(m)).setBold();
            auto& cell = d.addField(QStringLiteral("txt") + QString::fromLatin1(Blocks[k].field) + two(m), 0, top, 1200,
                                    270, QString::fromLatin1(Blocks[k].field) + two(m));
            cell.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
    // Fetched again by name because the loop treats the three factors alike, and only the value is
    // an amount of money.
    auto& value = field(QStringLiteral("txtsubjectvalue"));
    value.currency = true;
    value.outputFormat = QStringLiteral("#,##0.00");
    d.addLabel(QStringLiteral("Label112"), 0, 3860, 1850, 270, QStringLiteral("Calculated budget:")).setBold();
    auto& budget = d.addField(QStringLiteral("txtsubbudget"), 1900, 3860, 2000, 270, QStringLiteral("subbudget"));
    budget.currency = true;
    budget.outputFormat = QStringLiteral("#,##0.00");
    budget.setBold();
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { detailBeforePrint(); };
    pageFooter().onBeforePrint = [this] { reportframe::formatPageFooter(*this); };
}

// Needs the controls of buildLayout, since arrangeSeasonalGrid looks them up by name. The layout
// is arranged at each start, so a run with another first fiscal month gets its own order.
void ARsubDet::reportStart()
{
    reportframe::startReport(*this, runSession());
    // The reserved "no subject" row is kept out of the report here, as a bound parameter.
    setDataSource(yearDatabase(), QStringLiteral("SELECT * FROM subject WHERE subjectid <> ? ORDER BY subjectid"),
                  {noSubjectId()});
    // Each run shades from a white first block.
    m_lineCounter = 0;
    // Elements 6 and 7 of the block are not used by this layout.
    reportframe::loadCaptions(*this, QStringLiteral("HF069001"),
        {"Label25", "Label27", "LblCo", "Label41", "Label42", "", "", "Label45", "Label46", "Label47"}, runSession());
    arrangeSeasonalGrid();
}

// Places the twelve months in three rows of four, starting with the first fiscal month. When the
// year begins in 07, i = 1 is month 7 at the top left, and i = 7 is month 13 - 12 = 1 in the
// second row, third column.
void ARsubDet::arrangeSeasonalGrid()
{
    int first = runSession().fyBegins.trimmed().toInt();
    // Text that is no number converts to 0, so it falls back to January just like a month out of
    // range.
    if (first < 1 || first > 12) first = 1;
    for (int i = 1; i <= 12; ++i) {
        int m = first + i - 1;
        if (m > 12) m -= 12;
        const int row = (i - 1) / 4, column = (i - 1) % 4;
        for (const Block& b : Blocks) {
            report::Label& l = label(QString::fromLatin1(b.label) + two(m));
            // Columns are 2010 units apart. A label of 360 starts at 4320 and its cell of 1200 at
            // 4690, so the pair ends at 5890 and the next label starts at 6330.
            l.move(4320 + 2010 * column, b.top + 270 * row);
            report::Field& f = field(QStringLiteral("txt") + QString::fromLatin1(b.field) + two(m));
            f.move(4690 + 2010 * column, b.top + 270 * row);
        }
    }
}

void ARsubDet::detailFormat()
{
    auto& id = field(QStringLiteral("txtsubjectid"));
    id.text = subjectreport::printedId(text(QStringLiteral("subjectid")));
    // Shading reads the counter before it is raised, so the first block of a run is shaded with 0.
    reportframe::shade(detail(), m_lineCounter, runSession().rptGreenBar);
    ++m_lineCounter;
    // Uses the id as just set for printing, so the contents entry and the block show the same
    // form.
    addTocEntry(id.text + ' ' + text(QStringLiteral("subjectName")));
}

void ARsubDet::detailBeforePrint()
{
    // cycleWord compares the code exactly, so padding around the stored code has to go first. A
    // code it doesn't know prints as nothing.
    field(QStringLiteral("txtfreq")).text = subjecttext::cycleWord(text(QStringLiteral("subFreq")).trimmed());
    const std::pair<const char*, const char*> flags[] = {{"txtsubcurrentfy", "subcurrentfy"},
                                                         {"txtsubrevisedfy", "subrevisedfy"},
                                                         {"txtsubnextfy", "subnextfy"},
                                                         {"txtsubRenew", "subRenew"}};
    // Each pair names the control and the column it reads. Only the subcurrentfy column asks for
    // the lower-case "true"; the other three print "True".
    for (auto [control, column] : flags)
        field(QString::fromLatin1(control)).text =
            subjecttext::reportFlag(subjectFlag(value(QString::fromLatin1(column))), QLatin1String(column) == "subcurrentfy");
    // These are labels, not fields, so the word goes into the caption. Lblacum1 to Lblacum3 belong
    // to instances, usage and value, in the order of the factors.
    for (int k = 1; k <= 3; ++k)
        label("Lblacum" + QString::number(k)).caption =
            subjecttext::reportFlag(subjectFlag(value("Subcum" + QString::number(k))));
}

void ARsubDet::toolbarClick(const QString& toolCaption)
{
    // Export needs finished pages; with a page count of 0 the click does nothing, and other tool
    // captions are ignored here.
    if (toolCaption == QStringLiteral("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv
