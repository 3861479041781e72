/*
 * Works out the factor that turns a staged amount into the budget currency. translationRate takes
 * the source currency and the kind of rate from the center or else from the open year, asks a
 * RateTable for two rates and divides them. CurrencyRates answers from the database and keeps what
 * it finds in one cache shared by daily and monthly look-ups.
 */
#include "exchange/TranslationRate.h"

#include "data/Database.h"
#include "data/OpenYear.h"
#include "data/Statement.h"

#include <initializer_list>

namespace orv {

namespace {
const QString usDollar = QStringLiteral("001");

// A rate looked up once per key: the statement's first column for the given values, nothing
// when there is no row or the rate is null.
std::optional<double> cachedRate(QHash<QString, std::optional<double>>& cache, const QString& key, Statement& st,
                                 std::initializer_list<QString> values)
{
    // An empty result is cached as well, so a rate that was not found is not queried again, and
    // one stored later is not seen by this object.
    const auto cached = cache.constFind(key);
    if (cached != cache.constEnd()) return *cached;
    int index = 0;
    for (const QString& v : values) st.bind(++index, v);
    std::optional<double> rate;
    if (st.step() && !st.isNull(0)) rate = st.real(0);
    st.reset();
    cache.insert(key, rate);
    return rate;
}
} // namespace

CurrencyRates::CurrencyRates(Database& db)
    : m_daily(std::make_unique<Statement>(
          db.handle(), "SELECT ExchangeRate FROM currencyrate WHERE CurrencyId = ? AND CurrencyYear = ?"
                       " AND CurrencyMonth = ? AND CurrencyDay = ?")),
      m_average(std::make_unique<Statement>(
          db.handle(), "SELECT AvgExchRate FROM curraverages WHERE CurrencyId = ? AND CurrencyYear = ?"
                       " AND CurrencyMo = ?"))
{
}

CurrencyRates::~CurrencyRates() = default;

std::optional<double> CurrencyRates::daily(const QString& currency, const QString& year, const QString& month,
                                           const QString& day)
{
    return cachedRate(m_cache, "D" + currency + "|" + year + "|" + month + "|" + day, *m_daily,
                      {currency, year, month, day});
}

std::optional<double> CurrencyRates::average(const QString& currency, const QString& year, const QString& month)
{
    return cachedRate(m_cache, "A" + currency + "|" + year + "|" + month, *m_average, {currency, year, month});
}

TranslationFactor translationRate(const CenterTranslation& center, const QString& mes, const QString& dia,
                                  RateTable& rates)
{
    return translationRate(center, mes, dia, rates, OpenYear::ofSession());
}

TranslationFactor translationRate(const CenterTranslation& center, const QString& mes, const QString& dia,
                                  RateTable& rates, const OpenYear& s)
{
    TranslationFactor result;
    QString source;
    if (center.translation == QLatin1String("Y")) {
        source = center.currencyId;
        result.daily = center.dailyRate == QLatin1String("Y");
    } else if (s.transFlag) {
        source = s.countryCurrency;
        result.daily = s.dailyRateFlag;
    } else {
        return result;
    }
    // Returning before any look-up means that no rate has to be stored when both currencies are
    // the same.
    if (source == s.budgetCurrency) return result;

    auto rateOf = [&](const QString& currency) -> std::optional<double> {
        if (currency == usDollar) return 1.0;
        const std::optional<double> r = result.daily ? rates.daily(currency, s.openFiscalYear, mes, dia)
                                                     : rates.average(currency, s.openFiscalYear, mes);
        // A stored rate of zero or less counts as missing, which also keeps zero out of the
        // divisor below.
        if (!r || *r <= 0) {
            result.missingCurrencies << currency;
            return std::nullopt;
        }
        return r;
    };
    // Both rates are looked up before either is tested, so missingCurrencies can name both. With a
    // source rate of 0.5 and a target rate of 0.25 the factor is 2. If one is missing the factor
    // stays 1, so missing() has to be checked before it is used.
    const std::optional<double> sourceRate = rateOf(source);
    const std::optional<double> targetRate = rateOf(s.budgetCurrency);
    if (sourceRate && targetRate) result.factor = *sourceRate / *targetRate;
    return result;
}

} // namespace orv
