#include "organisation/ui/VacationPlanGrid.h"

#include "organisation/VacationPlan.h"
#include "platform/ui/GridRows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>

namespace orv {

namespace {

enum Column { MonthColumn = 0, CountColumn = 1, PercentColumn = 2 };

// The "Employees" cells take digits only. Every commit of a cell reports its row, also when
// the number typed is the one the cell held.
class DigitsDelegate : public QStyledItemDelegate {
public:
    DigitsDelegate(std::function<void(int)> committed, QObject* parent)
        : QStyledItemDelegate(parent), m_committed(std::move(committed))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), e));
        return w;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        if (m_committed) m_committed(index.row());
    }

private:
    std::function<void(int)> m_committed;
};

} // namespace

VacationPlanGrid::VacationPlanGrid(QWidget* parent) : QTableWidget(VacationPlan::rowCount, 3, parent)
{
    setObjectName("SSDBGrid1");
    setHorizontalHeaderLabels({"Month", "Employees", "Percentual"});
    setToolTip("Vacation Plan");
    verticalHeader()->hide();
    // Rows as high as a line of the font with a little air, whatever the font: the months of the
    // plan show beside the center's fields on a small screen.
    ui::fitRowsToFont(this, 6);
    fitColumns();
    // The captions of the language shown replace these: the columns take their widths.
    connect(model(), &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Horizontal) fitColumns();
    });
    setItemDelegateForColumn(CountColumn, new DigitsDelegate([this](int row) { commitRow(row); }, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == CountColumn) commitRow(item->row());
    });
}

void VacationPlanGrid::fitColumns()
{
    // Columns as wide as their captions (the cells hold short numbers), all three in view.
    int columnsWidth = 0;
    for (int c = 0; c < columnCount(); ++c) {
        setColumnWidth(c, horizontalHeader()->sectionSizeHint(c));
        columnsWidth += columnWidth(c);
    }
    setMinimumWidth(columnsWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth());
}

void VacationPlanGrid::commitRow(int row)
{
    if (m_filling) return;
    if (QTableWidgetItem* it = item(row, CountColumn)) Q_EMIT countCommitted(row, it->text());
}

void VacationPlanGrid::fill(const VacationPlan& plan)
{
    m_filling = true;
    clearContents();
    setRowCount(VacationPlan::rowCount);
    for (int r = 0; r < VacationPlan::rowCount; ++r) {
        setItem(r, MonthColumn, new QTableWidgetItem(QString::number(plan.month(r))));
        setItem(r, CountColumn, new QTableWidgetItem(plan.onVacationText(r)));
        setItem(r, PercentColumn, new QTableWidgetItem(plan.percentage(r)));
    }
    m_filling = false;
}

void VacationPlanGrid::refresh(const VacationPlan& plan)
{
    m_filling = true;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = item(r, CountColumn)) it->setText(plan.onVacationText(r));
        if (QTableWidgetItem* it = item(r, PercentColumn)) it->setText(plan.percentage(r));
    }
    m_filling = false;
}

void VacationPlanGrid::takeOpenEditor()
{
    if (state() != QAbstractItemView::EditingState) return;
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            break;
        }
}

void VacationPlanGrid::setEditable(bool editable)
{
    m_filling = true;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) {
                Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (c == CountColumn && editable) f |= Qt::ItemIsEditable;
                it->setFlags(f);
            }
    m_filling = false;
}

} // namespace orv
