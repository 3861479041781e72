#pragma once
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace orv {

// Values derived from the rates of the currency database: the accumulated rates of an
// economic index (columns indicerate01..indicerate12 of ecorates) and the monthly average of
// the daily exchange rates (curraverages). Pure functions over plain values.

struct YearMonth {
    int year = 0;
    int month = 0;   // 1..12
    bool operator==(const YearMonth&) const = default;
};

// The calendar month k months before (year, month); the count runs back across years.
YearMonth monthsBefore(int year, int month, int k);

// ratesBack[j] is the index's rate (percent) j months before the row's month, ratesBack[0]
// the row's own rate; a month without a rate is 0. Result element c - 1 (c = 1..12) is the
// compounded change in percent over the c months ending with the row's month, i.e. the value
// of indicerate<c>. Each step builds on the previous stored value, as the table is rebuilt.
std::array<double, 12> accumulatedIndexRates(const std::array<double, 12>& ratesBack);

// One row of ecorates as the rebuild reads it from the snapshot.
struct IndexRate {
    QString indexId;   // indiceid
    int year = 0;      // indiceyear
    int month = 0;     // indicemonth, 1..12
    double rate = 0;   // indicerate01
};

// The accumulated rates of every row, in the order of rows, each computed from the rates of
// the same index in rows (months without a row count as 0).
std::vector<std::array<double, 12>> rebuildAccumulatedRates(const std::vector<IndexRate>& rows);

// The curraverages values of one currency and month.
struct MonthAverage {
    double average = 0;   // AvgExchRate: sum / count, not rounded
    int days = 0;         // daysnegotiated
};

// The average of a month's daily rates; none when the month has no rate (its row then keeps
// its old values).
std::optional<MonthAverage> monthAverage(const std::vector<double>& dailyRates);

// Rate direction (Sys1 / rateDirection): 0 rates are typed and shown as "1 foreign currency
// equals x USD", 1 as "1 USD equals x foreign currency". What is stored is always US dollars
// per unit of the currency.
double storedExchangeRate(double typed, int rateDirection);
double shownExchangeRate(double stored, int rateDirection);

} // namespace orv
