/*
 * Holds the widget behaviour that the contract windows share: filtering typed keys, filling
 * table-style drop-down lists, setting captions by control name, closing a window together with
 * its frame, and naming the contract a window was made for. A key press reaches the event filter,
 * which reduces it to one character and hands it to contractKey with the text of the box. The
 * verdict lets the key through, swallows it or moves the focus on. Both ways of filling a list end
 * in setListModel; setListRows only builds the model first.
 */
#include "contracts/ui/ContractWidgets.h"

#include "data/Session.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/TableDropDown.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/WindowService.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace orv {

namespace {

QString textOf(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return {};
}

void clearBox(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->clear();
    if (auto* c = qobject_cast<QComboBox*>(box)) {
        c->setCurrentIndex(-1);
        // Index -1 only deselects; text typed into an editable list has to be emptied separately.
        if (c->isEditable()) c->setEditText(QString());
    }
}

class ContractKeyFilter : public QObject {
public:
    // The box is also the filter's parent, so the filter is deleted together with the box it
    // points to.
    ContractKeyFilter(QWidget* box, ContractKeyRule rule, int limit) : QObject(box), m_box(box), m_rule(rule), m_limit(limit)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        // Tested before the rule is applied, so that a box which swallows its other keys can still
        // be left with the keyboard.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
        QChar key = ui::typedCharacter(k);
        // Delete and Enter yield no character of their own here, so they are given one and
        // contractKey can judge them like typed text.
        if (key.isNull()) {
            if (k->key() == Qt::Key_Delete)
                key = QChar(kDeleteKey);
            else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                key = QChar('\r');
            else if (m_rule == ContractKeyRule::PickOnly || m_rule == ContractKeyRule::PickOrDelete)
                return true; // arrows and the like do not change a pick list either
            else
                return false; // moving keys
        }
        const QChar sep = session().decimalSep.isEmpty() ? QChar('.') : session().decimalSep.at(0);
        // A limit counts the text the key leaves: Backspace, Delete and typing over a selection act at it.
        QLineEdit* line = qobject_cast<QLineEdit*>(m_box);
        // An editable list is typed into through its inner line edit. For one that is not editable
        // lineEdit() is null, and the current text is used below.
        if (auto* c = qobject_cast<QComboBox*>(m_box)) line = c->lineEdit();
        const QString text = line ? ui::textForKey(line, k) : textOf(m_box);
        switch (contractKey(m_rule, text, key, m_limit, sep)) {
        case KeyVerdict::Accept:
            // The box is emptied here and the key swallowed, so the widget does not handle the
            // same key a second time.
            if (m_rule == ContractKeyRule::PickOrDelete) {
                clearBox(m_box);
                return true;
            }
            return false;
        case KeyVerdict::Discard:
            return true;
        case KeyVerdict::DiscardAndMoveOn:
            ui::focusNextControl(m_box);
            return true;
        }
        return false;
    }

private:
    QWidget* m_box;
    ContractKeyRule m_rule;
    int m_limit;
};

} // namespace

void installContractKeyRule(QWidget* box, ContractKeyRule rule, int limit)
{
    auto* filter = new ContractKeyFilter(box, rule, limit);
    box->installEventFilter(filter);
    if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit()) c->lineEdit()->installEventFilter(filter);
}

void setListRows(QComboBox* list, const QStringList& headers, const QList<QStringList>& rows, int valueColumn)
{
    // With the list as its parent the model belongs to the list, and the next setModel deletes it.
    // A model that has another parent survives being replaced.
    auto* model = new QStandardItemModel(int(rows.size()), int(headers.size()), list);
    model->setHorizontalHeaderLabels(headers);
    // A row shorter than the headers is filled up with empty cells, because value(c) returns an
    // empty string past the end; cells beyond the headers are left out.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c) model->setItem(r, c, new QStandardItem(rows[r].value(c)));
    setListModel(list, model, valueColumn);
}

void setListModel(QComboBox* list, QAbstractItemModel* model, int valueColumn)
{
    // Read before the model is replaced, because setModel can change the selection and the text
    // with it.
    const QString text = list->currentText();
    QTableView* view = ui::tableDropDown(list);
    // The drop-down fits its columns to their entries each time it opens.
    ui::fitPopupToEntries(list);
    list->setModel(model); // the list deletes a model of its own that it held before
    list->setModelColumn(valueColumn);
    // A drop-down that is already open has missed the fitting done on opening, so its columns are
    // fitted now.
    if (view->isVisible()) ui::fitColumnWidths(view);
    // Filling the list leaves its text as it was.
    list->setCurrentIndex(-1);
    // Only an editable list can hold a text without a selected entry; a pick list ends with
    // nothing selected.
    if (list->isEditable()) list->setEditText(text);
}

void setControlText(QWidget* window, const QString& name, const QString& text)
{
    QObject* o = window->findChild<QObject*>(name);
    if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(text);
}

// The match is exact and case-sensitive: "abc" does not select "ABC". Without a match findText
// returns -1, which clears the selection.
void setListText(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }

void closeWorkWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

QString contractPurpose(const ContractKey& key)
{
    // The separator keeps neighbouring parts apart: "1" and "23" give 1|23, while "12" and "3"
    // give 12|3.
    return QStringList{key.company, key.center, key.account, key.vendor, key.number}.join(QLatin1Char('|'));
}

} // namespace orv
