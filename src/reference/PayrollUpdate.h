#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv {

// What the payroll update window reads of the open fiscal year.

// A working cost center that payroll lines are typed for.
struct PayrollCenter {
    QString number;   // CostCenterNo
    QString name;     // CostCenterName
    QString currency; // CurrencyId
};

struct PayrollUpdateSetup {
    QList<PayrollCenter> centers;              // the working centers (type "W"), by number
    std::optional<std::array<double, 12>> merit; // the twelve percentages of merit row "m1", when there is one
};

// The centers and merit percentages the window offers, read in one opening of the year.
PayrollUpdateSetup readPayrollUpdateSetup();

// The currency of a cost center of the open year, or nothing when the center is not there.
std::optional<QString> payrollCenterCurrency(const QString& center);

} // namespace orv
