#include "platform/ui/RecordChoice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace orv::ui {

namespace {

// How many settles hold the chooser (a settle may begin while another one's placing is due).
const char* const kHeld = "orvChoiceHeld";

void hold(QWidget* chooser, int by) { chooser->setProperty(kHeld, chooser->property(kHeld).toInt() + by); }

} // namespace

bool choiceHeld(const QWidget* chooser) { return chooser && chooser->property(kHeld).toInt() > 0; }

void highlightCurrent(QWidget* chooser)
{
    auto* view = qobject_cast<QAbstractItemView*>(chooser);
    if (!view || !view->selectionModel() || view->selectionMode() == QAbstractItemView::NoSelection) return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) {
        view->selectionModel()->clearSelection();
        return;
    }
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (view->selectionBehavior() == QAbstractItemView::SelectRows) how |= QItemSelectionModel::Rows;
    if (view->selectionBehavior() == QAbstractItemView::SelectColumns) how |= QItemSelectionModel::Columns;
    view->selectionModel()->select(current, how);
}

bool settleChoice(QWidget* chooser, const std::function<bool()>& settle, const std::function<void(bool settled)>& place)
{
    const QPointer<QWidget> held = chooser;
    hold(chooser, 1);
    const bool settled = settle();
    if (!held) return settled;
    hold(chooser, -1);
    // After the events of the press or key that moved the chooser: a press selects what is under
    // the pointer once its current change has been answered.
    QTimer::singleShot(0, chooser, [chooser, settled, place] {
        hold(chooser, 1);
        place(settled);
        highlightCurrent(chooser);
        hold(chooser, -1);
    });
    return settled;
}

} // namespace orv::ui
