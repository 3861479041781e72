#pragma once
#include "organisation/CenterEditMode.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv {

// The values of a cost center as entered in the Organization Chart Manager, before it is stored.
struct CenterEntry {
    QString number;          // as typed
    QString type;            // the kind field: "Working", "Summary", ... or a stored letter
    QString pickedKind;      // the entry picked in the kind list, empty when none
    QString name;
    QString currency;
    QString sumCenter;       // summary link; blanks for a summary or virtual center
    QString virtualCenter;   // virtual link; the same
    qint64 vacationDifference = 0;   // employees less those on vacation over the year
};

// The center number a typed number stands for: its first centerSize characters, when it has
// that many and they are digits; nothing otherwise.
std::optional<QString> validCenterNumber(const QString& typed, int centerSize);

// The faults of an entry about to be stored in a mode, as the messages the window lists, in the
// order they are checked: the number always; kind, duplicate, name, currency and links when a
// center is added; the vacation plan when one is added or changed. centerExists tells whether a
// valid number is stored already; it is asked only when a center is added.
QStringList centerEntryErrors(const CenterEntry& entry, CenterEditMode mode, int centerSize,
                              const std::function<bool(const QString& number)>& centerExists);

} // namespace orv
