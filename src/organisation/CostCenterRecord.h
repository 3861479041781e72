#pragma once
#include "platform/RunMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace orv {

struct OpenYear;

class Database;
class ProgressBar;

// One row of table costcenter as the organisation chart editor shows and writes it.
// Kinds: "M" main, "W" working, "S" summary, "V" virtual. Only working centers carry links,
// currency, employees, salary account, translation flags and the vacation plan.
struct CostCenterRecord {
    QString number;
    QString name;
    QString type;
    QString sumCenter;     // summary link of a working center; centerSize zeros = none
    QString sumVirtual;    // virtual link of a working center; centerSize zeros = none
    QString sumMain;
    QString currencyId;
    qint64 employees = 0;
    QString salaryAccount;
    bool translation = false;
    bool avgRate = false;
    bool dailyRate = false;
    std::array<qint64, 12> vacation{};   // employees on vacation by calendar month (0 = January)

    bool operator==(const CostCenterRecord&) const = default;
};

// Reading and writing cost centers of an open fiscal-year database. Numbers and every other
// value are bound parameters.
namespace costcenters {

// The center of that number, or nothing. Empty employee and vacation columns read as 0.
std::optional<CostCenterRecord> read(Database& db, const QString& number);
// The centers of one kind as list entries (number + " " + name) in ascending number order.
QStringList entriesOfType(Database& db, const QString& type);
// The working centers linked to a summary ("S") or virtual ("V") center, as list entries
// (number + " " + name) in ascending number order.
QStringList linkedTo(Database& db, const QString& kind, const QString& number);
// The main center; when there is none, adds it as centerSize zeros named "Main Cost Center".
// created tells whether it was added.
CostCenterRecord ensureMainCenter(Database& db, int centerSize, bool* created);

// Adds a center. A working center is written whole; the other kinds get blanks in their link,
// main-center and currency columns and 0 employees and vacation. Throws DbError (a constraint
// error for a number that exists).
void add(Database& db, const CostCenterRecord& rec, int centerSize);
// Rewrites a center. A working center is written whole (its links only when they changed);
// the others get their name and the blanks again, their other columns left alone. Returns true
// when a link of a working center changed.
bool update(Database& db, const CostCenterRecord& rec, int centerSize);
// Deletes the row of a center.
void remove(Database& db, const QString& number);

// A list entry: number + " " + name.
inline QString entry(const CostCenterRecord& rec) { return rec.number + " " + rec.name; }

// The same on a fiscal-year database file of the application folder, opened for the one
// operation (the chart editor works on the year it loaded, whatever the session names later).
std::optional<CostCenterRecord> read(const QString& yearFile, const QString& number);
QStringList entriesOfType(const QString& yearFile, const QString& type);
QStringList linkedTo(const QString& yearFile, const QString& kind, const QString& number);
CostCenterRecord ensureMainCenter(const QString& yearFile, int centerSize, bool* created);
void add(const QString& yearFile, const CostCenterRecord& rec, int centerSize);
bool update(const QString& yearFile, const CostCenterRecord& rec, int centerSize);
void remove(const QString& yearFile, const QString& number);

} // namespace costcenters

// The step due when the organisation chart editor closes, in the fiscal year it loaded
// (yearFile, in the application folder), whichever year the session names by then: when the
// chart changed (pendingWork above 0) and accounts has rows, the roll-up tables are rebuilt,
// and the mask totals when maskSupport is 1, ending with the completion message (returned for
// the window to say). They drive progress, the editor's bar (a run on a worker thread drives it
// from there), when one is given. DbError passes to the caller; nothing is changed then.
RunMessages finishChartChanges(const QString& yearFile, int pendingWork, ProgressBar* progress = nullptr);
// The same with the session's open year as the window took it when the run started (a run on a
// worker thread reads no session).
RunMessages finishChartChanges(const OpenYear& year, const QString& yearFile, int pendingWork,
                               ProgressBar* progress = nullptr);

} // namespace orv
