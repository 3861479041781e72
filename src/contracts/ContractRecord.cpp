/*
 * Adds, updates and deletes rows of the Contracts table and works out the periods, durations and
 * stamps that go with them. Add and update share one path: numbersOf converts the typed numbers,
 * refusedTerms checks them, and setCommonFields fills the record once nothing was refused. Update
 * and delete run in a transaction, because the notes in CTnotes refer to a contract by its key and
 * have to change together with it. The overloads without a Database open the session's company
 * database and pass the call on.
 */
#include "contracts/ContractRecord.h"

#include "budget/CalcSupport.h"
#include "data/Currency.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"

#include <QLocale>

namespace orv {

std::optional<QString> optionalPeriod(const QString& month, const QString& year)
{
    // The months are compared as text, which relies on the two-digit form. An empty month sorts
    // before "01" and so gives "0".
    if (month >= QLatin1String("01") && month <= QLatin1String("12")) {
        const double y = calc::leadingNumber(year);
        // The range is tested on the number, but the result joins the texts: "2024" and "05" give
        // "202405", while "1800" with "05" gives nothing.
        if (y >= 1940 && y <= 9000) return year + month;
        return std::nullopt;
    }
    return QStringLiteral("0");
}

QString contractDuration(const QString& startYear, const QString& startMonth, const QString& expiryYear,
    const QString& expiryMonth)
{
    auto number = [](const QString& t) {
        bool ok = false;
        const double v = parseNumber(t, &ok);
        return ok ? v : 0.0;
    };
    const double e = number(expiryYear) * 12 + number(expiryMonth);
    // The extra -1 counts the start month itself. From 2024/01 to 2024/12 that is 24300 - 24288 =
    // 12 months, and a contract starting and ending in the same month lasts 1.
    const double s = number(startYear) * 12 + number(startMonth) - 1;
    // Fifteen significant digits in the general form write a whole number of months without
    // decimals.
    return QString::number(e - s, 'g', 15);
}

bool expiresBeforeStart(const QString& startYear, const QString& startMonth, const QString& expiryYear,
    const QString& expiryMonth)
{
    bool ok = false;
    // An expiry in the start month gives 1 and passes; one month earlier gives 0 and counts as
    // before the start. ok may be read here because && evaluates the conversion on its left first.
    return contractDuration(startYear, startMonth, expiryYear, expiryMonth).toDouble(&ok) < 1 && ok;
}

QString expiryBeforeStartMessage()
{
    return QStringLiteral("The expiration date is before the start date. Please check the dates.");
}

QString shareOutOfRangeMessage()
{
    return QStringLiteral("Shared percent must be a number from 1 to 100.");
}

QString contractStamp(const QDateTime& when)
{
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Taking the zone letter out can leave a blank at the end of the format, which the trim below
    // removes.
    timeFormat.remove(QLatin1Char('t')); // no time-zone name
    return locale.toString(when.date(), QLocale::ShortFormat) + ' ' + locale.toString(when.time(), timeFormat.trimmed());
}

std::optional<double> translateAmount(double original, double rate, int rateDirection)
{
    // With a rate of 4, an amount of 100 becomes 25 in direction 1 and 400 in any other direction.
    // Only the division has to refuse a zero rate.
    if (rateDirection == 1) {
        if (rate == 0) return std::nullopt;
        return original / rate;
    }
    return original * rate;
}

bool contractExists(Database& company, const ContractKey& key)
{
    // The placeholders are filled by position, so the conditions must stay in the order of
    // ContractKey::values().
    return company
        .scalar("SELECT count(*) FROM Contracts WHERE ctcompany = ? AND ctcostcenter = ? AND ctaccount = ?"
                " AND ctvendor = ? AND Ctcontractno = ?",
            key.values())
        .toLongLong()
        > 0;
}

namespace {

// The typed numbers after conversion, so that the checks and the write work on the same values.
struct Numbers {
    Currency amount;
    double share = 0;
    double correctionPercent = 0;
};

// The three numbers of the terms, or nothing when one does not convert.
std::optional<Numbers> numbersOf(const ContractTermsText& t)
{
    Numbers n;
    bool ok = false;
    n.amount = Currency::fromDouble(parseNumber(t.amount, &ok));
    if (!ok) return std::nullopt;
    // A blank share skips the conversion and leaves ok true from the amount before it, so the next
    // check passes. The correction percentage works the same way with 100 as its default; the
    // amount has no such default.
    n.share = isBlank(t.sharePercent) ? 0 : parseNumber(t.sharePercent, &ok);
    if (!ok) return std::nullopt;
    n.correctionPercent = isBlank(t.correctionPercent) ? 100 : parseNumber(t.correctionPercent, &ok);
    if (!ok) return std::nullopt;
    return n;
}

// The checks of an add and an update beyond the numbers converting.
std::optional<ContractWrite> refusedTerms(const ContractTermsText& t, const Numbers& n)
{
    // The dates are checked first, so terms that fail both checks are reported as
    // ExpiryBeforeStart.
    if (expiresBeforeStart(t.startYear, t.startMonth, t.expiryYear, t.expiryMonth))
        return ContractWrite::ExpiryBeforeStart;
    // The range matters only for a ticked share. A ticked share with a blank percentage has become
    // 0 by now and is refused.
    if (t.shared && (n.share < 1 || n.share > 100)) return ContractWrite::ShareOutOfRange;
    return std::nullopt;
}

// The fields that the add and the update fill alike from the window.
void setCommonFields(Recordset& rs, const ContractKey& key, const ContractTermsText& t, const Numbers& n)
{
    using namespace ct;
    // The company is not set here: the add writes it itself and the update leaves it as stored.
    rs.setValue(CostCenter, key.center);
    rs.setValue(Account, key.account);
    rs.setValue(Vendor, key.vendor);
    rs.setValue(ContractNo, key.number);
    rs.setValue(Type, t.type);
    rs.setValue(AmountRevised, n.amount);
    rs.setValue(CostCenterShare, n.share);
    rs.setValue(Title, storedText(t.title));
    rs.setValue(Description, storedText(t.description));
    rs.setValue(FirstMoPay, t.firstMonth);
    rs.setValue(PaymentMode, QString::number(t.paymentCycle));
    rs.setValue(EcoIndex, t.ecoIndex);
    rs.setValue(Duration, t.duration);
    rs.setValue(DateStarts, t.startYear + t.startMonth);
    rs.setValue(DateExpires, t.expiryYear + t.expiryMonth);
    // Without a linked subject the field gets seven zeros, which the search results show as
    // "0000-000".
    rs.setValue(Subject, t.linkSubject ? t.subject : QStringLiteral("0000000"));
    // When optionalPeriod gives nothing the field is not touched, so an update keeps the stored
    // date. The add has no earlier value to keep and writes "0" afterwards. The correction date
    // follows the same rule.
    if (const auto p = optionalPeriod(t.cancelMonth, t.cancelYear)) rs.setValue(DateCancelled, *p);
    if (const auto p = optionalPeriod(t.correctionMonth, t.correctionYear)) rs.setValue(DateCorrection, *p);
    rs.setValue(RenewFlag, yesNo(t.renew));
    rs.setValue(ShareFlag, yesNo(t.shared));
    rs.setValue(InCurrentFy, yesNo(t.inCurrentFy));
    rs.setValue(InRevisedFy, yesNo(t.inRevisedFy));
    rs.setValue(InNextFy, yesNo(t.inNextFy));
    rs.setValue(NoticeFlag, yesNo(t.noticeFlag));
    rs.setValue(NoticePeriod, t.noticePeriod);
    rs.setValue(Notice, yesNo(t.noticeInDays));
    rs.setValue(NoticeClause, storedText(t.noticeClause));
    rs.setValue(CorrectionCycle, QString::number(t.correctionCycle));
    rs.setValue(CorrectionPerc, n.correctionPercent);
    rs.setValue(CorrectionClause, storedText(t.correctionClause));
    rs.setValue(LastUpdate, t.stamp);
    // Relies on the twelve audit fields being consecutive in ct::Field, from Aud01 to Aud12 =
    // Aud01 + 11.
    for (int k = 0; k < 12; ++k) rs.setValue(Aud01 + k, yesNo(t.audit[k]));
}

} // namespace

ContractWrite addContract(Database& company, const ContractKey& key, const ContractTermsText& terms)
{
    // Every refusal comes before addNew, so a refused contract leaves no half-filled record. A
    // taken key is reported ahead of a bad number here, while the update looks at the numbers
    // first.
    if (contractExists(company, key)) return ContractWrite::Exists;
    const std::optional<Numbers> n = numbersOf(terms);
    if (!n) return ContractWrite::BadNumber;
    if (const auto refused = refusedTerms(terms, *n)) return *refused;
    Recordset rs = company.table(QStringLiteral("Contracts"));
    rs.addNew();
    rs.setValue(ct::Company, key.company);
    rs.setValue(ct::AmountContracted, n->amount);
    setCommonFields(rs, key, terms, *n);
    // A date given with a month but without a usable year is no date.
    if (!optionalPeriod(terms.cancelMonth, terms.cancelYear)) rs.setValue(ct::DateCancelled, QStringLiteral("0"));
    if (!optionalPeriod(terms.correctionMonth, terms.correctionYear))
        rs.setValue(ct::DateCorrection, QStringLiteral("0"));
    rs.setValue(ct::Project, blank());
    rs.setValue(ct::Notes, blank());
    rs.setValue(ct::NotesCount, 0);
    rs.setValue(ct::DateIncluded, terms.stamp);
    rs.update();
    return ContractWrite::Done;
}

ContractWrite updateContract(Database& company, qint64 rowId, const ContractKey& key, const ContractTermsText& terms)
{
    const std::optional<Numbers> n = numbersOf(terms);
    if (!n) return ContractWrite::BadNumber;
    if (const auto refused = refusedTerms(terms, *n)) return *refused;
    // The row itself is left out by its rowid; otherwise saving a contract under its unchanged key
    // would be refused as taken. The rowid is appended to the key values because its placeholder
    // comes last.
    const qint64 other = company
                             .scalar("SELECT count(*) FROM Contracts WHERE ctcompany = ? AND ctcostcenter = ?"
                                     " AND ctaccount = ? AND ctvendor = ? AND Ctcontractno = ? AND rowid <> ?",
                                 key.values() << rowId)
                             .toLongLong();
    if (other > 0) return ContractWrite::Exists;
    Transaction transaction(company);
    Recordset rs = company.dynaset(QStringLiteral("Contracts"), QStringLiteral("rowid = ?"), {rowId});
    // Leaves without a commit; nothing has been written by then.
    if (rs.eof()) return ContractWrite::NotFound;
    // The former key has to be copied before the fields are overwritten, since the notes can only
    // be found by it.
    const ContractKey stored{rs.text(ct::Company), rs.text(ct::CostCenter), rs.text(ct::Account), rs.text(ct::Vendor),
                             rs.text(ct::ContractNo)};
    rs.edit();
    setCommonFields(rs, key, terms, *n);
    rs.update();
    // The notes of a contract name it by its key: moved to another account or vendor, the contract
    // takes its notes along.
    if (!(stored == key))
        company.exec("UPDATE CTnotes SET ctcostcenter = ?, ctaccount = ?, ctvendor = ?, Ctcontractno = ?"
                     " WHERE ctcompany = ? AND ctcostcenter = ? AND ctaccount = ? AND ctvendor = ? AND Ctcontractno = ?",
                     {key.center, key.account, key.vendor, key.number, stored.company, stored.center, stored.account,
                      stored.vendor, stored.number});
    // Committed only after both the contract and its notes are written, so the notes are not left
    // under a key the contract no longer has.
    transaction.commit();
    return ContractWrite::Done;
}

bool deleteContract(Database& company, qint64 rowId)
{
    Transaction transaction(company);
    // The notes go first because the subquery reads their key from the contract row. With the
    // contract deleted before them, it would match nothing and the notes would stay behind.
    company.exec("DELETE FROM CTnotes WHERE EXISTS (SELECT 1 FROM Contracts c WHERE c.rowid = ?"
                 " AND c.ctcompany = CTnotes.ctcompany AND c.ctcostcenter = CTnotes.ctcostcenter"
                 " AND c.ctaccount = CTnotes.ctaccount AND c.ctvendor = CTnotes.ctvendor"
                 " AND c.Ctcontractno = CTnotes.Ctcontractno)",
        {rowId});
    company.exec("DELETE FROM Contracts WHERE rowid = ?", {rowId});
    // Read directly after the contract's own delete, so the result tells about that row and not
    // about the notes.
    const bool deleted = company.changes() > 0;
    transaction.commit();
    return deleted;
}

bool contractExists(const ContractKey& key)
{
    // This overload and the three below hold the database in a local variable, so it lives for the
    // one call, and an error in opening it reaches the caller.
    Database company = Database::openApp(session().companyDatabaseFile);
    return contractExists(company, key);
}

ContractWrite addContract(const ContractKey& key, const ContractTermsText& terms)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return addContract(company, key, terms);
}

ContractWrite updateContract(qint64 rowId, const ContractKey& key, const ContractTermsText& terms)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return updateContract(company, rowId, key, terms);
}

bool deleteContract(qint64 rowId)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return deleteContract(company, rowId);
}

} // namespace orv
