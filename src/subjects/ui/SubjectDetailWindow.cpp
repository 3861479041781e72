#include "subjects/ui/SubjectDetailWindow.h"

#include "common/StoredKeys.h"
#include "data/Format.h"
#include "data/Months.h"
#include "data/Session.h"
#include "platform/ui/ColumnFit.h"
#include "platform/Desktop.h"
#include "platform/ui/WorkWindows.h"
#include "subjects/ManualInput.h"
#include "subjects/SubjectDetail.h"
#include "subjects/SubjectText.h"
#include "subjects/ui/SubjectWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/WindowFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

SubjectDetailWindow::SubjectDetailWindow(FrmNewSubject* editor, Design design, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_design(std::move(design))
{
    setWindowTitle(m_design.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    m_firstMonth = session().fyBegins.trimmed().toInt();
    if (m_firstMonth < 1 || m_firstMonth > 12) m_firstMonth = 1;

    QStringList headings{QString()};
    for (int c = 1; c <= 12; ++c) headings << QLocale::system().monthName(monthOfColumn(c), QLocale::LongFormat);
    auto* layout = new QVBoxLayout(this);
    SSDBGrid1 = subjectui::makeGrid(this, QStringLiteral("SSDBGrid1"), headings);
    SSDBGrid2 = subjectui::makeGrid(this, QStringLiteral("SSDBGrid2"), headings);
    // The totals stand under the lines' columns: each column of both grids as wide as its month's
    // name and the widest number of either (refitted as they change), none stretched into the
    // room beside them, and both scrolled sideways together.
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2}) g->horizontalHeader()->setStretchLastSection(false);
    ui::followColumns(SSDBGrid2, SSDBGrid1);
    connect(SSDBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, SSDBGrid2->horizontalScrollBar(), &QScrollBar::setValue);
    connect(SSDBGrid2->horizontalScrollBar(), &QScrollBar::valueChanged, SSDBGrid1->horizontalScrollBar(), &QScrollBar::setValue);
    auto* cells = new subjectui::CellDelegate(SSDBGrid1);
    cells->setLockedColumn(0);
    for (int c = 1; c <= 12; ++c)
        cells->setColumn(c, ui::acceptWhen(subjecttext::signedCellKey), [](const QString& typed) {
            // An emptied cell, a lone sign or a text that is no number counts as 0.
            return subjecttext::numberOfText(typed) ? typed.trimmed() : QStringLiteral("0");
        });
    SSDBGrid1->setItemDelegate(cells);
    // A line is known by its number.
    markStoredKeys(*SSDBGrid1->model(), {0});
    ui::takeNoKeys(SSDBGrid2);
    SSDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The four lines of totals whole, above the sideways scroll bar of a narrow window; the lines
    // above take the height left.
    ui::askHeightOfRows(SSDBGrid2, 4, true);
    SSDBGrid2->setSizePolicy(SSDBGrid2->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    layout->addWidget(SSDBGrid1, 1);
    layout->addWidget(SSDBGrid2);
    // The lines ask for the width of their columns and the height of their 31 lines, and the
    // window opens at what its layout asks: as wide as the twelve months (no empty room beside
    // them on a wide screen), as tall as the lines where the area lets it.
    SSDBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    // Lines the editor could not store take no typing.
    if (m_editor && !m_editor->mayEdit()) SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fillGrids();
    connect(SSDBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellCommitted(item); });
}

DetailGrid& SubjectDetailWindow::table() const
{
    Session& s = session();
    return m_design.values ? s.valueDetailGrid : s.instanceDetailGrid;
}

double SubjectDetailWindow::base() const
{
    if (!m_editor) return 0;
    return m_editor->factorValue(FrmNewSubject::Usage) * m_editor->factorValue(m_design.secondFactor);
}

int SubjectDetailWindow::monthOfColumn(int column) const { return calendarMonth(column, m_firstMonth); }

void SubjectDetailWindow::fillGrids()
{
    m_filling = true;
    const DetailGrid& t = table();
    for (int line = 1; line <= 31; ++line) {
        QStringList cells{' ' + QString::number(line)};
        for (int c = 1; c <= 12; ++c) cells << manual::plainNumber(t[line][monthOfColumn(c)]);
        const int row = ui::addGridRow(SSDBGrid1, cells);
        // The line number takes no typing.
        QTableWidgetItem* number = SSDBGrid1->item(row, 0);
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    }
    const QString baseText = manual::plainNumber(base());
    ui::addGridRow(SSDBGrid2, QStringList{QStringLiteral("Total")} << QStringList(12, QStringLiteral("0")));
    ui::addGridRow(SSDBGrid2, QStringList{m_design.baseLabel} << QStringList(12, baseText));
    ui::addGridRow(SSDBGrid2, QStringList{QStringLiteral("Rate %")} << QStringList(12, QStringLiteral("0")));
    ui::addGridRow(SSDBGrid2, QStringList{QStringLiteral("Var %")} << QStringList(12, QStringLiteral("0")));
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 1; c <= 12; ++c) g->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filling = false;
    recomputeDetailSummary();
}

void SubjectDetailWindow::cellCommitted(QTableWidgetItem* item)
{
    if (m_filling || item->column() < 1) return;
    const int line = item->row() + 1;
    const int month = monthOfColumn(item->column());
    table()[line][month] = subjecttext::numberOfText(item->text()).value_or(0);
    recomputeDetailSummary();
}

void SubjectDetailWindow::recomputeDetailSummary()
{
    const DetailSummary s = summarizeDetails(table(), base());
    m_filling = true;
    for (int c = 1; c <= 12; ++c) {
        const int m = monthOfColumn(c);
        SSDBGrid2->item(0, c)->setText(manual::plainNumber(s.total[m]));
        SSDBGrid2->item(2, c)->setText(formatNumber(s.rate[m], m_design.format));
        SSDBGrid2->item(3, c)->setText(formatNumber(s.variation[m], m_design.format));
        m_variation[m] = s.variation[m];
    }
    fitColumns();
    SSDBGrid2->setCurrentCell(0, 0);
    m_filling = false;
}

void SubjectDetailWindow::fitColumns()
{
    const QAbstractItemView* lines = SSDBGrid1;
    const QAbstractItemView* totals = SSDBGrid2;
    for (int c = 0; c < SSDBGrid1->columnCount(); ++c) {
        const int need = std::max({lines->sizeHintForColumn(c), totals->sizeHintForColumn(c),
                                   SSDBGrid1->horizontalHeader()->sectionSizeHint(c)});
        SSDBGrid1->setColumnWidth(c, need);
        SSDBGrid2->setColumnWidth(c, need);
    }
    // The window grows, within the area, to show the twelve months side by side; on a narrower
    // area both grids scroll sideways together.
    ui::refitWindowOf(SSDBGrid1);
}

void SubjectDetailWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) placeWindow(this, 100, 200);
    m_placed = true;
}

ui::Unsaved SubjectDetailWindow::unsaved()
{
    // The variations go to the editor's seasonal boxes only when the user says so.
    if (!m_editor || !m_editor->mayEdit()) return {};
    ui::Unsaved held;
    held.what = QStringLiteral("Do you want to update the Seasonal effect table with the calculated variations?");
    held.askFirst = true;
    held.yes = QStringLiteral("Update it now");
    held.no = QStringLiteral("leave it as it is");
    held.title = m_design.questionTitle;
    return held;
}

QString SubjectDetailWindow::storeUnsaved()
{
    if (!m_editor) return {};
    SSDBGrid2->setCurrentCell(3, 0);
    for (int m = 1; m <= 12; ++m)
        m_editor->setSeasonalText(m, m_design.seasonalColumn, formatNumber(m_variation[m], QStringLiteral("###0.000")));
    return {};
}

void SubjectDetailWindow::dropUnsaved() {}

} // namespace orv
