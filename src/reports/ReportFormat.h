#pragma once
#include "data/Currency.h"
#include "data/Format.h"

#include <QString>

namespace orv {

// The number patterns of a budget report: whole units when cents are left out, else two
// decimals. The cost-center and corporate budget reports group thousands; the others do not.
struct AmountFormats {
    QString whole;
    QString cents;
    const QString& pick(bool noCents) const { return noCents ? whole : cents; }
};
const AmountFormats& groupedAmountFormats();   // "##,###,###,##0" / "##,###,###,##0.00"
const AmountFormats& plainAmountFormats();     // "#########0" / "#########0.00"

// How an amount prints under the report options: divided by 1000 when thousands is set, then
// rounded once, half to even, to the decimals of the pattern and laid out by it with the
// session's separators (1,234,567.89 in thousands prints "1,235" without cents, "1,234.57"
// with them).
QString amountText(Currency amount, bool thousands, const QString& pattern);

// The same layout of amounts with the pattern and the session's separators read once: a report
// lays out its many amounts by one of these.
class AmountLayout {
public:
    AmountLayout(const QString& pattern, bool thousands);
    // With the separators given (a report laid out on a worker thread takes them when it starts).
    AmountLayout(const QString& pattern, bool thousands, const NumberSeparators& separators);
    QString text(Currency amount) const;
    // The text into out, in the room out has where it is its own.
    void write(Currency amount, QString& out) const;

private:
    QString m_pattern;
    NumberSeparators m_separators;
    int64_t m_step = 1;          // ten-thousandths per printed unit
    bool m_thousands = false;
    bool m_direct = true;        // laid out here; else by formatNumber (more than 4 decimals)
    int m_decimals = 0;          // decimals the pattern prints
    int m_minWhole = 1;          // whole digits it prints at least
    int64_t m_unit = 1;          // ten-thousandths per unit of its last decimal
    int64_t m_scale = 1;         // units of its last decimal per whole unit
    bool m_grouping = false;
    QString m_thousandsSep;
    QString m_decimalSep;
};

// The colour number (red in the low byte, then green, then blue) of a position of the report
// manager's colour bar, 1 to 5; -1 for any other position.
int greenBarColorNumber(int barValue);
// The default colour of alternate report lines, light green (&H80FF80).
constexpr int DefaultGreenBar = 0x80FF80;

// The join of the rows of a summary or virtual table with the budget rule that names each of
// their accounts in a report of one account type: the rule of that type (the clause's one
// parameter) in the first cost center in key order, so that an account prints once per summary
// or virtual center whatever names its centers' rules carry; a row whose account has no rule of
// the type drops out. The rule is looked up once per row through the index of the rules by
// account number, never by reading all the rules. Its columns are those of budgetrules, under
// the name Budgetrules.
QString firstRuleOfTypeJoin(const QString& table);

// The whole-number value of fyBegins as the reports read it: the number its text starts with,
// rounded half to even ("04" is 4, "" and "x" are 0).
int firstMonthOf(const QString& fyBegins);
// The calendar month shown at fiscal position 1..12 of a year that begins in calendar month
// firstMonth: firstMonth + position - 1, less 12 above 12; 0 when that is not a month (a
// first month outside 1 to 12), in which case nothing is placed at that position.
int monthAtPosition(int firstMonth, int position);

} // namespace orv
