#pragma once
#include "common/KeyFilter.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::subjecttext {

// The pay cycle of a subject: the code "00".."11" is the interval in months minus one.
// "00 Monthly" .. "11 Annual", in code order.
const QStringList& cycleEntries();
// The word of a cycle code ("Monthly" for "00", "Annual" for "11"); empty for other codes.
QString cycleWord(const QString& code);

// How the subject reports print a Yes/No field: "True" or "False"; the current-year column
// prints its Yes as "true".
QString reportFlag(bool yes, bool currentYearColumn = false);

// A text read as a number with the session's separators, or nothing when it is no number
// (empty, a lone "-", a lone separator, letters).
std::optional<double> numberOfText(const QString& text);

// ---- typed keys (Backspace comes as character 8)
// The two parts of a subject id: a full part ("full" characters already typed) refuses the
// key and moves on; otherwise digits and Backspace. The length is that of the text the key
// is measured against (Backspace and typing over a selection act on a full part).
KeyVerdict idPartKey(QChar key, int length, int full);
// A text of at most max characters: at max a typed key is refused and the focus moves on.
KeyVerdict limitedTextKey(int length, int max);
// Instances, usage and value of a subject: digits, Backspace and the decimal separator.
bool baseNumberKey(QChar key);
// Seasonal percentages and detail cells: a minus is refused once the text holds two or more
// characters; otherwise digits, Backspace, the decimal separator and the minus.
bool signedCellKey(QChar key, const QString& text);
// Amounts of the manual budget: digits, Backspace, the decimal separator and the minus.
bool amountKey(QChar key);

} // namespace orv::subjecttext
