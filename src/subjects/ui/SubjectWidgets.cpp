/*
 * Builds the text grids of the subject windows and governs how their cells are typed, stored and
 * painted. A grid starts without rows. A CellDelegate looks the column up in its own tables at
 * each stage: the key filter when an editor opens, the conversion when the text is committed, and
 * the currency format when the cell is painted.
 */
#include "subjects/ui/SubjectWidgets.h"

#include "data/Format.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/WindowService.h"
#include "subjects/ManualInput.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace orv::subjectui {

ui::TypedKeyOptions subjectKeys(QWidget* field)
{
    ui::TypedKeyOptions options;
    options.shortcuts = Qt::ControlModifier | Qt::AltModifier;
    // The next widget is looked up when the key is refused, so a later change of the focus chain
    // is respected.
    options.moveOn = [field] {
        if (QWidget* next = field->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
    };
    return options;
}

QTableWidget* makeGrid(QWidget* parent, const QString& name, const QStringList& headings)
{
    auto* g = new QTableWidget(0, int(headings.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headings);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QLabel* makeGridCaption(QWidget* parent, const QString& gridName, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(gridName + QStringLiteral("Caption"));
    l->setStyleSheet(QStringLiteral("QLabel { background: #1f3f6f; color: white; padding: 2px; }"));
    return l;
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* it = grid->item(row, column);
    return it ? it->text() : QString();
}

void CellDelegate::setColumn(int column, ui::KeyRule rule, std::function<QString(const QString&)> commit)
{
    // An empty rule or function is not stored, so a second call without one leaves the column's
    // earlier entry in force.
    if (rule) m_rules.insert(column, std::move(rule));
    if (commit) m_commits.insert(column, std::move(commit));
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Without an editor the user cannot type; code can still set the cell's text.
    if (m_locked.contains(index.column())) return nullptr;
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a line edit can take the filter; any other editor the base class makes is returned as
    // it is.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && m_rules.contains(index.column()))
        ui::filterTypedKeys(e, m_rules.value(index.column()), subjectKeys(e));
    return w;
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = qobject_cast<QLineEdit*>(editor);
    // Columns without a commit function keep the default way of storing the text.
    if (!e || !m_commits.contains(index.column())) return QStyledItemDelegate::setModelData(editor, model, index);
    model->setData(index, m_commits.value(index.column())(e->text()), Qt::EditRole);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_currency.contains(index.column())) return;
    bool ok = false;
    // Only the painted text changes, so editing starts from the plain number; text that is not a
    // number is shown as stored, with its usual alignment.
    const double v = parseNumber(index.data(Qt::EditRole).toString(), &ok);
    if (ok) {
        option->text = manual::currencyText(Currency::fromDouble(v));
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

QWidget* openWindowNamed(const QString& name)
{
    // Windows inside the main window are not top-level widgets, so they are asked for first; the
    // loop below finds separate windows and passes over hidden ones.
    if (ui::WindowService* main = ui::WindowService::instance())
        if (QWidget* w = main->childWindow(name)) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

} // namespace orv::subjectui
