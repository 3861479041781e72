#pragma once
#include "platform/MailMessage.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace orv {

// A failure to write the export file.
class ExportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The budget of the open fiscal year as a delimited text file: one line per exported row, the
// fields joined by session().fieldSeparator, the twelve monthly budgets in fiscal order from
// fyBegins, amounts as "#########0.00" with the session's decimal separator, CR LF line ends.
class BudgetExport {
public:
    // By cost centers: every account whose rule has the calculation mode `type` ("E", "R" or
    // "C", the type the window's list shows), ordered by center and account: center, account,
    // twelve months, yearly budget (budgetcy). Sets the report options rptLevel "W" and
    // rptAccType `type` of the session.
    static QStringList centerLines(const QString& type);
    // By corporate groups: the groups of class `type` in code order, the class's default group
    // ("001" E, "002" R, "003" C) only when session().exportDefaultGroups: group, account,
    // twelve months, and their sum. Sets rptAccType `type`.
    static QStringList groupLines(const QString& type);

    // Writes the lines whole, replacing the file, or not at all: throws ExportFileError naming
    // the file, the reason and what is left under its name.
    static void writeFile(const QString& path, const QStringList& lines);

    // appPath + "BE" + company + year + status + ".txt".
    static QString defaultFileName();
    // "Budget export: " + company + "-" + year + status + "-" + the date and time.
    static QString subject(const QDateTime& when);
    // The e-mail that carries the file.
    static MailMessage mail(const QString& recipient, const QString& subject, const QString& file, bool byCenters);
    static QString typeText(bool byCenters);
};

} // namespace orv
