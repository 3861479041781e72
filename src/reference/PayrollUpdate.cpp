/*
 * Reads from the session's open year file what payroll lines are typed against: the working cost
 * centers, the merit percentages and a single center's currency. Nothing is written.
 */
#include "reference/PayrollUpdate.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv {

PayrollUpdateSetup readPayrollUpdateSetup()
{
    PayrollUpdateSetup setup;
    Database fy = Database::openApp(session().fyDatabaseFile);
    for (Recordset rs = fy.query("SELECT CostCenterNo, CostCenterName, CurrencyId FROM costcenter WHERE "
                                 "costcentertype = ? ORDER BY Costcenterno",
                                 {"W"});
         !rs.eof(); rs.moveNext())
        setup.centers << PayrollCenter{rs.text(0), rs.text(1), rs.text(2)};
    Recordset merit = fy.query("SELECT * FROM Merit WHERE meritfy = ?", {"m1"});
    // Without the "m1" row merit stays empty, which callers can tell from twelve percentages of
    // zero.
    if (!merit.eof()) {
        std::array<double, 12> percent{};
        for (int m = 0; m < 12; ++m) percent[size_t(m)] = merit.real(m + 1);
        setup.merit = percent;
    }
    return setup;
}

std::optional<QString> payrollCenterCurrency(const QString& center)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    const QVariant v = fy.scalar("SELECT CurrencyId FROM costcenter WHERE costcenterno = ?", {center});
    // An unknown center gives nothing, so it is not confused with a center whose currency text is
    // empty.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

} // namespace orv
