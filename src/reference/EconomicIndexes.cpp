/*
 * Reads and edits economic indexes and their monthly rates, held in the tables ecoindex and
 * ecorates of the currency database. The functions open the database anew for each call, so no
 * state is shared between them but the tables. Adding or changing a rate writes only the column
 * indicerate01; rebuildIndexRates derives the other eleven from it and has to run afterwards for
 * them to follow. Refused edits come back as enum values.
 */
#include "reference/EconomicIndexes.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/IndexRates.h"

namespace orv::indexes {

namespace {

Database currencyDatabase() { return Database::openApp(currencyFileName()); }

bool monthHasRate(Database& db, const QString& id, const QString& year, const QString& month)
{
    // The query selects a constant, so a valid result means that the row exists, whatever rate it
    // holds.
    return db.scalar("SELECT 1 FROM ecorates WHERE indiceid = ? AND indiceyear = ? AND indicemonth = ?",
                     {id, year, month})
        .isValid();
}

QString rateColumns(int from)
{
    QStringList cols;
    // Numbers are padded to two digits to match the column names: from 11 the result is
    // "indicerate11, indicerate12".
    for (int c = from; c <= 12; ++c) cols << QStringLiteral("indicerate%1").arg(c, 2, 10, QChar('0'));
    return cols.join(", ");
}

} // namespace

bool indexIdComplete(const QString& id) { return id.size() >= 3; }

std::vector<QStringList> indexList()
{
    std::vector<QStringList> rows;
    Database db = currencyDatabase();
    for (Recordset rs = db.query("SELECT indiceID, indiceName, indicedesc FROM ecoindex ORDER BY rowid"); !rs.eof();
         rs.moveNext())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2)});
    return rows;
}

IndexDeletion deleteIndex(const QString& id)
{
    if (id == NoIndex) return IndexDeletion::DefaultIndex;
    Database db = currencyDatabase();
    // Both deletes are committed together, so that an index does not go without its rates or the
    // rates without their index.
    Transaction t(db);
    db.exec("DELETE FROM ecorates WHERE indiceid = ?", {id});
    db.exec("DELETE FROM ecoindex WHERE indiceID = ?", {id});
    t.commit();
    return IndexDeletion::Deleted;
}

IndexRows indexRows(const QString& id)
{
    Database db = currencyDatabase();
    IndexRows rows;
    // An id that is not in the table gives an invalid value, which reads as an empty name.
    rows.name = db.scalar("SELECT indiceName FROM ecoindex WHERE indiceID = ?", {id}).toString().trimmed();
    rows.rates = db.scalar("SELECT count(*) FROM ecorates WHERE indiceid = ?", {id}).toLongLong();
    return rows;
}

QStringList indexUsers(const QString& id)
{
    QStringList companies;
    {
        Database list = Database::openApp(companyListFileName());
        for (Recordset rs = list.query("SELECT CoNumber FROM company ORDER BY CoNumber"); !rs.eof(); rs.moveNext())
            companies << rs.text(0).trimmed();
    }
    QStringList users;
    for (const QString& co : companies) {
        const QString file = companyDatabaseFileName(co);
        // A company that is listed without a number, or whose file does not exist, is passed over,
        // so its contracts cannot appear in the result.
        if (co.isEmpty() || !fileExists(appFile(file))) continue;
        Database company = Database::openApp(file);
        for (Recordset rs = company.query("SELECT Ctcontractno, ctcostcenter, ctaccount, ctvendor FROM Contracts "
                                          "WHERE ctecoindex = ? ORDER BY ctcostcenter, ctaccount, ctvendor, Ctcontractno",
                                          {id});
             !rs.eof(); rs.moveNext())
            users << "Contract " + rs.text(0).trimmed() + " of company " + co + ", cost center " + rs.text(1).trimmed() +
                         ", account " + rs.text(2).trimmed() + ", vendor " + rs.text(3).trimmed();
    }
    return users;
}

std::vector<MonthRate> yearRates(const QString& id, const QString& year)
{
    std::vector<MonthRate> out;
    Database db = currencyDatabase();
    for (Recordset rs = db.query("SELECT indicemonth, indicerate01 FROM ecorates WHERE indiceid = ? AND indiceyear = ? "
                                 "ORDER BY indicemonth",
                                 {id, year});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.real(1)});
    return out;
}

RateChange addRate(const QString& id, const QString& year, const QString& month, double rate)
{
    if (id == NoIndex) return RateChange::DefaultIndex;
    if (rate == 0) return RateChange::Zero;
    Database db = currencyDatabase();
    db.exec("INSERT INTO ecorates (indiceid, indiceyear, indicemonth, indicerate01) VALUES (?, ?, ?, ?)",
            {id, year, month, rate});
    return RateChange::Done;
}

RateChange updateRate(const QString& id, const QString& year, const QString& month, double rate)
{
    if (rate == 0) return RateChange::Zero;
    Database db = currencyDatabase();
    // An UPDATE that matches no row is not an error in SQL, so the row is looked up first to be
    // able to answer NotFound.
    if (!monthHasRate(db, id, year, month)) return RateChange::NotFound;
    db.exec("UPDATE ecorates SET indicerate01 = ? WHERE indiceid = ? AND indiceyear = ? AND indicemonth = ?",
            {rate, id, year, month});
    return RateChange::Done;
}

RateChange deleteRate(const QString& id, const QString& year, const QString& month)
{
    Database db = currencyDatabase();
    // A DELETE without a match would pass silently too, hence the same lookup.
    if (!monthHasRate(db, id, year, month)) return RateChange::NotFound;
    db.exec("DELETE FROM ecorates WHERE indiceid = ? AND indiceyear = ? AND indicemonth = ?", {id, year, month});
    return RateChange::Done;
}

void rebuildIndexRates()
{
    Database db = currencyDatabase();
    // The snapshot of the table as it was before the rebuild.
    {
        // Committed on its own before any rate is rewritten, so the snapshot stays if the rebuild
        // below fails. It replaces the snapshot of the previous run.
        Transaction t(db);
        db.exec("DROP TABLE IF EXISTS ecoratesbkp");
        // The names are joined by commas, so the replacement gives the first eleven columns their
        // type and the trailing " REAL" the twelfth.
        db.exec("CREATE TABLE ecoratesbkp (indiceid TEXT, indiceyear TEXT, indicemonth TEXT, " +
                rateColumns(1).replace(",", " REAL,") + " REAL, PRIMARY KEY (indiceid, indiceyear, indicemonth))");
        // SELECT * fills by position, so ecorates must have the same fifteen columns in the same
        // order: three keys, then twelve rates.
        db.exec("INSERT INTO ecoratesbkp SELECT * FROM ecorates");
        t.commit();
    }

    std::vector<IndexRate> rows;
    // Filled in step with rows: the same position in both, and in derived below, means the same
    // table row.
    std::vector<qint64> rowIds;
    for (Recordset rs = db.query("SELECT rowid, indiceid, indiceyear, indicemonth, indicerate01 FROM ecorates");
         !rs.eof(); rs.moveNext()) {
        rowIds.push_back(rs.integer(0));
        // A year or month text that is not a number becomes 0 here.
        rows.push_back({rs.text(1), rs.text(2).trimmed().toInt(), rs.text(3).trimmed().toInt(), rs.real(4)});
    }
    const std::vector<std::array<double, 12>> derived = rebuildAccumulatedRates(rows);

    QStringList sets;
    // Starts at 2 because indicerate01 is the input of the calculation and keeps its value.
    for (int c = 2; c <= 12; ++c) sets << QStringLiteral("indicerate%1 = ?").arg(c, 2, 10, QChar('0'));
    // One transaction spans all rows, so the table does not end up with some rows rebuilt and
    // others not.
    Transaction t(db);
    const QString update = "UPDATE ecorates SET " + sets.join(", ") + " WHERE rowid = ?";
    for (size_t i = 0; i < rows.size(); ++i) {
        QVariantList values;
        // Position c belongs to column c + 1: 1 goes to indicerate02 and 11 to indicerate12, in
        // the order of the placeholders in sets. The row id is bound last, for the WHERE.
        for (int c = 1; c < 12; ++c) values << derived[i][size_t(c)];
        values << rowIds[i];
        db.exec(update, values);
    }
    t.commit();
}

} // namespace orv::indexes
