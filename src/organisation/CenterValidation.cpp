/*
 * Checks a typed cost center entry before it is stored and collects the message of each rule it
 * breaks instead of stopping at the first. The number check runs first, and its result gates the
 * duplicate lookup, so centerExists sees only a number already cut to size and known to be all
 * digits.
 */
#include "organisation/CenterValidation.h"

namespace orv {

std::optional<QString> validCenterNumber(const QString& typed, int centerSize)
{
    // The empty test matters for a centerSize of 0, where the length test alone would let an empty
    // text through. With a centerSize of 4, "1234 Sales" gives "1234" and "123" gives nothing.
    if (typed.isEmpty() || typed.size() < centerSize) return std::nullopt;
    const QString number = typed.left(centerSize);
    for (QChar c : number)
        if (c < '0' || c > '9') return std::nullopt;
    return number;
}

QStringList centerEntryErrors(const CenterEntry& entry, CenterEditMode mode, int centerSize,
                              const std::function<bool(const QString& number)>& centerExists)
{
    QStringList errors;
    const std::optional<QString> number = validCenterNumber(entry.number, centerSize);
    if (!number) errors << "Please enter a valid cost Center number.";
    if (mode == CenterEditMode::Add) {
        const QString letter = entry.type.left(1);
        const bool working = letter == "W";
        if (!(working || letter == "S" || letter == "V" || letter == "M"))
            errors << "You must select a cost Center type.";
        if (number && centerExists(*number)) errors << "Duplicate Cost Center.";
        if (entry.name.isEmpty()) errors << "Cost Center must have a name.";
        if (entry.pickedKind.startsWith('W') && entry.currency.isEmpty())
            errors << "Working Cost Center must have a currency.";
        if (working && entry.sumCenter.isEmpty()) errors << "You must select a summary cost center.";
        if (working && entry.virtualCenter.isEmpty()) errors << "You must select a virtual cost center.";
    }
    if ((mode == CenterEditMode::Add || mode == CenterEditMode::Change) && entry.vacationDifference < 0)
        errors << "Employees on vacation greater than the number of employees.";
    return errors;
}

} // namespace orv
