/*
 * Counts what a cost center holds in a fiscal year's database and in its company's database,
 * deletes the center together with those holdings, and words the counts as text. Reading and
 * deleting both attach the company file to the year's connection, so one query or transaction can
 * reach both, and both take their figures from readHoldings. Contracts and their notes lie in the
 * company file, which other years may still need: contractsStay() decides whether they are
 * deleted, and describeHoldings and describeKept follow the same answer.
 */
#include "organisation/CenterDeletion.h"

#include "access/CommandAccess.h"
#include "data/Database.h"
#include "data/Files.h"

#include <QFileInfo>
#include <cerrno>

namespace orv {

namespace {

// The SQL texts spell this name out as "co.", so the two must change together.
const QString Co = QStringLiteral("co");   // schema name of the attached company database

// The company's database attached to the year's connection for the life of the object.
class CompanyAttached {
public:
    CompanyAttached(Database& db, const CenterCompany& company) : m_db(db)
    {
        const QString path = appFile(company.databaseFile);
        // Attaching a file that is not there would make an empty one.
        if (!fileExists(path))
            throw DbError(14, "Could not find file '" + path + "'.", "Opening the company database",
                          company.databaseFile, ENOENT);
        m_db.attach(path, Co, isProtectedFile(company.databaseFile));
    }
    // A destructor may run while another error is on its way up, and an exception leaving it would
    // end the program, so a failed detach is swallowed.
    ~CompanyAttached()
    {
        try {
            m_db.detach(Co);
        } catch (...) {
        }
    }
    // A copy would detach the same schema a second time.
    CompanyAttached(const CompanyAttached&) = delete;
    CompanyAttached& operator=(const CompanyAttached&) = delete;

private:
    // Not owned: the connection must outlive this object, whose destructor still uses it.
    Database& m_db;
};

// The subjects the center alone uses (see CenterHoldings::subjects). ?1 the center, ?2 the
// company number.
const QString ownSubjects = QStringLiteral(
    "SELECT subjectid FROM subject"
    " WHERE substr(subjectid, 1, 4) <> '0000'"
    " AND (substr(subjectid, 1, 4) IN (SELECT substr(SubjectId, 1, 4) FROM budgetrules WHERE CcenterNo = ?1)"
    "      OR subjectid IN (SELECT ctsubject FROM co.Contracts WHERE ctcompany = ?2 AND ctcostcenter = ?1))"
    " AND substr(subjectid, 1, 4) NOT IN (SELECT substr(SubjectId, 1, 4) FROM budgetrules"
    "                                     WHERE CcenterNo <> ?1 AND SubjectId IS NOT NULL)"
    " AND subjectid NOT IN (SELECT ctsubject FROM co.Contracts"
    "                       WHERE NOT (ctcompany = ?2 AND ctcostcenter = ?1) AND ctsubject IS NOT NULL)"
    " ORDER BY subjectid");

// The company's fiscal years, other than the one open on yearDb, whose files are in the
// application folder and hold a cost center of that number, named as the year list names them.
QStringList otherYearsHolding(const Database& yearDb, const QString& companyNumber, const QString& center)
{
    struct Year {
        QString name;
        QString file;
    };
    // The list is read to its end here, so the company list is closed again before the year files
    // are opened one by one.
    QList<Year> years;
    {
        Database list = Database::openApp(companyListFileName());
        for (Recordset rs = list.query("SELECT fyFiscalyear, fystatus, fyfilename FROM fiscalyear WHERE fyconumber = ?"
                                       " ORDER BY fyFiscalyear, fystatus",
                                       {companyNumber});
             !rs.eof(); rs.moveNext()) {
            // A status without a word of its own is shown as stored.
            const QString word = statusWord(rs.text(1));
            years.push_back({rs.text(0) + " " + (word.isEmpty() ? rs.text(1) : word), rs.text(2).trimmed()});
        }
    }
    // Canonical paths are compared, so the open year is recognised even when its path is written
    // differently or leads through a link.
    const QString open = QFileInfo(yearDb.path()).canonicalFilePath();
    QStringList names;
    for (const Year& y : years) {
        const QString path = appFile(y.file + ".mdb");
        // A year without a file name or whose file is not there is passed over, and so does not
        // count as holding the center.
        if (y.file.isEmpty() || !fileExists(path) || QFileInfo(path).canonicalFilePath() == open) continue;
        Database fy = Database::openApp(y.file + ".mdb");
        // The center's own row is enough; whether that year has accounts or rules for it does not
        // matter.
        if (fy.scalar("SELECT count(*) FROM costcenter WHERE costcenterno = ?", {center}).toLongLong() > 0)
            names << y.name;
    }
    return names;
}

// Needs the company database already attached as co, which both callers see to first.
CenterHoldings readHoldings(Database& db, const CenterCompany& company, const QString& center)
{
    const auto count = [&](const QString& sql, const QVariantList& params) {
        return db.scalar(sql, params).toLongLong();
    };
    CenterHoldings h;
    h.accounts = count("SELECT count(*) FROM accounts WHERE ccenterno = ?", {center});
    h.rules = count("SELECT count(*) FROM budgetrules WHERE CcenterNo = ?", {center});
    h.formulas = count("SELECT count(*) FROM formula WHERE ccenterno = ?", {center});
    h.payrollLines = count("SELECT count(*) FROM payroll WHERE PayCostCenter = ?", {center});
    h.accountNotes = count("SELECT count(*) FROM Accnotes WHERE Costcenter = ?", {center});
    h.contracts = count("SELECT count(*) FROM co.Contracts WHERE ctcompany = ? AND ctcostcenter = ?",
                        {company.number, center});
    h.contractNotes = count("SELECT count(*) FROM co.CTnotes WHERE ctcompany = ? AND ctcostcenter = ?",
                            {company.number, center});
    // A subject qualifies through a budget rule of the center sharing its first four characters,
    // or through one of the center's contracts naming it. It drops out if another center's rule
    // has the same four characters or another contract names it: with rules for "0012" in centers
    // 120 and 130, neither owns "0012345". The query's NOT NULL conditions matter, because a
    // single null inside NOT IN would leave no subject at all. The parameters are numbered, center
    // first, unlike the counts above.
    for (Recordset rs = db.query(ownSubjects, {center, company.number}); !rs.eof(); rs.moveNext())
        h.subjects << rs.text(0);
    h.otherYears = otherYearsHolding(db, company.number, center);
    return h;
}

QString counted(qint64 n, const QString& one, const QString& many)
{
    return QString::number(n) + " " + (n == 1 ? one : many);
}

// "a", "a and b", "a, b and c".
QString listed(QStringList parts)
{
    // No parts give an empty text, and a single part comes back as it is.
    if (parts.size() < 2) return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(", ") + " and " + last;
}

} // namespace

// Contracts that would stay count here too, so a center with nothing but kept contracts is not
// empty. The other years are not looked at.
bool CenterHoldings::empty() const
{
    return accounts == 0 && rules == 0 && formulas == 0 && payrollLines == 0 && accountNotes == 0 && contracts == 0 &&
           contractNotes == 0 && subjects.isEmpty();
}

CenterHoldings centerHoldings(Database& yearDb, const CenterCompany& company, const QString& center)
{
    CompanyAttached attached(yearDb, company);
    return readHoldings(yearDb, company, center);
}

// Returns the holdings as they were just before the deletion, including contracts that were kept,
// so the caller can still describe both.
CenterHoldings deleteWorkingCenter(Database& yearDb, const CenterCompany& company, const QString& center)
{
    CompanyAttached attached(yearDb, company);
    CenterHoldings h;
    {
        // The inner block ends the transaction before attached goes out of scope and detaches the
        // company database; h stands outside it to be returned.
        Transaction tx(yearDb);
        // Must come before the deletes: the center's own subjects are found through its budget
        // rules and contracts, and once those rows are gone the query would find none.
        h = readHoldings(yearDb, company, center);
        for (const QString& id : h.subjects) {
            // Detail rows carry longer ids that begin with the subject's, so "0012345" takes every
            // detail row starting with those seven characters. An id of another length would match
            // none here.
            yearDb.exec("DELETE FROM instancesdetail WHERE substr(subjectid, 1, 7) = ?", {id});
            yearDb.exec("DELETE FROM valuedetail WHERE substr(subjectid, 1, 7) = ?", {id});
            yearDb.exec("DELETE FROM subject WHERE subjectid = ?", {id});
        }
        yearDb.exec("DELETE FROM accounts WHERE ccenterno = ?", {center});
        yearDb.exec("DELETE FROM budgetrules WHERE CcenterNo = ?", {center});
        yearDb.exec("DELETE FROM formula WHERE ccenterno = ?", {center});
        yearDb.exec("DELETE FROM payroll WHERE PayCostCenter = ?", {center});
        yearDb.exec("DELETE FROM Accnotes WHERE Costcenter = ?", {center});
        // Both tables hold rows of several companies and centers, so the company number and the
        // center are needed together.
        if (!h.contractsStay()) {
            yearDb.exec("DELETE FROM co.CTnotes WHERE ctcompany = ? AND ctcostcenter = ?", {company.number, center});
            yearDb.exec("DELETE FROM co.Contracts WHERE ctcompany = ? AND ctcostcenter = ?", {company.number, center});
        }
        yearDb.exec("DELETE FROM costcenter WHERE costcenterno = ?", {center});
        tx.commit();
    }
    return h;
}

// Zero counts are left out, so 3 accounts and 1 budget rule give "3 accounts and 1 budget rule",
// and no holdings give an empty text.
QString describeHoldings(const CenterHoldings& h)
{
    QStringList parts;
    if (h.accounts) parts << counted(h.accounts, "account", "accounts");
    if (h.rules) parts << counted(h.rules, "budget rule", "budget rules");
    if (h.formulas) parts << counted(h.formulas, "account formula", "account formulas");
    if (h.payrollLines) parts << counted(h.payrollLines, "payroll line", "payroll lines");
    if (h.accountNotes) parts << counted(h.accountNotes, "account note", "account notes");
    if (!h.contractsStay()) {
        if (h.contracts) parts << counted(h.contracts, "contract", "contracts");
        if (h.contractNotes) parts << counted(h.contractNotes, "contract note", "contract notes");
    }
    if (!h.subjects.isEmpty()) {
        QStringList ids;
        // Shown with a dash after the fourth character: "0012345" becomes "0012-345".
        for (const QString& id : h.subjects) ids << id.left(4) + "-" + id.mid(4);
        parts << counted(h.subjects.size(), "subject", "subjects") + " (" + ids.join(", ") + ")";
    }
    return listed(parts);
}

QString describeKept(const CenterHoldings& h, const QString& center)
{
    // Empty when the contracts are deleted with the center or when there are none to keep.
    if (!h.contractsStay() || (h.contracts == 0 && h.contractNotes == 0)) return {};
    QStringList parts;
    if (h.contracts) parts << counted(h.contracts, "contract", "contracts");
    if (h.contractNotes) parts << counted(h.contractNotes, "contract note", "contract notes");
    // The verb follows the total: one contract alone "stays", one contract and one note "stay".
    const qint64 kept = h.contracts + h.contractNotes;
    return "Its " + listed(parts) + (kept == 1 ? " stays" : " stay") + ": cost center " + center +
           " is still in the fiscal year" + (h.otherYears.size() == 1 ? " " : "s ") + listed(h.otherYears) + ".";
}

// Opens the year file just for this call; the inner call has detached the company database before
// yearDb closes.
CenterHoldings centerHoldings(const QString& yearFile, const CenterCompany& company, const QString& center)
{
    Database yearDb = Database::openApp(yearFile);
    return centerHoldings(yearDb, company, center);
}

CenterHoldings deleteWorkingCenter(const QString& yearFile, const CenterCompany& company, const QString& center)
{
    Database yearDb = Database::openApp(yearFile);
    return deleteWorkingCenter(yearDb, company, center);
}

} // namespace orv
