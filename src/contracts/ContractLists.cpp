/*
 * Fetches the lists, names and records that contracts are built from, out of the fiscal year's,
 * the company's and the currency database. The plain look-ups open a connection, copy the values
 * out and let it close on return; a row that is not found gives an empty list or nullopt. Budget
 * rules and contracts can run long, so readers keep a connection and a running statement between
 * calls and hand the rows over in batches. The file names come from the session, which must
 * therefore name the right company and year beforehand, except where a caller passes a file or
 * connection itself.
 */
#include "contracts/ContractLists.h"

#include "contracts/ContractPreview.h"
#include "data/CenterRanges.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/TextRows.h"

namespace orv {

namespace {

// Each call opens a new connection on the file the session names at that moment; it lasts as long
// as the caller's local variable.
Database fiscalYear() { return Database::openApp(session().fyDatabaseFile); }
Database companyDb() { return Database::openApp(session().companyDatabaseFile); }

// Copies each column as text in the order of the select, so the result no longer depends on the
// connection. Callers address columns by that position.
QList<QStringList> rowsOf(Database& db, const QString& sql, const QVariantList& params = {})
{
    QList<QStringList> out;
    Recordset rs = db.query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << rs.text(c);
        out << row;
    }
    return out;
}

} // namespace

// The statement is prepared on the handle of fy, so the order of the members matters at
// construction too: fy has to be open before rows is initialised.
struct ContractAccountReader::State {
    // The reader's own connection, used by one thread at a time: the engine takes no lock on each
    // value read.
    State(bool allowHistory, const QString& fromCenter, const QString& toCenter)
        : fy(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner)),
          rows(fy.handle(), sql(allowHistory, centerRangeCondition(fromCenter, toCenter)))
    {
        // A null centre means no bound on that side and leaves its parameter unbound. An empty but
        // non-null text is still bound, so the two must not be mixed up.
        if (!fromCenter.isNull()) rows.bindText(1, fromCenter.toUtf8());
        if (!toCenter.isNull()) rows.bindText(2, toCenter.toUtf8());
    }
    static QString sql(bool allowHistory, const QString& range)
    {
        // The brackets are needed because "and" binds tighter than "or": without them the centre
        // range would limit the 'H' rules alone, and the 'C' rules of every centre would come
        // through.
        const QString flags = allowHistory ? QStringLiteral("(calcflag='C' or calcflag='H')") : QStringLiteral("calcflag='C'");
        return "select CcenterNo, AccNumber, AccName, CalcMode from Budgetrules where " + flags +
               (range.isEmpty() ? QString() : " and " + range) + " order by ccenterno, accnumber";
    }
    Database fy;   // declared first: closed after the statement on it
    // Thousands of rules on a large company: read straight from the engine into the list.
    Statement rows;
    bool ended = false;
};

ContractAccountReader::ContractAccountReader(bool allowHistory, const QString& fromCenter, const QString& toCenter)
    : m(std::make_unique<State>(allowHistory, fromCenter, toCenter))
{
}

// Defined here because unique_ptr needs the complete State to delete it.
ContractAccountReader::~ContractAccountReader() = default;

// Adds up to limit rows and returns false once the end was met. With five rows and a limit of 2
// the calls add 2, 2 and 1 rows and return true, true and false, so the rows of the last call
// count as well. With four rows the third call adds nothing and returns false. A limit of 0 makes
// no progress and must not be used in a loop.
bool ContractAccountReader::read(TextRows& out, qsizetype limit)
{
    State& s = *m;
    for (qsizetype n = 0; n < limit && !s.ended; ++n) {
        if (!s.rows.step()) {
            // Remembered so that a later call does not step the finished statement again.
            s.ended = true;
            break;
        }
        // The select asks for no row id, hence 0. The columns follow in its order: centre,
        // account, name, calculation mode.
        out.beginRow(0);
        for (int c = 0; c < AccountColumns; ++c) out.addStored(s.rows.bytes(c));
    }
    return !s.ended;
}

QList<ContractAccount> contractAccounts(bool allowHistory)
{
    ContractAccountReader reader(allowHistory);
    TextRows rows(ContractAccountReader::AccountColumns);
    // Takes about a million rows a turn (1 << 20 is 1,048,576); a longer list simply needs more
    // turns.
    while (reader.read(rows, 1 << 20)) {}
    QList<ContractAccount> out;
    out.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r)
        out << ContractAccount{rows.text(r, 0), rows.text(r, 1), rows.text(r, 2), rows.text(r, 3)};
    return out;
}

QList<QStringList> contractVendors()
{
    Database co = companyDb();
    return rowsOf(co, QStringLiteral("SELECT VdID, vdname FROM vendors ORDER BY VdID"));
}

QList<QStringList> contractSubjects()
{
    Database fy = fiscalYear();
    QList<QStringList> out;
    Recordset rs = fy.query(QStringLiteral("SELECT subjectid, subjectName, subjectInstances, subjectusage, subjectvalue,"
                                           " subFreq, subStart, subYear, SubMonthEnd, SubYearEnd FROM subject"
                                           " ORDER BY subjectid"));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        // Column 4 is subjectvalue, shown as an amount with two decimals; a change to the select's
        // order has to move this index too.
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << (c == 4 ? formatNumber(rs.currency(c), QStringLiteral("##,###,###,##0.00")) : rs.text(c));
        out << row;
    }
    return out;
}

QList<QStringList> economicIndexes()
{
    Database cu = Database::openApp(currencyFileName());
    return rowsOf(cu, QStringLiteral("SELECT indiceID, indiceName, indicedesc FROM ecoIndex ORDER BY rowid"));
}

// Both queries fill the same RateRow: year, month, a third column and the rate. That third column
// is the day for daily rates, but the number of days negotiated for monthly averages.
QList<RateRow> currencyRates(const QString& currencyId, bool monthlyAverages)
{
    Database cu = Database::openApp(currencyFileName());
    const QString sql = monthlyAverages
        ? QStringLiteral("SELECT CurrencyYear, currencyMo, daysnegotiated, avgexchrate FROM curraverages"
                         " WHERE CurrencyId = ? ORDER BY rowid")
        : QStringLiteral("SELECT CurrencyYear, CurrencyMonth, CurrencyDay, ExchangeRate FROM currencyrate"
                         " WHERE CurrencyId = ? ORDER BY rowid");
    QList<RateRow> out;
    Recordset rs = cu.query(sql, {currencyId});
    for (; !rs.eof(); rs.moveNext()) out << RateRow{rs.text(0), rs.text(1), rs.text(2), rs.real(3)};
    return out;
}

QString rateListText(double rate, int rateDirection)
{
    // Direction 1 shows the inverse: a rate of 4 gives 0.25, listed with five decimals. A rate of
    // 0 stays 0 instead of being divided by.
    const double shown = rateDirection == 1 ? (rate == 0 ? 0 : 1 / rate) : rate;
    return formatNumber(shown, QStringLiteral("#####0.00000"));
}

// Uses the caller's connection, which spares a new one for each centre when several are asked in a
// row.
std::optional<QString> costCenterCurrency(Database& fy, const QString& center)
{
    const QVariant v = fy.scalar(QStringLiteral("SELECT CurrencyID FROM Costcenter WHERE costcenterno = ?"), {center});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

std::optional<QString> costCenterCurrency(const QString& center)
{
    Database fy = fiscalYear();
    return costCenterCurrency(fy, center);
}

QStringList auditFlagNames(const QString& companyNumber)
{
    Database co = companyDb();
    QStringList out;
    Recordset rs = co.query(QStringLiteral("select Auddesc from auditflags where AudCo = ? order by rowid"), {companyNumber});
    // Stops at twelve names even if the company has more; with fewer, the list is shorter and is
    // not padded.
    for (; !rs.eof() && out.size() < 12; rs.moveNext()) out << rs.text(0);
    return out;
}

std::optional<QString> vendorNameOf(const QString& vendorId)
{
    return vendorNameIn(appFile(session().companyDatabaseFile), vendorId);
}

// Takes the file as an argument, so a vendor can be looked up in a company file other than the
// session's.
std::optional<QString> vendorNameIn(const QString& companyFile, const QString& vendorId)
{
    Database co(resolvePath(companyFile), isProtectedFile(companyFile));
    const QVariant v = co.scalar(QStringLiteral("SELECT vdname FROM vendors WHERE VdID = ?"), {vendorId});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

// Puts no condition on calcflag, unlike the account list, so it can also find a rule that the list
// leaves out. Should several rows match, the first one read is returned.
std::optional<ContractAccount> budgetRuleOf(const QString& center, const QString& account)
{
    Database fy = fiscalYear();
    const QList<QStringList> rows = rowsOf(fy,
        QStringLiteral("SELECT CcenterNo, AccNumber, AccName, CalcMode FROM budgetrules WHERE CcenterNo = ? AND"
                       " AccNumber = ?"),
        {center, account});
    if (rows.isEmpty()) return std::nullopt;
    return ContractAccount{rows[0][0], rows[0][1], rows[0][2], rows[0][3]};
}

std::optional<QString> costCenterNameOf(const QString& center)
{
    return costCenterNameIn(appFile(session().fyDatabaseFile), center);
}

std::optional<QString> costCenterNameIn(const QString& yearFile, const QString& center)
{
    Database fy(resolvePath(yearFile), isProtectedFile(yearFile));
    const QVariant v =
        fy.scalar(QStringLiteral("SELECT CostCenterName FROM costcenter WHERE costcenterno = ?"), {center});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

std::optional<QString> accountNameOf(const QString& center, const QString& account)
{
    return accountNameIn(appFile(session().fyDatabaseFile), center, account);
}

// The account name is stored with the budget rule, so it takes the cost centre as well as the
// account to find it.
std::optional<QString> accountNameIn(const QString& yearFile, const QString& center, const QString& account)
{
    Database fy(resolvePath(yearFile), isProtectedFile(yearFile));
    const QVariant v = fy.scalar(
        QStringLiteral("SELECT AccName FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?"), {center, account});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

// Reads one company's contracts from fromRow up to, but not including, toRow; 0 leaves that side
// open. Readers over (0, 51) and (51, 0) thus share the table without a gap or a double. The
// parameters are numbered, so the upper bound stays ?3 even when ?2 is absent.
struct ContractListReader::State {
    State(const QString& companyNumber, qint64 fromRow, qint64 toRow)
        : co(Database::openApp(session().companyDatabaseFile, Database::Threads::OneOwner)),
          rows(co.handle(), QStringLiteral("SELECT rowid, ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno,"
                                           " cttype FROM Contracts WHERE +ctcompany = ?1") +
                                (fromRow ? QStringLiteral(" AND rowid >= ?2") : QString()) +
                                (toRow ? QStringLiteral(" AND rowid < ?3") : QString()) + QStringLiteral(" ORDER BY rowid"))
    {
        rows.bind(1, companyNumber);
        if (fromRow) rows.bind(2, fromRow);
        if (toRow) rows.bind(3, toRow);
    }
    Database co;   // declared first: closed after the statement on it
    // Thousands of contracts on a large company: read straight from the engine into the list, in
    // the table's own order from the first row of the range (the company is matched row by row:
    // sought by the key's index, the rows would all be read and sorted before the first came).
    Statement rows;
    bool ended = false;
};

ContractListReader::ContractListReader(const QString& companyNumber, qint64 fromRow, qint64 toRow)
    : m(std::make_unique<State>(companyNumber, fromRow, toRow))
{
}

// Gives the row id at which two readers can split the table, or 0 when it is empty or its span is
// below minRows. 0 is also the readers' "no bound". The span covers the contracts of all companies
// and any gaps in the ids, so the halves need not hold equally many rows.
qint64 ContractListReader::middleRow(qint64 minRows)
{
    // The rows of the contracts are counted by their span: no more rows than that lie in it, and
    // its ends are found without reading the (ciphered) rows between them.
    Database co = companyDb();
    // Each end asked on its own: the engine finds one at either end of the table, but both in
    // one statement from a walk over every row.
    Recordset ends = co.query("SELECT (SELECT min(rowid) FROM Contracts), (SELECT max(rowid) FROM Contracts)");
    // On an empty table the query still returns a row, but with nulls in it, so the text is tested
    // too.
    if (ends.eof() || ends.text(0).isEmpty()) return 0;
    const qint64 first = ends.integer(0), last = ends.integer(1);
    if (last - first < minRows) return 0;
    // For ids 1 to 100 this is 1 + 49 + 1 = 51: rows 1 to 50 go to one half, 51 to 100 to the
    // other.
    return first + (last - first) / 2 + 1;
}

ContractListReader::~ContractListReader() = default;

// Works in batches as the account reader does, but each row carries its contract's row id, which
// readContract takes to fetch the full record.
bool ContractListReader::read(TextRows& out, qsizetype limit)
{
    State& s = *m;
    Statement& rows = s.rows;
    for (qsizetype n = 0; n < limit && !s.ended; ++n) {
        if (!rows.step()) {
            s.ended = true;
            break;
        }
        out.beginRow(rows.integer(0));
        // Skips the row id and the company, which the caller already knows; column 0 of the list
        // is therefore the cost centre.
        for (int c = 0; c < ContractColumns; ++c) out.addStored(rows.bytes(c + 2));
    }
    return !s.ended;
}

QList<ContractListEntry> companyContracts(const QString& companyNumber)
{
    ContractListReader reader(companyNumber);
    TextRows rows(ContractListReader::ContractColumns);
    while (reader.read(rows, 1 << 20)) {}
    QList<ContractListEntry> out;
    out.reserve(rows.size());
    // The company asked for completes each key, as the rows leave it out; columns 0 to 3 are
    // centre, account, vendor and contract number, and 4 is the type.
    for (qsizetype r = 0; r < rows.size(); ++r)
        out << ContractListEntry{rows.id(r),
            ContractKey{companyNumber, rows.text(r, 0), rows.text(r, 1), rows.text(r, 2), rows.text(r, 3)},
            rows.text(r, 4)};
    return out;
}

ContractKey StoredContract::key() const
{
    return ContractKey{text(ct::Company), text(ct::CostCenter), text(ct::Account), text(ct::Vendor), text(ct::ContractNo)};
}

// Returns nullopt if the row is gone, for instance when it was deleted after the list was read.
std::optional<StoredContract> readContract(qint64 rowId)
{
    Database co = companyDb();
    Recordset rs = co.dynaset(QStringLiteral("Contracts"), QStringLiteral("rowid = ?"), {rowId});
    if (rs.eof()) return std::nullopt;
    StoredContract c;
    c.rowId = rowId;
    // The ct constants serve as column positions in the table, so they must follow its column
    // order.
    for (int f = 0; f < ct::FieldCount; ++f) c.fields << rs.text(f);
    c.revisedAmount = rs.currency(ct::AmountRevised);
    // Replaces the raw text of both amounts by their preview form, so it has to come after the
    // loop that fills the fields. The revised amount is also kept as a value.
    c.fields[ct::AmountContracted] = previewAmountText(rs.currency(ct::AmountContracted));
    c.fields[ct::AmountRevised] = previewAmountText(c.revisedAmount);
    c.notesCount = int(rs.integer(ct::NotesCount));
    c.share = rs.real(ct::CostCenterShare);
    return c;
}

} // namespace orv
