#include "exchange/TranslationRate.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/Statement.h"

namespace orv {

namespace {
const QString usDollar = QStringLiteral("001");
}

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
    const QString key = "D" + currency + "|" + year + "|" + month + "|" + day;
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd()) return *cached;
    m_daily->bind(1, currency);
    m_daily->bind(2, year);
    m_daily->bind(3, month);
    m_daily->bind(4, day);
    std::optional<double> rate;
    if (m_daily->step() && !m_daily->isNull(0)) rate = m_daily->real(0);
    m_daily->reset();
    m_cache.insert(key, rate);
    return rate;
}

std::optional<double> CurrencyRates::average(const QString& currency, const QString& year, const QString& month)
{
    const QString key = "A" + currency + "|" + year + "|" + month;
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd()) return *cached;
    m_average->bind(1, currency);
    m_average->bind(2, year);
    m_average->bind(3, month);
    std::optional<double> rate;
    if (m_average->step() && !m_average->isNull(0)) rate = m_average->real(0);
    m_average->reset();
    m_cache.insert(key, rate);
    return rate;
}

TranslationFactor translationRate(const CenterTranslation& center, const QString& mes, const QString& dia,
                                  RateTable& rates)
{
    const Session& s = session();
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
    if (source == s.budgetCurrency) return result;

    auto rateOf = [&](const QString& currency) -> std::optional<double> {
        if (currency == usDollar) return 1.0;
        const std::optional<double> r = result.daily ? rates.daily(currency, s.openFiscalYear, mes, dia)
                                                     : rates.average(currency, s.openFiscalYear, mes);
        if (!r || *r <= 0) {
            result.missingCurrencies << currency;
            return std::nullopt;
        }
        return r;
    };
    const std::optional<double> sourceRate = rateOf(source);
    const std::optional<double> targetRate = rateOf(s.budgetCurrency);
    if (sourceRate && targetRate) result.factor = *sourceRate / *targetRate;
    return result;
}

} // namespace orv
