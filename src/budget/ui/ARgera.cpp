/*
 * Builds the generation report: a cover, then a page of fiscal-year properties printed as a
 * subreport. The properties come from a grid in an open window, so takeRunValues first copies the
 * cells into m_properties. reportStart then hands that copy to a new ARFYproperties, which writes
 * it into its labels just before its detail section prints. The layout therefore never reads the
 * grid itself.
 */
#include "budget/ui/ARgera.h"

#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/report/DateText.h"
#include "platform/report/frmExport.h"

#include <QApplication>
#include <QTableWidget>

namespace orv {

namespace {

// Sets the number of grid rows read, of label pairs laid out and of row heights in the detail
// section; the label names below are worked out for exactly this many.
constexpr int PropertyRows = 34;

// The labels of row r (1..34): name and value.
QString nameLabel(int r)
{
    // The numbers run in stretches: rows 1 to 16 give Label1 to Label16, 17 to 24 give Label41 to
    // Label48, 25 gives Label58, and 26 to 34 give Label60 to Label68.
    if (r <= 16) return "Label" + QString::number(r);
    if (r <= 24) return "Label" + QString::number(41 + r - 17);
    if (r == 25) return "Label58";
    return "Label" + QString::number(60 + r - 26);
}

// Fills the numbers nameLabel leaves out: Label25 to Label40, Label49 to Label56, Label59, and
// Label69 to Label77. The two must never yield the same name, nor Label57, which is the page
// title.
QString valueLabel(int r)
{
    if (r <= 16) return "Label" + QString::number(25 + r - 1);
    if (r <= 24) return "Label" + QString::number(49 + r - 17);
    if (r == 25) return "Label59";
    return "Label" + QString::number(69 + r - 26);
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    // A cell that was never set, or lies outside the grid, has no item and reads as empty text.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The rows the properties page prints, read from the grid; the grid is left on the row after the
// last one read, as a person reading it down would leave it.
std::vector<PropertyRow> takeProperties(QTableWidget* grid)
{
    std::vector<PropertyRow> rows;
    // With no generation window open there are no rows, and the property labels stay blank.
    if (!grid) return rows;
    int row = 0;
    // Runs to 34 even when the grid is shorter; the rows past its end are taken as empty.
    for (; row < PropertyRows; ++row) {
        const QTableWidgetItem* value = grid->item(row, 1);
        rows.push_back({cellText(grid, row, 0), cellText(grid, row, 1), value && value->data(ARFYproperties::NumberRole).toBool()});
    }
    // After the loop row is 34, so the selection moves only in a grid of more than 34 rows. A
    // current column of -1 means no cell is current, and column 0 is used.
    if (row < grid->rowCount()) grid->setCurrentCell(row, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
    return rows;
}

} // namespace

ARFYproperties::ARFYproperties(std::vector<PropertyRow> rows) : m_rows(std::move(rows))
{
    name = QStringLiteral("ARFYproperties");
    caption = QStringLiteral("Fiscal Year - Properties");
}

void ARFYproperties::buildLayout()
{
    caption = QStringLiteral("Fiscal Year - Properties");
    report::Section& ph = pageHeader();
    ph.height = 600;
    ph.addLabel("Label57", 90, 90, 5580, 450, "Fiscal Year - Properties").setFontSize(16);
    report::Section& d = detail();
    // Each row takes 320, with labels 270 high: row 34 starts at 320 x 33 = 10560 and ends at
    // 10830, inside the height of 10880.
    d.height = 320 * PropertyRows;
    for (int r = 1; r <= PropertyRows; ++r) {
        d.addLabel(nameLabel(r), 0, 320 * (r - 1), 2880, 270);
        d.addLabel(valueLabel(r), 2880, 320 * (r - 1), 2880, 270);
    }
    d.onBeforePrint = [this] { detailBeforePrint(); };
    pageFooter().height = 0;
}

void ARFYproperties::detailBeforePrint()
{
    // The second bound matters when fewer rows were taken than there are labels.
    for (int r = 1; r <= PropertyRows && r <= int(m_rows.size()); ++r) {
        const PropertyRow& row = m_rows[r - 1];
        label(nameLabel(r)).caption = row.name;
        label(valueLabel(r)).caption = row.value;
        label(valueLabel(r)).numeric = row.number;
    }
}

ARgera::ARgera()
{
    name = QStringLiteral("ARgera");
    caption = QStringLiteral("Generation Report");
}

ARgera& ARgera::instance()
{
    static ARgera* r = new ARgera;
    return *r;
}

QTableWidget* ARgera::propertyGrid()
{
    // Goes through all widgets, not just top-level windows, because the window may sit inside an
    // MDI area. The names must match the object names the window sets.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("FrmbudCalc"))
            if (auto* grid = w->findChild<QTableWidget*>(QStringLiteral("SSDBGrid1"))) return grid;
    return nullptr;
}

void ARgera::buildLayout()
{
    caption = QStringLiteral("Generation Report");
    pageSetup.paper = QPageSize::Letter;
    pageSetup.orientation = QPageLayout::Portrait;
    pageSetup.leftMargin = pageSetup.rightMargin = pageSetup.topMargin = pageSetup.bottomMargin = 1440;

    report::Section& rh = reportHeader();
    // The subreport's top (14040) plus its height (7380), so the header just holds it.
    rh.height = 14040 + 7380;
    auto& title = rh.addLabel("Label43", 0, 450, 7830, 2340, "Budget Generation Report");
    title.setFontSize(48);
    title.wordWrap = true;
    title.alignment = Qt::AlignCenter;
    rh.addImage("Image1", 3690, 3690, 1620, 1620);
    auto& company = rh.addLabel("Label26", 2250, 5580, 4410, 540);
    company.setFontSize(14.5);
    company.alignment = Qt::AlignCenter;
    auto& description = rh.addLabel(
        "Label44", 450, 7130, 7830, 1440, "This set of reports documents how this budget was calculated.");
    description.setFontSize(28);
    description.wordWrap = true;
    rh.addLabel("Label50", 2880, 11520, 6030, 540).setFontSize(24);
    rh.addLabel("Label51", 2880, 12510, 3420, 180).setFontSize(8.5);
    // The break lies between the cover's last label and the properties heading at 13410, which
    // puts the properties on a new page.
    rh.addPageBreak("PageBreak2", 12870);
    rh.addLabel("Label53", 1440, 13410, 5820, 630).setFontSize(16);
    rh.addSubReport("SubReport1", 1440, 14040, 5850, 7380);
    rh.onFormat = [this] { reportHeaderFormat(); };

    pageHeader().height = 0;
    detail().height = 0;
    report::Section& pf = pageFooter();
    pf.height = 240;
    pf.addLabel("Label21", 0, 0, 1350, 180, "Page").setFontSize(8.5);
    pf.addLabel("Label24", 2700, 0, 3420, 180).setFontSize(8.5);
    pf.onBeforePrint = [this] { label("Label21").caption = "Page " + QString(' ') + QString::number(pageNumber()); };
    reportFooter().height = 0;
}

void ARgera::takeRunValues()
{
    // The grid is a widget and may be read only on the GUI thread, so its rows are copied here,
    // before the layout starts on its own thread.
    FrameReport::takeRunValues();
    m_properties = takeProperties(propertyGrid());
}

void ARgera::reportStart()
{
    const Session& s = runSession();
    addTool("Export");
    const QString stamp = "Generated at: " + report::generalDateText(desktop().now());
    label("Label24").caption = stamp;
    label("Label51").caption = "Generated at: " + report::generalDateText(desktop().now());
    label("Label50").caption = "Fiscal Year " + s.openFiscalYear + " " + s.fyStatus;
    label("Label53").caption = "Fiscal Year " + s.openFiscalYear + " " + s.fyStatus + " - Properties";
    // A new subreport for each run, holding its own copy of the rows.
    subReport("SubReport1").report = std::make_shared<ARFYproperties>(m_properties);
    clearDataSource();
}

void ARgera::reportHeaderFormat()
{
    // A logo file that is not there was blanked in the session as the run started.
    const Session& s = runSession();
    report::Image& logo = image("Image1");
    // A single space stands for no logo. The picture is cleared as well, since the one report
    // object serves every run and could still hold an earlier logo.
    if (s.logoFile == QStringLiteral(" ")) {
        logo.visible = false;
        logo.picture = QImage();
    } else {
        // A file that fails to load hides the image instead of stopping the report.
        logo.visible = logo.load(s.appPath + s.logoFile);
    }
    label("Label26").caption = s.companyName;
}

void ARgera::toolbarClick(const QString& toolCaption)
{
    if (toolCaption == QStringLiteral("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv
