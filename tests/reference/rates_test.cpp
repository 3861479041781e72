/*
 * Tests the exchange-rate and economic-index functions against the currency database, partly
 * through their return codes and partly by reading the tables with SQL. Each test builds its own
 * TestAppFolder first, and the rows it adds, changes and deletes build on one another, so the
 * statements within a test depend on their order. Expected figures are worked out from the rates
 * typed earlier in the same test, so changing one input shifts later averages, accumulated columns
 * and row counts.
 */
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "reference/EconomicIndexes.h"
#include "reference/ExchangeRates.h"
#include "support/TestAppFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Opens the currency file anew for each call, so a check reads what the rate functions stored
// rather than a value they returned. A query that finds no row gives an invalid QVariant, which
// the existence checks rely on.
QVariant currencyScalar(const QString& sql, const QVariantList& params = {})
{
    Database db = Database::openApp(currencyFileName());
    return db.scalar(sql, params);
}

} // namespace

// Daily rates typed in either direction and the month's average derived from them.
TEST(ExchangeRates, MonthlyAverages)
{
    test::TestAppFolder app;
    using namespace orv::rates;
    struct Case {
        const char* name;
        // 0 stores the rate as typed; 1 stores its reciprocal, so 2 and 4 become 0.5 and 0.25,
        // averaging 0.375.
        int direction;
        std::vector<double> typed;    // one per day, days 01, 02, ...
        std::vector<QString> deleted; // days deleted afterwards
        // Rate of the earliest day left after the deletions; not compared when no day is left.
        double storedFirst;
        double average;
        int days;   // 0: the month has no average row
    };
    const std::vector<Case> cases{
        {"three rates in US dollars", 0, {1.2, 1.3, 1.5}, {}, 1.2, 4.0 / 3.0, 3},
        {"typed as units per dollar", 1, {2, 4}, {}, 0.5, 0.375, 2},
        {"the only rate, deleted again: no average", 0, {1.1}, {"01"}, 0, 0, 0},
        {"one of two rates deleted: the other's average", 0, {1.1, 1.7}, {"01"}, 1.7, 1.7, 1},
        {"update of one day", 0, {1.0, 3.0}, {}, 1.0, 2.0, 2},
    };
    int month = 1;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Every case gets its own month of 2030, the first 01 and the fifth 05, so their averages
        // stay apart in the shared database. The checks after the loop count on this numbering: a
        // case added or moved changes which month they touch.
        const QString mm = QString::number(month++).rightJustified(2, '0');
        for (size_t i = 0; i < tc.typed.size(); ++i)
            ASSERT_EQ(addRate("002", "2030", mm, QString::number(i + 1).rightJustified(2, '0'), tc.typed[i], tc.direction),
                      RateChange::Done);
        for (const QString& day : tc.deleted) EXPECT_EQ(deleteRate("002", "2030", mm, day), RateChange::Done);
        const std::vector<DayRate> days = monthRates("002", "2030", mm);
        // The third case deletes its only day, and front() on an empty vector is undefined.
        if (!days.empty()) {
            EXPECT_DOUBLE_EQ(days.front().rate, tc.storedFirst);
        }
        const std::vector<MonthAverageRow> avg = yearAverages("002", "2030");
        const auto row = std::find_if(avg.begin(), avg.end(), [&](const MonthAverageRow& r) { return r.month == mm; });
        // A month without rates must have no row at all, not a row with average 0. The continue
        // also keeps the end iterator from being dereferenced below.
        if (tc.days == 0) {
            EXPECT_EQ(row, avg.end());
            continue;
        }
        ASSERT_NE(row, avg.end());
        EXPECT_DOUBLE_EQ(row->average, tc.average);
        EXPECT_EQ(row->days, tc.days);
    }
    // The refusals change nothing.
    EXPECT_EQ(updateRate("002", "2030", "05", "02", 5.0, 0), RateChange::Done);
    // Month 05 now holds 1.0 and 5.0, so its average moves from 2.0 to 3.0. It is the last row
    // because nothing is stored for month 06.
    EXPECT_DOUBLE_EQ(yearAverages("002", "2030").back().average, 3.0);
    EXPECT_EQ(addRate("001", "2030", "06", "01", 1.0, 0), RateChange::DollarHasNoRate);
    EXPECT_EQ(addRate("002", "2030", "06", "01", 0.0, 0), RateChange::NotPositive);
    EXPECT_EQ(addRate("002", "2030", "06", "01", -1.0, 0), RateChange::NotPositive);
    EXPECT_EQ(updateRate("002", "2030", "06", "09", 1.0, 0), RateChange::NotFound);
    EXPECT_EQ(deleteRate("002", "2030", "06", "09"), RateChange::NotFound);
    // Rows left by the five cases: 3 + 2 + 0 + 1 + 2 = 8.
    EXPECT_EQ(currencyScalar("SELECT count(*) FROM currencyrate WHERE CurrencyYear = '2030'").toInt(), 8);

    // A currency leaves with its rates and its averages. The dollar stays.
    EXPECT_EQ(deleteCurrency("001"), CurrencyDeletion::DefaultCurrency);
    // Shows that averages exist beforehand, so the zero count after the deletion proves they were
    // removed.
    EXPECT_GT(currencyScalar("SELECT count(*) FROM curraverages WHERE CurrencyId = '002'").toInt(), 0);
    EXPECT_EQ(deleteCurrency("002"), CurrencyDeletion::Deleted);
    EXPECT_EQ(currencyScalar("SELECT count(*) FROM currencyrate WHERE CurrencyId = '002'").toInt(), 0);
    EXPECT_EQ(currencyScalar("SELECT count(*) FROM curraverages WHERE CurrencyId = '002'").toInt(), 0);
    EXPECT_TRUE(currencyScalar("SELECT 1 FROM currency WHERE CurrencyID = '001'").isValid());

    saveRateDirection(1);
    // The direction must reach both the running session and the System table of the language file.
    EXPECT_EQ(session().rateDirection, 1);
    EXPECT_EQ(Database::openApp(languageFileName()).scalar("SELECT Sys1 FROM System").toString(), "1");
}

// Monthly index rates and the derived columns rebuilt from them.
TEST(EconomicIndexes, RatesAndRebuild)
{
    test::TestAppFolder app;
    using namespace orv::indexes;
    Database db = Database::openApp(currencyFileName());
    db.exec("INSERT INTO ecoindex (indiceID, indiceName, indicedesc) VALUES ('077', 'Test', ' ')");
    EXPECT_EQ(addRate("000", "2003", "01", 1.0), RateChange::DefaultIndex);
    EXPECT_EQ(addRate("077", "2003", "01", 0.0), RateChange::Zero);
    ASSERT_EQ(addRate("077", "2003", "01", 1.0), RateChange::Done);
    ASSERT_EQ(addRate("077", "2003", "02", 2.0), RateChange::Done);
    ASSERT_EQ(addRate("077", "2003", "04", 9.0), RateChange::Done);
    // A month already stored raises a database error instead of returning a RateChange code, and
    // the 9.0 stays until the update below.
    EXPECT_THROW(addRate("077", "2003", "04", 1.0), DbError);
    EXPECT_EQ(updateRate("077", "2003", "04", 0.5), RateChange::Done);
    EXPECT_EQ(updateRate("077", "2003", "03", 0.5), RateChange::NotFound);
    EXPECT_EQ(updateRate("077", "2003", "04", 0.0), RateChange::Zero);
    EXPECT_EQ(deleteRate("077", "2003", "03"), RateChange::NotFound);
    const std::vector<MonthRate> year = yearRates("077", "2003");
    ASSERT_EQ(year.size(), 3u);
    // Only stored months are listed, so with March absent the third entry is April.
    EXPECT_EQ(year[2].month, "04");
    EXPECT_DOUBLE_EQ(year[2].rate, 0.5);

    rebuildIndexRates();
    // The rebuild has to start from the monthly rate in indicerate01; compounding onto already
    // accumulated columns would change the figures on this second run.
    rebuildIndexRates();   // a second close changes nothing
    // Reads indicerate01 to indicerate12 for one month. The column number is padded to two digits
    // and put into the SQL text, since a column name can't be a bound parameter.
    auto column = [&](const QString& month, int c) {
        return db.scalar(QStringLiteral("SELECT indicerate%1 FROM ecorates WHERE indiceid = '077' AND indiceyear = "
                                        "'2003' AND indicemonth = ?")
                             .arg(c, 2, 10, QChar('0')),
                         {month})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(column("01", 12), 1.0);
    // Column NN compounds the percentages of the NN months ending with the row's month: 1.02 ×
    // 1.01 = 1.0302, hence 3.02.
    EXPECT_NEAR(column("02", 2), 3.02, 1e-9);
    EXPECT_DOUBLE_EQ(column("04", 1), 0.5);
    // March has no rate and counts as no change, so two months back from April still give 0.5.
    EXPECT_DOUBLE_EQ(column("04", 2), 0.5);
    EXPECT_NEAR(column("04", 3), 2.51, 1e-9);
    // 1.005 × 1.02 × 1.01 = 1.035351. Column 12 gives the same because no rates exist before
    // January.
    EXPECT_NEAR(column("04", 4), 3.5351, 1e-9);
    EXPECT_NEAR(column("04", 12), 3.5351, 1e-9);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ecoratesbkp").toInt(), db.scalar("SELECT count(*) FROM ecorates").toInt());

    EXPECT_EQ(deleteIndex("000"), IndexDeletion::DefaultIndex);
    EXPECT_EQ(deleteIndex("077"), IndexDeletion::Deleted);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ecorates WHERE indiceid = '077'").toInt(), 0);
    EXPECT_FALSE(db.scalar("SELECT 1 FROM ecoindex WHERE indiceID = '077'").isValid());
}

// The currencies and indexes the rate windows list, in stored order.
TEST(ExchangeRates, CurrencyAndIndexLists)
{
    test::TestAppFolder app;
    const std::vector<QStringList> currencies = rates::currencyList();
    // The sizes and texts come from the data TestAppFolder supplies, so a change to that data must
    // be matched here.
    ASSERT_EQ(currencies.size(), 3u);
    EXPECT_EQ(currencies[0], QStringList({"001", "United States Dollar", "USA", "US$"}));
    EXPECT_EQ(currencies[2][0], "003");
    const std::vector<QStringList> ecoIndexes = indexes::indexList();
    ASSERT_EQ(ecoIndexes.size(), 2u);
    EXPECT_EQ(ecoIndexes[0], QStringList({"000", "No index", "Amounts are not corrected by an index"}));
    EXPECT_EQ(ecoIndexes[1][0], "001");
}
