#pragma once
#include <QString>
#include <functional>

namespace orv {

// Asks, when a window closes, whether an entry not stored yet is stored first (Yes, No and
// Cancel under title). Yes runs store, which tells whether the entry was stored (its messages
// shown when not); No runs drop. True when the window may close: the entry stored or dropped;
// false on Cancel or when the entry could not be stored, the entry staying for correction.
bool mayCloseWithUnsavedEntry(const QString& question, const QString& title, const std::function<bool()>& store,
    const std::function<void()>& drop);

// What a window says it keeps after the database refused to store an edit: the edit stays, and
// is offered again when the user leaves the row and when the window closes.
QString refusedEditKept();

// Closing a window that holds an edit not stored. refusal: the message of the database's last
// refusal of that edit, or empty when it was not refused yet: it is then stored at once, as
// leaving it would store it. While it is refused, the message of the refusal is shown with the
// question: Yes stores it now (asked again when refused again), No discards it (drop) and the
// window closes, Cancel keeps the window open with the edit. store() returns the message of its
// refusal, empty when the edit was stored. True when the window may close.
bool mayCloseWithRefusedEdit(QString refusal, const QString& title, const std::function<QString()>& store,
    const std::function<void()>& drop);

// Closing a window over a model that keeps the cells the database refused (hasPending(),
// storePending() returning whether all were stored, dropPending()). refusal: the window's message
// of the last refusal, which a store refused again renews; closing is true while the store at
// close runs, so that the window leaves the message to the question. True when it may close.
template <class PendingCells>
bool mayCloseWithPendingCells(PendingCells& model, const QString& refusal, bool& closing, const QString& title)
{
    if (!model.hasPending()) return true;
    const auto store = [&] {
        closing = true;
        const bool stored = model.storePending();
        closing = false;
        return stored ? QString() : refusal;
    };
    return mayCloseWithRefusedEdit(refusal, title, store, [&] { model.dropPending(); });
}

} // namespace orv
