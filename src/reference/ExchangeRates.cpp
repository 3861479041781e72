#include "reference/ExchangeRates.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/IndexRates.h"
#include "data/Session.h"

namespace orv::rates {

namespace {

Database currencyDatabase() { return Database::openApp(currencyFileName()); }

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
    db.exec("UPDATE curraverages SET AvgExchRate = ?, daysnegotiated = ? WHERE CurrencyId = ? AND CurrencyYear = ? "
            "AND CurrencyMo = ?",
            {avg->average, avg->days, currency, year, month});
    if (db.changes() == 0)
        db.exec("INSERT INTO curraverages (CurrencyId, CurrencyYear, CurrencyMo, AvgExchRate, daysnegotiated) "
                "VALUES (?, ?, ?, ?, ?)",
                {currency, year, month, avg->average, avg->days});
}

bool dayHasRate(Database& db, const QString& currency, const QString& year, const QString& month, const QString& day)
{
    return db.scalar("SELECT 1 FROM currencyrate WHERE CurrencyId = ? AND CurrencyYear = ? AND CurrencyMonth = ? "
                     "AND CurrencyDay = ?",
                     {currency, year, month, day})
        .isValid();
}

} // namespace

bool currencyIdComplete(const QString& id) { return id.size() >= 3; }

CurrencyDeletion deleteCurrency(const QString& id)
{
    if (id == DefaultCurrency) return CurrencyDeletion::DefaultCurrency;
    Database db = currencyDatabase();
    Transaction t(db);
    db.exec("DELETE FROM currencyrate WHERE CurrencyId = ?", {id});
    db.exec("DELETE FROM curraverages WHERE CurrencyId = ?", {id});
    db.exec("DELETE FROM currency WHERE CurrencyID = ?", {id});
    t.commit();
    return CurrencyDeletion::Deleted;
}

std::vector<DayRate> monthRates(const QString& currency, const QString& year, const QString& month)
{
    std::vector<DayRate> out;
    Database db = currencyDatabase();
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
    recomputeAverage(db, currency, year, month);
    t.commit();
    return RateChange::Done;
}

void updateMonthAverage(const QString& currency, const QString& year, const QString& month)
{
    Database db = currencyDatabase();
    recomputeAverage(db, currency, year, month);
}

void saveRateDirection(int value)
{
    Database db = Database::openApp(languageFileName());
    db.exec("UPDATE System SET Sys1 = ?", {QString::number(value)});
    session().rateDirection = value;
}

} // namespace orv::rates
