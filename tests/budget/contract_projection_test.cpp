/*
 * Checks projectContract, which turns a contract's terms into twelve monthly amounts for one
 * fiscal year, and postProjection, which applies them to a budget. The tests go from the payment
 * schedule, its limits and the share through index corrections and linked subjects to the month
 * options. contract() supplies plain terms that a case then alters, and FixedRates answers the
 * rate lookups from a map. Amounts are indexed by calendar month, January first, also when the
 * fiscal year begins in another month.
 */
#include "budget/ContractProjection.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Index rates given by the test: (year, month) -> rate of the correction cycle asked for.
class FixedRates : public IndexRates {
public:
    QMap<QString, double> rates; // "yyyymm/cycle"
    QStringList asked;
    std::optional<double> rate(const QString& indexId, int year, int month, int months) override
    {
        // March 2004 over 12 months gives "200403/12"; the month is padded to two digits to match
        // the keys the tests write. The index id is not part of the key, so a rate holds for any
        // index.
        const QString key = QString("%1%2/%3").arg(year).arg(month, 2, 10, QChar('0')).arg(months);
        asked << indexId + ":" + key;
        // No value means that the rate is unknown, which differs from a rate of 0. The projection
        // is expected to leave the amount as it was and go on to later corrections.
        if (!rates.contains(key)) return std::nullopt;
        return rates.value(key);
    }
};

// Terms of 1000 a payment, by default running from before the tested years to long after them,
// with no index, correction date, cancellation or linked subject. A case changes just the fields
// it is about.
ContractTerms contract(
    const char* firstPay, const char* cycle, const char* starts = "200001", const char* expires = "209912")
{
    ContractTerms c;
    c.amount = 1000;
    c.firstPayMonth = firstPay;
    c.paymentCycle = cycle;
    c.ecoIndex = "000";
    c.startKey = starts;
    c.expiryKey = expires;
    c.cancelled = "0";
    c.correctionDate = "0";
    c.correctionCycle = "12";
    c.subject = "0000000";
    return c;
}

const FiscalYearFrame calendar2004{"2004", "2005", "01", "12"};
// Runs from July 2004 to June 2005, so amounts 0 to 5 belong to 2005 and 6 to 11 to 2004.
const FiscalYearFrame july2004{"2004", "2005", "07", "06"};

std::array<double, 12> amountsOf(const ContractProjection& p)
{
    std::array<double, 12> r{};
    // The doubles are compared exactly, which suits the expected amounts: they are whole or end in
    // .25, and binary holds both without rounding.
    for (int i = 0; i < 12; ++i) r[i] = p.amounts[i].toDouble();
    return r;
}

} // namespace

TEST(ContractProjection, PaymentMonthsStartExpiryCancellationAndShare)
{
    struct Case {
        const char* name;
        ContractTerms terms;
        FiscalYearFrame year;
        std::array<double, 12> expected;
        // Cases with payments leave this at true; the two whose contract lies wholly outside the
        // year pass false with an all-zero array.
        bool inYear = true;
    };
    std::vector<Case> cases;
    // The first payment is November 2004, in the year the contract starts; the next would be
    // February 2005, after the year.
    cases.push_back({"begun 200401, first payment November, every 3 months: November only",
        contract("11", "3", "200401"), calendar2004, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0}});
    // Counting starts at November 2003 here, so four quarterly payments fall into 2004.
    cases.push_back({"begun 200311, first payment November, every 3 months: Feb May Aug Nov",
        contract("11", "3", "200311"), calendar2004, {0, 1000, 0, 0, 1000, 0, 0, 1000, 0, 0, 1000, 0}});
    cases.push_back({"July year, begun 200401, first payment February: Aug Nov 2004, Feb May 2005",
        contract("02", "3", "200401"), july2004, {0, 1000, 0, 0, 1000, 0, 0, 1000, 0, 0, 1000, 0}});
    // Five months do not divide a year, so the paid months shift from year to year and the count
    // has to run on from the first payment: March and August 2003, then January, June and November
    // 2004.
    cases.push_back({"begun 200301, first payment March, every 5 months: Jan Jun Nov", contract("03", "5", "200301"),
        calendar2004, {1000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 1000, 0}});
    // The count gives May and October 2003, March 2004, August 2004 and January 2005. March 2004
    // is before the April year; January 2005 is its later payment but stands at index 0.
    cases.push_back({"April year, begun 200305, first payment May, every 5 months: Aug 2004, Jan 2005",
        contract("05", "5", "200305"), FiscalYearFrame{"2004", "2005", "04", "03"},
        {1000, 0, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0}});
    // A monthly schedule from January would pay the whole year; the months before the start key
    // are cut off.
    cases.push_back({"starts 200405: January to April are not paid", contract("01", "1", "200405"), calendar2004,
        {0, 0, 0, 0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}});
    {
        ContractTerms c = contract("01", "1");
        // The cancellation month itself is not paid, whereas the expiry month, as the next case
        // shows, still is.
        c.cancelled = "200409";
        cases.push_back({"cancelled 200409: paid to August", c, calendar2004,
            {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 0, 0, 0, 0}});
    }
    cases.push_back({"expires in the year's first month: January only", contract("01", "1", "200001", "200401"),
        calendar2004, {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    cases.push_back(
        {"expired the year before: no payment", contract("01", "1", "200001", "200312"), calendar2004, {}, false});
    cases.push_back({"starts after the year: no payment", contract("01", "1", "200501"), calendar2004, {}, false});
    {
        // The case list takes a copy of the terms, so c can be altered for the next case. A
        // six-month cycle pays in January and July, and 40 % of 1000 is 400.
        ContractTerms c = contract("01", "6");
        c.sharePercent = 40;
        cases.push_back({"share 40 %", c, calendar2004, {400, 0, 0, 0, 0, 0, 400, 0, 0, 0, 0, 0}});
        c.sharePercent = 0;
        cases.push_back({"share 0 counts as 100 %", c, calendar2004, {1000, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0}});
        c.sharePercent = 40;
        c.shareApplies = false;
        cases.push_back(
            {"share not ticked in a contract window", c, calendar2004, {1000, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0}});
    }
    for (const Case& c : cases) {
        FixedRates rates;
        const ContractProjection p = projectContract(c.terms, c.year, rates, {});
        EXPECT_EQ(p.inYear, c.inYear) << c.name;
        EXPECT_EQ(amountsOf(p), c.expected) << c.name;
        Currency sum;
        for (Currency a : p.amounts) sum += a;
        // The total has to agree with the amounts themselves, and so is zero for a contract
        // outside the year.
        EXPECT_EQ(p.total, sum) << c.name;
    }
}

TEST(ContractProjection, IndexCorrections)
{
    struct Case {
        const char* name;
        const char* index;
        const char* date;
        const char* cycle;
        // Percentage of the index change that is passed on. At 50 a rate of +10 counts as +5 and
        // one of +5 as +2.5: 1000 becomes 1050, then 1076.25.
        double percent;
        FiscalYearFrame year;
        std::array<double, 12> expected; // monthly payments
    };
    // Rates over 12 months: March 2003 +10 %, March 2004 +5 %, March 2005 -20 %.
    const std::vector<Case> cases = {
        {"no index", "000", "200303", "12", 100, calendar2004,
            {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"correction date 0", "007", "0", "12", 100, calendar2004,
            {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"correction date not six characters", "007", "20033", "12", 100, calendar2004,
            {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"March 2003 before the year, March 2004 from March", "007", "200303", "12", 100, calendar2004,
            {1100, 1100, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155}},
        {"half of the change passed on", "007", "200303", "12", 50, calendar2004,
            {1050, 1050, 1076.25, 1076.25, 1076.25, 1076.25, 1076.25, 1076.25, 1076.25, 1076.25, 1076.25, 1076.25}},
        {"nothing passed on", "007", "200303", "12", 0, calendar2004,
            {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"July year: two before the year, a negative rate from March 2005", "007", "200303", "12", 100, july2004,
            {1155, 1155, 924, 924, 924, 924, 1155, 1155, 1155, 1155, 1155, 1155}},
        {"correction after the year: no effect", "007", "200601", "12", 100, calendar2004,
            {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"a missing rate leaves the amount, later ones apply", "007", "200203", "12", 100, calendar2004,
            {1100, 1100, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155}},
    };
    for (const Case& c : cases) {
        FixedRates rates;
        // Corrections compound, those before the year included: 1000 x 1.10 = 1100, x 1.05 = 1155,
        // x 0.80 = 924. There is no entry for March 2002, which the missing-rate case relies on.
        rates.rates = {{"200303/12", 10}, {"200403/12", 5}, {"200503/12", -20}};
        // Paid monthly from the year's first month.
        ContractTerms t = contract(c.year.fyBegins.toLatin1().constData(), "1");
        t.ecoIndex = c.index;
        t.correctionDate = c.date;
        t.correctionCycle = c.cycle;
        t.correctionPercent = c.percent;
        const ContractProjection p = projectContract(t, c.year, rates, {});
        EXPECT_EQ(amountsOf(p), c.expected) << c.name;
    }
}

TEST(ContractProjection, LinkedSubjectsArePostedIntoPaymentMonthsUpToTheirEnd)
{
    // Quarterly contract from January, 500 a payment, share 50 %; a monthly subject of 100 that
    // ends in August and a quarterly one of 30 from January.
    ContractTerms c = contract("01", "3");
    c.amount = 500;
    // The share applies to the linked subjects as well as to the contract: 500, 100 and 30 are
    // posted as 250, 50 and 15.
    c.sharePercent = 50;
    c.subject = "0007001";
    SubjectTerms monthly;
    monthly.cycle = "00";
    monthly.startYear = "2004";
    monthly.startMonth = "01";
    monthly.endYear = "2004";
    // The end month is still posted: August gets its 50 and September nothing.
    monthly.endMonth = "08";
    monthly.instances = 1;
    monthly.usage = 1;
    monthly.value = 100;
    SubjectTerms quarterly = monthly;
    quarterly.cycle = "02";
    quarterly.endMonth = "12";
    quarterly.value = 30;
    FixedRates rates;
    const ContractProjection p = projectContract(c, calendar2004, rates, {monthly, quarterly});
    // The monthly subject is posted at its own cycle (every month) into paid months up to
    // August; the quarterly one in Jan, Apr, Jul, Oct.
    const std::array<double, 12> expected
        = {250 + 50 + 15, 50, 50, 250 + 50 + 15, 50, 50, 250 + 50 + 15, 50, 0, 250 + 15, 0, 0};
    EXPECT_EQ(amountsOf(p), expected);
    // Four contract payments, eight monthly and four quarterly postings: 1000 + 400 + 60 = 1460.
    EXPECT_EQ(p.total, Currency::fromDouble(4 * 250 + 8 * 50 + 4 * 15));
}

TEST(ContractProjection, LinkedMonthlySubjectFillsEveryMonthOfAJulyYear)
{
    // A monthly contract begun before the year with a monthly subject of 100 for two years.
    ContractTerms c = contract("01", "1", "200401");
    // Without an amount of its own the contract adds nothing, so the 100 in each month comes from
    // the subject.
    c.amount = 0;
    c.subject = "0007001";
    SubjectTerms monthly;
    monthly.cycle = "00";
    monthly.startYear = "2004";
    monthly.startMonth = "01";
    monthly.endYear = "2005";
    // The subject runs past June 2005, so the year's second half, at indexes 0 to 5, is filled
    // too.
    monthly.endMonth = "12";
    monthly.instances = 1;
    monthly.usage = 1;
    monthly.value = 100;
    FixedRates rates;
    const ContractProjection p = projectContract(c, july2004, rates, {monthly});
    std::array<double, 12> expected;
    expected.fill(100);
    EXPECT_EQ(amountsOf(p), expected);
    EXPECT_EQ(p.total, Currency::fromDouble(1200));
}

TEST(ContractProjection, PostingFollowsTheMonthOptions)
{
    FixedRates rates;
    const ContractProjection p = projectContract(contract("01", "1"), calendar2004, rates, {});
    std::array<int, 12> options;
    options.fill(1);
    options[1] = 0; // February left
    options[2] = 2; // March = actual
    std::array<Currency, 12> actual{}, budget{};
    actual[2] = Currency::fromDouble(777);
    // Starting from 5 instead of 0 shows what posting does with an existing budget: option 1 adds
    // to it (5 + 1000 = 1005), option 0 leaves it, and option 2 replaces it with the actual 777.
    budget.fill(Currency::fromDouble(5));
    postProjection(p, options, actual, budget);
    EXPECT_EQ(budget[0], Currency::fromDouble(1005));
    EXPECT_EQ(budget[1], Currency::fromDouble(5));
    EXPECT_EQ(budget[2], Currency::fromDouble(777));
    // The total counts every paid month whatever its option.
    EXPECT_EQ(p.total, Currency::fromDouble(12000));
}
