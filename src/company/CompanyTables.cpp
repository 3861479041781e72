/*
 * Writes account, scoreboard and mask settings into year and company databases, with helpers for
 * date text and for comparing paths. Rows addressed by position are found through rowIds(), where
 * rowid order stands for the stored order. The functions begin no transaction, so a caller that
 * needs several writes to hold together opens one.
 */
#include "company/CompanyTables.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/Values.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orv {

QString dateTimeText(const QDateTime& t) { return t.toString("yyyy-MM-dd hh:mm:ss"); }

namespace {

// The table name goes into the SQL text because a name cannot be bound as a parameter; the callers
// here pass fixed names.
QList<qint64> rowIds(Database& db, const QString& table)
{
    QList<qint64> ids;
    for (Recordset rs = db.query("SELECT rowid FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext())
        ids << rs.integer(0);
    return ids;
}

} // namespace

void setBonusAccounts(Database& fy, const QString& account1, const QString& account2)
{
    const QList<qint64> ids = rowIds(fy, "Bonus");
    const QString accounts[2] = {account1, account2};
    for (int i = 0; i < 2; ++i) {
        // Tested before the row count, so a one-row table is enough while account2 is empty.
        if (accounts[i].isEmpty()) continue;
        if (i >= ids.size()) throw DbError(SQLITE_NOTFOUND, "The Bonus table has fewer than two rows.", "Bonus");
        fy.exec("UPDATE Bonus SET Bacc = ? WHERE rowid = ?", {accounts[i], ids[i]});
    }
}

void resetScoreboard(Database& fy)
{
    fy.exec("UPDATE scoreboard SET bmval = 0, bmname = ?, bmreference = 0, bmAB = ?, bmYT = ?, bmconstant = ?,"
            " bmscore = 0, bmIndLow = 0, bmIndavg = 0, bmIndHigh = 0",
            {"Enter the name of an indicator", "A", "Y", " "});
}

void moveSalaryAccount(Database& fy, const QString& oldAccount, const QString& newAccount)
{
    // Just the stored side is trimmed, so oldAccount must come without blanks around it: 5100
    // finds a padded 5100, but a lone blank finds nothing.
    fy.exec("UPDATE costcenter SET CostCenterAccount = ? WHERE CostCenterType = ? AND trim(CostCenterAccount, ' ') = ?",
            {newAccount.isEmpty() ? blank() : newAccount, "W", oldAccount});
}

void writeMaskDefinition(Database& company, int maskSupport, const MaskSegments& segments)
{
    const QList<qint64> ids = rowIds(company, "maskdef");
    // Checked before the first update, so a short table is left unchanged.
    if (ids.size() < 9) throw DbError(SQLITE_NOTFOUND, "The mask definition has fewer than nine rows.", "maskdef");
    company.exec("UPDATE maskdef SET maskuse = ? WHERE rowid = ?", {maskSupport, ids[0]});
    for (int k = 1; k <= 8; ++k) {
        const MaskSegment& g = segments[k - 1];
        // The names cross here: length goes into masksize and size into maskfiller.
        company.exec("UPDATE maskdef SET maskuse = ?, maskstart = ?, masksize = ?, maskfiller = ? WHERE rowid = ?",
                     {g.use == 0 ? 0 : 1, g.start, g.length, g.size, ids[k]});
    }
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(resolvePath(a)), fb(resolvePath(b));
    // canonicalFilePath() is empty for a missing file, so two missing files would otherwise
    // compare equal.
    if (!fa.exists() || !fb.exists()) return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace orv
