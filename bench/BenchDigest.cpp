/*
 * Boils tables of the open year's database down to a short SHA-1 fingerprint. Both functions open
 * the file the session names, read rows in rowid order and hash each value as UTF-8 text closed by
 * '|', so that "ab", "c" and "a", "bc" differ. The first 12 hex digits are returned.
 */
#include "BenchDigest.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"

#include <QCryptographicHash>
#include <QStringList>

namespace orv::bench {

QString accountsDigest()
{
    Database db = Database::openApp(session().fyDatabaseFile);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QStringList cols = monthBlockColumns();
    cols << "yeartodateactual" << "yeartodatebudget" << "budgetcy" << "moavgytd" << "manualflag";
    for (Recordset rs = db.query("SELECT " + cols.join(", ") + " FROM accounts ORDER BY rowid"); !rs.eof(); rs.moveNext())
        for (int i = 0; i < cols.size(); ++i) hash.addData(rs.value(i).toString().toUtf8() + '|');
    const Session& s = session();
    // The totals enter the hash and are also printed in clear, so a difference in them can be read
    // off directly.
    hash.addData(QString("%1|%2|%3").arg(s.totalExpenses.raw()).arg(s.totalRevenues.raw()).arg(s.totalCapital.raw()).toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(12)) + QString(" (totals %1 %2 %3)").arg(s.totalExpenses.raw()).arg(s.totalRevenues.raw()).arg(s.totalCapital.raw());
}

QString yearDigest()
{
    Database db = Database::openApp(session().fyDatabaseFile);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* table : {"accounts", "budgetrules", "costcenter", "FLBDTIN", "voucher", "summary", "virtual",
                              "corporate", "costcentertots", "CorpGroup", "PersonalGroup", "whatif", "mask"}) {
        // The table name marks where its rows start, so equal rows in another table give another
        // digest.
        hash.addData(QByteArray(table) + '\n');
        for (Recordset rs = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)); !rs.eof();
             rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) hash.addData(rs.value(i).toString().toUtf8() + '|');
    }
    return QString::fromLatin1(hash.result().toHex().left(12));
}

} // namespace orv::bench
