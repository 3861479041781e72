#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {

// The currencies and their exchange rates in "currency.mdb": the daily rates of a currency
// (currencyrate, US dollars per unit), the monthly averages derived from them (curraverages)
// and the direction in which the user types and reads rates (Sys1 of language.mdb).
namespace rates {

inline const QString DefaultCurrency = QStringLiteral("001");

// A currency id must have three characters.
bool currencyIdComplete(const QString& id);

// The currencies: id, name, country and symbol of each, in stored order.
std::vector<QStringList> currencyList();

enum class CurrencyDeletion { Deleted, DefaultCurrency };
// Deletes a currency with all its daily rates and monthly averages; "001" is refused.
CurrencyDeletion deleteCurrency(const QString& id);

// What goes with a currency when it is deleted.
struct CurrencyRows {
    QString name;       // CurrencyName
    qint64 rates = 0;   // daily rates
    qint64 averages = 0;   // monthly averages
};
CurrencyRows currencyRows(const QString& id);

// Who uses a currency, one line each: the companies of the company list whose budget or local
// currency it is, and the cost centers that keep it, in every fiscal year of the list whose file
// is in the application folder. Empty when nobody uses it.
QStringList currencyUsers(const QString& id);

struct DayRate {
    QString day;      // "01".."31"
    double rate = 0;  // as stored
};
// The rates of a currency's month, by day.
std::vector<DayRate> monthRates(const QString& currency, const QString& year, const QString& month);

struct MonthAverageRow {
    QString month;    // "01".."12"
    int days = 0;
    double average = 0;
};
// The monthly averages of a currency's year, by month.
std::vector<MonthAverageRow> yearAverages(const QString& currency, const QString& year);

// Outcome of a change of a day's rate.
enum class RateChange { Done, DollarHasNoRate, NotPositive, NotFound };

// Adds the day's rate typed in the given direction (stored as US dollars per unit) and
// recomputes the month's average.
RateChange addRate(const QString& currency, const QString& year, const QString& month, const QString& day,
                   double typed, int rateDirection);
// Replaces the day's rate; the key fields never change.
RateChange updateRate(const QString& currency, const QString& year, const QString& month, const QString& day,
                      double typed, int rateDirection);
// Deletes the day's rate and recomputes the month's average; a month left without rates loses
// its average row.
RateChange deleteRate(const QString& currency, const QString& year, const QString& month, const QString& day);

// Recomputes the average row of a currency's month from its daily rates; a month without rates
// has no average row.
void updateMonthAverage(const QString& currency, const QString& year, const QString& month);

// Stores the rate direction (0 or 1) in Sys1 of language.mdb and in the session.
void saveRateDirection(int value);

} // namespace rates
} // namespace orv
