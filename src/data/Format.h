#pragma once
#include "data/Currency.h"

#include <QString>

namespace orv {

// The decimal and thousands separators numbers are written with. Empty ones stand for "." and
// ",", as before start-up has read the session's.
struct NumberSeparators {
    QString decimal;
    QString thousands;
    // The session's (on the application's thread).
    static NumberSeparators ofSession();
    // The marks in use: the ones set, or "." and "," while none is set.
    QString decimalMark() const { return decimal.isEmpty() ? QStringLiteral(".") : decimal; }
    QString thousandsMark() const { return thousands.isEmpty() ? QStringLiteral(",") : thousands; }
};

// Formats a number by a pattern of the forms the program uses: "0.00", "####0.00",
// "##,###,###,##0.00", "#########0.00", "#####0.00000", "##0.00", "########0.0000",
// "#########0". Digits after the point give the decimals; a "," asks for thousands
// grouping; the zeros before the point give the least number of whole digits. The session's
// decimal and thousands separators are used ("." and "," until start-up has read them).
QString formatNumber(double value, const QString& pattern);
QString formatNumber(Currency value, const QString& pattern);
// The same with the separators given: a run on a worker thread takes them from its open year.
QString formatNumber(double value, const QString& pattern, const NumberSeparators& separators);
QString formatNumber(Currency value, const QString& pattern, const NumberSeparators& separators);

// An amount in the locale's currency form (the named format "currency"), rounded to the cent
// half to even, as the reports round amounts. Every window shows amounts through it. A computed
// amount (a double) is first taken to four decimals, as it would be stored.
QString currencyText(Currency amount);
QString currencyText(double amount);

// Reads a number typed with the session's separators; ok is false on bad input.
double parseNumber(const QString& text, bool* ok = nullptr);
double parseNumber(const QString& text, const NumberSeparators& separators, bool* ok = nullptr);

} // namespace orv
