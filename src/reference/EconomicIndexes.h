#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {

// The economic indexes of "currency.mdb" (ecoindex) and their monthly rates (ecorates): the
// rate of a month in percent, and the compounded changes over 2 to 12 months derived from the
// rates when the rates window closes.
namespace indexes {

inline const QString NoIndex = QStringLiteral("000");

// An index id must have three characters.
bool indexIdComplete(const QString& id);

// The indexes: id, name and description of each, in stored order.
std::vector<QStringList> indexList();

enum class IndexDeletion { Deleted, DefaultIndex };
// Deletes an index with all its rates of every year; "000" is refused.
IndexDeletion deleteIndex(const QString& id);

// What goes with an index when it is deleted: its name and the number of its monthly rates.
struct IndexRows {
    QString name;
    qint64 rates = 0;
};
IndexRows indexRows(const QString& id);

// What names an index, one line each: the contracts of every company of the company list that
// are corrected by it. An index in use is not deleted: their payments would be corrected by an
// index that no longer exists.
QStringList indexUsers(const QString& id);

struct MonthRate {
    QString month;    // "01".."12"
    double rate = 0;  // indicerate01
};
// The rates of an index's year, by month.
std::vector<MonthRate> yearRates(const QString& id, const QString& year);

enum class RateChange { Done, DefaultIndex, Zero, NotFound };
// Adds the month's rate (columns 0 to 3 only). A month that has a rate already is refused by
// the table's key (DbError).
RateChange addRate(const QString& id, const QString& year, const QString& month, double rate);
// Replaces the month's own rate; the derived columns wait for the rebuild.
RateChange updateRate(const QString& id, const QString& year, const QString& month, double rate);
RateChange deleteRate(const QString& id, const QString& year, const QString& month);

// Copies ecorates to ecoratesbkp and recomputes the derived columns indicerate02..12 of every
// row from the month's own rates. The rates themselves are never changed; a failure leaves the
// table as it was.
void rebuildIndexRates();

} // namespace indexes
} // namespace orv
