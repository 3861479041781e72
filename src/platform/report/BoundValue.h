#pragma once
#include "data/Currency.h"

#include <QString>
#include <QVariant>

namespace orv::report {

// Looks at a bound value where the value keeps it, without a call into Qt: a report looks at the
// values of its rows millions of times a run.

// The value's type id (0 when the value holds nothing).
inline int typeIdOf(const QVariant& v) { return v.data_ptr().typeId(); }

// Whether the value holds nothing: not set, null, or a null pointer (as !isValid() || isNull()).
inline bool holdsNothing(const QVariant& v)
{
    const QVariant::DataPtr& d = v.data_ptr();
    if (d.is_null || !d.typeInterface()) return true;
    return (d.typeInterface()->flags & QMetaType::IsPointer) && v.isNull();
}

inline bool holdsCurrency(const QVariant& v) { return typeIdOf(v) == qMetaTypeId<Currency>(); }

// The amount a value holds; only for a value that holdsCurrency.
inline Currency currencyIn(const QVariant& v) { return v.data_ptr().get<Currency>(); }

// Whether the value is a number: an integer, a fraction or an amount.
inline bool isNumericType(const QVariant& v)
{
    switch (typeIdOf(v)) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return holdsCurrency(v);
    }
}

// to = value, written over in place where to holds a value of that type already (the general
// assignment of a value looks its type up in Qt for each copy and each value let go).
template <class T>
inline void putValue(QVariant& to, const T& value)
{
    QVariant::DataPtr& d = to.data_ptr();
    if (d.typeId() == qMetaTypeId<T>() && !d.is_null && !d.is_shared) d.set(value);
    else to = QVariant::fromValue(value);
}

// The text a value holds where it keeps it, or none when it holds anything else.
inline const QString* textIn(const QVariant& v)
{
    const QVariant::DataPtr& d = v.data_ptr();
    return d.typeId() == QMetaType::QString && !d.is_null && !d.is_shared ? &d.get<QString>() : nullptr;
}

// to = from, a text given over in place where both hold one; any other pair copied as a value.
inline void assignValue(QVariant& to, const QVariant& from)
{
    if (const QString* text = textIn(from)) putValue(to, *text);
    else to = from;
}

} // namespace orv::report
