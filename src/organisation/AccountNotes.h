#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

namespace orv {

// One dated note on an account (table Accnotes of the open fiscal year).
struct AccountNote {
    qint64 rowId = -1;
    QString stamp;   // yyyymmddhhmmss of the moment the note was started
    QString text;
};

namespace accountnotes {

// The notes of a center's account (vendor slot "001"), in stored order.
QList<AccountNote> list(const QString& center, const QString& account);
// Adds a note; returns its row id.
qint64 add(const QString& center, const QString& account, const QString& stamp, const QString& text);
void changeText(qint64 rowId, const QString& text);
void remove(qint64 rowId);

// "yyyymmddhhmmss" of a moment, and the date field's form of such a stamp,
// "yyyy-mm-dd  hh:mm:ss" (two blanks between date and time).
QString stamp(const QDateTime& moment);
QString dateText(const QString& stamp);

// The center and account whose notes a caller's tree node names. notesCaller "W", "S" and "M":
// the center from the parent node's key, the account from the node's key after the center;
// "T" (company totals): the all-zero center and the account after the key's prefix. Every key
// begins with a two-character prefix.
void accountOfNode(const QString& notesCaller, const QString& nodeKey, const QString& parentKey, int centerSize,
                   QString* center, QString* account);

} // namespace accountnotes
} // namespace orv
