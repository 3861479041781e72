#pragma once
#include <QString>

namespace orv {

class Database;

// The indexes that the queries over a fiscal-year file need beside the tables' keys. The year
// template is built with them (new years and companies are copies of it); a file made before
// one of them was added gets it when the year is opened. An index changes no stored data.
void addYearIndexes(Database& fy);
// The same on a year file of the application folder, opened for it. A file that cannot take
// an index now (read-only, full disk, busy) opens without it and its queries are only slower.
void addYearIndexes(const QString& fyFileName);

} // namespace orv
