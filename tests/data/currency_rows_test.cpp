// The shipped currency database: its derived rows agree with the rows they are derived from,
// so the rate editors and the translations start from a consistent file.
#include "data/Database.h"
#include "data/IndexRates.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace orv;

TEST(ShippedCurrencyRows, MonthlyAveragesMatchTheDailyRates)
{
    test::TestAppFolder app;
    Database db = Database::openApp("currency.mdb");

    EXPECT_EQ(db.scalar("SELECT count(*) FROM currency WHERE CurrencyID = '001'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM currencyrate WHERE CurrencyId = '001'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM currencyrate WHERE ExchangeRate <= 0"
                        " OR CurrencyId NOT IN (SELECT CurrencyID FROM currency)").toInt(), 0);

    // The daily rates of each currency and month, in day order (the order the editor sums them).
    using Month = std::tuple<QString, QString, QString>;
    // Keyed by the first three fields as text, so the averages below must spell the month the same
    // way to match. Day order matters because a sum of doubles can change in its last digits with
    // the order.
    std::map<Month, std::vector<double>> daily;
    for (Recordset rs = db.table("currencyrate", "currencyid"); !rs.eof(); rs.moveNext())
        daily[{rs.text(0), rs.text(1), rs.text(2)}].push_back(rs.real(4));
    // Without this an empty table would let the loops below pass without comparing anything.
    ASSERT_FALSE(daily.empty());

    std::set<Month> averaged;
    for (Recordset rs = db.table("curraverages", "curraverages_currencyid"); !rs.eof(); rs.moveNext()) {
        const Month key{rs.text(0), rs.text(1), rs.text(2)};
        const QString where = rs.text(0) + " " + rs.text(1) + "-" + rs.text(2);
        averaged.insert(key);
        // Looked up with find because operator[] would add an empty month to the map, and the loop
        // over daily would then see it.
        const auto it = daily.find(key);
        ASSERT_NE(it, daily.end()) << "average without daily rates: " << where.toStdString();
        const auto expected = monthAverage(it->second);
        ASSERT_TRUE(expected.has_value());
        EXPECT_DOUBLE_EQ(rs.real(3), expected->average) << where.toStdString();
        EXPECT_EQ(rs.integer(4), expected->days) << where.toStdString();
    }
    // The reverse check: the loop above finds averages without daily rates, this one daily rates
    // without an average.
    for (const auto& [key, rates] : daily)
        EXPECT_TRUE(averaged.count(key)) << "no average for " << std::get<0>(key).toStdString() << " "
                                         << std::get<1>(key).toStdString() << "-" << std::get<2>(key).toStdString();
}

TEST(ShippedCurrencyRows, AccumulatedIndexRatesAreUpToDate)
{
    test::TestAppFolder app;
    Database db = Database::openApp("currency.mdb");

    // Index 000 must exist but have no rates, which fits the projection never correcting by it.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ecoindex WHERE indiceID = '000'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ecorates WHERE indiceid = '000' OR indicerate01 = 0"
                        " OR indiceid NOT IN (SELECT indiceID FROM ecoindex)").toInt(), 0);

    // Both lists are filled in the same pass, so position i is the same table row in each; the
    // comparison depends on that.
    std::vector<IndexRate> rows;
    std::vector<std::array<double, 12>> stored;
    for (Recordset rs = db.table("ecorates", "primarykey"); !rs.eof(); rs.moveNext()) {
        rows.push_back({rs.text(0), rs.text(1).toInt(), rs.text(2).toInt(), rs.real(3)});
        std::array<double, 12> columns{};
        // Fields 3 to 14 hold indicerate01 to indicerate12. Field 3 is also the rate handed to the
        // rebuild, so the other eleven columns are the ones derived from it and its neighbouring
        // rows.
        for (int c = 0; c < 12; ++c) columns[c] = rs.real(3 + c);
        stored.push_back(columns);
    }
    ASSERT_FALSE(rows.empty());

    // What closing the index-rate editor would write: the shipped file must already hold it.
    const auto rebuilt = rebuildAccumulatedRates(rows);
    // The rebuilt rates are matched by position, so they must come back in the order of rows.
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so stored values rounded to
    // fewer decimals would fail.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 12; ++c)
            EXPECT_DOUBLE_EQ(stored[i][c], rebuilt[i][c])
                << rows[i].indexId.toStdString() << " " << rows[i].year << "-" << rows[i].month << " indicerate"
                << c + 1;
}
