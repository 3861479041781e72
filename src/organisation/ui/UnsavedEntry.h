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

} // namespace orv
