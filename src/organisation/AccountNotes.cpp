/*
 * Reads and writes the dated notes on a center's account in the open fiscal year's Accnotes table,
 * and works out from tree keys which center and account are meant. Every database function opens
 * the session's year file for itself, so nothing is kept between calls. The row id from list or
 * add is what changeText and remove work on.
 */
#include "organisation/AccountNotes.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv::accountnotes {

namespace {
// Written by add and demanded by list: a row with another vendor value is not listed.
const QString vendorSlot = QStringLiteral("001");
}

QList<AccountNote> list(const QString& center, const QString& account)
{
    QList<AccountNote> out;
    Database db = Database::openApp(session().fyDatabaseFile);
    for (Recordset rs = db.query("SELECT rowid, notedate, notetexto FROM Accnotes WHERE Costcenter = ? AND Account = ?"
                                 " AND vendor = ? ORDER BY rowid",
                                 {center, account, vendorSlot});
         !rs.eof(); rs.moveNext())
        out << AccountNote{rs.integer(0), rs.text(1), rs.text(2)};
    return out;
}

qint64 add(const QString& center, const QString& account, const QString& stamp, const QString& text)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    db.exec("INSERT INTO Accnotes (Costcenter, Account, vendor, notedate, notetexto) VALUES (?, ?, ?, ?, ?)",
            {center, account, vendorSlot, stamp, text});
    // Read from the same connection that made the insert, since the last row id belongs to it.
    return db.lastInsertId();
}

void changeText(qint64 rowId, const QString& text)
{
    Database::openApp(session().fyDatabaseFile).exec("UPDATE Accnotes SET notetexto = ? WHERE rowid = ?", {text, rowId});
}

void remove(qint64 rowId)
{
    Database::openApp(session().fyDatabaseFile).exec("DELETE FROM Accnotes WHERE rowid = ?", {rowId});
}

QString stamp(const QDateTime& moment) { return moment.toString("yyyyMMddhhmmss"); }

// Cuts by position without checking: "20240305143009" gives "2024-03-05  14:30:09", an empty stamp
// gives "--  ::".
QString dateText(const QString& s)
{
    return s.mid(0, 4) + "-" + s.mid(4, 2) + "-" + s.mid(6, 2) + "  " + s.mid(8, 2) + ":" + s.mid(10, 2) + ":" + s.mid(12, 2);
}

// With centerSize 3, parent key "XX120" and node key "XX1204711" give center "120" and account
// "4711"; for "T", node key "XX4711" gives "000" and "4711".
void accountOfNode(const QString& notesCaller, const QString& nodeKey, const QString& parentKey, int centerSize,
                   QString* center, QString* account)
{
    // The account is the whole rest of the key: cutting it to the account size would take an
    // account of another length for the one it begins with.
    if (notesCaller == "T") {
        *center = QString(centerSize, '0');
        *account = nodeKey.mid(2);
    } else {
        *center = parentKey.mid(2, centerSize);
        *account = nodeKey.mid(centerSize + 2);
    }
}

} // namespace orv::accountnotes
