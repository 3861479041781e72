// The import windows on both screens: the import window lies inside the area, and the wrong-entry
// editor it opens shows its columns and rows whole.
#include "exchange/ui/frmimport.h"
#include "support/LayoutSweep.h"
#include "support/RunWaiting.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

using namespace orv;

namespace {

class ExchangeWindowLayout : public test::LayoutSweep {};

TEST_P(ExchangeWindowLayout, WrongEntryEditorOpenedFromTheImportShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_ImportExpenses");
    QWidget* import = main->childWindow("frmimport");
    ASSERT_TRUE(import);
    QStringList problems = problemsIn(import, "opened");
    QTest::mouseClick(test::child<QCheckBox>(import, "Check1"), Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseClick(test::child<QPushButton>(import, "CmdWED"), Qt::LeftButton);
    processDeletes();
    QWidget* rules = main->childWindow("FrmWedRules");
    ASSERT_TRUE(rules);
    problems << problemsIn(rules, "opened from the import");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    for (QTableView* grid : rules->findChildren<QTableView*>()) {
        const QString hidden = test::hiddenCells(grid);
        EXPECT_TRUE(hidden.isEmpty()) << sizeName().toStdString() << ": " << hidden.toStdString();
    }
}

// The tutorial's April file with a line of a missing cost center (discarded), lines of accounts
// not in the chart (new accounts) and a line of 8,701,175,000.00, imported with wrong entries
// identified: each list shows all its columns and whole amounts, without scrolling sideways.
TEST_P(ExchangeWindowLayout, ImportResultsShowTheirColumnsWhole)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    QFile april(app.file("MOV001-199204.txt"));
    ASSERT_TRUE(april.open(QIODevice::Append));
    april.write("04/24/92\t999\t5110\tSalaries\t1010\tBank\t049001\t04/24/92\t1405000\t14050.00\tE\r\n"
                "04/24/92\t100\t5995\tSundry equipment rentals\t1010\tBank\t049002\t04/24/92\t870117500000\t"
                "8701175000.00\tE\r\n"
                "04/24/92\t200\t5996\tSundry maintenance services\t1010\tBank\t049003\t04/24/92\t250000\t"
                "2500.00\tE\r\n");
    april.close();
    run("ID_ImportExpenses");
    auto* import = qobject_cast<frmimport*>(main->childWindow("frmimport"));
    ASSERT_TRUE(import);
    test::choose(test::child<QListWidget>(import, "File1"), "MOV001-199204.txt");
    test::choose(test::child<QListWidget>(import, "Lstmonth"), "04");
    test::tick(test::child<QCheckBox>(import, "Check5"));
    test::tick(test::child<QCheckBox>(import, "Check6"));
    test::child<QLineEdit>(import, "Text3")->setText("5");
    test::child<QLineEdit>(import, "Text4")->setText("4");
    test::tick(test::child<QCheckBox>(import, "Check1"));
    QTest::mouseClick(test::child<QPushButton>(import, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(import));
    // The window refits to the figures it was given at the next turn of the event loop, as the
    // user sees it.
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.lastMessage().text, "Data import completed.") << desktop.messageTexts().join("|").toStdString();
    for (const char* name : {"SSDBGrid2", "SSDBGrid3", "SSDBGrid4", "SSDBGrid5"})
        EXPECT_GT(test::child<QTableView>(import, name)->model()->rowCount(), 0) << name;
    QStringList problems = problemsIn(import, "imported");
    for (const char* name : {"SSDBGrid2", "SSDBGrid3", "SSDBGrid4", "SSDBGrid5"}) {
        auto* grid = test::child<QTableView>(import, name);
        const QString hidden = test::hiddenCells(grid, 3);
        if (!hidden.isEmpty()) problems << hidden;
        // Every cell whole: no column narrower than its widest cell.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->columnWidth(c) + 2 < static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c))
                problems << QString("%1: column \"%2\" is %3 px, its cells need %4")
                                .arg(name, grid->model()->headerData(c, Qt::Horizontal).toString())
                                .arg(grid->columnWidth(c))
                                .arg(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
    }
    EXPECT_TRUE(problems.isEmpty()) << sizeName().toStdString() << ":\n" << problems.join("\n").toStdString();
}

ORV_LAYOUT_SCREENS(ExchangeWindowLayout);

} // namespace
