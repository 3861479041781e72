// The windows that show amounts, over a year whose every stored amount is as large as a month
// holds (999,999,999.99, actuals negative), on a 1280×1024 and on a 1024×768 screen, in English
// and in Portuguese: every amount, name and caption shows whole, when the window opens and after
// what it shows changed (an account chosen, a budget generated, a longer name typed).
#include "support/TreeCenters.h"
#include "budget/ui/FrmbudCalc.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutSweep.h"
#include "support/RunWaiting.h"
#include "support/WidgetDriving.h"
#include "support/LimitsCompany.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

constexpr qint64 kLargestRaw = test::kLargestAmount.raw();   // 999,999,999.99 in ten-thousandths

// Every amount column of every table of a database file set to the largest amount a month holds:
// negative in the actual columns, positive elsewhere.
void fillAmounts(const QString& fileName)
{
    Database db = Database::openApp(fileName);
    QStringList tables;
    for (Recordset rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table'"); !rs.eof(); rs.moveNext())
        tables << rs.text(0);
    for (const QString& table : tables) {
        QStringList sets;
        for (Recordset rs = db.query("PRAGMA table_info(\"" + table + "\")"); !rs.eof(); rs.moveNext()) {
            if (rs.text(2).compare("CURRENCY", Qt::CaseInsensitive) != 0) continue;
            const QString column = rs.text(1);
            sets << QString("\"%1\" = %2").arg(column).arg(column.contains("act", Qt::CaseInsensitive) ? -kLargestRaw
                                                                                                       : kLargestRaw);
        }
        if (!sets.isEmpty()) db.exec("UPDATE \"" + table + "\" SET " + sets.join(", "));
    }
}

QTreeWidgetItem* node(QTreeWidget* tree, const QString& start, const QString& parentStart)
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(start) && (*it)->parent() && (*it)->parent()->text(0).startsWith(parentStart))
            return *it;
    return nullptr;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

class LargeAmountsLayout : public test::YearLayoutSweep {
protected:
    void SetUp() override
    {
        test::YearLayoutSweep::SetUp();
        fillAmounts(session().fyDatabaseFile);
        fillAmounts(companyDatabaseFileName(session().companyNumber));
    }
    void TearDown() override
    {
        session().language = 0;
        test::YearLayoutSweep::TearDown();
    }
};

struct Case {
    const char* command;
    const char* window;
    const char* step;                                // what the user did after opening
    std::function<void(QWidget*)> act;               // does it (nothing: the window as it opens)
    bool revised = false;                            // a command of a year being revised
};

TEST_P(LargeAmountsLayout, AmountsShowWholeAfterWhatTheWindowShowsChanged)
{
    const Case cases[] = {
        {"ID_ViewSummary", "frmViewsum", "800 > 4110 chosen",
         [](QWidget* w) {
             auto* tree = test::child<QTreeWidget>(w, "TreeView1");
             QTreeWidgetItem* account = node(tree, "4110", "800");
             ASSERT_TRUE(account);
             clickNode(tree, account);
         }},
        {"ID_Accounts", "bdtree", "100 > 4110 chosen",
         [](QWidget* w) {
             auto* tree = test::child<QTreeWidget>(w, "TreeView1");
             QTreeWidgetItem* account = node(tree, "4110", "100");
             ASSERT_TRUE(account);
             clickNode(tree, account);
         }},
        {"ID_ViewCostCenter", "frmViewCenterTots", "opened", nullptr},
        {"ID_ViewCgroup", "frmViewCgroup", "opened", nullptr},
        {"ID_ViewPgroup", "frmViewPgroup", "opened", nullptr},
        {"ID_Top20", "FrmTop20", "opened", nullptr},
        {"ID_Payroll", "FrmUpdtpay", "opened", nullptr},
        {"ID_FiscalYear", "FrmFiscalYear", "opened", nullptr},
        {"ID_QueryManager", "Frmquery1", "opened", nullptr},
        {"ID_BudgetCalc", "FrmbudCalc", "budget generated",
         [](QWidget* w) {
             auto* calc = qobject_cast<FrmbudCalc*>(w);
             ASSERT_TRUE(calc);
             QTest::mouseClick(test::child<QPushButton>(w, "Cmdlaunch"), Qt::LeftButton);
             ASSERT_TRUE(test::waitForRun(calc));
             ASSERT_FALSE(test::child<QLineEdit>(w, "Text2")->text().isEmpty());
         },
         true},
        {"ID_WhatIf", "Frmwhatif", "opened", nullptr, true},
    };
    const QString status = session().fyStatus;
    for (int language : {0, 1}) {
        for (const Case& c : cases) {
            session().language = language;
            session().fyStatus = c.revised ? "R" : status;
            const QString state = QString("%1, %2").arg(c.step, language ? "Portuguese" : "English");
            QWidget* w = run(c.command);
            ASSERT_TRUE(w) << c.command << " " << desktop.messageTexts().join("|").toStdString();
            ASSERT_EQ(w->objectName(), c.window);
            if (c.act) { ASSERT_NO_FATAL_FAILURE(c.act(w)) << c.window; }
            processDeletes();
            EXPECT_EQ(problems(c.window, state), "") << sizeName().toStdString();
            closeAll();
        }
    }
}

// A longer name typed into the mask shows whole at once, without the window being opened again.
TEST_P(LargeAmountsLayout, ATypedNameShowsWholeAtOnce)
{
    QWidget* w = run("ID_Mask");
    ASSERT_TRUE(w);
    auto* grid = test::child<QTableView>(w, "SSDBGrid2");
    ASSERT_GT(grid->model()->rowCount(), 0);
    test::typeIntoGridCell(grid, 0, 1, QString(50, 'W'));
    processDeletes();
    ASSERT_EQ(grid->model()->index(0, 1).data().toString().trimmed(), QString(50, 'W'));
    EXPECT_EQ(problems("FrmeditMask", "a long name typed"), "") << sizeName().toStdString();
}

// The subject editor's seasonal frame and the scoreboard in Portuguese: the captions of the
// cumulative boxes whole, the direction of each indicator in the language of its objective.
TEST_P(LargeAmountsLayout, PortugueseCaptionsAndListTexts)
{
    session().language = 1;
    QWidget* subjects = run("ID_Subject");
    ASSERT_TRUE(subjects);
    for (int f = 1; f <= 3; ++f) {
        auto* box = test::child<QCheckBox>(subjects, QString("Chkcum%1").arg(f).toLatin1().constData());
        EXPECT_FALSE(box->text().isEmpty()) << f;
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    }
    EXPECT_EQ(problems("FrmNewSubject", "Portuguese"), "") << sizeName().toStdString();
    closeAll();

    QWidget* board = run("ID_Score");
    ASSERT_TRUE(board);
    const QStringList texts = session().formTexts;
    ASSERT_GT(texts.size(), 32);
    auto* grid = board->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    const QAbstractItemModel* model = grid->model();
    int direction = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == texts.at(30)) direction = c;
    ASSERT_GE(direction, 0);
    ASSERT_GT(model->rowCount(), 0);
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString shown = model->index(r, direction).data().toString();
        EXPECT_TRUE(shown == texts.at(31) || shown == texts.at(32)) << r << " " << shown.toStdString();
    }
}

ORV_LAYOUT_SCREENS(LargeAmountsLayout);

} // namespace
