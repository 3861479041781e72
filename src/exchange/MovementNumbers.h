#pragma once
#include "data/Currency.h"

#include <QString>

namespace orv {

// Numbers of the movement file. Amount fields are converted by the rules of the import:
// thousands separators dropped, the first decimal separator kept, then read as a number of the
// locale; the tutorial company writes its local amounts in hundredths.

// The amount of a movement field; ok is false when the text is not a number (the caller then
// takes 0). tutorialCents: the field holds hundredths written with "." as the decimal point
// (the local amount of company "001"), read as far as it makes a number.
Currency movementAmount(QStringView field, QChar decimalSep, QChar thousandsSep, bool tutorialCents, bool* ok);

// Whether the text is a number by the locale's rules (blanks around it, a sign before or after
// it, digits with at most one decimal separator, an exponent), and its value as an amount
// rounded half to even to four decimals. Amounts beyond the range of an amount are no number.
bool localeNumber(QStringView text, QChar decimalSep, Currency* value = nullptr);

// The plain text of an amount: no thousands separators, the decimal separator followed by the
// decimals that are not zero (none for a whole amount), a leading "-" when negative.
QString plainAmountText(Currency value, QChar decimalSep);

// The whole number at the beginning of a text (leading blanks skipped), 0 when there is none.
qint64 leadingNumber(const QString& text);

} // namespace orv
