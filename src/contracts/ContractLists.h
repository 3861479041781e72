#pragma once
#include "contracts/ContractRecord.h"
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv {

class Database;
class TextRows;

// What the contract windows list and look up. Each function opens the database it reads (the
// open fiscal year, the company database or "currency.mdb" of the session) for that one read.

// A budget rule based on contracts: cost center, account, account name, calculation mode.
struct ContractAccount {
    QString center;
    QString account;
    QString name;
    QString calcMode;
};
// The rules of calculation flag C (and H when allowHistory), by cost center and account.
QList<ContractAccount> contractAccounts(bool allowHistory);
// The same rules asked for a part at a time, so that a window can take them between its events:
// those of one read of the open fiscal year, opened for the reader's life.
class ContractAccountReader {
public:
    // The columns of a rule read: cost center, account, account name, calculation mode.
    static constexpr int AccountColumns = 4;

    // The rules of the centers from fromCenter (included) to toCenter (left out), the ends that
    // are not null.
    explicit ContractAccountReader(bool allowHistory, const QString& fromCenter = {}, const QString& toCenter = {});
    ~ContractAccountReader();
    ContractAccountReader(const ContractAccountReader&) = delete;
    ContractAccountReader& operator=(const ContractAccountReader&) = delete;

    // Appends up to limit rules to out (of AccountColumns); false once the last has been read.
    bool read(TextRows& out, qsizetype limit);

private:
    struct State;
    std::unique_ptr<State> m;
};

// Vendors: id and name, by id.
QList<QStringList> contractVendors();
// Subjects of the open year: id, name, instances, usage, value, cycle, start month, start year,
// end month, end year.
QList<QStringList> contractSubjects();
// Economic indexes: id, name, description.
QList<QStringList> economicIndexes();
// Exchange rates of one currency in table order: year, month, day and rate (daily rates) or
// year, month, days negotiated and average rate (monthly averages).
struct RateRow {
    QString year;
    QString month;
    QString third; // day, or days negotiated
    double rate = 0;
};
QList<RateRow> currencyRates(const QString& currencyId, bool monthlyAverages);
// A stored rate as the rate list shows it: 1 / rate when rates are typed as units per dollar
// (rateDirection 1; a rate of 0 shows 0), formatted "#####0.00000".
QString rateListText(double rate, int rateDirection);

// The currency of a cost center of the open year, or nothing when the center is not there.
std::optional<QString> costCenterCurrency(Database& fiscalYear, const QString& center);
std::optional<QString> costCenterCurrency(const QString& center);

// The names of the company's audit flags, at most twelve, in the table's stored order.
QStringList auditFlagNames(const QString& companyNumber);

// The name of a vendor, or nothing when it is not registered.
std::optional<QString> vendorNameOf(const QString& vendorId);
// The same read from the company database at that path (a report run on its own thread).
std::optional<QString> vendorNameIn(const QString& companyFile, const QString& vendorId);
// The name and calculation mode of the budget rule of a cost center and account, or nothing.
std::optional<ContractAccount> budgetRuleOf(const QString& center, const QString& account);
// The name of a cost center of the open year, or nothing when it is not there.
std::optional<QString> costCenterNameOf(const QString& center);
std::optional<QString> costCenterNameIn(const QString& yearFile, const QString& center);
// The account name of the budget rule of a cost center and account, or nothing.
std::optional<QString> accountNameOf(const QString& center, const QString& account);
std::optional<QString> accountNameIn(const QString& yearFile, const QString& center, const QString& account);

// A contract of the editor's grid: its row, its key and its type.
struct ContractListEntry {
    qint64 rowId = 0;
    ContractKey key;
    QString type;
};
// The company's contracts in stored order.
QList<ContractListEntry> companyContracts(const QString& companyNumber);
// The same contracts asked for a part at a time, so that a window can take them between its
// events: those of one read of the company database, opened for the reader's life.
class ContractListReader {
public:
    // The columns of a contract read: cost center, account, vendor, number and type; its row is
    // the id of its row in out.
    static constexpr int ContractColumns = 5;

    // The contracts whose rows lie from fromRow (included) to toRow (left out), the ends that
    // are not 0.
    explicit ContractListReader(const QString& companyNumber, qint64 fromRow = 0, qint64 toRow = 0);
    // The row where a read of the contracts in two ranges (on two threads at once) ends its first
    // range and starts its second: the middle of the rows; 0 where the rows span no more than
    // minRows, read in one.
    static qint64 middleRow(qint64 minRows);
    ~ContractListReader();
    ContractListReader(const ContractListReader&) = delete;
    ContractListReader& operator=(const ContractListReader&) = delete;

    // Appends up to limit contracts to out (of ContractColumns); false once the last has been read.
    bool read(TextRows& out, qsizetype limit);

private:
    struct State;
    std::unique_ptr<State> m;
};

// A stored contract: every field as text (amount fields as plain numbers) and its row.
struct StoredContract {
    qint64 rowId = 0;
    QStringList fields;  // by field position
    Currency revisedAmount;
    int notesCount = 0;
    double share = 0;
    const QString& text(int field) const { return fields.at(field); }
    ContractKey key() const;
};
std::optional<StoredContract> readContract(qint64 rowId);

} // namespace orv
