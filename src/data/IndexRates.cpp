/*
 * Compounds monthly index rates over one to twelve months, averages daily rates and converts
 * exchange rates. The rebuild maps the rates by index and month, gathers each row's twelve months
 * through monthsBefore() and hands them to accumulatedIndexRates(). No state is kept between
 * calls.
 */
#include "data/IndexRates.h"

#include <map>
#include <tuple>

namespace orv {

YearMonth monthsBefore(int year, int month, int k)
{
    // Months are counted in one running number, so a change of year needs no special case: 2024, 2
    // and k = 3 give 24286, which is 2023, 11.
    const int serial = year * 12 + (month - 1) - k;
    return {serial / 12, serial % 12 + 1};
}

std::array<double, 12> accumulatedIndexRates(const std::array<double, 12>& ratesBack)
{
    std::array<double, 12> out{};
    out[0] = ratesBack[0];
    double factor = 1 + ratesBack[0] / 100;
    for (int j = 1; j < 12; ++j) {
        if (ratesBack[j] == 0) {
            // A month without a rate changes nothing: the change over one more month is the same.
            out[j] = out[j - 1];
            continue;
        }
        out[j] = ((1 + ratesBack[j] / 100) * factor - 1) * 100;
        // With 1 and then 2 percent, out[1] is (1.02 * 1.01 - 1) * 100 = 3.02, and the next month
        // compounds on 1.0302.
        factor = 1 + out[j] / 100;
    }
    return out;
}

std::vector<std::array<double, 12>> rebuildAccumulatedRates(const std::vector<IndexRate>& rows)
{
    using Key = std::tuple<QString, int, int>;
    std::map<Key, double> rates;
    // Where an index and month occur twice, looking back finds the later row's rate.
    for (const IndexRate& r : rows) rates[Key{r.indexId, r.year, r.month}] = r.rate;

    std::vector<std::array<double, 12>> out;
    out.reserve(rows.size());
    for (const IndexRate& r : rows) {
        std::array<double, 12> back{};
        back[0] = r.rate;
        for (int j = 1; j < 12; ++j) {
            const YearMonth ym = monthsBefore(r.year, r.month, j);
            const auto it = rates.find(Key{r.indexId, ym.year, ym.month});
            back[j] = it == rates.end() ? 0.0 : it->second;
        }
        out.push_back(accumulatedIndexRates(back));
    }
    return out;
}

std::optional<MonthAverage> monthAverage(const std::vector<double>& dailyRates)
{
    if (dailyRates.empty()) return std::nullopt;
    double sum = 0;
    for (double r : dailyRates) sum += r;
    return MonthAverage{sum / double(dailyRates.size()), int(dailyRates.size())};
}

double storedExchangeRate(double typed, int rateDirection)
{
    // With direction 1, 4 is stored as 0.25, and shownExchangeRate() turns that into 4 again.
    return rateDirection == 1 ? 1 / typed : typed;
}

double shownExchangeRate(double stored, int rateDirection)
{
    return rateDirection == 1 ? 1 / stored : stored;
}

} // namespace orv
