// The reference windows on both screens: with a currency chosen, the rate grids show all their
// columns ("Avg. Rate" whole); the payroll windows show the twelve months of the salary review and
// the columns of the pay periods; each window shows whole inside the area.
#include "support/LayoutSweep.h"

#include <QTableWidget>

using namespace orv;

namespace {

class ReferenceWindowLayout : public test::LayoutSweep {};

TEST_P(ReferenceWindowLayout, CurrencyRatesShowEveryColumnOfTheRates)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_CurrencyRates");
    QWidget* w = main->childWindow("FrmCurrRates");
    ASSERT_TRUE(w);
    auto* currencies = test::child<QTableWidget>(w, "SSDBGrid1");
    ASSERT_GE(currencies->rowCount(), 2);
    currencies->setFocus();
    QTest::keyClick(currencies, Qt::Key_Down);   // the second currency
    processDeletes();
    for (const char* grid : {"SSDBGrid2", "SSDBGrid3"}) {
        const QString hidden = test::hiddenCells(test::child<QTableWidget>(w, grid), 0);
        EXPECT_TRUE(hidden.isEmpty()) << sizeName().toStdString() << ": " << hidden.toStdString();
    }
    const QStringList problems = problemsIn(w, "a currency chosen");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

TEST_P(ReferenceWindowLayout, PayrollWindowsShowEveryMonthAndPeriodColumn)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    session().fyStatus = "R";   // the payroll commands run in a revised year
    for (const auto& [command, name, grid] : {std::tuple{"ID_Payroll", "FrmUpdtpay", "SSDBGrid2"},
                                             {"ID_PayrollImport", "FrmInPayroll", "SSDBGrid1"}}) {
        run(command);
        QWidget* w = main->childWindow(name);
        ASSERT_TRUE(w) << name;
        const QString hidden = test::hiddenCells(test::child<QTableWidget>(w, grid), 0);
        EXPECT_TRUE(hidden.isEmpty()) << name << " " << sizeName().toStdString() << ": " << hidden.toStdString();
        const QStringList problems = problemsIn(w, "opened");
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        closeAll();
    }
}

ORV_LAYOUT_SCREENS(ReferenceWindowLayout);

} // namespace
