/*
 * Checks how a vendor contract is spread over twelve yearly rows, each with twelve calendar months
 * and a total in column 12. Row 0 takes the contracted amount for the open fiscal year, row 1 the
 * revised amount for that same year, and rows 2 to 11 the years after it. The case table varies
 * one plain monthly contract and takes its rates from memory. The tutorial tests run database
 * contracts through the same projection, after the session has been given its fiscal year.
 */
#include "budget/ContractProjection.h"
#include "contracts/VendorProjection.h"
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "support/TestAppFolder.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Index rates given by the test: (index, year, month, months) -> percent.
struct TableRates : IndexRates {
    QHash<QString, double> rates;
    void set(const QString& index, int year, int month, int months, double rate)
    {
        rates.insert(QStringLiteral("%1|%2|%3|%4").arg(index).arg(year).arg(month).arg(months), rate);
    }
    // A rate that was not set comes back as no value, not as 0, and the amount then stays as it
    // was, as the compounding case shows for 2006.
    std::optional<double> rate(const QString& index, int year, int month, int months) override
    {
        const auto it = rates.constFind(QStringLiteral("%1|%2|%3|%4").arg(index).arg(year).arg(month).arg(months));
        if (it == rates.constEnd()) return std::nullopt;
        return *it;
    }
};

// Pays every month in all twelve rows: with 2004 open the last row is 2014, well before the 2030
// expiry. Index 000 and cancellation 0 turn correction and cancellation off until a case sets
// them.
VendorContract monthly(double amount)
{
    VendorContract c;
    c.inCurrentFy = c.inRevisedFy = c.inNextFy = true;
    c.amountContracted = c.amountRevised = amount;
    c.firstPayMonth = "01";
    c.paymentCycle = "1";
    c.ecoIndex = "000";
    c.startKey = "200001";
    c.expiryKey = "203012";
    c.cancelled = "0";
    c.correctionDate = "0";
    c.correctionCycle = "12";
    return c;
}

FiscalYearFrame year2004(const QString& begins = "01", const QString& ends = "12")
{
    return {"2004", "2005", begins, ends};
}

// The paid months of a row as "month:amount" texts (calendar months), and the row total.
QString paid(const VendorBudget& b, int row)
{
    QStringList out;
    // Column 0 is January even when the fiscal year begins in July. Months at zero are left out,
    // so an empty text means that the row pays nothing.
    for (int m = 0; m < 12; ++m)
        if (!b[size_t(row)][size_t(m)].isZero()) out << QStringLiteral("%1:%2").arg(m + 1).arg(b[size_t(row)][size_t(m)].toString(2));
    return out.join(' ');
}

} // namespace

TEST(VendorProjection, TwelveYearColumns)
{
    struct Case {
        const char* name;
        std::function<void(VendorContract&)> change;
        // The expected rows fit a limit on the row number, not a count of years since the expiry:
        // with 5, rows 0 to 4 can renew and row 5 cannot; with 12, row 11 still does.
        int maxRenewals;
        FiscalYearFrame year;
        std::function<void(TableRates&)> rates;
        // expected paid months of the rows listed (row -> text); rows not listed are checked only
        // through totals
        std::vector<std::pair<int, QString>> rows;
    };
    const QString full = "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00 7:100.00 8:100.00 9:100.00 "
                         "10:100.00 11:100.00 12:100.00";
    // In the first cases inCurrentFy governs row 0 alone and inNextFy the rows from 2 on. The
    // month of a cancellation is itself unpaid, so 200406 leaves January to May.
    const std::vector<Case> cases{
        {"row 0 contracted, others revised", [](VendorContract& c) { c.amountRevised = 200; }, 5, year2004(), {},
         {{0, full}, {1, QString(full).replace("100.00", "200.00")}, {11, QString(full).replace("100.00", "200.00")}}},
        {"not in next years", [](VendorContract& c) { c.inNextFy = false; }, 5, year2004(), {},
         {{0, full}, {1, full}, {2, ""}, {11, ""}}},
        {"not in current year", [](VendorContract& c) { c.inCurrentFy = false; }, 5, year2004(), {},
         {{0, ""}, {1, full}}},
        {"quarterly from March", [](VendorContract& c) { c.firstPayMonth = "03"; c.paymentCycle = "3"; }, 5,
         year2004(), {}, {{0, "3:100.00 6:100.00 9:100.00 12:100.00"}, {5, "3:100.00 6:100.00 9:100.00 12:100.00"}}},
        {"cancelled June 2004", [](VendorContract& c) { c.cancelled = "200406"; }, 5, year2004(), {},
         {{0, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00"}, {2, ""}}},
        {"blank cancellation cancels nothing", [](VendorContract& c) { c.cancelled = " "; }, 5, year2004(), {},
         {{0, full}}},
        {"half share", [](VendorContract& c) { c.sharePercent = 50; }, 5, year2004(), {},
         {{0, QString(full).replace("100.00", "50.00")}}},
        {"share 0 and below pays in full", [](VendorContract& c) { c.sharePercent = -5; }, 5, year2004(), {},
         {{0, full}}},
        {"July to June: first payment March is next year's", [](VendorContract& c) {
             // The year runs from July 2004 to June 2005, so March 2005 falls in row 0. The March
             // of row 2 is in 2006, after the expiry.
             c.firstPayMonth = "03"; c.paymentCycle = "12"; c.startKey = "200501"; c.expiryKey = "200512"; },
         5, year2004("07", "06"), {}, {{0, "3:100.00"}, {2, ""}}},
        {"renewing contract expired earlier, max 5", [](VendorContract& c) {
             // The contract ran out in September 2002. A renewed year is paid from its first month
             // up to the expiry month, here nine months and not twelve.
             c.renews = true; c.startKey = "199001"; c.expiryKey = "200209"; },
         5, year2004(), {},
         {{0, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00 7:100.00 8:100.00 9:100.00"},
          {4, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00 7:100.00 8:100.00 9:100.00"},
          {5, ""}, {11, ""}}},
        {"renewing contract expired earlier, max 12", [](VendorContract& c) {
             c.renews = true; c.startKey = "199001"; c.expiryKey = "200209"; },
         12, year2004(), {},
         {{11, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00 7:100.00 8:100.00 9:100.00"}}},
        {"July year: a renewal runs to the expiry month inside the year", [](VendorContract& c) {
             // Counted from July 2004 the next March is in 2005, so six months of 2004 and three
             // of 2005 are paid.
             c.renews = true; c.startKey = "199001"; c.expiryKey = "200203"; },
         5, year2004("07", "06"), {},
         {{0, "1:100.00 2:100.00 3:100.00 7:100.00 8:100.00 9:100.00 10:100.00 11:100.00 12:100.00"},
          {4, "1:100.00 2:100.00 3:100.00 7:100.00 8:100.00 9:100.00 10:100.00 11:100.00 12:100.00"},
          {5, ""}}},
        {"April year: a renewal runs to the expiry month inside the year", [](VendorContract& c) {
             c.renews = true; c.startKey = "199001"; c.expiryKey = "200209"; },
         5, year2004("04", "03"), {},
         {{0, "4:100.00 5:100.00 6:100.00 7:100.00 8:100.00 9:100.00"},
          {4, "4:100.00 5:100.00 6:100.00 7:100.00 8:100.00 9:100.00"}, {5, ""}}},
        {"July year, quarterly begun 200401 paying from February: Aug Nov Feb May", [](VendorContract& c) {
             // Payments step by three months from the contract's first one, February 2004, and not
             // from the start of the year. Counting from July would give July, October, January
             // and April instead.
             c.startKey = "200401"; c.firstPayMonth = "02"; c.paymentCycle = "3"; },
         5, year2004("07", "06"), {}, {{0, "2:100.00 5:100.00 8:100.00 11:100.00"}}},
        {"a renewal never ends a contract in force early", [](VendorContract& c) {
             // The cut at the expiry month must wait for the expiry year: 2004 and 2005 are paid
             // in full, and only row 3, which is 2006, stops in June.
             c.renews = true; c.startKey = "200001"; c.expiryKey = "200606"; },
         5, year2004(), {}, {{0, full}, {2, full}, {3, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00"}}},
        {"index correction passes the whole rate at 100 %", [](VendorContract& c) {
             c.ecoIndex = "001"; c.correctionDate = "200407"; c.correctionCycle = "12"; },
         5, year2004(), [](TableRates& r) { r.set("001", 2004, 7, 12, 10); },
         {{0, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00 7:110.00 8:110.00 9:110.00 10:110.00 "
              "11:110.00 12:110.00"}}},
        {"correction percentage 80 passes 80 % of the rate", [](VendorContract& c) {
             c.ecoIndex = "001"; c.correctionDate = "200407"; c.correctionCycle = "12"; c.correctionPercent = 80; },
         5, year2004(), [](TableRates& r) { r.set("001", 2004, 7, 12, 10); },
         {{0, "1:100.00 2:100.00 3:100.00 4:100.00 5:100.00 6:100.00 7:108.00 8:108.00 9:108.00 10:108.00 "
              "11:108.00 12:108.00"}}},
        {"corrections compound into later years", [](VendorContract& c) {
             // 100 becomes 110 in January 2004 and 121 in January 2005. No rate is set for 2006,
             // so row 3 stays at 121.
             c.ecoIndex = "001"; c.correctionDate = "200401"; c.correctionCycle = "12"; },
         5, year2004(), [](TableRates& r) { r.set("001", 2004, 1, 12, 10); r.set("001", 2005, 1, 12, 10); },
         {{2, QString(full).replace("100.00", "121.00")}, {3, QString(full).replace("100.00", "121.00")}}},
        {"index 000 never corrects", [](VendorContract& c) { c.correctionDate = "200401"; },
         5, year2004(), [](TableRates& r) { r.set("000", 2004, 1, 12, 10); }, {{0, full}}},
        {"outside all twelve years", [](VendorContract& c) { c.startKey = "199001"; c.expiryKey = "199912"; },
         5, year2004(), {}, {{0, ""}, {1, ""}, {11, ""}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        VendorContract c = monthly(100);
        tc.change(c);
        TableRates rates;
        if (tc.rates) tc.rates(rates);
        // Projecting adds to the budget it is given, so each case needs a zeroed one of its own.
        VendorBudget budget{};
        projectVendorContract(c, tc.maxRenewals, tc.year, rates, budget);
        for (const auto& [row, expected] : tc.rows) EXPECT_EQ(paid(budget, row), expected) << "row " << row;
        for (int r = 0; r < 12; ++r) {
            Currency sum;
            for (int m = 0; m < 12; ++m) sum += budget[size_t(r)][size_t(m)];
            EXPECT_EQ(sum, budget[size_t(r)][12]) << "total of row " << r;
        }
    }
}

// Rows 0 and 1 share the open year, so a later row's year is the open year plus the row number
// less one: row 11 is 2004 + 10 = 2014, with 2015 as its next year.
TEST(VendorProjection, YearFramesAndLabels)
{
    const FiscalYearFrame open{"2004", "2005", "07", "06"};
    EXPECT_EQ(vendorYearFrame(open, 1).openFiscalYear, "2004");
    EXPECT_EQ(vendorYearFrame(open, 2).openFiscalYear, "2005");
    EXPECT_EQ(vendorYearFrame(open, 11).nextYear, "2015");
    EXPECT_EQ(vendorYearFrame(open, 11).fyBegins, "07");
    EXPECT_EQ(vendorYearLabels("2004"),
              QStringList({"2004A", "2004R", "2005N", "2006N", "2007N", "2008N", "2009N", "2010N", "2011N", "2012N",
                           "2013N", "2014N"}));
}

// The tutorial vendor 000002: an office lease renewing to 1994 (4,200 a month) and an office lease
// shared 60 / 40 between two centers up to June 1996 (5,000 a month).
TEST(VendorProjection, TutorialVendorContracts)
{
    test::TestAppFolder app;
    test::openTutorialYear();
    session().nextYear = "1993";
    session().fyEnds = "12";
    Database db = Database::openApp(session().companyDatabaseFile);
    EcoRatesFile rates;
    VendorBudget budget{};
    for (Recordset rs = db.query("SELECT * FROM contracts WHERE ctcompany = ? AND ctvendor = ? AND cttype = ?",
                                 {"001", "000002", "E"});
         !rs.eof(); rs.moveNext())
        projectVendorContract(VendorContract::fromRow(rs), 5, FiscalYearFrame::fromSession(), rates, budget);
    // (4,200 + 5,000) x 12 = 110,400. The shared lease has one row per center, and its parts of
    // 3,000 and 2,000 add up to 5,000 again in the common budget.
    EXPECT_EQ(budget[0][12], Currency::fromDouble(110400));
    EXPECT_EQ(budget[4][12], Currency::fromDouble(110400));   // 1995: the lease renewed
    // Six months at 5,000 make 30,000. Row 5 is past the renewal limit of 5, so the other lease
    // adds nothing.
    EXPECT_EQ(budget[5][12], Currency::fromDouble(30000));    // 1996: only the shared lease, up to June
    EXPECT_EQ(budget[5][5], Currency::fromDouble(5000));
    EXPECT_TRUE(budget[5][6].isZero());
    EXPECT_TRUE(budget[6][12].isZero());
}

// The budget by vendor's list of the same contracts: one line per contract row (the shared lease
// has one per center), and the same projection as above.
TEST(VendorProjection, TutorialVendorContractList)
{
    test::TestAppFolder app;
    test::openTutorialYear();
    session().nextYear = "1993";
    session().fyEnds = "12";
    VendorBudget budget{};
    const QList<QStringList> lines
        = listVendorContracts("001", "000002", "E", false, 5, FiscalYearFrame::fromSession(), budget);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringList({"RL-1990-01", "Sales office lease", "199001", "199412", "0", "True", "True",
                                     "True", "True", "4,200.00", "1", "01", "0", "0000-000", "100", "5210E"}));
    // Field 12 is the share in percent. The first line has 0 there and still pays its 4,200 in
    // full.
    EXPECT_EQ(lines[2].mid(12, 4), QStringList({"40", "0000-000", "310", "5210E"}));
    EXPECT_EQ(budget[0][12], Currency::fromDouble(110400));
    EXPECT_EQ(budget[5][12], Currency::fromDouble(30000));
    // no revenue contracts with the vendor: nothing listed, nothing added
    EXPECT_TRUE(listVendorContracts("001", "000002", "R", false, 5, FiscalYearFrame::fromSession(), budget).isEmpty());
    // The same budget went into the second call, so an unchanged total shows that an empty list
    // neither clears it nor adds to it.
    EXPECT_EQ(budget[0][12], Currency::fromDouble(110400));
}
