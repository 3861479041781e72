#pragma once
#include "budget/SubjectSchedule.h"
#include "data/Currency.h"

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

class BudgetStatement;
class Database;

// What the projection reads of one contract.
struct ContractTerms {
    double amount = 0;              // one payment before corrections (ctamountrevised in the generation)
    double sharePercent = 0;        // ctCostcenterShare
    bool shareApplies = true;       // the contract windows apply the share only while it is ticked
    QString firstPayMonth;          // ctFirstMoPay "01".."12"
    QString paymentCycle;           // ctpaymentmode, months from one payment to the next
    QString ecoIndex;               // ctEcoindex, "000" = none
    QString startKey;               // ctdatestarts, yyyymm
    QString expiryKey;              // ctdateexpires, yyyymm
    QString cancelled;              // ctdatecancelled, yyyymm or "0"
    QString correctionDate;         // ctdatecorrection, yyyymm or "0"
    QString correctionCycle;        // ctcorrectioncycle, months
    double correctionPercent = 100; // ctcorrectionPerc: share of the index change passed on
    QString subject;                // ctsubject, "0000000" = none
};

// The columns of table Contracts that hold a contract's terms, in the order contractTermsAt
// reads them ("ctamountrevised, ctCostcentershare, ..., ctsubject").
QString contractTermsColumns();
// The terms of the contract row a statement stands on, its contractTermsColumns() selected from
// column `first` on.
ContractTerms contractTermsAt(const BudgetStatement& st, int first);

// The rates of the economic indexes: indicerate<n> of an index's row for a year and month, the
// compounded change in percent over the n months ending with that month.
class IndexRates {
public:
    virtual ~IndexRates() = default;
    // None when the index has no row for that year and month.
    virtual std::optional<double> rate(const QString& indexId, int year, int month, int months) = 0;
};

// The rates of "currency.mdb" (table ecorates), read on demand and kept for the run.
class EcoRatesFile : public IndexRates {
public:
    EcoRatesFile();
    // The rates of the file at a path (a run on a worker thread names it from its open year).
    explicit EcoRatesFile(const QString& currencyFile);
    ~EcoRatesFile() override;
    std::optional<double> rate(const QString& indexId, int year, int month, int months) override;

private:
    struct Row {
        bool found = false;
        std::array<double, 12> rates{};
    };
    QString m_file;   // empty: currency.mdb of the application folder
    std::unique_ptr<Database> m_db;
    QHash<QString, Row> m_rows;
};

// The payments of one contract in the months of a fiscal year.
struct ContractProjection {
    bool inYear = false;                // false: the contract lies outside the year
    std::array<Currency, 12> amounts{}; // by calendar month (0 = January): paid amounts, contract
                                        // and linked subjects, share applied
    Currency total;                     // what the run total of the account type receives
};

// The one rule that turns a contract into the payments of a fiscal year: the amount corrected
// by its economic index, spread over its payment months from the first payment month, within
// its start, expiry and cancellation, times the cost-center share; then the amounts of the
// subjects of its linked subject group posted into its payment months the same way.
// linkedSubjects are the subjects of the contract's subject group in key order (empty when none).
ContractProjection projectContract(const ContractTerms& contract, const FiscalYearFrame& year, IndexRates& rates,
    const std::vector<SubjectTerms>& linkedSubjects);

// An account's budget months after one projected contract, by month option (by calendar month,
// 0 = January): 1 adds the month's payment, 2 takes the month's actual amount, 0 leaves it.
void postProjection(const ContractProjection& projection, const std::array<int, 12>& monthOption,
    const std::array<Currency, 12>& actual, std::array<Currency, 12>& budget);

} // namespace orv
