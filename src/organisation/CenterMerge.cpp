/*
 * Merges two or more cost centers into the first one of the request, over the fiscal-year database
 * and the company database attached to the same connection. Each half copies the members' rows
 * into work tables, deletes the originals and writes them back under the target, so the copies
 * must come before the deletes. mergeCostCenters drops the work tables and commits. previewMerge
 * runs the same two halves, reads its figures from the work tables while they exist, and lets the
 * transaction roll back. Both detach the company database only after the transaction has ended.
 */
#include "organisation/CenterMerge.h"

#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/OpenYear.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Statement.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <optional>
#include <vector>
#include <cerrno>

namespace orv {

namespace {


const QString Co = QStringLiteral("co");   // schema name of the attached company database

// Quotes a name as an SQL identifier; a quote inside it is doubled, so a"b becomes "a""b".
QString q(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }
QString qualified(const QString& schema, const QString& table) { return q(schema) + "." + q(table); }

// The open fiscal-year database with the open company's database attached as "co".
Database openBothFiles(const OpenYear& s)
{
    Database db = s.open(s.fyDatabaseFile);
    const QString company = s.file(s.companyDatabaseFile);
    // Checked before attaching, because SQLite's ATTACH can create a missing file and the merge
    // would then fail later on missing tables.
    if (!fileExists(company))
        throw DbError(14, "Could not find file '" + company + "'.", "Opening the company database",
                      s.companyDatabaseFile, ENOENT);
    db.attach(company, Co, isProtectedFile(s.companyDatabaseFile));
    return db;
}

QStringList columnsOf(Database& db, const QString& schema, const QString& table)
{
    QStringList cols;
    for (Recordset rs = db.query("PRAGMA " + q(schema) + ".table_info(" + q(table) + ")"); !rs.eof(); rs.moveNext())
        cols << rs.text("name");
    if (cols.isEmpty()) throw DbError(1, "no such table: " + schema + "." + table, "Reading the columns");
    return cols;
}

QString quotedList(const QStringList& cols)
{
    QStringList out;
    for (const QString& c : cols) out << q(c);
    return out.join(", ");
}

// Makes target a copy of source's layout (columns, types, defaults, primary key) and fills it
// with the rows of source that meet the condition, keeping their row ids and so their stored
// order. An older table of that name is dropped first.
void copyTable(Database& db, const QString& schema, const QString& source, const QString& target,
               const QString& where = {}, const QVariantList& params = {})
{
    db.exec("DROP TABLE IF EXISTS " + qualified(schema, target));
    // The stored CREATE statement is the source of the layout. Indexes created by statements of
    // their own are not part of it, so the copy does not have them.
    const QString sql = db.scalar("SELECT sql FROM " + q(schema) +
                                      ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                  {source})
                            .toString();
    // Matches the statement up to and including its first parenthesis, with the table name in
    // double quotes, brackets, backticks or bare. For CREATE TABLE "T" (a TEXT) the text after the
    // match is "a TEXT)", which follows the new table's name below and brings its own closing
    // parenthesis.
    static const QRegularExpression head(
        R"(^\s*CREATE\s+TABLE\s+(?:"(?:[^"]|"")*"|\[[^\]]*\]|`[^`]*`|[^\s(]+)\s*\()",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    // An unknown table gives an empty text, which does not match either and ends here.
    if (!m.hasMatch()) throw DbError(1, "no such table: " + schema + "." + source, "Copying " + source);
    db.exec("CREATE TABLE " + qualified(schema, target) + " (" + sql.mid(m.capturedEnd()));
    const QString cols = quotedList(columnsOf(db, schema, source));
    db.exec("INSERT INTO " + qualified(schema, target) + " (rowid, " + cols + ") SELECT rowid, " + cols + " FROM " +
                qualified(schema, source) + (where.isEmpty() ? QString() : " WHERE " + where) + " ORDER BY rowid",
            params);
}

// "?, ?, ?" for a list of values, and the values.
QString placeholders(int n) { return QStringList(n, "?").join(", "); }

QVariantList variants(const QStringList& list)
{
    QVariantList out;
    for (const QString& s : list) out << s;
    return out;
}

// Twelve actual months, twelve budget months, yeartodateactual, yeartodatebudget, budgetcy,
// moavgytd: the accounts columns a merge adds up.
QStringList amountColumns()
{
    // Built once. The order is shared: the amount at index i is read from result column 1 + i and
    // bound as parameter 4 + i in mergeFiscalYear, and the count must stay 12 + 12 + 4 = 28, the
    // size of MergedAccount::amounts.
    static const QStringList cols = [] {
        QStringList c;
        for (const char* m : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
            c << QString::fromLatin1(m) + "actual";
        for (const char* m : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
            c << QString::fromLatin1(m) + "bud";
        c << "yeartodateactual" << "yeartodatebudget" << "budgetcy" << "moavgytd";
        return c;
    }();
    return cols;
}

// One account of the merged center, summed over the members and their vendor slots; it becomes a
// single accounts row and at most one budget rule.
struct MergedAccount {
    QString account;
    std::array<qint64, 28> amounts{};
    std::optional<qint64> ruleRowId;   // row of BudBkp whose rule the account takes
    bool targetHeld = false;           // the target had the account before the merge
    bool manual = false;               // typed by hand and kept from recalculation
};

// Does the fiscal-year half of the merge inside the caller's transaction. It leaves BudBkp and
// budWKC filled for the preview to read; dropping them is up to the caller.
void mergeFiscalYear(Database& db, const MergeRequest& request)
{
    const QString target = request.members.first();
    const QString memberList = placeholders(int(request.members.size()));
    const QVariantList members = variants(request.members);

    // Takes the rules of every center, not just the members', before any are deleted: rules are
    // looked up and written back from this copy. budWKC, with the members' rules alone, serves the
    // preview's count and list.
    copyTable(db, "main", "budgetrules", "BudBkp");
    copyTable(db, "main", "accounts", "AccWKC", "ccenterno IN (" + memberList + ")", members);
    copyTable(db, "main", "budgetrules", "budWKC", "CcenterNo IN (" + memberList + ")", members);
    // The target's own rows go too. They are summed again from AccWKC, so leaving them would hold
    // the same amounts twice.
    db.exec("DELETE FROM accounts WHERE ccenterno IN (" + memberList + ")", members);
    db.exec("DELETE FROM budgetrules WHERE CcenterNo IN (" + memberList + ")", members);

    // The members' accounts, the target's first, then each member's in the order chosen.
    std::vector<MergedAccount> merged;
    // Account number to index in merged. An index stays valid when the vector grows, where a
    // pointer would not.
    QHash<QString, int> byAccount;
    {
        Statement rows(db.handle(), "SELECT accnumber, " + quotedList(amountColumns()) +
                                           ", manualflag FROM AccWKC WHERE ccenterno = ? ORDER BY accnumber, vendornumber");
        Statement rule(db.handle(), "SELECT rowid FROM BudBkp WHERE CcenterNo = ? AND AccNumber = ?");
        // Notes the BudBkp row of the center's rule for the account; without one it returns false
        // and leaves the entry as it was. The reset lets the statement be bound again for the next
        // lookup.
        const auto findRule = [&](const QString& center, const QString& account, MergedAccount& into) {
            rule.bind(1, center);
            rule.bind(2, account);
            const bool found = rule.step();
            if (found) into.ruleRowId = rule.integer(0);
            rule.reset();
            return found;
        };
        for (const QString& member : request.members) {
            rows.bind(1, member);
            while (rows.step()) {
                const QString account = rows.text(0);
                auto it = byAccount.constFind(account);
                if (it == byAccount.constEnd()) {
                    MergedAccount m;
                    m.account = account;
                    // The rule of the center chosen in rulesFrom wins; failing that, the rule of
                    // the member that brings the account first. With members 100 and 300 and
                    // rulesFrom 200, account 5000 held by both takes 200's rule, else 100's. Later
                    // members are not asked, as the account is then already known.
                    if (!findRule(request.rulesFrom, account, m)) findRule(member, account, m);
                    byAccount.insert(account, int(merged.size()));
                    merged.push_back(m);
                    // The iterator still stood at the end from the failed search, so it is looked
                    // up again after the insert.
                    it = byAccount.constFind(account);
                }
                MergedAccount& m = merged[size_t(*it)];
                // Adds the raw integers, so the sums carry no rounding. An account with several
                // vendor slots comes by once for each slot and is added up the same way.
                for (int i = 0; i < 28; ++i) m.amounts[size_t(i)] += rows.amount(1 + i).raw();
                // The manual-entry flag follows the accounts: the target keeps its own; an
                // account new to the target is protected when a member protected it.
                const bool manual = rows.integer(29) != 0;
                // The target is read first, so targetHeld is settled before another member's row
                // arrives. If the target holds an account unflagged and a member has it flagged,
                // it stays unflagged; if the target lacks it, one flagged member is enough.
                if (member == target) {
                    m.targetHeld = true;
                    m.manual = m.manual || manual;
                } else if (!m.targetHeld) {
                    m.manual = m.manual || manual;
                }
            }
            rows.reset();
        }
    }

    const QStringList ruleColumns = columnsOf(db, "main", "budgetrules");
    // 32 values: center, account and vendor slot, then 28 amounts as parameters 4 to 31, then the
    // manual flag as 32.
    Statement insAccount(db.handle(), "INSERT INTO accounts (ccenterno, accnumber, vendornumber, " +
                                             quotedList(amountColumns()) + ", manualflag) VALUES (" + placeholders(32) + ")");
    // The first column of budgetrules has to be the center number: it is left out of the copied
    // columns and the target is bound in its place.
    Statement insRule(db.handle(), "INSERT INTO budgetrules (" + quotedList(ruleColumns) + ") SELECT ?, " +
                                          quotedList(ruleColumns.mid(1)) + " FROM BudBkp WHERE rowid = ?");
    for (const MergedAccount& m : merged) {
        insAccount.bind(1, target);
        insAccount.bind(2, m.account);
        insAccount.bind(3, QStringLiteral("001"));
        for (int i = 0; i < 28; ++i) insAccount.bind(4 + i, m.amounts[size_t(i)]);
        // Stored as -1 for yes and 0 for no; the reading above takes any value other than 0 as
        // yes.
        insAccount.bind(32, qint64(m.manual ? -1 : 0));
        insAccount.run();
        if (m.ruleRowId) {
            insRule.bind(1, target);
            insRule.bind(2, *m.ruleRowId);
            insRule.run();
        }
    }

    // Vacation plans and employees of the other members go to the target.
    static const char* const vacation = "vacjan, vacfeb, vacmar, vacapr, vacmay, vacjun, vacjul, vacaug, vacsep, "
                                        "vacoct, vacnov, vacdec";
    std::array<qint64, 13> sums{};   // twelve months, then employees
    {
        Statement center(db.handle(), QString("SELECT ") + vacation + ", employees FROM costcenter WHERE costcenterno = ?");
        // Starts after the target, whose own figures are still in its row and are added to by the
        // UPDATE below. The sums have to be read before the other members' rows are deleted.
        for (qsizetype i = 1; i < request.members.size(); ++i) {
            center.bind(1, request.members[i]);
            if (center.step())
                for (int k = 0; k < 13; ++k) sums[size_t(k)] += center.integer(k);
            center.reset();
        }
    }
    // The other members' payroll lines and account notes go with their accounts to the target
    // (notes, like the accounts, to vendor slot "001").
    const QString others = placeholders(int(request.members.size() - 1));
    db.exec("UPDATE payroll SET PayCostCenter = ? WHERE PayCostCenter IN (" + others + ")",
            QVariantList{target} + variants(request.members.mid(1)));
    db.exec("UPDATE Accnotes SET Costcenter = ?, vendor = '001' WHERE Costcenter IN (" + others + ")",
            QVariantList{target} + variants(request.members.mid(1)));
    db.exec("DELETE FROM costcenter WHERE costcenterno IN (" + others + ")", variants(request.members.mid(1)));
    // Follows the order of the placeholders: twelve months, employees, then the target for the
    // WHERE. In SQL, NULL plus 3 is NULL; coalesce makes it 3.
    QVariantList params;
    for (qint64 v : sums) params << v;
    params << target;
    db.exec("UPDATE costcenter SET vacjan = coalesce(vacjan, 0) + ?, vacfeb = coalesce(vacfeb, 0) + ?,"
            " vacmar = coalesce(vacmar, 0) + ?, vacapr = coalesce(vacapr, 0) + ?, vacmay = coalesce(vacmay, 0) + ?,"
            " vacjun = coalesce(vacjun, 0) + ?, vacjul = coalesce(vacjul, 0) + ?, vacaug = coalesce(vacaug, 0) + ?,"
            " vacsep = coalesce(vacsep, 0) + ?, vacoct = coalesce(vacoct, 0) + ?, vacnov = coalesce(vacnov, 0) + ?,"
            " vacdec = coalesce(vacdec, 0) + ?, employees = coalesce(employees, 0) + ? WHERE costcenterno = ?",
            params);
    // With no target row, or more than one, the exception leaves the caller's transaction
    // uncommitted, and the deletes and moves above are undone.
    if (db.changes() != 1)
        throw DbError(3021, "The target cost center " + target + " is not in table costcenter.", "Merging cost centers");
}

// Moves the members' contracts and their notes to the target inside the caller's transaction.
// Returns how many contracts stayed under their former center because the target already had one
// with the same account, vendor and number.
qint64 mergeContracts(Database& db, const MergeRequest& request, const QString& company)
{
    const QString target = request.members.first();
    const QString memberList = placeholders(int(request.members.size()));
    const QVariantList members = variants(request.members);

    // Copies this company's rows only, which is why the queries on CTWKC below need no company
    // condition.
    copyTable(db, Co, "Contracts", "CTWKC", "ctcompany = ? AND ctcostcenter IN (" + memberList + ")",
              QVariantList{company} + members);
    db.exec("DELETE FROM co.Contracts WHERE ctcompany = ? AND ctcostcenter IN (" + memberList + ")",
            QVariantList{company} + members);

    const QStringList cols = columnsOf(db, Co, "Contracts");
    QStringList moved = cols;
    // The layout of Contracts must begin with company and center: these two positions become
    // parameters, the remaining columns are copied by name.
    moved[0] = "?";   // ctcompany
    moved[1] = "?";   // ctcostcenter
    for (int i = 2; i < moved.size(); ++i) moved[i] = q(moved[i]);

    Statement walk(db.handle(), "SELECT rowid, ctaccount, ctvendor, Ctcontractno FROM co.CTWKC"
                                   " WHERE ctcostcenter = ? ORDER BY ctaccount, ctvendor, Ctcontractno");
    // Searches the live table, which fills up as contracts are moved. A clash between two members
    // other than the target is therefore found as well, and the earlier member in the request
    // wins.
    Statement held(db.handle(), "SELECT 1 FROM co.Contracts WHERE ctcompany = ? AND ctcostcenter = ?"
                                   " AND ctaccount = ? AND ctvendor = ? AND Ctcontractno = ?");
    Statement putBack(db.handle(), "INSERT INTO co.Contracts (" + quotedList(cols) + ") SELECT " + quotedList(cols) +
                                          " FROM co.CTWKC WHERE rowid = ?");
    Statement moveNotes(db.handle(), "UPDATE co.CTnotes SET ctcostcenter = ? WHERE ctcompany = ? AND ctcostcenter = ?"
                                        " AND ctaccount = ? AND ctvendor = ? AND Ctcontractno = ?");
    Statement moveContract(db.handle(), "INSERT INTO co.Contracts (" + quotedList(cols) + ") SELECT " +
                                               moved.join(", ") + " FROM co.CTWKC WHERE rowid = ?");
    Statement dropWork(db.handle(), "DELETE FROM co.CTWKC WHERE rowid = ?");

    struct WorkRow {
        qint64 rowId;
        QString center, account, vendor, number;
    };
    for (const QString& member : request.members) {
        // The rows are collected before any is handled, because the loop below deletes from CTWKC,
        // the table this query walks.
        std::vector<WorkRow> rows;
        walk.bind(1, member);
        while (walk.step()) rows.push_back({walk.integer(0), member, walk.text(1), walk.text(2), walk.text(3)});
        walk.reset();
        for (const WorkRow& r : rows) {
            held.bind(1, company);
            held.bind(2, target);
            held.bind(3, r.account);
            held.bind(4, r.vendor);
            held.bind(5, r.number);
            const bool collides = held.step();
            held.reset();
            // If target 100 and member 200 both have contract 7 for the same account and vendor,
            // 200's contract goes back unchanged under 200. Skipping the rest leaves its notes
            // there too, and its row in CTWKC, where it counts as kept.
            if (collides) {
                putBack.bind(1, r.rowId);
                putBack.run();
                continue;
            }
            moveNotes.bind(1, target);
            moveNotes.bind(2, company);
            moveNotes.bind(3, r.center);
            moveNotes.bind(4, r.account);
            moveNotes.bind(5, r.vendor);
            moveNotes.bind(6, r.number);
            moveNotes.run();
            moveContract.bind(1, company);
            moveContract.bind(2, target);
            // The two parameters in the column list come before the WHERE, so the row id is the
            // third.
            moveContract.bind(3, r.rowId);
            moveContract.run();
            // Moved rows leave the work table, so what remains at the end is exactly the contracts
            // kept.
            dropWork.bind(1, r.rowId);
            dropWork.run();
        }
    }
    return db.scalar("SELECT count(*) FROM co.CTWKC").toLongLong();
}

// Drops the work tables of a merge, and those an earlier version of the merge kept as backups
// until its report closed.
void dropMergeTables(Database& db)
{
    for (const char* t : {"AccBkp", "AccWKC", "BudBkp", "budWKC", "CenterBkp", "PayBkp", "AccNotesBkp"})
        db.exec("DROP TABLE IF EXISTS " + qualified("main", t));
    for (const char* t : {"CTWKC", "CTBKP", "NotesBKP"}) db.exec("DROP TABLE IF EXISTS " + qualified(Co, t));
}

// Reads a whole result into memory as text, one list per row with the fields in the order of the
// SELECT.
QList<QStringList> rows(Database& db, const QString& sql)
{
    QList<QStringList> out;
    for (Recordset rs = db.query(sql); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << rs.text(c);
        out << row;
    }
    return out;
}

} // namespace

qint64 mergeCostCenters(const MergeRequest& request) { return mergeCostCenters(request, OpenYear::ofSession()); }

qint64 mergeCostCenters(const MergeRequest& request, const OpenYear& year)
{
    // Refused before a file is opened: with a single member there would be nothing to move to the
    // target.
    if (request.members.size() < 2) throw DbError(5, "A merge needs two or more cost centers.", "Merging cost centers");
    const DatabaseKeyScope key(year.databaseKey, year.settingsFile);
    Database db = openBothFiles(year);
    qint64 kept = 0;
    {
        // One transaction spans both files, since the company database is attached to this
        // connection. An exception from either half rolls back both.
        Transaction tx(db);
        mergeFiscalYear(db, request);
        kept = mergeContracts(db, request, year.companyNumber);
        // Dropped before the commit, so the work tables are not left in either database.
        dropMergeTables(db);
        tx.commit();
    }
    // SQLite can not detach a database inside a transaction, so the block above has to end first.
    db.detach(Co);
    return kept;
}

MergePreview previewMerge(const MergeRequest& request)
{
    if (request.members.size() < 2) throw DbError(5, "A merge needs two or more cost centers.", "Merging cost centers");
    const OpenYear year = OpenYear::ofSession();
    Database db = openBothFiles(year);
    MergePreview preview;
    {
        // Never committed: the transaction's end rolls the merge back.
        Transaction tx(db);
        // Really carries out the changes, so the figures come from the same code as the merge
        // itself. The work tables need no dropping, because the rollback removes them.
        mergeFiscalYear(db, request);
        MergeStatistics& st = preview.statistics;
        st.contractsKept = mergeContracts(db, request, year.companyNumber);
        // Counts the whole table after the move, including contracts of other centers and
        // companies.
        st.contracts = db.scalar("SELECT count(*) FROM co.Contracts").toLongLong();
        // BudBkp was filled before the deletes, so its count is that of all budget rules before
        // the merge; budWKC counts those of the members.
        st.rulesBefore = db.scalar("SELECT count(*) FROM BudBkp").toLongLong();
        st.rulesMerged = db.scalar("SELECT count(*) FROM budWKC").toLongLong();
        preview.rules = rows(db, "SELECT AccNumber, CcenterNo, AccName, CorporateGroup, PersonalGroup, CalcFlag, "
                                 "CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId FROM budWKC "
                                 "ORDER BY AccNumber, CcenterNo");
        preview.contractsKept = rows(db, "SELECT ctcostcenter, ctaccount, ctvendor, Ctcontractno FROM co.CTWKC "
                                         "ORDER BY ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno");
    }
    db.detach(Co);
    return preview;
}

} // namespace orv
