/*
 * Imports a payroll text file into the payroll table of a fiscal year and keeps the year's salary
 * review rows. An import runs in two passes: the first reads and checks the whole file in memory,
 * the second stores the accepted lines in one transaction, so a run that fails leaves the table
 * untouched. The overload with settings takes what it needs from them, while the one with a path
 * first checks the user's rights and takes the open year from the session. The salary review
 * functions work directly on the session's year file.
 */
#include "reference/PayrollImport.h"

#include "access/CommandAccess.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "exchange/TextLineReader.h"

#include <QDate>
#include <algorithm>
#include <list>

namespace orv {

QString payrollOptionsProblem(const PayrollOptions& options)
{
    return payrollOptionsProblem(options, NumberSeparators::ofSession());
}

// When several ways are marked, the first one tested decides: a rate, then a day, then a month's
// average. With byRate set, the year, month and day are not looked at.
QString payrollOptionsProblem(const PayrollOptions& options, const NumberSeparators& separators)
{
    if (!options.translate) return {};
    if (!options.byRate && !options.byDate && !options.byAverage)
        return QStringLiteral("Choose how to translate: a rate, a day or a month's average.");
    if (options.byRate) {
        bool ok = false;
        const double rate = parseNumber(options.rateText, separators, &ok);
        if (options.rateText.trimmed().isEmpty()) return QStringLiteral("No conversion rate was typed.");
        if (!ok) return "The conversion rate \"" + options.rateText + "\" is not a number.";
        // The negated comparison also refuses a NaN.
        if (!(rate > 0)) return QStringLiteral("Conversion rate can not be zero or negative!");
        return {};
    }
    const QString year = options.year.trimmed();
    // The year must be exactly four digits: "2024" passes, "24" and "20x4" do not.
    bool digits = year.size() == 4;
    for (QChar c : year) digits = digits && c.isDigit();
    const bool yearAndMonth = digits && Clspayroll::validMonth(options.month);
    if (options.byDate) {
        // QDate settles whether the day exists in that month: "2023", "02", "29" is refused, the
        // same day of "2024" is accepted. The day must have two characters, so "5" is refused
        // where "05" passes.
        const bool day = yearAndMonth && options.day.size() == 2 &&
                         QDate(year.toInt(), options.month.toInt(), options.day.toInt()).isValid();
        if (!day) return QStringLiteral("No day was chosen for the rate: pick it in the calendar.");
    } else if (options.byAverage && !yearAndMonth) {
        return QStringLiteral("No month was chosen for the average rate: pick it in the calendar.");
    }
    return {};
}

int payrollLineCount(const OpenYear& year)
{
    // The key scope is declared before the connection and so outlives it.
    const DatabaseKeyScope key(year.databaseKey, year.settingsFile);
    Database fy = year.open(year.fyDatabaseFile);
    return int(fy.scalar("SELECT count(*) FROM payroll").toLongLong());
}

PayrollRunResult importPayrollFile(const QString& path, const PayrollOptions& options, bool reinitialise)
{
    if (const CommandAccess access = commandAccess(QStringLiteral("ID_PayrollImport")); !access.allowed) {
        PayrollRunResult result;
        result.failure = access.message;
        return result;
    }
    return importPayrollFile(PayrollImportSettings{path, options, reinitialise, OpenYear::ofSession()});
}

// The counts and the rejected lines are gathered in locals and copied into the result only at the
// end, so a run that stops early returns them empty and with completed false.
PayrollRunResult importPayrollFile(const PayrollImportSettings& settings)
{
    PayrollRunResult result;
    PayrollCounts counts;
    QList<PayrollRejectedLine> rejected;
    const QString& path = settings.path;
    const PayrollOptions& options = settings.options;
    const DatabaseKeyScope key(settings.year.databaseKey, settings.year.settingsFile);
    try {
        result.failure = payrollOptionsProblem(options, settings.year.separators());
        if (!result.failure.isEmpty()) return result;
        if (path.isEmpty()) {
            result.failure = QStringLiteral("No payroll file was chosen.");
            return result;
        }
        TextLineReader reader;
        QString error;
        if (!reader.open(path, &error)) {
            result.failure = error;
            return result;
        }
        PayrollContext context(settings.year);

        // Reading pass: every line is read before anything is stored.
        struct Accepted {
            int line;
            QString text;
            Clspayroll record;
        };
        std::list<Accepted> accepted;
        QString line;
        while (reader.readLine(line)) {
            if (counts.inputRecords == MaxPayrollLines) {
                result.failure = QStringLiteral("The file has more than %1 lines.").arg(MaxPayrollLines);
                return result;
            }
            ++counts.inputRecords;
            // Set anew for each line: delimitedString is handed this status, and a line counts as
            // accepted only if it is still "A" afterwards.
            result.lastLineStatus = QStringLiteral("A");
            Clspayroll record;
            try {
                record.delimitedString(line, context, result.lastLineStatus);
            } catch (const PayrollLineError& e) {
                result.failure = "Line " + QString::number(counts.inputRecords) + ": " + QString::fromStdString(e.what());
                return result;
            }
            if (result.lastLineStatus != "A") {
                ++counts.inputErrors;
                rejected.push_back({counts.inputRecords, record.refusal(), line});
            } else {
                accepted.push_back({counts.inputRecords, line, std::move(record)});
            }
        }

        // Storing pass.
        Database fy = settings.year.open(settings.year.fyDatabaseFile);
        Transaction t(fy);
        // Kept apart from the result until the commit, so a run that is rolled back reports no
        // replaced lines.
        int replaced = 0;
        // The old lines are removed in the same transaction that stores the new ones, and not at
        // all when the reading pass accepted nothing.
        if (settings.reinitialise && !accepted.empty()) {
            replaced = int(fy.scalar("SELECT count(*) FROM payroll").toLongLong());
            fy.exec("DELETE FROM payroll");
        }
        Recordset rs = fy.table("payroll");
        for (Accepted& a : accepted) {
            int status = 0;
            if (a.record.StoreNewItem(rs, status, options, context)) {
                ++result.stored;
            } else {
                if (status == 1) ++counts.inputErrors;
                else if (status == 2) ++counts.duplicated;
                rejected.push_back({a.line, a.record.refusal(), a.text});
            }
        }
        // Nothing of the file stored: the transaction is left to roll back, the removed lines
        // with it.
        if (result.stored > 0) {
            t.commit();
            result.replaced = replaced;
        }
    } catch (const DbError& e) {
        result.failure = e.message("The payroll rows could not be stored in the year file.");
        return result;
    }
    // The lines refused while storing were appended after those refused while reading: 2, 5 and
    // then 3 become 2, 3, 5.
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const PayrollRejectedLine& a, const PayrollRejectedLine& b) { return a.line < b.line; });
    result.completed = true;
    result.counts = counts;
    result.rejected = rejected;
    return result;
}

SalaryReview loadSalaryReview()
{
    SalaryReview review;
    Database fy = Database::openApp(session().fyDatabaseFile);
    Recordset rs = fy.query("SELECT * FROM merit ORDER BY rowid LIMIT 2");
    for (int row = 0; row < 2 && !rs.eof(); ++row, rs.moveNext())
        for (int m = 0; m < 12; ++m) (row == 0 ? review.percent : review.weeks)[size_t(m)] = rs.real(m + 1);
    return review;
}

void saveSalaryReview(const std::array<double, 12>* percent, const std::array<double, 12>& weeks)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    QList<qint64> rowIds;
    for (Recordset rs = fy.query("SELECT rowid FROM merit ORDER BY rowid LIMIT 2"); !rs.eof(); rs.moveNext())
        rowIds << rs.integer(0);
    const QStringList columns = fy.columns("merit");
    QStringList sets;
    // The month columns are taken by position, 1 to 12, from the table itself, to match the way
    // loadSalaryReview reads them.
    for (int m = 1; m <= 12; ++m) sets << columns.value(m) + " = ?";
    auto write = [&](qint64 rowId, const std::array<double, 12>& values) {
        QVariantList params;
        for (double v : values) params << v;
        // The row id goes last because its placeholder follows the twelve of the SET list.
        params << rowId;
        fy.exec("UPDATE merit SET " + sets.join(", ") + " WHERE rowid = ?", params);
    };
    Transaction t(fy);
    // Rows are only updated, never inserted: a row that merit does not have is passed over.
    // Without percentages the first row stays as it is.
    if (percent && rowIds.size() > 0) write(rowIds[0], *percent);
    if (rowIds.size() > 1) write(rowIds[1], weeks);
    t.commit();
}

qint64 weeksTotal(const std::array<double, 12>& weeks)
{
    qint64 total = 0;
    // Rounds after each month and not once at the end, which can change the total: 4.5 and 4.5
    // give 4, then 8.5, which becomes 8 and not 9.
    for (double w : weeks) total = roundHalfEven(double(total) + w);
    return total;
}

} // namespace orv
