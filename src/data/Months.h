#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// The twenty-four amount columns of every table that holds a year of amounts: the actual
// amounts of January to December, then the budget amounts of January to December.
const QStringList& monthBlockColumns();
// "janactual" … "decactual" for calendar month 1..12.
QString actualColumn(int calendarMonth);
// "janbud" … "decbud" for calendar month 1..12.
QString budgetColumn(int calendarMonth);
// Three-letter lower-case name of calendar month 1..12 ("jan").
QString monthAbbrev(int calendarMonth);
// The short name of calendar month 1..12 in the interface language (1 Portuguese, else English):
// "Fev" or "Feb", for charts and lists the user reads.
QString shortMonthName(int calendarMonth, int language);

// The full name of calendar month 1..12 in the interface language (1 Portuguese, else English):
// "Março" or "March", for captions, headings and property rows.
QString monthName(int calendarMonth, int language);

// Amounts are stored by calendar month and shown in fiscal order: fiscal month k (1..12)
// of a year beginning in calendar month b (1..12, the number in fyBegins) is calendar month
// ((b - 1 + k - 1) mod 12) + 1.
int calendarMonth(int fiscalMonth, int firstMonth);
int calendarMonth(int fiscalMonth, const QString& fyBegins);
// The inverse: the fiscal month (1..12) of a calendar month.
int fiscalMonth(int calendarMonth, int firstMonth);

} // namespace orv
