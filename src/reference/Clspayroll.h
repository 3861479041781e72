#pragma once
#include "data/Currency.h"
#include "data/OpenYear.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orv {

class Database;
class Recordset;

// The options of a payroll import that decide how a line becomes a payroll row.
struct PayrollOptions {
    bool translate = false;   // translate the salary into the budget currency
    bool byRate = false;      // by the rate typed in rateText
    bool byDate = false;      // by the rate of the day year / month / day
    bool byAverage = false;   // by the average rate of the month year / month
    QString rateText;         // in the session's number format
    QString year, month, day;
    bool monthly = true;      // "M" monthly salaries, else "A" annual
    enum class Increase { None, Run, File, Table };
    Increase increase = Increase::File;
    QString runPercent;       // Increase::Run: the percentage for every employee
    QString runStartMonth;    // and the month it applies from
};

// What the lines of one payroll file share: the open year as the run took it (its files,
// separators, sizes and months), the cost centers of its fiscal year with their currencies, and
// the exchange rates of currency.mdb (opened when first needed). Reads no session but through
// the constructor without arguments.
class PayrollContext {
public:
    PayrollContext();   // the session's open year
    explicit PayrollContext(OpenYear year);   // reads the cost centers of the year's file
    ~PayrollContext();
    const OpenYear& year() const { return m_year; }
    // The currency of a cost center, or none when the center is not in costcenter.
    std::optional<QString> centerCurrency(const QString& center) const;
    std::optional<double> dayRate(const QString& currency, const QString& year, const QString& month,
                                  const QString& day);
    std::optional<double> monthAverage(const QString& currency, const QString& year, const QString& month);

private:
    Database& currencyDb();
    OpenYear m_year;
    QHash<QString, QString> m_centers;
    std::unique_ptr<Database> m_currency;
};

// A salary field that is not a number: the import ends its run. The text says which salary, in
// the user's words; the import adds the line's number.
class PayrollLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a payroll file (delimited text: cost center, employee id, name, local salary,
// increase percent, increase start month, vacation month) and the payroll row made from it.
class Clspayroll {
public:
    // The name stored for a line or a row without one.
    static QString noNamePlaceholder() { return QStringLiteral("xx..........xx"); }

    // Splits the line into its fields by the year's field separator and reads them. A field
    // that begins with a double quote runs to its closing quote, separators inside included (a
    // doubled quote inside stands for one). A line whose cost center is not in costcenter, or
    // whose quoted field is not closed, sets lineStatus to "E" (it is left as it is otherwise)
    // and says why in refusal(). Throws PayrollLineError when the salary is not a number.
    void delimitedString(const QString& line, PayrollContext& context, QString& lineStatus);

    // Adds one payroll row to rs (the payroll table). status: 1 when the line could not be
    // written into the row (wrong cost-center width, a value a field will not take, a month
    // that is not one, no rate above 0 to translate the salary by), 2 once the row was complete
    // (the database may still refuse it), 0 when the row could not be begun. True when the row
    // was stored.
    bool StoreNewItem(Recordset& rs, int& status, const PayrollOptions& options, PayrollContext& context);

    // Why the line was refused, in the user's words; empty while it is not.
    const QString& refusal() const { return m_refusal; }

    QString PayCostCenter() const { return m_costCenter; }
    QString PayEmployeeId() const { return m_employeeId; }
    QString PayEmployeeName() const { return m_employeeName; }
    Currency PayLocalSalary() const { return m_localSalary; }
    QString PayIncrease() const { return m_increase; }
    QString PaystartMonth() const { return m_startMonth; }
    QString PayVacationMonth() const { return m_vacationMonth; }
    QString PayCurrency() const { return m_currency; }

    // A month text "01".."12": exactly two characters between "00" and "13".
    static bool validMonth(const QString& month);

private:
    // The fields of the line, at most seven; none when a quoted field is not closed.
    static std::optional<QStringList> splitFields(const QString& line, const QString& separator);
    void fillPayrollRow(Recordset& rs, bool& ok, const PayrollOptions& options, PayrollContext& context);

    QString m_costCenter;
    QString m_employeeId;
    QString m_employeeName;
    Currency m_localSalary;
    QString m_increase;
    QString m_startMonth;
    QString m_vacationMonth;
    QString m_currency;
    QString m_line;
    QString m_refusal;
};

} // namespace orv
