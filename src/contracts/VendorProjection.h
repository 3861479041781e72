#pragma once
#include "budget/SubjectSchedule.h"
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace orv {

class IndexRates;
class Recordset;

// What the budget by vendor reads of one contract.
struct VendorContract {
    bool inCurrentFy = false;   // ctincurrentfy: counts in the current year (row 0)
    bool inRevisedFy = false;   // ctinrevisedfy: counts in the revised year (row 1)
    bool inNextFy = false;      // ctinnextfy: counts in the next years (rows 2..11)
    bool renews = false;        // ctrenewflag: renews itself every year
    double amountContracted = 0;
    double amountRevised = 0;
    double sharePercent = 0;    // ctCostcentershare; 0 or less pays in full
    QString firstPayMonth;      // ctFirstMoPay
    QString paymentCycle;       // ctpaymentmode
    QString ecoIndex;           // ctecoindex
    QString startKey;           // ctdatestarts
    QString expiryKey;          // ctdateexpires
    QString cancelled;          // ctdatecancelled
    QString correctionDate;     // ctdatecorrection
    QString correctionCycle;    // ctcorrectioncycle
    double correctionPercent = 100;

    // The fields of the current row of a contract record set, by name.
    static VendorContract fromRow(const Recordset& rs);
};

// Twelve year rows (0 the open year as budgeted, 1 the same year revised, 2..11 the ten years
// after it) by thirteen columns: calendar months January..December and the year's total.
using VendorBudget = std::array<std::array<Currency, 13>, 12>;

// The years of the rows: row 0 and 1 are the open fiscal year, row r >= 2 begins r - 1 years
// later; every row keeps the year's first and last month.
FiscalYearFrame vendorYearFrame(const FiscalYearFrame& openYear, int row);

// Adds one contract's payments into every row in which it counts: the contracted amount in row
// 0, the revised amount in the others. A renewing contract is carried to the projected year's
// expiry month in the first maxRenewals rows (1..12, counting from row 0), never ending before its
// recorded expiry, and stops at its recorded expiry after them. The payments of one row come from the contract payment
// projection of the budget generation.
void projectVendorContract(const VendorContract& contract, int maxRenewals, const FiscalYearFrame& openYear,
                           IndexRates& rates, VendorBudget& budget);

// The contracts of the company with one vendor and of one account type (cttype), as the budget
// by vendor lists them: sixteen cells each (number, title, start, expiry, cancellation, the
// renewal and three year flags as words, the revised amount when revisedAmounts else the
// contracted one, payment mode, first month, share, subject "0000-000", center, account and
// type), in the order the database returns them. Each contract is added into budget as
// projectVendorContract does.
QList<QStringList> listVendorContracts(const QString& companyNumber, const QString& vendorId, const QString& type,
                                       bool revisedAmounts, int maxRenewals, const FiscalYearFrame& openYear,
                                       VendorBudget& budget);

// The labels of the twelve rows, from the open fiscal year whose amounts they hold: "2004A",
// "2004R", "2005N" ... "2014N".
QStringList vendorYearLabels(const QString& openFiscalYear);

} // namespace orv
