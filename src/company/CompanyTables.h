#pragma once
#include "company/MaskGrid.h"

#include <QDateTime>
#include <QString>

namespace orv {

class Database;

// Steps over the tables of a fiscal-year file, a company database and the company list that
// several of the company and fiscal-year operations share.

// A date and time as the DATETIME columns store it ("yyyy-MM-dd hh:mm:ss").
QString dateTimeText(const QDateTime& t);

// Writes the two bonus accounts into the Bonus table of a fiscal-year file: the first row in
// stored order takes account1, the second account2; an empty text leaves its row alone.
// Fewer than two rows where an account is to be written is an error.
void setBonusAccounts(Database& fy, const QString& account1, const QString& account2);

// Resets every indicator of the scoreboard; each keeps its ID, indicator flag, direction and
// percentage.
void resetScoreboard(Database& fy);

// Moves the salary account of the working cost centers: every "W" center whose account
// (blanks trimmed) is oldAccount takes newAccount, or " " when newAccount is empty.
void moveSalaryAccount(Database& fy, const QString& oldAccount, const QString& newAccount);

// Writes the nine maskdef rows of a company database in stored order: row 0 the switch, rows
// 1..8 the segments. A table of fewer than nine rows is an error.
void writeMaskDefinition(Database& company, int maskSupport, const MaskSegments& segments);

// True when two paths name the same existing file.
bool sameFile(const QString& a, const QString& b);

} // namespace orv
