/*
 * Keeps the currencies, their daily rates and their monthly averages in the currency database, and
 * the rate direction in the language database. Each public function that needs a database opens
 * its own connection, so no connection is shared between calls. Adding, replacing or deleting a
 * day's rate runs in a transaction that also calls recomputeAverage, so the daily rows and the
 * average derived from them are committed together or not at all. The queries that fill the lists
 * only read, and currencyUsers goes beyond the currency database into the company list and the
 * year files.
 */
#include "reference/ExchangeRates.h"

#include "access/CommandAccess.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/IndexRates.h"
#include "data/Session.h"

namespace orv::rates {

namespace {

Database currencyDatabase() { return Database::openApp(currencyFileName()); }

// Works on the caller's connection, so inside the caller's open transaction it already sees the
// daily row just inserted, changed or deleted. It must therefore run after that change and before
// the commit.
void recomputeAverage(Database& db, const QString& currency, const QString& year, const QString& month)
{
    std::vector<double> daily;
    for (Recordset rs = db.query("SELECT ExchangeRate FROM currencyrate WHERE CurrencyId = ? AND CurrencyYear = ? "
                                 "AND CurrencyMonth = ?",
                                 {currency, year, month});
         !rs.eof(); rs.moveNext())
        daily.push_back(rs.real(0));
    const std::optional<MonthAverage> avg = monthAverage(daily);
    if (!avg) {
        // A month left without rates has no average: the import and the payroll would read a
        // rate that is no longer there.
        db.exec("DELETE FROM curraverages WHERE CurrencyId = ? AND CurrencyYear = ? AND CurrencyMo = ?",
                {currency, year, month});
        return;
    }
    // The update is tried first and the insert follows only when no average row matched, so the
    // month keeps a single row. The change count belongs to the last statement: another statement
    // between the two would falsify the test.
    db.exec("UPDATE curraverages SET AvgExchRate = ?, daysnegotiated = ? WHERE CurrencyId = ? AND CurrencyYear = ? "
            "AND CurrencyMo = ?",
            {avg->average, avg->days, currency, year, month});
    if (db.changes() == 0)
        db.exec("INSERT INTO curraverages (CurrencyId, CurrencyYear, CurrencyMo, AvgExchRate, daysnegotiated) "
                "VALUES (?, ?, ?, ?, ?)",
                {currency, year, month, avg->average, avg->days});
}

// Selects the constant 1 instead of the rate, so the answer depends on the row being there and not
// on the value it holds.
bool dayHasRate(Database& db, const QString& currency, const QString& year, const QString& month, const QString& day)
{
    return db.scalar("SELECT 1 FROM currencyrate WHERE CurrencyId = ? AND CurrencyYear = ? AND CurrencyMonth = ? "
                     "AND CurrencyDay = ?",
                     {currency, year, month, day})
        .isValid();
}

} // namespace

bool currencyIdComplete(const QString& id) { return id.size() >= 3; }

std::vector<QStringList> currencyList()
{
    std::vector<QStringList> rows;
    Database db = currencyDatabase();
    for (Recordset rs = db.query("SELECT CurrencyID, CurrencyName, CurrencyCountry, CurrrencySymbol FROM currency "
                                 "ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return rows;
}

CurrencyDeletion deleteCurrency(const QString& id)
{
    // The default currency is refused before the database is opened, so nothing is touched.
    if (id == DefaultCurrency) return CurrencyDeletion::DefaultCurrency;
    Database db = currencyDatabase();
    // The rates, the averages and the currency itself go in one transaction: a failure between the
    // deletes leaves all three tables as they were. Whether the currency is in use is not asked
    // here; currencyUsers answers that. An id that matches no row also ends as Deleted.
    Transaction t(db);
    db.exec("DELETE FROM currencyrate WHERE CurrencyId = ?", {id});
    db.exec("DELETE FROM curraverages WHERE CurrencyId = ?", {id});
    db.exec("DELETE FROM currency WHERE CurrencyID = ?", {id});
    t.commit();
    return CurrencyDeletion::Deleted;
}

CurrencyRows currencyRows(const QString& id)
{
    Database db = currencyDatabase();
    CurrencyRows rows;
    // A currency that is not in the table gives an empty name, and the two counts are still taken.
    rows.name = db.scalar("SELECT CurrencyName FROM currency WHERE CurrencyID = ?", {id}).toString().trimmed();
    rows.rates = db.scalar("SELECT count(*) FROM currencyrate WHERE CurrencyId = ?", {id}).toLongLong();
    rows.averages = db.scalar("SELECT count(*) FROM curraverages WHERE CurrencyId = ?", {id}).toLongLong();
    return rows;
}

// Works in two steps: the company list gives the companies that use the currency and the fiscal
// years, then each year's own file is searched for cost centers. The lines therefore list all
// companies before the first cost center.
QStringList currencyUsers(const QString& id)
{
    QStringList users;
    struct Year {
        QString company, year, status, file;
    };
    // The years are copied out so that the company list is closed at the end of the block, before
    // the first year file is opened.
    std::vector<Year> years;
    {
        Database list = Database::openApp(companyListFileName());
        // ?1 is one bound value used in all four places. The two comparisons come back as columns
        // of 0 or 1 and tell which of the two uses applies.
        for (Recordset rs = list.query("SELECT CoNumber, CoName, CoBudgetCurr = ?1, CoCountryCurr = ?1 FROM company "
                                       "WHERE CoBudgetCurr = ?1 OR CoCountryCurr = ?1 ORDER BY CoNumber",
                                       {id});
             !rs.eof(); rs.moveNext()) {
            const bool budget = rs.integer(2) != 0, local = rs.integer(3) != 0;
            // The WHERE clause lets through only rows with at least one use, so when budget is
            // false the use must be the local currency.
            users << "Company " + rs.text(0) + " " + rs.text(1).trimmed() + ", " +
                         (budget && local ? "budget and local currency" : budget ? "budget currency" : "local currency");
        }
        for (Recordset rs = list.query("SELECT fyconumber, fyFiscalyear, fystatus, fyfilename FROM fiscalyear "
                                       "ORDER BY fyconumber, fyFiscalyear, fystatus");
             !rs.eof(); rs.moveNext())
            years.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3).trimmed()});
    }
    for (const Year& y : years) {
        const QString file = y.file + ".mdb";
        // A year without a file name, or whose file is not in the application folder, is passed
        // over before anything is opened; the remaining years are still searched.
        if (y.file.isEmpty() || !fileExists(appFile(file))) continue;
        Database fy = Database::openApp(file);
        for (Recordset rs = fy.query("SELECT costcenterno, CostCenterName FROM costcenter WHERE CurrencyId = ? "
                                     "ORDER BY costcenterno",
                                     {id});
             !rs.eof(); rs.moveNext()) {
            // A status that statusWord has no word for is shown as it is stored.
            const QString status = statusWord(y.status);
            users << "Cost center " + rs.text(0) + " " + rs.text(1).trimmed() + " of company " + y.company +
                         ", fiscal year " + y.year + " " + (status.isEmpty() ? y.status : status);
        }
    }
    return users;
}

std::vector<DayRate> monthRates(const QString& currency, const QString& year, const QString& month)
{
    std::vector<DayRate> out;
    Database db = currencyDatabase();
    // The days are text, and text order is calendar order only because they have two digits: "09"
    // comes before "10", while "9" would come after it.
    for (Recordset rs = db.query("SELECT CurrencyDay, ExchangeRate FROM currencyrate WHERE CurrencyId = ? AND "
                                 "CurrencyYear = ? AND CurrencyMonth = ? ORDER BY CurrencyDay",
                                 {currency, year, month});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.real(1)});
    return out;
}

std::vector<MonthAverageRow> yearAverages(const QString& currency, const QString& year)
{
    std::vector<MonthAverageRow> out;
    Database db = currencyDatabase();
    for (Recordset rs = db.query("SELECT CurrencyMo, daysnegotiated, AvgExchRate FROM curraverages WHERE CurrencyId = ? "
                                 "AND CurrencyYear = ? ORDER BY CurrencyMo",
                                 {currency, year});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), int(rs.integer(1)), rs.real(2)});
    return out;
}

RateChange addRate(const QString& currency, const QString& year, const QString& month, const QString& day,
                   double typed, int rateDirection)
{
    if (currency == DefaultCurrency) return RateChange::DollarHasNoRate;
    // Written as a negated comparison so that a NaN is refused along with zero and negative rates;
    // typed <= 0 would let it pass.
    if (!(typed > 0)) return RateChange::NotPositive;
    Database db = currencyDatabase();
    Transaction t(db);
    db.exec("INSERT INTO currencyrate (CurrencyId, CurrencyYear, CurrencyMonth, CurrencyDay, ExchangeRate) "
            "VALUES (?, ?, ?, ?, ?)",
            {currency, year, month, day, storedExchangeRate(typed, rateDirection)});
    recomputeAverage(db, currency, year, month);
    t.commit();
    return RateChange::Done;
}

RateChange updateRate(const QString& currency, const QString& year, const QString& month, const QString& day,
                      double typed, int rateDirection)
{
    if (!(typed > 0)) return RateChange::NotPositive;
    Database db = currencyDatabase();
    // Without this test an update that matches no row would still be reported as Done.
    if (!dayHasRate(db, currency, year, month, day)) return RateChange::NotFound;
    Transaction t(db);
    db.exec("UPDATE currencyrate SET ExchangeRate = ? WHERE CurrencyId = ? AND CurrencyYear = ? AND CurrencyMonth = ? "
            "AND CurrencyDay = ?",
            {storedExchangeRate(typed, rateDirection), currency, year, month, day});
    recomputeAverage(db, currency, year, month);
    t.commit();
    return RateChange::Done;
}

RateChange deleteRate(const QString& currency, const QString& year, const QString& month, const QString& day)
{
    Database db = currencyDatabase();
    if (!dayHasRate(db, currency, year, month, day)) return RateChange::NotFound;
    Transaction t(db);
    db.exec("DELETE FROM currencyrate WHERE CurrencyId = ? AND CurrencyYear = ? AND CurrencyMonth = ? AND CurrencyDay = ?",
            {currency, year, month, day});
    // When the deleted day was the month's last one, this call finds no daily rate and removes the
    // average row too.
    recomputeAverage(db, currency, year, month);
    t.commit();
    return RateChange::Done;
}

// Runs without a transaction of its own: at most one statement of recomputeAverage changes rows,
// whether it is the delete, the update or the insert.
void updateMonthAverage(const QString& currency, const QString& year, const QString& month)
{
    Database db = currencyDatabase();
    recomputeAverage(db, currency, year, month);
}

void saveRateDirection(int value)
{
    Database db = Database::openApp(languageFileName());
    // The statement has no WHERE clause, so it sets every row of System. The session follows only
    // after the write: if that throws, the session keeps the direction it had.
    db.exec("UPDATE System SET Sys1 = ?", {QString::number(value)});
    session().rateDirection = value;
}

} // namespace orv::rates
