/*
 * Turns the budgets of the open fiscal year into delimited text lines, writes them to a file and
 * builds the e-mail that carries it. centerLines() and groupLines() query the year file named in
 * the session and return lines, which the caller passes to writeFile() and whose path goes on to
 * mail(). Year, separator, first month and company all come from the session at the time of each
 * call, so the same year should stay open from the query to the mail.
 */
#include "exchange/BudgetExport.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Months.h"
#include "data/Session.h"
#include "platform/WholeFile.h"

#include <QLocale>

namespace orv {

namespace {

const QString amountFormat = QStringLiteral("#########0.00");
// In calendar order, January first: groupLines() finds a month's amount by its position in the
// select list.
const char* const groupBudgetColumns[12] = {"grcorpbjan", "grcorpbfeb", "grcorpbmar", "grcorpbapr",
                                            "grcorpbmay", "grcorpbjun", "grcorpbjul", "grcorpbaug",
                                            "grcorpbsep", "grcorpboct", "grcorpbnov", "grcorpbdec"};

QString separator()
{
    // An empty separator in the session means a tab.
    const QString& sep = session().fieldSeparator;
    return sep.isEmpty() ? QStringLiteral("\t") : sep;
}

// Calendar months in fiscal order, from the year's first month.
QList<int> fiscalOrder()
{
    QList<int> months;
    // An fyBegins that is empty, no number or below 1 counts as January.
    for (int k = 1; k <= 12; ++k) months << calendarMonth(k, session().fyBegins.toInt() < 1 ? 1 : session().fyBegins.toInt());
    return months;
}

} // namespace

QStringList BudgetExport::centerLines(const QString& type)
{
    Session& s = session();
    s.rptLevel = QStringLiteral("W");
    s.rptAccType = type;
    QStringList budgets;
    // Selected in calendar order; the fiscal order is applied when the fields are written.
    for (int m = 1; m <= 12; ++m) budgets << "a." + budgetColumn(m);
    // Declared before the record set, so it is destroyed after it: the record set holds a plain
    // pointer to the connection.
    Database fy = Database::openApp(s.fyDatabaseFile);
    // The join leaves out accounts without a rule for the same center and number. Rows that differ
    // in vendor number each give a line of their own, next to each other.
    Recordset rs = fy.query("SELECT a.ccenterno, a.accnumber, " + budgets.join(", ") +
                                ", a.budgetcy FROM accounts a, budgetrules b"
                                " WHERE a.ccenterno = b.CcenterNo AND a.accnumber = b.AccNumber AND b.CalcMode = ?"
                                " ORDER BY a.ccenterno, a.accnumber, a.vendornumber",
                            {type});
    const QList<int> order = fiscalOrder();
    const QString sep = separator();
    QStringList lines;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields = {rs.text(0), rs.text(1)};
        // Ordinals 0 and 1 are center and account, so calendar month m stands at 1 + m: January at
        // 2, December at 13, and budgetcy after them at 14.
        for (int m : order) fields << formatNumber(rs.currency(1 + m), amountFormat);
        fields << formatNumber(rs.currency(14), amountFormat);
        lines << fields.join(sep);
    }
    return lines;
}

QStringList BudgetExport::groupLines(const QString& type)
{
    Session& s = session();
    s.rptAccType = type;
    // Any type other than "R" or "C" falls to group "001".
    const QString defaultGroup = type == QLatin1String("R") ? "002" : type == QLatin1String("C") ? "003" : "001";
    QStringList budgets;
    for (const char* c : groupBudgetColumns) budgets << c;
    Database fy = Database::openApp(s.fyDatabaseFile);
    const QString select = "SELECT GRcorpGroup, GRCorpAccount, " + budgets.join(", ") + " FROM CorpGroup WHERE GRcorpClass = ?";
    // The two statements differ in their number of placeholders, so each has its own parameter
    // list: the default group is bound only where it is shut out.
    Recordset rs = s.exportDefaultGroups
                       ? fy.query(select + " ORDER BY GRcorpGroup", {type})
                       : fy.query(select + " AND GRcorpGroup <> ? ORDER BY GRcorpGroup", {type, defaultGroup});
    const QList<int> order = fiscalOrder();
    const QString sep = separator();
    QStringList lines;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields = {rs.text(0), rs.text(1)};
        // The yearly amount is the sum of the twelve stored month amounts, formatted to the
        // cent like the months themselves.
        Currency year;
        for (int m : order) {
            const Currency month = rs.currency(1 + m);
            year += month;
            fields << formatNumber(month, amountFormat);
        }
        // The sum is taken before formatting, so it can differ from the printed months added up:
        // three months of 0.0040 print as 0.00 each, but their year of 0.0120 prints as 0.01.
        fields << formatNumber(year, amountFormat);
        lines << fields.join(sep);
    }
    return lines;
}

void BudgetExport::writeFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    // The last line gets its CR LF too; with no lines the file is written empty.
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    WriteFailure failure;
    // toStdString() gives UTF-8, so whoever shows what() must read it as UTF-8.
    if (!writeWhole({{path, bytes}}, &failure)) throw ExportFileError(notWrittenText(failure).toStdString());
}

QString BudgetExport::defaultFileName()
{
    const Session& s = session();
    // The parts join without marks between them: company "123", year "1999" and status "A" give
    // "BE1231999A.txt".
    return s.appPath + "BE" + s.companyNumber + s.openFiscalYear + s.fyStatus + ".txt";
}

QString BudgetExport::subject(const QDateTime& when)
{
    const Session& s = session();
    // The default locale shapes the date, so the subject varies with the user's settings; the time
    // is always in 24-hour form.
    const QLocale locale;
    return "Budget export: " + s.companyNumber + "-" + s.openFiscalYear + s.fyStatus + "-" +
           locale.toString(when.date(), QLocale::ShortFormat) + " " + when.time().toString("hh:mm:ss");
}

QString BudgetExport::typeText(bool byCenters)
{
    return byCenters ? QStringLiteral("Type of export: Cost Centers") : QStringLiteral("Type of export: Corporate Groups");
}

MailMessage BudgetExport::mail(const QString& recipient, const QString& subject, const QString& file, bool byCenters)
{
    const Session& s = session();
    const QString crlf = QStringLiteral("\r\n");
    MailMessage m;
    m.to << recipient;
    m.subject = subject;
    // The company and year are read from the session now, not from the file, while byCenters must
    // be passed in to match the export that was made.
    m.body = " " + crlf + "File exported by Orvanta:" + crlf + "Company: " + s.companyNumber + crlf +
             "Fiscal year : " + s.openFiscalYear + s.fyStatus + crlf + typeText(byCenters);
    m.attachment = file;
    return m;
}

} // namespace orv
