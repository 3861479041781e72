/*
 * Checks the salary review and bonus windows, which edit twelve monthly percentages per row and
 * show their total. Rows go into the year's tables before a window is built, and values are then
 * changed through the grid's cell editor or directly in the model. A total above 100 gets a
 * background colour, while exactly 100 does not.
 */
#include "../BudgetFixture.h"
#include "GridEditor.h"
#include "budget/ui/FrmMerit.h"
#include "budget/ui/Frmbonus.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace orv;
using namespace orv::budgettest;

namespace {

// Adds row m1 with the same percentage in all twelve months, and a row m2 that the window leaves
// out, so that a test can see it stay unchanged.
void fillMerit(double percent)
{
    Database db = BudgetYear::fy();
    QVariantList v{"m1"};
    for (int m = 0; m < 12; ++m) v << percent;
    db.exec("INSERT INTO merit VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
    db.exec("INSERT INTO merit VALUES ('m2', 4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5)");
}

} // namespace

TEST(PercentWindows, RowTotalsAndTheAboveLimitMark)
{
    struct Case {
        double percent;
        const char* total;
        bool marked;
    };
    // Twelve months of 10 make 120.00, above the limit; twelve of 8.33 make 99.96, just below it.
    for (const Case& c : {Case{10, "120.00", true}, Case{8.33, "99.96", false}}) {
        BudgetYear y;
        fillMerit(c.percent);
        FrmMerit w;
        w.show();
        MonthPercentModel* m = w.model();
        ASSERT_EQ(m->rowCount(), 1); // the review row only
        const QModelIndex total = m->index(0, m->totalColumn());
        EXPECT_EQ(total.data().toString(), c.total);
        EXPECT_EQ(total.data(Qt::BackgroundRole).isValid(), c.marked);
        EXPECT_EQ(w.windowTitle(), "Salary Review update");
    }
    // Exactly 100 is not marked: typed into a cell of the grid.
    BudgetYear y;
    // Eleven months of 8 and the 12 typed for January make 88 + 12 = 100.
    fillMerit(8);
    FrmMerit w;
    w.show();
    auto* grid = w.findChild<QTableView*>("SSDBGrid1");
    grid->setCurrentIndex(w.model()->index(0, 0));
    grid->edit(w.model()->index(0, 0));
    QLineEdit* line = openEditor(grid);
    ASSERT_TRUE(line);
    line->clear();
    QTest::keyClicks(line, "-1a2,x"); // minus, letters and the thousands separator are refused
    EXPECT_EQ(line->text(), "12");
    QTest::keyClick(line, Qt::Key_Return);
    // The delegate commits the editor's value through a queued call, so it reaches the model only
    // here.
    QCoreApplication::processEvents();
    const QModelIndex total = w.model()->index(0, w.model()->totalColumn());
    EXPECT_EQ(total.data().toString(), "100.00");
    EXPECT_FALSE(total.data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(y.fy().scalar("SELECT Meritjan FROM merit WHERE meritfy = 'm1'").toDouble(), 12.0);
    EXPECT_EQ(y.fy().scalar("SELECT Meritjan FROM merit WHERE meritfy = 'm2'").toDouble(), 4.0);
}

TEST(PercentWindows, BonusRowsAndTheAccountColumn)
{
    BudgetYear y;
    session().accountSize = 4;
    Database db = y.fy();
    db.exec("INSERT INTO Bonus VALUES ('b1', '5120', 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 50)");
    db.exec("INSERT INTO Bonus VALUES ('b2', '5130', 0, 0, 10, 0, 0, 10, 0, 0, 10, 0, 0, 10)");
    Frmbonus w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Bonus accounts update");
    MonthPercentModel* m = w.model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), "5120");
    // Four months of 10.
    EXPECT_EQ(m->index(1, m->totalColumn()).data().toString(), "40.00");
    EXPECT_EQ(m->headerData(13, Qt::Horizontal).toString(), "Total %");
    EXPECT_FALSE(m->setData(m->index(0, 0), "51200")); // longer than an account
    // Column 0 is the account, so column 12 is December; with June's 50 the total becomes 100.50
    // and is marked.
    EXPECT_TRUE(m->setData(m->index(0, 12), "50.5"));
    EXPECT_EQ(m->index(0, m->totalColumn()).data().toString(), "100.50");
    EXPECT_TRUE(m->index(0, m->totalColumn()).data(Qt::BackgroundRole).isValid());
}
