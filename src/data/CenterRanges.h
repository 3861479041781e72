#pragma once
#include <QString>

namespace orv {

class Database;

// The cost center at the middle of a year's list of centers, where a read of the year's accounts
// in two ranges of centers (on two threads at once) ends its first range and starts its second;
// null for a year of no more than minRows accounts rows, read in one. The centers have accounts
// of about the same number.
QString middleCenter(Database& fy, qint64 minRows);
// The same on the open fiscal year (appPath + fyDatabaseFile), opened for the call.
QString middleCenterOfOpenYear(qint64 minRows);

// The condition of a query on the accounts table that keeps the centers from ?1 (included) to ?2
// (left out), the ends that are not null: empty when both are.
QString centerRangeCondition(const QString& fromCenter, const QString& toCenter);

} // namespace orv
