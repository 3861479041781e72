/*
 * Checks how translationRate turns a center's currency settings, the session's currencies and a
 * table of rates into one factor. The first test feeds it a table held in memory that records what
 * was asked, so the choice of currency, daily or average rate and number of look-ups can be
 * checked without a database. The second reads the application's currency database to check which
 * year and day are looked up. Both fill the shared session before the call, because the budget
 * currency and fiscal year come from there.
 */
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/TranslationRate.h"
#include "ExchangeTestSupport.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Rates by "D|currency|year|month|day" and "A|currency|year|month"; records every look-up.
struct FakeRates : RateTable {
    QHash<QString, double> rates;
    // Look-ups that find nothing are recorded too, so the count shows what was asked and not what
    // was found.
    QStringList lookups;
    std::optional<double> find(const QString& key)
    {
        lookups << key;
        // contains() keeps a stored 0 apart from an absent key; value() alone would give 0 for
        // both.
        if (rates.contains(key)) return rates.value(key);
        return std::nullopt;
    }
    std::optional<double> daily(const QString& c, const QString& y, const QString& m, const QString& d) override
    {
        return find("D|" + c + "|" + y + "|" + m + "|" + d);
    }
    std::optional<double> average(const QString& c, const QString& y, const QString& m) override
    {
        return find("A|" + c + "|" + y + "|" + m);
    }
};

} // namespace

TEST(TranslationRate, FactorsAndMissingRates)
{
    struct Case {
        const char* what;
        // In order: whether the center translates by itself, its currency, and "Y" for daily rates
        // or "N" for monthly averages.
        CenterTranslation center;
        QString budget, country;
        bool transFlag, companyDaily;
        double factor;
        QStringList missing;
        int lookups;
    };
    // The factor is the source rate over the budget currency's rate: 0.25 / 0.5 = 0.5 from 002 to
    // 003. Currency 001 needs no look-up and counts as 1, so 001 to 003 gives 1 / 0.5 = 2. A
    // missing rate gives factor 1 and names the currency, and the other rate is still looked up.
    const Case cases[] = {
        {"center, budget in dollars", {"Y", "002", "Y"}, "001", "001", false, false, 0.25, {}, 1},
        {"center, two rates", {"Y", "002", "Y"}, "003", "001", false, false, 0.5, {}, 2},
        {"center, monthly averages", {"Y", "002", "N"}, "003", "001", false, false, 0.3 / 0.6, {}, 2},
        {"center in dollars", {"Y", "001", "Y"}, "003", "001", false, false, 2.0, {}, 1},
        {"center, source rate missing", {"Y", "004", "Y"}, "003", "001", false, false, 1, {"004"}, 2},
        {"center, target rate missing", {"Y", "002", "Y"}, "004", "001", false, false, 1, {"004"}, 2},
        {"center in the budget currency", {"Y", "003", "Y"}, "003", "002", true, true, 1, {}, 0},
        {"company translates from its country currency", {"N", "003", "Y"}, "001", "002", true, false, 0.3, {}, 1},
        {"company daily rates", {"N", "003", "N"}, "001", "002", true, true, 0.25, {}, 1},
        {"country currency is the budget currency", {"N", "003", "Y"}, "002", "002", true, true, 1, {}, 0},
        {"no translation", {"N", "002", "Y"}, "003", "002", false, true, 1, {}, 0},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left in the shared session.
        resetSession();
        Session& s = session();
        s.openFiscalYear = "1992";
        s.budgetCurrency = c.budget;
        s.countryCurrency = c.country;
        s.transFlag = c.transFlag;
        s.dailyRateFlag = c.companyDaily;
        FakeRates rates;
        // Currency 004 has rates of 0, which the cases expect to be reported as missing and not
        // divided by.
        rates.rates = {{"D|002|1992|04|15", 0.25}, {"D|003|1992|04|15", 0.5}, {"A|002|1992|04", 0.3},
                       {"A|003|1992|04", 0.6}, {"D|004|1992|04|15", 0}, {"A|004|1992|04", 0}};
        const TranslationFactor f = translationRate(c.center, "04", "15", rates);
        EXPECT_DOUBLE_EQ(f.factor, c.factor) << c.what;
        EXPECT_EQ(f.missingCurrencies, c.missing) << c.what;
        EXPECT_EQ(rates.lookups.size(), c.lookups) << c.what;
    }
}

TEST(TranslationRate, LooksUpTheYearOfTheFiscalYearAndTheExactDay)
{
    test::TestAppFolder app;
    Session& s = session();
    s.openFiscalYear = "1991";   // a year beginning in July: February 1992 is read under 1991
    s.budgetCurrency = "001";
    Database db = Database::openApp("currency.mdb");
    // Declared after db, so it is destroyed before the connection it was built on.
    CurrencyRates rates(db);
    // 1991-02-04 is a business day with a stored rate; 1991-02-02 is a Saturday without one.
    const TranslationFactor stored = translationRate({"Y", "002", "Y"}, "02", "04", rates);
    EXPECT_FALSE(stored.missing());
    // The budget currency is 001, so the factor must equal the stored rate itself, undivided.
    EXPECT_DOUBLE_EQ(stored.factor, db.scalar("SELECT ExchangeRate FROM currencyrate WHERE CurrencyId = '002'"
                                              " AND CurrencyYear = '1991' AND CurrencyMonth = '02' AND CurrencyDay = '04'")
                                        .toDouble());
    // No neighbouring day's rate is used instead: the currency is reported as missing.
    EXPECT_EQ(translationRate({"Y", "002", "Y"}, "02", "02", rates).missingCurrencies, QStringList{"002"});
    // The same Saturday works with averages, which are kept by month.
    const TranslationFactor average = translationRate({"Y", "002", "N"}, "02", "02", rates);
    EXPECT_DOUBLE_EQ(average.factor, 1.3124045);
}
