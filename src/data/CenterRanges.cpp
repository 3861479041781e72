/*
 * Finds the center that splits a year's accounts between two reads, and builds the condition for
 * either half.
 */
#include "data/CenterRanges.h"

#include "data/Database.h"
#include "data/Session.h"

#include <QStringList>
#include <QVariant>

namespace orv {

QString middleCenter(Database& fy, qint64 minRows)
{
    // The inner LIMIT ends the count at minRows + 1 rows, enough to see that there are more.
    const qint64 rows = fy.scalar("SELECT count(*) FROM (SELECT 1 FROM accounts LIMIT ?)", {minRows + 1}).toLongLong();
    if (rows <= minRows) return {};
    return fy.scalar("SELECT costcenterno FROM costcenter WHERE costcenterno IS NOT NULL ORDER BY costcenterno"
                     " LIMIT 1 OFFSET (SELECT count(*) FROM costcenter WHERE costcenterno IS NOT NULL) / 2")
        .toString();
}

QString middleCenterOfOpenYear(qint64 minRows)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return middleCenter(fy, minRows);
}

QString centerRangeCondition(const QString& fromCenter, const QString& toCenter)
{
    QStringList range;
    // The numbers stay fixed: ?2 alone still takes the second bound value.
    if (!fromCenter.isNull()) range << "ccenterno >= ?1";
    if (!toCenter.isNull()) range << "ccenterno < ?2";
    return range.join(" AND ");
}

} // namespace orv
