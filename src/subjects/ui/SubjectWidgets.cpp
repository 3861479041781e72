#include "subjects/ui/SubjectWidgets.h"

#include "data/Format.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/WindowService.h"
#include "subjects/ManualInput.h"
#include "platform/ui/TabChain.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace orv::subjectui {

namespace {

constexpr char16_t Backspace = 8;

// The character a key press types (Backspace as 8), or a null character for keys that only
// move, confirm or delete forward.
QChar typedChar(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace) return QChar(Backspace);
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return {};
    return t.at(0);
}

class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* field, KeyRule rule) : QObject(field), m_field(field), m_rule(std::move(rule)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QChar c = typedChar(key);
        if (c.isNull()) return false;
        switch (m_rule(c, ui::textForKey(m_field, key))) {
        case KeyVerdict::Accept: return false;
        case KeyVerdict::Discard: return true;
        case KeyVerdict::DiscardAndMoveOn:
            if (QWidget* next = m_field->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_field;
    KeyRule m_rule;
};

} // namespace

void filterKeys(QLineEdit* field, KeyRule rule) { field->installEventFilter(new KeyFilter(field, std::move(rule))); }

void swallowKeys(QWidget* widget) { ui::takeNoKeys(widget); }

KeyRule acceptWhen(std::function<bool(QChar, const QString&)> test)
{
    return [test = std::move(test)](QChar c, const QString& text) {
        return test(c, text) ? KeyVerdict::Accept : KeyVerdict::Discard;
    };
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

int addRow(QTableWidget* grid, const QStringList& cells)
{
    const int r = grid->rowCount();
    grid->insertRow(r);
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    return r;
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* it = grid->item(row, column);
    return it ? it->text() : QString();
}

void CellDelegate::setColumn(int column, KeyRule rule, std::function<QString(const QString&)> commit)
{
    if (rule) m_rules.insert(column, std::move(rule));
    if (commit) m_commits.insert(column, std::move(commit));
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_locked.contains(index.column())) return nullptr;
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && m_rules.contains(index.column()))
        filterKeys(e, m_rules.value(index.column()));
    return w;
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e || !m_commits.contains(index.column())) return QStyledItemDelegate::setModelData(editor, model, index);
    model->setData(index, m_commits.value(index.column())(e->text()), Qt::EditRole);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_currency.contains(index.column())) return;
    bool ok = false;
    const double v = parseNumber(index.data(Qt::EditRole).toString(), &ok);
    if (ok) {
        option->text = manual::currencyText(Currency::fromDouble(v));
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

QWidget* openWindowNamed(const QString& name)
{
    if (ui::WindowService* main = ui::WindowService::instance())
        if (QWidget* w = main->childWindow(name)) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void closeWindowNamed(const QString& name)
{
    if (ui::WindowService* main = ui::WindowService::instance()) main->closeChild(name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) w->close();
}

} // namespace orv::subjectui
