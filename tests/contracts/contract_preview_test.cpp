// "Compute Budget" of the contract windows: the contract on screen spread over the open year by
// the contract payment projection. Fiscal year 2004 from January unless a case says otherwise.
#include "contracts/ContractPreview.h"
#include "contracts/ContractRecord.h"
#include "data/Session.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Index rates given by the test: (index, year, month, months) -> rate.
class TableRates : public IndexRates {
public:
    // Keys are written without leading zeros, as in "001/2004/3/12" for index 001, March 2004 and
    // twelve months.
    QMap<QString, double> rows;
    std::optional<double> rate(const QString& index, int year, int month, int months) override
    {
        const QString key = QString("%1/%2/%3/%4").arg(index).arg(year).arg(month).arg(months);
        // A missing key is reported as no rate at all, which differs from a rate of 0.
        if (!rows.contains(key)) return std::nullopt;
        return rows.value(key);
    }
};

// Pays 100 in each month of 2004, 1200 in all, with no translation, share or cancellation. Each
// case changes just the boxes it is about.
ContractPreviewInput baseContract()
{
    ContractPreviewInput in;
    in.paymentCycle = 1;
    in.firstMonth = "01";
    in.startYear = "2004";
    in.startMonth = "01";
    in.expiryYear = "2004";
    in.expiryMonth = "12";
    in.correctionCycle = 12;
    in.correctionPercent = "100";
    in.ecoIndex = "000";
    in.amount = "100";
    in.subject = "0000000";
    return in;
}

// The year may cross into the next calendar year: "04" and "03" give April 2004 to March 2005.
FiscalYearFrame year2004(const char* begins = "01", const char* ends = "12")
{
    return FiscalYearFrame{"2004", "2005", begins, ends};
}

QStringList months(const ContractPreview& p)
{
    QStringList out;
    for (const ContractPreviewRow& r : p.rows) out << r.month;
    return out;
}

// Keeps the row order, so the total row comes last, after the twelve months.
QStringList amounts(const ContractPreview& p)
{
    QStringList out;
    for (const ContractPreviewRow& r : p.rows) out << r.amount;
    return out;
}

} // namespace

class ContractPreviewCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session is shared by all code in the process, so it is reset before and after each
        // test. The separators are fixed because the expected amounts are written with a decimal
        // point.
        resetSession();
        session().decimalSep = ".";
        session().thousandsSep = ",";
    }
    void TearDown() override { resetSession(); }
};

TEST_F(ContractPreviewCases, MonthsOfTheYear)
{
    struct Case {
        const char* name;
        std::function<void(ContractPreviewInput&)> change;
        const char* months; // twelve amounts then the total, calendar January first
    };
    const Case cases[] = {
        {"monthly", [](ContractPreviewInput&) {}, "100 100 100 100 100 100 100 100 100 100 100 100 1200"},
        {"quarterly from February",
            [](ContractPreviewInput& c) {
                // Every third month counted from February gives months 2, 5, 8 and 11, so 4
                // payments of 100 make 400.
                c.paymentCycle = 3;
                c.firstMonth = "02";
            },
            "0 100 0 0 100 0 0 100 0 0 100 0 400"},
        {"starts in June", [](ContractPreviewInput& c) { c.startMonth = "06"; },
            "0 0 0 0 0 100 100 100 100 100 100 100 700"},
        {"cancelled in September",
            [](ContractPreviewInput& c) {
                // The month of cancellation is no longer paid: January to August give 8 times 100.
                c.cancelYear = "2004";
                c.cancelMonth = "09";
            },
            "100 100 100 100 100 100 100 100 0 0 0 0 800"},
        {"cancel year without a month", [](ContractPreviewInput& c) { c.cancelYear = "2004"; },
            "100 100 100 100 100 100 100 100 100 100 100 100 1200"},
        {"shared 40",
            [](ContractPreviewInput& c) {
                // 40 percent of 100 is 40 a month, and 12 times 40 is 480. The percentage counts
                // only while shared is set.
                c.shared = true;
                c.sharePercent = "40";
            },
            "40 40 40 40 40 40 40 40 40 40 40 40 480"},
        {"shared 100",
            [](ContractPreviewInput& c) {
                c.shared = true;
                c.sharePercent = "100";
            },
            "100 100 100 100 100 100 100 100 100 100 100 100 1200"},
        {"share typed but not ticked", [](ContractPreviewInput& c) { c.sharePercent = "40"; },
            "100 100 100 100 100 100 100 100 100 100 100 100 1200"},
        {"expired before the year",
            [](ContractPreviewInput& c) {
                // The rate of 0 would be refused if a translation were tried. An empty problem
                // here shows that the expiry is settled first.
                c.expiryYear = "2003";
                c.translate = true; // no translation either
                c.rate = "0";
            },
            "0 0 0 0 0 0 0 0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        ContractPreviewInput in = baseContract();
        c.change(in);
        TableRates rates;
        const ContractPreview p = previewContract(in, year2004(), rates);
        EXPECT_TRUE(p.problem.isEmpty()) << c.name;
        EXPECT_EQ(amounts(p).join(' '), c.months) << c.name;
        EXPECT_FALSE(p.translatedAmount) << c.name;
    }
    // A ticked share outside 1..100, or left blank, is refused rather than counted whole.
    for (const char* share : {"0", "", "0.5", "101"}) {
        ContractPreviewInput in = baseContract();
        in.shared = true;
        in.sharePercent = share;
        TableRates rates;
        const ContractPreview p = previewContract(in, year2004(), rates);
        EXPECT_EQ(p.problem, shareOutOfRangeMessage()) << share;
        // A refusal leaves no rows, not even zero ones, so problem must be looked at before any
        // row is read by position.
        EXPECT_TRUE(p.rows.isEmpty()) << share;
    }
}

TEST_F(ContractPreviewCases, TranslationRewritesTheAmount)
{
    // In this direction the original amount is divided by the rate: 1000 / 2 = 500.00. That result
    // replaces the typed amount of 100 in the projection, and the total is 12 times 500.
    session().rateDirection = 1;
    ContractPreviewInput in = baseContract();
    in.translate = true;
    in.original = "1000";
    in.rate = "2";
    TableRates rates;
    ContractPreview p = previewContract(in, year2004(), rates);
    EXPECT_EQ(p.translatedAmount, QString("500.00"));
    EXPECT_EQ(p.rows[0].amount, "500");
    EXPECT_EQ(p.rows[12].amount, "6000");

    // A half cent is rounded to the even cent, as amounts are shown everywhere.
    in.original = "100.25";
    // 100.25 / 2 is 50.125, which goes down to 50.12; 100.27 / 2 is 50.135, which goes up to
    // 50.14.
    p = previewContract(in, year2004(), rates);
    EXPECT_EQ(p.translatedAmount, QString("50.12"));
    in.original = "100.27";
    p = previewContract(in, year2004(), rates);
    EXPECT_EQ(p.translatedAmount, QString("50.14"));

    in.rate = "0"; // a division by 0 is refused, nothing computed
    p = previewContract(in, year2004(), rates);
    EXPECT_FALSE(p.problem.isEmpty());
    EXPECT_TRUE(p.rows.isEmpty());
}

TEST_F(ContractPreviewCases, FiscalYearFromApril)
{
    ContractPreviewInput in = baseContract();
    // The one yearly payment falls in February 2005, so the contract has to run past the base
    // expiry of December 2004.
    in.expiryYear = "2006";
    in.paymentCycle = 12;
    in.firstMonth = "02";
    TableRates rates;
    const ContractPreview p = previewContract(in, year2004("04", "03"), rates);
    // Rows follow the fiscal year, not the calendar: April is at position 0, February at 10 and
    // the total at 12.
    EXPECT_EQ(months(p).join(' '), "4 5 6 7 8 9 10 11 12 1 2 3 Tot");
    EXPECT_EQ(amounts(p).join(' '), "0 0 0 0 0 0 0 0 0 0 100 0 100");
    EXPECT_EQ(emptyPreviewRows("04").at(0).month, "4");
    EXPECT_EQ(emptyPreviewRows("04").at(12).amount, "0");
}

TEST_F(ContractPreviewCases, IndexCorrectionsBeforeAndInTheYear)
{
    ContractPreviewInput in = baseContract();
    in.ecoIndex = "001";
    in.correctionYear = "2002";
    in.correctionMonth = "03";
    TableRates rates;
    // Corrections compound, including those from before the open year. January and February are
    // 100 x 1.05 x 1.10 = 115.5; from March the 4 percent is added, giving 120.12. The total is 2
    // x 115.5 + 10 x 120.12 = 1432.2.
    rates.rows = {{"001/2002/3/12", 5}, {"001/2003/3/12", 10}, {"001/2004/3/12", 4}};
    const ContractPreview p = previewContract(in, year2004(), rates);
    EXPECT_EQ(amounts(p).join(' '),
        "115.5 115.5 120.12 120.12 120.12 120.12 120.12 120.12 120.12 120.12 120.12 120.12 1432.2");
}
