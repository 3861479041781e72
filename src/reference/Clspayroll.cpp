/*
 * Turns one delimited line of a payroll file into one row of the payroll table. delimitedString
 * splits the line and keeps its fields in members; StoreNewItem then writes those members, shaped
 * by the options of the run, into a new row, so it has to come second. PayrollContext holds what
 * the lines share: the cost centers, read once when it is made, and the currency database, opened
 * at the first rate lookup. A refused line leaves its reason in m_refusal, while a salary that is
 * not a number throws.
 */
#include "reference/Clspayroll.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/Session.h"

namespace orv {

namespace {

QChar firstChar(const QString& s, QChar fallback) { return s.isEmpty() ? fallback : s.at(0); }

// A number typed in the session's format (the value a numeric field takes from a text).
std::optional<double> localNumber(const QString& text, const NumberSeparators& separators)
{
    bool ok = false;
    const double d = parseNumber(text, separators, &ok);
    if (!ok) return std::nullopt;
    return d;
}

// A refusal is one line of the list of rejected lines.
QString oneLine(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")); }

} // namespace

PayrollContext::PayrollContext() : PayrollContext(OpenYear::ofSession()) {}

PayrollContext::PayrollContext(OpenYear year) : m_year(std::move(year))
{
    Database fy = m_year.open(m_year.fyDatabaseFile);
    // The whole table is copied into a hash, so lines are checked without going back to the file;
    // a center added to the file later is not seen. A number that occurs twice keeps the currency
    // of the last row read.
    for (Recordset rs = fy.query("SELECT costcenterno, CurrencyId FROM costcenter"); !rs.eof(); rs.moveNext())
        m_centers.insert(rs.text(0), rs.text(1));
}

// Defined here because the header only declares Database, and the unique_ptr needs the complete
// type to delete it.
PayrollContext::~PayrollContext() = default;

std::optional<QString> PayrollContext::centerCurrency(const QString& center) const
{
    // The match is exact: case and surrounding blanks in the file's field count.
    const auto it = m_centers.constFind(center);
    if (it == m_centers.constEnd()) return std::nullopt;
    return *it;
}

Database& PayrollContext::currencyDb()
{
    // One connection, opened from the same year as the cost centers, serves the rate lookups of
    // all later lines.
    if (!m_currency) m_currency = std::make_unique<Database>(m_year.open(currencyFileName()));
    return *m_currency;
}

std::optional<double> PayrollContext::dayRate(const QString& currency, const QString& year, const QString& month,
                                              const QString& day)
{
    const QVariant v = currencyDb().scalar("SELECT ExchangeRate FROM currencyrate WHERE CurrencyId = ? AND "
                                           "CurrencyYear = ? AND CurrencyMonth = ? AND CurrencyDay = ?",
                                           {currency, year, month, day});
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

std::optional<double> PayrollContext::monthAverage(const QString& currency, const QString& year, const QString& month)
{
    const QVariant v = currencyDb().scalar(
        "SELECT AvgExchRate FROM curraverages WHERE CurrencyId = ? AND CurrencyYear = ? AND CurrencyMo = ?",
        {currency, year, month});
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

bool Clspayroll::validMonth(const QString& month)
{
    // These are string comparisons behind a length check: "07" passes, "7" fails by its length and
    // "13" by the upper bound.
    return month.size() == 2 && month > QStringLiteral("00") && month < QStringLiteral("13");
}

std::optional<QStringList> Clspayroll::splitFields(const QString& line, const QString& separator)
{
    // An empty line yields one empty field rather than none, so delimitedString still reaches its
    // cost center check and can say that the line is empty.
    QStringList fields;
    const qsizetype length = line.size();
    qsizetype pos = 0;
    for (;;) {
        QString field;
        // A quote opens a quoted field only as its first character; further inside an unquoted
        // field it is plain text. With a comma as separator, "Smith, A",5 gives the two fields
        // Smith, A and 5.
        if (pos < length && line.at(pos) == '"') {
            qsizetype i = pos + 1;
            bool closed = false;
            while (i < length) {
                if (line.at(i) != '"') {
                    field += line.at(i++);
                } else if (i + 1 < length && line.at(i + 1) == '"') {
                    // A doubled quote is taken as one and both characters are skipped, so "6""
                    // pipe" reads as 6" pipe.
                    field += '"';
                    i += 2;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed) return std::nullopt;
            pos = i;
        }
        // Up to the next separator (after a closing quote, what stands before it belongs to the
        // field too).
        const qsizetype found = line.indexOf(separator, pos);
        const qsizetype stop = found < 0 ? length : found;
        field += QStringView(line).mid(pos, stop - pos);
        fields << field;
        // A line that ends with a separator has no empty field after it; fields after the
        // seventh are not read.
        if (found < 0 || fields.size() == 7) break;
        // The separator may be longer than one character, so its full length is skipped.
        pos = found + separator.size();
        if (pos >= length) break;
    }
    return fields;
}

void Clspayroll::delimitedString(const QString& line, PayrollContext& context, QString& lineStatus)
{
    m_line = line;
    m_refusal.clear();
    const OpenYear& year = context.year();
    // splitFields needs a separator that is not empty: an empty one would match at once and never
    // move pos forward. A tab takes its place.
    const QString separator = year.fieldSeparator.isEmpty() ? QStringLiteral("\t") : year.fieldSeparator;
    // For company 001 a point in the salary or the increase is turned into the year's decimal
    // separator before it is read: with a decimal comma, "1200.50" is parsed as "1200,50".
    const bool tutorial = year.companyNumber == "001";
    const QChar decimal = firstChar(year.decimalSep, '.');
    const QChar thousands = firstChar(year.thousandsSep, ',');

    const std::optional<QStringList> fields = splitFields(m_line, separator);
    if (!fields) {
        lineStatus = QStringLiteral("E");
        m_refusal = QStringLiteral("A field that begins with a double quote has no closing quote.");
        return;
    }
    for (int field = 1; field <= int(fields->size()); ++field) {
        QString text = fields->at(field - 1);
        switch (field) {
        case 1:
            m_costCenter = text;
            if (const std::optional<QString> currency = context.centerCurrency(text)) {
                m_currency = *currency;
            } else {
                // The loop goes on after this, so the remaining fields are still read and a salary
                // that is not a number throws on such a line too.
                lineStatus = QStringLiteral("E");
                m_refusal = m_line.isEmpty() ? QStringLiteral("The line is empty.")
                                             : "Cost center " + text + " does not exist.";
            }
            break;
        case 2: m_employeeId = text; break;
        case 3: m_employeeName = text; break;
        case 4: {
            // Kept for the message, since text may become "0" or get another decimal separator
            // before it is parsed.
            const QString asRead = text;
            if (text.isEmpty()) text = QStringLiteral("0");
            if (tutorial) text.replace('.', decimal);
            bool ok = false;
            m_localSalary = Currency::parse(text, &ok, decimal, thousands);
            if (!ok) throw PayrollLineError("the salary \"" + asRead.toStdString() + "\" is not a number.");
            break;
        }
        case 5:
            if (text.isEmpty()) text = QStringLiteral("0");
            if (tutorial) text.replace('.', decimal);
            // Kept as text: fillPayrollRow parses it only under Increase::File, so a bad increase
            // does not refuse a line when another choice is in force.
            m_increase = text;
            break;
        case 6: m_startMonth = text; break;
        case 7: m_vacationMonth = text; break;
        default: break;
        }
    }
}

bool Clspayroll::StoreNewItem(Recordset& rs, int& status, const PayrollOptions& options, PayrollContext& context)
{
    status = 0;
    m_refusal.clear();
    try {
        rs.addNew();
    } catch (const DbError& e) {
        m_refusal = oneLine(e.message("The row could not be begun."));
        return false;
    }
    bool ok = false;
    fillPayrollRow(rs, ok, options, context);
    if (!ok) {
        status = 1;
        // Drops the row begun by addNew, so that nothing of a refused line stays pending in rs.
        rs.cancelUpdate();
        return false;
    }
    // Set before update(), so a refusal by the database also leaves 2; only the return value tells
    // whether the row was stored.
    status = 2;
    try {
        rs.update();
    } catch (const DbError& e) {
        m_refusal = oneLine(e.message("The year file did not take the row."));
        rs.cancelUpdate();
        return false;
    }
    return true;
}

void Clspayroll::fillPayrollRow(Recordset& rs, bool& ok, const PayrollOptions& options, PayrollContext& context)
{
    // Becomes true only at the very end, so each early return counts as a refusal. The lambda
    // refuse returns nothing, which lets "return refuse(...)" set the reason and leave in one
    // statement.
    ok = false;
    const OpenYear& s = context.year();
    // Each refusal says why, in the user's words.
    auto refuse = [this](const QString& why) { m_refusal = why; };
    auto notAMonth = [](const QString& what, const QString& month) {
        return what + " \"" + month + "\" is not a month from 01 to 12.";
    };
    // Checked before the first setValue, so a center of the wrong width leaves the begun row
    // untouched.
    if (m_costCenter.size() != s.centerSize)
        return refuse("Cost center " + m_costCenter + " does not have " + QString::number(s.centerSize) + " characters.");
    try {
        rs.setValue("PayCostCenter", m_costCenter);
        rs.setValue("PayEmployeeID", m_employeeId);
        rs.setValue("PayEmployeeName", m_employeeName.isEmpty() ? noNamePlaceholder() : m_employeeName);
        rs.setValue("PayLocalSalary", m_localSalary);
        rs.setValue("paycurrency", m_currency);

        if (options.translate) {
            // A salary is translated by a rate above 0 or not stored at all: a line without a
            // usable rate is refused rather than stored untranslated.
            std::optional<double> rate;
            QString missing;
            // The first option set wins, in the order typed rate, day, month average. A typed rate
            // applies to any currency, "001" included; the other two take 1.0 for "001" without a
            // lookup.
            if (options.byRate) {
                rate = localNumber(options.rateText, s.separators());
                missing = "The conversion rate \"" + options.rateText + "\" is not a number above 0.";
            } else if (options.byDate || options.byAverage) {
                const QString year = options.year.trimmed();
                if (m_currency == QLatin1String("001"))
                    rate = 1.0;   // the US dollar is the unit of every rate
                else
                    rate = options.byDate ? context.dayRate(m_currency, year, options.month, options.day)
                                          : context.monthAverage(m_currency, year, options.month);
                // The text is made ready before the rate is known to be missing; it is used only
                // if the test below refuses the line.
                missing = options.byDate
                              ? "No exchange rate above 0 is stored for currency " + m_currency + ", day " + year + "-" +
                                    options.month + "-" + options.day + "."
                              : "No average rate above 0 is stored for currency " + m_currency + ", month " + year +
                                    "-" + options.month + ".";
            }
            if (options.byRate || options.byDate || options.byAverage) {
                // Written as !(rate > 0) rather than rate <= 0 so that a NaN is refused as well.
                if (!rate || !(*rate > 0)) return refuse(missing);
                // The rate multiplies: a local salary of 1000 at 1.25 is stored as 1250, with 1.25
                // beside it.
                rs.setValue("PayBudgetSalary", m_localSalary * *rate);
                rs.setValue("payexchangerate", *rate);
            }
        } else {
            // Without translation the same relation holds: the budget salary is the local salary
            // times the stored rate of 1.
            rs.setValue("PayBudgetSalary", m_localSalary);
            rs.setValue("payexchangerate", 1.0);
        }

        rs.setValue("paybeginpay", s.fyBegins);
        rs.setValue("payendpay", s.fyEnds);
        rs.setValue("PaySalaryType", options.monthly ? QStringLiteral("M") : QStringLiteral("A"));

        // payincreasetype records the choice: "0" for the run, "1" for the file, "2" for the
        // table. None writes none of the three increase columns.
        switch (options.increase) {
        case PayrollOptions::Increase::Run: {
            const std::optional<double> percent = localNumber(options.runPercent, s.separators());
            if (!percent) return refuse("The percent of this run \"" + options.runPercent + "\" is not a number.");
            rs.setValue("PayIncrease", *percent);
            rs.setValue("PayStartMonth", options.runStartMonth);
            rs.setValue("payincreasetype", QStringLiteral("0"));
            break;
        }
        case PayrollOptions::Increase::File: {
            double percent = 0;
            // delimitedString turns an empty fifth field into "0", so an empty text here means
            // that no fifth field was read; it counts as 0 percent.
            if (!m_increase.isEmpty()) {
                const std::optional<double> p = localNumber(m_increase, s.separators());
                if (!p) return refuse("The increase \"" + m_increase + "\" is not a number.");
                percent = *p;
            }
            // A month the file gives must be one; only a missing month means January.
            if (!m_startMonth.isEmpty() && !validMonth(m_startMonth))
                return refuse(notAMonth(QStringLiteral("The increase start month"), m_startMonth));
            rs.setValue("PayIncrease", percent);
            rs.setValue("PayStartMonth", m_startMonth.isEmpty() ? QStringLiteral("01") : m_startMonth);
            rs.setValue("payincreasetype", QStringLiteral("1"));
            break;
        }
        case PayrollOptions::Increase::Table:
            rs.setValue("PayIncrease", 0.0);
            rs.setValue("payincreasetype", QStringLiteral("2"));
            rs.setValue("PayStartMonth", QStringLiteral("01"));
            break;
        case PayrollOptions::Increase::None: break;
        }

        // No vacation month: empty or "00", stored as "00".
        const bool noVacation = m_vacationMonth.isEmpty() || m_vacationMonth == QLatin1String("00");
        // validMonth refuses "00", so the case without a vacation month has to be set apart before
        // the check.
        if (!noVacation && !validMonth(m_vacationMonth))
            return refuse(notAMonth(QStringLiteral("The vacation month"), m_vacationMonth));
        rs.setValue("PayVacationMonth", noVacation ? QStringLiteral("00") : m_vacationMonth);
    } catch (const DbError& e) {
        // Any setValue above may end here. ok is still false, so StoreNewItem cancels the row.
        return refuse(oneLine(e.message("A field of the row did not take its value.")));
    }
    ok = true;
}

} // namespace orv
