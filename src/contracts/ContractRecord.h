#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace orv {

class Database;

// Field positions of a Contracts row.
namespace ct {
enum Field {
    Company = 0, CostCenter, Account, Vendor, ContractNo, AmountContracted, AmountRevised, CostCenterShare,
    Title, Description, FirstMoPay, PaymentMode, Project, EcoIndex, Duration, DateStarts, DateExpires,
    DateCancelled, RenewFlag, ShareFlag, InCurrentFy, InRevisedFy, InNextFy, Notes, Subject, NotesCount, Type,
    NoticeFlag, NoticePeriod, Notice, NoticeClause, CorrectionCycle, CorrectionPerc, CorrectionClause,
    DateCorrection, DateIncluded, LastUpdate, Aud01, Aud12 = Aud01 + 11,
    FieldCount
};
}

// The key of a contract: company, cost center, account, vendor id and contract number.
struct ContractKey {
    QString company;
    QString center;
    QString account;
    QString vendor;
    QString number;

    QVariantList values() const { return {company, center, account, vendor, number}; }
    bool operator==(const ContractKey&) const = default;
};

// A contract's terms as the contract windows show them: the texts of their boxes and lists and
// the ticks of their check boxes, read at the moment of an add or an update.
struct ContractTermsText {
    QString amount;               // txtamount: one payment in the budget currency
    QString sharePercent;         // Txtshared
    QString title;                // Txttitle
    QString description;          // Txtdesc
    QString firstMonth;           // Cbofirstmonth, "01".."12"
    int paymentCycle = 1;         // CboCycletype list index + 1 (0: nothing selected)
    QString ecoIndex;             // SSDBCombo3
    QString duration;             // the duration label
    QString startYear, startMonth;
    QString expiryYear, expiryMonth;
    QString cancelYear, cancelMonth;
    QString correctionYear, correctionMonth;
    bool renew = false;           // Chkrenew
    bool shared = false;          // Chkshared
    bool inCurrentFy = false;     // Chkcfy
    bool inRevisedFy = false;     // Chkrfy
    bool inNextFy = false;        // Chknfy
    bool linkSubject = false;     // Chksub not cleared
    QString subject;              // SSDBCombo1
    QString type;                 // the calculation mode of the account's budget rule
    bool noticeFlag = false;      // Chknoticeflag
    QString noticePeriod;         // TxtNoticePeriod
    bool noticeInDays = false;    // ChkDaysNotice
    QString noticeClause;         // TxtNoticeClause
    int correctionCycle = 12;     // CboCorrectionCycle list index + 1 (0: nothing selected)
    QString correctionPercent;    // Text2
    QString correctionClause;     // Txtcorrectionclause
    QString stamp;                // the stamp of the add or the update
    std::array<bool, 12> audit{}; // Chkaud01..Chkaud12
};

// How an add or an update ended.
enum class ContractWrite {
    Done,
    Exists,    // the key is taken by another contract
    BadNumber, // the amount, the share or the correction percentage is not a number
    NotFound,  // the contract to update is gone
    ExpiryBeforeStart, // the expiry period lies before the start period
    ShareOutOfRange,   // a ticked shared percentage outside 1..100
};

// The refusals of an add or an update, as the contract windows show them.
QString expiryBeforeStartMessage();
QString shareOutOfRangeMessage();

// Flags of the Contracts table are "Y" / "N" texts.
inline QString yesNo(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }
inline bool isYes(const QString& flag) { return flag.trimmed() == QLatin1String("Y"); }

// The optional cancellation and correction dates: no month chosen gives "0"; a month "01".."12"
// with a year box whose leading number lies in 1940..9000 gives year text + month text; a month
// with any other year gives nothing (the field is not written).
std::optional<QString> optionalPeriod(const QString& month, const QString& year);

// Months from the start to the expiry, both counted: (expiry year * 12 + expiry month) -
// (start year * 12 + start month - 1), as plain number text. A box that holds no number counts 0.
QString contractDuration(const QString& startYear, const QString& startMonth, const QString& expiryYear,
    const QString& expiryMonth);

// The last-change stamp: the date in the locale's short form, a blank, the time in the locale's
// time form.
QString contractStamp(const QDateTime& when);

// An amount in the cost center's currency in the budget currency: divided by the rate when rates
// are typed as units per dollar (rateDirection 1), else multiplied. Nothing when dividing by 0.
std::optional<double> translateAmount(double original, double rate, int rateDirection);

// Whether the expiry period (year and month) lies before the start period. Boxes that hold no
// number count 0, as in the duration.
bool expiresBeforeStart(const QString& startYear, const QString& startMonth, const QString& expiryYear,
    const QString& expiryMonth);

// Whether the company database holds a contract with this key.
bool contractExists(Database& company, const ContractKey& key);

// Adds a contract row with every field the entry window fills: both amounts from the amount box,
// notes count 0, included and last-update stamps equal. Nothing is written unless the key is
// free, every number converts, the expiry is not before the start and a ticked share lies in
// 1..100. A blank correction percentage counts 100.
ContractWrite addContract(Database& company, const ContractKey& key, const ContractTermsText& terms);

// Writes the editor's values into the contract row rowId: the key fields but the company, the
// revised amount and every other field the add writes but the contracted amount, the notes count
// and the included stamp. An optional date whose year is out of range keeps its stored value;
// an empty share counts 0, an empty correction percentage 100. Nothing is written when a number
// does not convert, the expiry is before the start, a ticked share lies outside 1..100 or the new
// key is taken by another contract. A contract given another key takes its notes (CTnotes rows of
// its former key) along, in the same transaction.
ContractWrite updateContract(Database& company, qint64 rowId, const ContractKey& key, const ContractTermsText& terms);

// Deletes the contract row rowId and its notes (CTnotes rows of its key) in one transaction;
// false when the row was not there.
bool deleteContract(Database& company, qint64 rowId);

// The same on the session's company database, each opened for the one operation.
bool contractExists(const ContractKey& key);
ContractWrite addContract(const ContractKey& key, const ContractTermsText& terms);
ContractWrite updateContract(qint64 rowId, const ContractKey& key, const ContractTermsText& terms);
bool deleteContract(qint64 rowId);

} // namespace orv
