/*
 * Moves cost centers between rows of table costcenter and CostCenterRecord, and runs the rebuilds
 * due after the chart changed. Reading goes through fromRow; add and update write through shared
 * helpers that split the columns by kind of center. The functions taking a yearFile open that
 * database for one call and hand over to their namesakes taking a connection. finishChartChanges
 * puts its rebuilds in a single transaction, so roll-ups and mask totals are committed together.
 */
#include "organisation/CostCenterRecord.h"

#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Months.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"
#include "platform/Progress.h"

namespace orv {

namespace {

// The month runs from 1 to 12 here while the record's vacation array starts at 0, so January is
// month 1 and vacation[0].
QString vacationColumn(int calendarMonth) { return "vac" + monthAbbrev(calendarMonth); }

CostCenterRecord fromRow(const Recordset& rs)
{
    CostCenterRecord r;
    r.number = rs.text("costcenterno");
    r.name = rs.text("CostCenterName");
    r.type = rs.text("CostCenterType");
    r.sumCenter = rs.text("SumCcenter");
    r.sumVirtual = rs.text("SumCCvirtual");
    r.sumMain = rs.text("SumMain");
    r.currencyId = rs.text("CurrencyId");
    r.employees = rs.integer("employees");
    r.salaryAccount = rs.text("CostCenterAccount");
    r.translation = rs.text("translation") == "Y";
    r.avgRate = rs.text("avgrate") == "Y";
    r.dailyRate = rs.text("dailyrate") == "Y";
    for (int m = 1; m <= 12; ++m) r.vacation[size_t(m - 1)] = rs.integer(vacationColumn(m));
    return r;
}

// The list entries of the centers whose column (one of this file's own names) holds the value, in
// ascending number order.
QStringList entries(Database& db, const QString& column, const QString& value)
{
    QStringList out;
    // A column name cannot be a bound parameter, so it is joined into the SQL text and only the
    // value is bound.
    for (Recordset rs = db.query("SELECT costcenterno, CostCenterName FROM costcenter WHERE " + column +
                                     " = ? ORDER BY costcenterno",
                                 {value});
         !rs.eof(); rs.moveNext())
        out << rs.text(0) + " " + rs.text(1);
    return out;
}

QString yesNo(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

// Writes what only a working center carries, apart from the two links: add and update set those
// themselves, because update has to notice when one changes. The record set must already be in
// addNew or edit.
void writeWorkingColumns(Recordset& rs, const CostCenterRecord& rec)
{
    for (int m = 1; m <= 12; ++m) rs.setValue(vacationColumn(m), rec.vacation[size_t(m - 1)]);
    // A longer currency id is cut to its first three characters, the same width as the blanks that
    // writeBlanks stores.
    rs.setValue("CurrencyId", rec.currencyId.left(3));
    rs.setValue("SumMain", rec.sumMain);
    rs.setValue("employees", rec.employees);
    rs.setValue("CostCenterAccount", rec.salaryAccount.isEmpty() ? QStringLiteral(" ") : rec.salaryAccount);
    rs.setValue("translation", yesNo(rec.translation));
    rs.setValue("avgrate", yesNo(rec.avgRate));
    rs.setValue("dailyrate", yesNo(rec.dailyRate));
}

// Shared by add and update for the kinds without links. The center columns get centerSize spaces,
// not the zeros that stand for no link on a working center: with a centerSize of 4, four spaces
// against "0000".
void writeBlanks(Recordset& rs, int centerSize)
{
    const QString blanks(centerSize, ' ');
    rs.setValue("SumCcenter", blanks);
    rs.setValue("SumCCvirtual", blanks);
    rs.setValue("CurrencyId", QStringLiteral("   "));
    rs.setValue("SumMain", blanks);
}

} // namespace

namespace costcenters {

std::optional<CostCenterRecord> read(Database& db, const QString& number)
{
    Recordset rs = db.dynaset("costcenter", "costcenterno = ?", {number});
    if (rs.eof()) return std::nullopt;
    return fromRow(rs);
}

QStringList entriesOfType(Database& db, const QString& type)
{
    return entries(db, "CostCenterType", type);
}

QStringList linkedTo(Database& db, const QString& kind, const QString& number)
{
    // Any kind other than "V" is looked up as a summary link.
    return entries(db, kind == "V" ? QStringLiteral("SumCCvirtual") : QStringLiteral("SumCcenter"), number);
}

CostCenterRecord ensureMainCenter(Database& db, int centerSize, bool* created)
{
    // Ordering by rowid settles the choice if several rows have type M: the one with the lowest
    // rowid is returned.
    Recordset rs = db.dynaset("costcenter", "CostCenterType = 'M'", {}, "rowid");
    if (!rs.eof()) {
        if (created) *created = false;
        return fromRow(rs);
    }
    // The remaining fields keep their defaults, since add writes blanks and zeros for a kind other
    // than "W". The record returned for a new main center therefore has empty links where the
    // stored row has blanks.
    CostCenterRecord main;
    main.number = QString(centerSize, '0');
    main.name = "Main Cost Center";
    main.type = "M";
    add(db, main, centerSize);
    // Set only after add has returned, so a failed insert, which throws, never reports the center
    // as added.
    if (created) *created = true;
    return main;
}

void add(Database& db, const CostCenterRecord& rec, int centerSize)
{
    Recordset rs = db.table("costcenter");
    rs.addNew();
    rs.setValue("costcenterno", rec.number);
    rs.setValue("CostCenterName", rec.name);
    rs.setValue("CostCenterType", rec.type);
    if (rec.type == "W") {
        rs.setValue("SumCcenter", rec.sumCenter);
        rs.setValue("SumCCvirtual", rec.sumVirtual);
        writeWorkingColumns(rs, rec);
    } else {
        writeBlanks(rs, centerSize);
        // writeBlanks leaves the counts alone, because update uses it too and keeps the stored
        // ones, so a new row gets its zeros here.
        rs.setValue("employees", QVariant(0));
        for (int m = 1; m <= 12; ++m) rs.setValue(vacationColumn(m), QVariant(0));
    }
    rs.update();
}

bool update(Database& db, const CostCenterRecord& rec, int centerSize)
{
    Recordset rs = db.dynaset("costcenter", "costcenterno = ?", {rec.number});
    // An unknown number ends here, before edit, so an update never turns into an insert.
    if (rs.eof()) throw DbError(3021, "No current record.", "Updating cost center " + rec.number);
    bool linksChanged = false;
    rs.edit();
    rs.setValue("CostCenterName", rec.name);
    rs.setValue("CostCenterType", rec.type);
    if (rec.type == "W") {
        // A null column counts as changed even when the record's link is empty: null converts to
        // an empty string, so the comparison alone would take the two as equal and leave the null
        // in place.
        const QVariant storedSum = rs.value("SumCcenter");
        if (storedSum.isNull() || storedSum.toString() != rec.sumCenter) {
            rs.setValue("SumCcenter", rec.sumCenter);
            linksChanged = true;
        }
        const QVariant storedVirtual = rs.value("SumCCvirtual");
        if (storedVirtual.isNull() || storedVirtual.toString() != rec.sumVirtual) {
            rs.setValue("SumCCvirtual", rec.sumVirtual);
            linksChanged = true;
        }
        writeWorkingColumns(rs, rec);
    } else {
        writeBlanks(rs, centerSize);
    }
    rs.update();
    return linksChanged;
}

void remove(Database& db, const QString& number) { db.exec("DELETE FROM costcenter WHERE costcenterno = ?", {number}); }

std::optional<CostCenterRecord> read(const QString& yearFile, const QString& number)
{
    Database db = Database::openApp(yearFile);
    return read(db, number);
}

QStringList entriesOfType(const QString& yearFile, const QString& type)
{
    Database db = Database::openApp(yearFile);
    return entriesOfType(db, type);
}

QStringList linkedTo(const QString& yearFile, const QString& kind, const QString& number)
{
    Database db = Database::openApp(yearFile);
    return linkedTo(db, kind, number);
}

CostCenterRecord ensureMainCenter(const QString& yearFile, int centerSize, bool* created)
{
    Database db = Database::openApp(yearFile);
    return ensureMainCenter(db, centerSize, created);
}

void add(const QString& yearFile, const CostCenterRecord& rec, int centerSize)
{
    Database db = Database::openApp(yearFile);
    add(db, rec, centerSize);
}

bool update(const QString& yearFile, const CostCenterRecord& rec, int centerSize)
{
    Database db = Database::openApp(yearFile);
    return update(db, rec, centerSize);
}

void remove(const QString& yearFile, const QString& number)
{
    Database db = Database::openApp(yearFile);
    remove(db, number);
}

} // namespace costcenters

RunMessages finishChartChanges(const QString& yearFile, int pendingWork, ProgressBar* progress)
{
    return finishChartChanges(OpenYear::ofSession(), yearFile, pendingWork, progress);
}

RunMessages finishChartChanges(const OpenYear& s, const QString& yearFile, int pendingWork, ProgressBar* progress)
{
    RunMessages messages;
    if (pendingWork < 1) return messages;
    // Declared ahead of the database and the transaction, so it outlives both: locals are
    // destroyed in reverse order, first the transaction, then the connection, then the two scopes.
    const DatabaseKeyScope key(s.databaseKey, s.settingsFile);
    // The editor's one bar follows the roll-ups and then the mask totals.
    const ProgressScope bars(RunBars{.rollups = {progress}, .maskTotals = {progress}});
    Database db = s.open(yearFile);
    Transaction tx(db);
    // A false result leaves without a commit and without the completion message, so the window has
    // nothing to say.
    if (!rebuildRollups(db, s.monthsProcessed)) return messages;
    // Works on the same connection inside the same transaction, so an error thrown here keeps the
    // roll-ups from being committed as well.
    if (s.maskSupport == 1) rebuildMaskTotals(db, s);
    tx.commit();
    messages.add("Database update successfully completed!", MsgIcon::None, "Database update");
    return messages;
}

} // namespace orv
