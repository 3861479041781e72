#pragma once
#include <QString>
#include <array>

namespace orv {

// The vacation plan of a working center as the Organization Chart Manager shows and edits it:
// twelve rows in fiscal order, each the calendar month, the employees on vacation in it (the
// text as typed) and their percentage of the center's employees (a text); beside them the
// center's employees, the total on vacation over the year and the difference of the two.
class VacationPlan {
public:
    static constexpr int rowCount = 12;
    using ByCalendarMonth = std::array<qint64, 12>;   // 0 = January

    // The leading whole number of a text as the count fields and cells hold it: blanks skipped,
    // an optional sign, digits up to the first other character; 0 for none.
    static qint64 numericValue(const QString& text);

    // Twelve empty months from the first month of the fiscal year (fyBegins, "01" to "12"):
    // each "0" on vacation at "0.00"; employees 0.
    void reset(const QString& fyBegins);
    // A stored plan (employees on vacation by calendar month) of a center of employees, each
    // row at its percentage with two decimals.
    void show(const ByCalendarMonth& vacation, qint64 employees, const QString& fyBegins);
    // A row's typed count committed: an empty cell becomes "0" and the row's percentage follows,
    // with two decimals.
    void commit(int row, const QString& text);
    // The center's employees changed. With roundWhole (while a center is changed) every row
    // with employees on vacation shows its percentage as a whole number, halves to the even
    // number; the other rows keep their text.
    void setEmployees(qint64 employees, bool roundWhole);

    int month(int row) const { return m_rows[size_t(row)].month; }
    const QString& onVacationText(int row) const { return m_rows[size_t(row)].onVacation; }
    const QString& percentage(int row) const { return m_rows[size_t(row)].percentage; }
    qint64 employees() const { return m_employees; }
    // The employees on vacation over the year, and the employees less that total.
    qint64 total() const;
    qint64 difference() const { return m_employees - total(); }
    // The plan as stored: the numbers of the rows by calendar month.
    ByCalendarMonth byCalendarMonth() const;

private:
    struct Row {
        int month = 1;
        QString onVacation = QStringLiteral("0");
        QString percentage = QStringLiteral("0.00");
    };
    void placeMonths(const QString& fyBegins);
    void updatePercentage(Row& row, bool roundWhole) const;

    std::array<Row, rowCount> m_rows{};
    qint64 m_employees = 0;
};

} // namespace orv
