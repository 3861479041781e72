#pragma once
#include "contracts/ContractRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orv {

class Database;

// One dated note of a contract (a CTnotes row).
struct ContractNote {
    QString stamp; // yyyymmddhhmmss, possibly followed by a sequence (see writeContractNote)
    QString text;
};

// The stamp of a note: fourteen digits, yyyymmddhhmmss.
QString noteStamp(const QDateTime& when);
// A stamp as shown: yyyy-mm-dd, two blanks, hh:mm:ss (cut by position).
QString noteStampText(const QString& stamp);
// A notes count as the editor shows it: a blank before a number that is not negative.
QString notesCountText(int count);

// Adds a note row for the contract and gives the stamp stored. When the contract already has a
// note with this stamp (two notes within one second), a sequence ".2", ".3" ... follows the
// fourteen digits, so the stored key stays unique while the shown stamp is the same.
QString writeContractNote(Database& company, const ContractKey& key, const QString& stamp, const QString& text);

// Adds delta to the contract's notes count; the new count, or nothing when the contract is gone.
std::optional<int> changeNotesCount(Database& company, const ContractKey& key, int delta);

// The notes of a contract, in the order the database returns them.
QList<ContractNote> contractNotes(Database& company, const ContractKey& key);

// Deletes one note; false when it was not there.
bool deleteContractNote(Database& company, const ContractKey& key, const QString& stamp);

// The same on the session's company database, each opened for the one operation.
QString writeContractNote(const ContractKey& key, const QString& stamp, const QString& text);
std::optional<int> changeNotesCount(const ContractKey& key, int delta);
QList<ContractNote> contractNotes(const ContractKey& key);
// Deletes one note and, when it was there, takes one off the contract's notes count; false when
// the note was not there. count receives the new count (nothing when the contract is gone).
bool deleteContractNote(const ContractKey& key, const QString& stamp, std::optional<int>& count);

} // namespace orv
