#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv {

struct OpenYear;

class Database;
class Statement;

// The translation settings of a cost center as the posting holds them.
struct CenterTranslation {
    QString translation;   // "Y": the center's amounts are translated from its own currency
    QString currencyId;
    QString dailyRate;     // "Y": daily rates, anything else: monthly averages
};

// The stored rates: US dollars per unit of a currency, a daily rate of one day or the average
// of one month. Currency "001", the US dollar, is the base and has no rates.
class RateTable {
public:
    virtual ~RateTable() = default;
    virtual std::optional<double> daily(const QString& currency, const QString& year, const QString& month,
                                        const QString& day) = 0;
    virtual std::optional<double> average(const QString& currency, const QString& year, const QString& month) = 0;
};

// The rate tables of "currency.mdb" (daily rates and monthly averages), read through two
// prepared look-ups; each rate is read once per run.
class CurrencyRates : public RateTable {
public:
    explicit CurrencyRates(Database& currencyDatabase);
    ~CurrencyRates() override;
    std::optional<double> daily(const QString& currency, const QString& year, const QString& month,
                                const QString& day) override;
    std::optional<double> average(const QString& currency, const QString& year, const QString& month) override;

private:
    std::unique_ptr<Statement> m_daily, m_average;
    QHash<QString, std::optional<double>> m_cache;
};

// The factor that turns a staged amount into the budget currency, and what it lacks.
struct TranslationFactor {
    double factor = 1;
    // The currencies whose rate for the movement's day (daily) or month (average) is not
    // stored; the factor is then unknown and the movement cannot be translated.
    QStringList missingCurrencies;
    bool daily = false;
    bool missing() const { return !missingCurrencies.isEmpty(); }
};

// The translation factor of a staged movement of month `mes` and day `dia` (as staged) in a
// center with the given settings, by the session's budgetCurrency, countryCurrency,
// transFlag, dailyRateFlag and openFiscalYear (the year of every look-up). A center that
// translates uses its own currency; otherwise a company that translates uses its country
// currency; otherwise, or when the source is the budget currency, the factor is 1. The factor
// is the source currency's rate divided by the budget currency's rate, the US dollar counting
// 1; a rate that is needed and not stored makes the factor missing.
TranslationFactor translationRate(const CenterTranslation& center, const QString& mes, const QString& dia,
                                  RateTable& rates);
// The same by the open year a run took (on a worker thread).
TranslationFactor translationRate(const CenterTranslation& center, const QString& mes, const QString& dia,
                                  RateTable& rates, const OpenYear& year);

} // namespace orv
