#pragma once
#include "contracts/ContractEntryRules.h"
#include "contracts/ContractRecord.h"
#include "platform/ui/WindowService.h"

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

// Shows a companion window that exists at most once, made for `purpose` (the record it shows; empty
// for none): the open one made for it is brought to the front, one made for another record is asked
// and closed first (ui::showWindowFor), otherwise create() makes it and it is shown modeless (inside
// the main window when there is one). nullptr when the one open for another record stayed.
template <class W>
W* showCompanion(QPointer<W>& slot, const QString& purpose, const std::function<W*()>& create);

// The purpose of a window made for a contract (showCompanion).
QString contractPurpose(const ContractKey& key);

template <class W>
W* showCompanion(QPointer<W>& slot, const QString& purpose, const std::function<W*()>& create)
{
    W* w = ui::showWindowFor<W>(purpose, [&] { return create(); });
    if (w) slot = w;
    return w;
}

} // namespace orv
