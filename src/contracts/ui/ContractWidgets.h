#pragma once
#include "contracts/ContractEntryRules.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QComboBox;
class QMdiSubWindow;

namespace orv {

// Applies a typed-key rule of the contract windows to a line edit, a text box of several lines
// or a list (editable or not). Keys that the rule refuses are dropped; a key that moves on is
// dropped and the focus goes to the next control. Tab always passes. On a PickOrDelete box the
// Delete key empties it.
void installContractKeyRule(QWidget* box, ContractKeyRule rule, int limit = 0);

// Fills a list with rows of several columns, shown as a table when the list opens; the list's
// text is the value of column valueColumn of the chosen row.
void setListRows(QComboBox* list, const QStringList& headers, const QList<QStringList>& rows, int valueColumn);
// The same over a model of its rows that the window keeps (a list of thousands, read once for
// every list that shows it): the list shows it and does not take it over.
void setListModel(QComboBox* list, QAbstractItemModel* rows, int valueColumn);

// Selects the entry of a pick list whose text is given; none when no entry has that text.
void setListText(QComboBox* list, const QString& text);

// Sets the text of a window's control found by name: a label's or a button's text, a frame's
// title. Nothing when there is no such control.
void setControlText(QWidget* window, const QString& name, const QString& text);

// Closes a work window: its frame inside the main window, or the window itself.
void closeWorkWindow(QWidget* window);

// Shows a companion window that exists at most once: the open one is brought to the front,
// otherwise create() makes it and it is shown modeless (inside the main window when there is one).
template <class W>
W* showCompanion(QPointer<W>& slot, const std::function<W*()>& create);

namespace detail {
QWidget* showCompanionWidget(QWidget* open, const QString& name, const std::function<QWidget*()>& create);
}

template <class W>
W* showCompanion(QPointer<W>& slot, const std::function<W*()>& create)
{
    const QString name = QString::fromLatin1(W::staticMetaObject.className()).section(':', -1);
    QWidget* w = detail::showCompanionWidget(slot.data(), name, [&]() -> QWidget* { return create(); });
    slot = qobject_cast<W*>(w);
    return slot.data();
}

} // namespace orv
