#include "organisation/CenterDeletion.h"

#include "data/Database.h"
#include "data/Files.h"

namespace orv {

namespace {

const QString Co = QStringLiteral("co");   // schema name of the attached company database

// The company's database attached to the year's connection for the life of the object.
class CompanyAttached {
public:
    CompanyAttached(Database& db, const CenterCompany& company) : m_db(db)
    {
        const QString path = appFile(company.databaseFile);
        // Attaching a file that is not there would make an empty one.
        if (!fileExists(path))
            throw DbError(14, "Could not find file '" + path + "'.", "Opening the company database");
        m_db.attach(path, Co, isProtectedFile(company.databaseFile));
    }
    ~CompanyAttached()
    {
        try {
            m_db.detach(Co);
        } catch (...) {
        }
    }
    CompanyAttached(const CompanyAttached&) = delete;
    CompanyAttached& operator=(const CompanyAttached&) = delete;

private:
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
    for (Recordset rs = db.query(ownSubjects, {center, company.number}); !rs.eof(); rs.moveNext())
        h.subjects << rs.text(0);
    return h;
}

QString counted(qint64 n, const QString& one, const QString& many)
{
    return QString::number(n) + " " + (n == 1 ? one : many);
}

} // namespace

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

CenterHoldings deleteWorkingCenter(Database& yearDb, const CenterCompany& company, const QString& center)
{
    CompanyAttached attached(yearDb, company);
    CenterHoldings h;
    {
        Transaction tx(yearDb);
        h = readHoldings(yearDb, company, center);
        for (const QString& id : h.subjects) {
            yearDb.exec("DELETE FROM instancesdetail WHERE substr(subjectid, 1, 7) = ?", {id});
            yearDb.exec("DELETE FROM valuedetail WHERE substr(subjectid, 1, 7) = ?", {id});
            yearDb.exec("DELETE FROM subject WHERE subjectid = ?", {id});
        }
        yearDb.exec("DELETE FROM accounts WHERE ccenterno = ?", {center});
        yearDb.exec("DELETE FROM budgetrules WHERE CcenterNo = ?", {center});
        yearDb.exec("DELETE FROM formula WHERE ccenterno = ?", {center});
        yearDb.exec("DELETE FROM payroll WHERE PayCostCenter = ?", {center});
        yearDb.exec("DELETE FROM Accnotes WHERE Costcenter = ?", {center});
        yearDb.exec("DELETE FROM co.CTnotes WHERE ctcompany = ? AND ctcostcenter = ?", {company.number, center});
        yearDb.exec("DELETE FROM co.Contracts WHERE ctcompany = ? AND ctcostcenter = ?", {company.number, center});
        yearDb.exec("DELETE FROM costcenter WHERE costcenterno = ?", {center});
        tx.commit();
    }
    return h;
}

QString describeHoldings(const CenterHoldings& h)
{
    QStringList parts;
    if (h.accounts) parts << counted(h.accounts, "account", "accounts");
    if (h.rules) parts << counted(h.rules, "budget rule", "budget rules");
    if (h.formulas) parts << counted(h.formulas, "account formula", "account formulas");
    if (h.payrollLines) parts << counted(h.payrollLines, "payroll line", "payroll lines");
    if (h.accountNotes) parts << counted(h.accountNotes, "account note", "account notes");
    if (h.contracts) parts << counted(h.contracts, "contract", "contracts");
    if (h.contractNotes) parts << counted(h.contractNotes, "contract note", "contract notes");
    if (!h.subjects.isEmpty()) {
        QStringList ids;
        for (const QString& id : h.subjects) ids << id.left(4) + "-" + id.mid(4);
        parts << counted(h.subjects.size(), "subject", "subjects") + " (" + ids.join(", ") + ")";
    }
    if (parts.size() < 2) return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(", ") + " and " + last;
}

} // namespace orv
