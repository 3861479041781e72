#pragma once
#include "analysis/VarianceLineKeys.h"
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

namespace orv {
class Database;
}

namespace orv::analysis {

using MonthAmounts = std::array<Currency, 12>;   // by calendar month, 0 = January

// One line of a variance grid: an account of a cost center (one line per vendor number), or a
// class total of a cost center. Variances are never stored; they follow from these amounts.
struct VarianceLine {
    QString center;        // column 0
    QString title;         // column 1: the account number, or "Total Expenses" ...
    QString accountName;   // the budget rule's account name (account lines only)
    Currency ytdActual;
    Currency ytdBudget;
    MonthAmounts actual{};
    MonthAmounts budget{};
    // Why the line has no amounts to show (a center total of a year whose totals are not built),
    // empty when its amounts are those above.
    QString amountsMissing;
};

// The variance percentage of an actual against a budget: (actual - budget) / budget in percent,
// cut downwards to two decimals (12.349 gives 12.34, -12.345 gives -12.35); with no budget, 100
// when the actual is above 0, else 0. Computed exactly on the stored amounts.
double variancePercent(Currency actual, Currency budget);
// A percentage is marked when it lies strictly above the threshold (signed).
inline bool aboveLimit(double percent, double threshold) { return percent > threshold; }

// A number as plain text: the session's decimal separator, no grouping, no trailing zeros,
// a minus sign for negative values ("33.33", "-20", "100").
QString plainNumberText(double value);

// The calendar months (1..12) of fiscal quarter q (1..4) of a year beginning in calendar
// month firstMonth.
std::array<int, 3> quarterMonths(int quarter, int firstMonth);

// Actual and budget of one fiscal quarter of a line, with the quarter's variance percentage.
struct QuarterFigures {
    Currency actual;
    Currency budget;
    double percent = 0;
};
QuarterFigures quarterFigures(const VarianceLine& line, int quarter, int firstMonth);

// Every accounts row whose cost center exists and which has a budget rule, ordered by cost
// center, account and vendor number, with the rule's account name.
QList<VarianceLine> loadVarianceLines(Database& fy);

// The same lines by their keys, asked for a part at a time, so that a window can take them
// between its events; their amounts are read when a line is shown (VarianceAmountReader). The
// lines are those of one read of the year: the read goes on from where the last part ended until
// the end, or until the reader goes away.
class VarianceLineReader {
public:
    explicit VarianceLineReader(Database& fy);
    // On the open fiscal year (appPath + fyDatabaseFile), opened for the reader's life and used by
    // one thread at a time (the window's, then its worker's).
    VarianceLineReader();
    // The same over the cost centers from fromCenter (included) to toCenter (left out), either
    // end open when null: a year's lines read in two ranges on two threads, one after the other
    // in the grid (see middleCenter).
    VarianceLineReader(const QString& fromCenter, const QString& toCenter);
    ~VarianceLineReader();
    VarianceLineReader(const VarianceLineReader&) = delete;
    VarianceLineReader& operator=(const VarianceLineReader&) = delete;

    // Appends the next lines to lines, up to limit accounts rows read; false once the last
    // row has been read.
    bool read(VarianceLineKeys& lines, qsizetype limit);
    // The number of accounts rows of the year, an upper bound of the lines.
    qint64 rowCount() const;

private:
    struct State;
    std::unique_ptr<State> m;
};

// The amounts of a line read by its keys, from the year its lines were read from: a grid reads
// the amounts of the lines it shows, as it shows them.
class VarianceAmountReader {
public:
    // On fy, which outlives the reader.
    explicit VarianceAmountReader(Database& fy);
    // On the open fiscal year, opened for the reader's life and used by the thread that made it.
    // It does not wait for a file another program holds: a grid that shows a line asks again
    // later rather than stop taking input.
    VarianceAmountReader();
    ~VarianceAmountReader();
    VarianceAmountReader(const VarianceAmountReader&) = delete;
    VarianceAmountReader& operator=(const VarianceAmountReader&) = delete;

    struct ReadLine {
        VarianceLine line;
        bool found = false;   // its accounts row was there (else the line has no amounts)
    };
    // The lines of keys with their amounts, each sought by its whole key (center, account and
    // vendor number), whatever lies between them: a grid asks for the lines it shows, and those
    // after them, at once. A line whose row is no longer there is not found. A failure to read
    // (the file held) is thrown as DbError.
    QList<ReadLine> read(const QList<VarianceLineKeys::Key>& keys);

private:
    struct State;
    std::unique_ptr<State> m;
};

// The three class totals of a cost center from costcentertots, titled "Total Expenses",
// "Total Capital" and "Total Revenues" in this order; a class without a row gives zeros. While
// the year's costcentertots holds no row at all (a new year, whose totals are built with its
// budget), the lines say so (amountsMissing) rather than show zeros beside the accounts' amounts.
// centerLabel gets the center's name, or "Cost center not found! " when it has no row.
QList<VarianceLine> loadCenterTotals(Database& fy, const QString& center, QString* centerLabel);

// The budget rule of an account: its name and calculation mode.
struct AccountDescription {
    bool found = false;
    QString name;
    QString mode;
};
AccountDescription describeAccount(Database& fy, const QString& center, const QString& account);

// What the variance window shows beside a line: the class totals of its center with the
// center's label (when asked), and the description of its account (the line's title cut to
// the account size).
struct LineDetails {
    QList<VarianceLine> centerTotals;
    QString centerLabel;
    AccountDescription account;
};

// The details of a line on the open fiscal year (appPath + fyDatabaseFile), opened for the call;
// database failures pass to the caller as DbError.
LineDetails loadLineDetails(const QString& center, const QString& account, bool withCenterTotals);

} // namespace orv::analysis

// Lines are moved as they are when a list of a whole year's accounts grows.
Q_DECLARE_TYPEINFO(orv::analysis::VarianceLine, Q_RELOCATABLE_TYPE);
