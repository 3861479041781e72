/*
 * Stores, lists and deletes the dated notes of a contract and keeps the note count held in its
 * Contracts row. The functions that take a Database work on the caller's connection; the overloads
 * without one open the session's company database and hand over to them. Writing a note leaves the
 * count alone, so a caller that adds one also calls changeNotesCount. The session form of
 * deleteContractNote does both steps itself.
 */
#include "contracts/ContractNotes.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"

namespace orv {

namespace {

// The five placeholders are filled by key.values() in this order; a further condition goes after
// them, with its value appended to the list.
const char* const KeyCondition
    = " ctcompany = ? AND ctcostcenter = ? AND ctaccount = ? AND ctvendor = ? AND Ctcontractno = ?";

} // namespace

QString noteStamp(const QDateTime& when) { return timeStampText(when); }

QString noteStampText(const QString& s)
{
    // "20240305143007" gives "2024-03-05  14:30:07". A sequence such as ".2" starts after the
    // fourteenth character, so it is not shown.
    return s.mid(0, 4) + '-' + s.mid(4, 2) + '-' + s.mid(6, 2) + "  " + s.mid(8, 2) + ':' + s.mid(10, 2) + ':'
        + s.mid(12, 2);
}

QString notesCountText(int count) { return count >= 0 ? ' ' + QString::number(count) : QString::number(count); }

QString writeContractNote(Database& company, const ContractKey& key, const QString& stamp, const QString& text)
{
    QString stored = stamp;
    // Tries stamps until no note of this contract has the one at hand: with the plain stamp and
    // ".2" taken, ".3" is stored. Each try starts again from stamp, so sequences do not pile up.
    for (int n = 2; company
                        .scalar(QStringLiteral("SELECT count(*) FROM CTnotes WHERE") + KeyCondition + " AND ctdate = ?",
                            key.values() << stored)
                        .toLongLong()
         > 0;
         ++n)
        stored = stamp + '.' + QString::number(n);
    // The fields are set by position, so this relies on the column order of Ctnotes: the five key
    // parts, the stamp, the text.
    Recordset rs = company.table(QStringLiteral("Ctnotes"));
    rs.addNew();
    rs.setValue(0, key.company);
    rs.setValue(1, key.center);
    rs.setValue(2, key.account);
    rs.setValue(3, key.vendor);
    rs.setValue(4, key.number);
    rs.setValue(5, stored);
    rs.setValue(6, text);
    rs.update();
    return stored;
}

std::optional<int> changeNotesCount(Database& company, const ContractKey& key, int delta)
{
    const QVariant count
        = company.scalar(QStringLiteral("SELECT ctnotesCount FROM Contracts WHERE") + KeyCondition, key.values());
    // An invalid value means that no contract has this key, so nothing is updated.
    if (!count.isValid()) return std::nullopt;
    const int updated = count.toInt() + delta;
    company.exec(QStringLiteral("UPDATE Contracts SET ctnotesCount = ? WHERE") + KeyCondition,
        QVariantList{updated} + key.values());
    return updated;
}

QList<ContractNote> contractNotes(Database& company, const ContractKey& key)
{
    QList<ContractNote> out;
    Recordset rs = company.query(QStringLiteral("SELECT ctdate, cttexto FROM CTnotes WHERE") + KeyCondition, key.values());
    for (; !rs.eof(); rs.moveNext()) out << ContractNote{rs.text(0), rs.text(1)};
    return out;
}

bool deleteContractNote(Database& company, const ContractKey& key, const QString& stamp)
{
    // The stamp has to be the stored one with its sequence; the fourteen digits alone would match
    // only the note stored without one.
    company.exec(QStringLiteral("DELETE FROM CTnotes WHERE") + KeyCondition + " AND ctdate = ?", key.values() << stamp);
    return company.changes() > 0;
}

QString writeContractNote(const ContractKey& key, const QString& stamp, const QString& text)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return writeContractNote(company, key, stamp, text);
}

std::optional<int> changeNotesCount(const ContractKey& key, int delta)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return changeNotesCount(company, key, delta);
}

QList<ContractNote> contractNotes(const ContractKey& key)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    return contractNotes(company, key);
}

bool deleteContractNote(const ContractKey& key, const QString& stamp, std::optional<int>& count)
{
    Database company = Database::openApp(session().companyDatabaseFile);
    if (!deleteContractNote(company, key, stamp)) return false;
    // Reached only when a row was really deleted, so asking twice for the same note lowers the
    // count once. When nothing was deleted, count keeps what the caller had in it.
    count = changeNotesCount(company, key, -1);
    return true;
}

} // namespace orv
