#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace orv {

struct OpenYear;

// Compacting the databases of the open company: its fiscal-year databases, as the company list
// records them, and its company database. The company list, the language database and the
// currency database are not offered.

// One database offered for compacting.
struct RepairRow {
    bool ticked = false;           // compacted when ticked
    QString fiscalYear;            // fyFiscalyear; " " for the company database
    QString statusWord;            // "Current", "Revised", "Next", "Backup", "Closed"; "Contracts"
    QString databaseName;          // fyfilename, or "DBCT" + company number; without extension
    std::optional<double> sizeKb;  // size at listing, nothing when the file is missing

    // The file compacted: appPath + databaseName + ".mdb".
    QString filePath() const;
    // The company database is keyed; the fiscal-year databases are plain.
    bool keyed() const;
};

// The rows of the open company (session().companyNumber): one per fiscal year of the company
// list, in stored order, current, revised and next years ticked; then the company database,
// not ticked. A year whose file is missing is listed without a size and not ticked.
QList<RepairRow> repairRows();

// A file's size in kilobytes (bytes / 1024, unrounded), or nothing when it is missing.
std::optional<double> fileSizeKb(const QString& path);

// Compacts one database file in place (the engine's VACUUM, which rebuilds the file inside a
// transaction, so a failure leaves the file as it was) and checks it; a keyed file is opened,
// and stays, keyed with the shared database password. Returns the new size in kilobytes.
// Throws DbError when the file is in use, damaged beyond what the engine repairs, or cannot be
// written.
double compactDatabase(const QString& path, bool keyed);
// The same on a worker: the key of a keyed file is the one of the year its window handed over
// (no session is read).
double compactDatabase(const QString& path, bool keyed, const OpenYear& year);

} // namespace orv
