/*
 * Lists a vendor's contracts of one type and adds their projected cost to a budget of twelve
 * yearly rows. Each record found becomes a line of texts and also a VendorContract, which
 * projectVendorContract runs through projectContract for every row its fiscal-year flags admit.
 * Row 0 is the open year with contracted amounts, row 1 the same year with revised amounts, and
 * rows 2 to 11 are the years that follow. The budget is only ever added to, so the caller decides
 * what it holds at the start.
 */
#include "contracts/VendorProjection.h"

#include "budget/CalcSupport.h"
#include "budget/ContractProjection.h"
#include "contracts/ContractQueryResults.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Recordset.h"
#include "data/Session.h"

namespace orv {

namespace {

// Accepts the flag with padding and in either case; an empty text counts as not set.
bool yes(const QString& flag) { return flag.trimmed().compare("Y", Qt::CaseInsensitive) == 0; }

} // namespace

VendorContract VendorContract::fromRow(const Recordset& rs)
{
    VendorContract c;
    c.inCurrentFy = yes(rs.text("ctincurrentfy"));
    c.inRevisedFy = yes(rs.text("ctinrevisedfy"));
    c.inNextFy = yes(rs.text("ctinnextfy"));
    c.renews = yes(rs.text("ctrenewflag"));
    // Both amounts leave Currency here, as the projection and the budget sums work in double.
    c.amountContracted = rs.currency("ctamountContracted").toDouble();
    c.amountRevised = rs.currency("ctamountrevised").toDouble();
    c.sharePercent = rs.real("ctCostcentershare");
    c.firstPayMonth = rs.text("ctFirstMoPay");
    c.paymentCycle = rs.text("ctpaymentmode");
    c.ecoIndex = rs.text("ctecoindex");
    c.startKey = rs.text("ctdatestarts");
    c.expiryKey = rs.text("ctdateexpires");
    c.cancelled = rs.text("ctdatecancelled");
    c.correctionDate = rs.text("ctdatecorrection");
    c.correctionCycle = rs.text("ctcorrectioncycle");
    c.correctionPercent = rs.real("ctcorrectionPerc");
    return c;
}

FiscalYearFrame vendorYearFrame(const FiscalYearFrame& openYear, int row)
{
    // Rows 0 and 1 both stand for the open year; they differ in the amount and the flag used, not
    // in the frame.
    if (row <= 1) return openYear;
    FiscalYearFrame f = openYear;
    // Row 2 is the first year after the open one, hence the -1: with 2024 open, row 2 gives 2025
    // and row 11 gives 2034. The rest of the frame is carried over from the open year.
    const int y = calc::leadingInt(openYear.openFiscalYear) + row - 1;
    const int n = calc::leadingInt(openYear.nextYear) + row - 1;
    f.openFiscalYear = QString::number(y);
    f.nextYear = QString::number(n);
    return f;
}

void projectVendorContract(const VendorContract& contract, int maxRenewals, const FiscalYearFrame& openYear,
                           IndexRates& rates, VendorBudget& budget)
{
    for (int r = 0; r < 12; ++r) {
        // The next-year flag alone decides for all ten rows from 2 on.
        const bool counts = r == 0 ? contract.inCurrentFy : r == 1 ? contract.inRevisedFy : contract.inNextFy;
        if (!counts) continue;
        const FiscalYearFrame year = vendorYearFrame(openYear, r);

        ContractTerms terms;
        terms.amount = r == 0 ? contract.amountContracted : contract.amountRevised;
        terms.sharePercent = contract.sharePercent;
        terms.shareApplies = true;
        terms.firstPayMonth = contract.firstPayMonth;
        terms.paymentCycle = contract.paymentCycle;
        terms.ecoIndex = contract.ecoIndex;
        terms.startKey = contract.startKey;
        // A renewing contract runs to its expiry month inside the projected year (whichever
        // month the year begins with), for as many year columns as renewals are allowed; a
        // renewal never ends a contract before its recorded expiry.
        const QString expiry = contract.expiryKey.trimmed();
        terms.expiryKey = contract.expiryKey;
        // The month follows the four digits of the year: "202406" gives 6. A key without a month
        // in 1..12 is not renewed and keeps its recorded expiry.
        const int expiryMonth = calc::leadingInt(expiry.mid(4));
        // The rows are counted from 1 against the limit, so with three renewals allowed rows 0, 1
        // and 2 may be extended, and with none the recorded expiry holds throughout.
        if (contract.renews && r + 1 <= maxRenewals && expiryMonth >= 1 && expiryMonth <= 12) {
            const QString renewed = monthKeyText(year.monthIndexOf(expiryMonth));
            // Keys of year and month in the same width compare correctly as text. For a year
            // running from January to December 2026, "202406" is replaced by "202606", while
            // "202806" stays.
            if (renewed > expiry) terms.expiryKey = renewed;
        }
        terms.cancelled = contract.cancelled;
        terms.correctionDate = contract.correctionDate;
        terms.correctionCycle = contract.correctionCycle;
        terms.correctionPercent = contract.correctionPercent;

        const ContractProjection p = projectContract(terms, year, rates, {});
        if (!p.inYear) continue;
        for (int m = 0; m < 12; ++m) {
            // Slots 0 to 11 hold the months and slot 12 the year's total, raised by the same
            // amount so that the two stay in step across contracts.
            budget[size_t(r)][size_t(m)] += p.amounts[size_t(m)];
            budget[size_t(r)][12] += p.amounts[size_t(m)];
        }
    }
}

QStringList vendorYearLabels(const QString& openFiscalYear)
{
    const int year = calc::leadingInt(openFiscalYear);
    QStringList labels{openFiscalYear.trimmed() + "A", openFiscalYear.trimmed() + "R"};
    // The labels match the rows of vendorYearFrame: for 2024 they are "2024A", "2024R", then
    // "2025N" to "2034N", twelve in all.
    for (int k = 2; k < 12; ++k) labels << QString::number(year + k - 1) + "N";
    return labels;
}

QList<QStringList> listVendorContracts(const QString& companyNumber, const QString& vendorId, const QString& type,
                                       bool revisedAmounts, int maxRenewals, const FiscalYearFrame& openYear,
                                       VendorBudget& budget)
{
    QList<QStringList> lines;
    Database db = Database::openApp(session().companyDatabaseFile);
    Recordset rs = db.query("SELECT * FROM contracts WHERE ctcompany = ? AND ctvendor = ? AND cttype = ?",
                            {companyNumber, vendorId, type});
    // With no contract found the budget is left as it came and no rates object is created.
    if (rs.eof()) return lines;
    // One rates object serves every contract in the loop.
    EcoRatesFile rates;
    // Holds the recordset by reference, so each call reads the record the loop currently stands
    // on.
    auto flag = [&](const char* field) { return contractresults::flagWord(rs.text(field)); };
    for (; !rs.eof(); rs.moveNext()) {
        // The choice affects only the listed amount; the projection picks contracted or revised by
        // budget row.
        const Currency amount = revisedAmounts ? rs.currency("ctamountrevised") : rs.currency("ctamountContracted");
        // Sixteen texts, told apart only by position, so their order must suit whoever reads the
        // lines. The last one joins account and type without a separator.
        lines << QStringList{rs.text("Ctcontractno"), rs.text("cttitle"), rs.text("ctdatestarts"),
                             rs.text("ctdateexpires"), rs.text("ctdatecancelled"), flag("ctrenewflag"),
                             flag("ctincurrentfy"), flag("ctinrevisedfy"), flag("ctinnextfy"),
                             formatNumber(amount, "##,###,###,##0.00"), rs.text("ctpaymentmode"),
                             rs.text("ctFirstMoPay"), QString::number(rs.real("ctCostcentershare")),
                             contractresults::maskedNumber(rs.text("ctsubject"), "0000-000"), rs.text("ctcostcenter"),
                             rs.text("ctaccount").trimmed() + rs.text("cttype").trimmed()};
        projectVendorContract(VendorContract::fromRow(rs), maxRenewals, openYear, rates, budget);
    }
    return lines;
}

} // namespace orv
