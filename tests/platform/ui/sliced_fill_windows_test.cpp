// Windows whose lists grow with the company, over a year larger than the part of a list they read
// at a time: each shows at once with the first rows, the rest come while the events go on, and
// the whole list is the one a single read gives. A command asked for meanwhile is either made at
// once on what is shown or held until the list has come, never dropped.
#include "support/TreeCenters.h"
#include "../../subjects/SubjectsFixture.h"

#include "contracts/ContractLists.h"
#include "contracts/ui/Frmcontmaint.h"
#include "contracts/ui/frmcontracts.h"
#include "subjects/ManualInput.h"
#include "subjects/ui/FrmMinput.h"
#include "support/LargeYear.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The texts of a list, a row (or node) a line.
QStringList treeTexts(QWidget* w)
{
    QStringList texts;
    orv::test::openCenters(w->findChild<QTreeWidget*>("TreeView1"));
    for (QTreeWidgetItemIterator it(w->findChild<QTreeWidget*>("TreeView1")); *it; ++it) texts << (*it)->text(0);
    return texts;
}

// Every cell of a model, a row a line.
QStringList modelTexts(const QAbstractItemModel& m)
{
    QStringList texts;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m.columnCount(); ++c) row << m.index(r, c).data().toString();
        texts << row.join('|');
    }
    return texts;
}

QStringList gridTexts(QWidget* w) { return modelTexts(*w->findChild<QTableView*>("SSDBGrid1")->model()); }

void chooseRow(QWidget* w, const char* grid, int row)
{
    auto* g = w->findChild<QTableView*>(grid);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 0)).center());
}

// Copies of the company's first contract, numbered apart.
void addContracts(int count)
{
    Database co = Database::openApp(session().companyDatabaseFile);
    co.exec("BEGIN");
    co.exec("CREATE TEMP TABLE k AS SELECT * FROM Contracts LIMIT 1");
    for (int i = 0; i < count; ++i) {
        co.exec("UPDATE k SET Ctcontractno = ?", {QString("LARGE-%1").arg(i)});
        co.exec("INSERT INTO Contracts SELECT * FROM k");
    }
    co.exec("COMMIT");
    co.exec("DROP TABLE temp.k");
}

// Two large centers whose rules are history-based (the manual input and the contract windows list
// their accounts), their rules' other fields set as alsoSet says, and 6,000 contracts, in a year
// that allows contracts.
void addLargeHistoryCenters(const char* alsoSet = "")
{
    session().fyAllowContracts = true;
    addLargeCenters(2, 2600);
    {
        Database fy = TutorialYear::fy();
        fy.exec(QString("UPDATE budgetrules SET CalcFlag = 'H'%1 WHERE CcenterNo >= '700'").arg(QLatin1String(alsoSet)));
    }
    addContracts(6000);
}

} // namespace

TEST(SlicedFillWindows, LargeListsComeAPartAtATime)
{
    TutorialYear y;
    addLargeHistoryCenters();

    struct Case {
        const char* window;
        std::function<QWidget*()> open;
        std::function<QStringList(QWidget*)> rows;
        std::function<QStringList()> oneRead;
        // Asks for a command while the list is still read; done tells whether it has been made.
        std::function<void(QWidget*)> command;
        std::function<bool(QWidget*)> done;
        bool heldUntilFilled;
    };
    const QList<Case> cases = {
        {"FrmMinput", [] { return new FrmMinput; }, treeTexts,
         [] {
             QStringList texts;
             QString center;
             for (const manual::TreeAccount& a : manual::listHistoryAccounts()) {
                 if (a.center != center) texts << a.center + ' ' + a.centerName;
                 center = a.center;
                 texts << a.account + ' ' + a.accountName;
             }
             return texts;
         },
         [](QWidget* w) {
             // Find goes over the whole tree: made once the last node has come.
             w->findChild<QLineEdit*>("ID_FindWhat")->setText("7599 Large 7599");
             for (QAction* a : w->findChildren<QAction*>())
                 if (a->objectName() == "ID_Find") a->trigger();
         },
         [](QWidget* w) {
             QTreeWidgetItem* node = w->findChild<QTreeWidget*>("TreeView1")->currentItem();
             return node && node->text(0) == "7599 Large 7599";
         },
         true},
        {"frmcontracts", [] { return new frmcontracts; }, gridTexts,
         [] {
             QStringList texts;
             for (const ContractAccount& a : contractAccounts(true)) texts << a.center + '|' + a.account;
             return texts;
         },
         [](QWidget* w) {
             // A contract for an account shown is added at once.
             chooseRow(w, "SSDBGrid1", 0);
             chooseRow(w, "SSDBGrid2", 0);
             QTest::keyClicks(w->findChild<QLineEdit*>("Txtcontract"), "MEANWHILE");
             QTest::mouseClick(w->findChild<QPushButton*>("cmdadd"), Qt::LeftButton);
         },
         [](QWidget*) {
             Database co = TutorialYear::company();
             return co.scalar("SELECT count(*) FROM Contracts WHERE Ctcontractno = 'MEANWHILE'").toInt() == 1;
         },
         false},
        {"Frmcontmaint", [] { return new Frmcontmaint; }, gridTexts,
         [] {
             QStringList texts;
             for (const ContractListEntry& c : companyContracts("001"))
                 texts << QStringList{c.key.center, c.key.account, c.key.vendor, c.key.number, c.type}.join('|');
             return texts;
         },
         [](QWidget* w) {
             // Deleting writes the contracts the list is read from: asked once the list has come.
             chooseRow(w, "SSDBGrid1", 0);
             QTest::mouseClick(w->findChild<QPushButton*>("Cmddel"), Qt::LeftButton);
         },
         [&y](QWidget*) {
             return !y.desk.messages.isEmpty() && y.desk.lastMessage().text.startsWith("Are you sure you want to delete");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const QStringList expected = c.oneRead();
        y.desk.messages.clear();
        y.desk.answers << MsgResult::No;
        QWidget* w = c.open();
        w->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<QWidget> window = w;
        w->show();
        const QStringList first = c.rows(w);
        EXPECT_FALSE(first.isEmpty());
        ASSERT_LT(first.size(), expected.size());
        EXPECT_EQ(first, expected.mid(0, first.size()));

        c.command(w);
        EXPECT_EQ(c.done(w), !c.heldUntilFilled);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.rows(w).size() >= expected.size(); }));
        QApplication::processEvents();
        EXPECT_EQ(c.rows(w), expected);
        EXPECT_TRUE(c.done(w));
        w->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }));

        // A window closed while its list is read goes, reading no further and saying nothing.
        y.desk.messages.clear();
        w = c.open();
        w->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<QWidget> closed = w;
        w->show();
        w->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !closed; }));
        EXPECT_TRUE(y.desk.messages.isEmpty());
    }
}

// A row of a list that came after the window showed is chosen with the keys like any other: the
// contract windows show the account or contract of that row, read with it.
TEST(SlicedFillWindows, ARowThatCameLateShowsItsOwnRecord)
{
    TutorialYear y;
    addLargeHistoryCenters(", AccName = 'Late ' || AccNumber");
    const ContractAccount lastAccount = contractAccounts(true).last();
    const ContractListEntry lastContract = companyContracts("001").last();

    struct Case {
        const char* window;
        std::function<QWidget*()> open;
        QStringList shown;   // Lblcenter, Lblaccount and a third label's text once the last row is chosen
        const char* third;
    };
    const QList<Case> cases = {
        {"frmcontracts", [] { return new frmcontracts; },
         {lastAccount.center, lastAccount.account, lastAccount.name}, "Lblaccname"},
        {"Frmcontmaint", [] { return new Frmcontmaint; },
         {lastContract.key.center, lastContract.key.account, lastContract.key.number}, "Lblcontract"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> w(c.open());
        w->show();
        auto* grid = w->findChild<QTableView*>("SSDBGrid1");
        const int all = int(c.window == QString("frmcontracts") ? contractAccounts(true).size()
                                                                  : companyContracts("001").size());
        ASSERT_LT(grid->model()->rowCount(), all);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == all; }));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid->currentIndex().row(), all - 1);
        const QStringList shown{w->findChild<QLabel*>("Lblcenter")->text(), w->findChild<QLabel*>("Lblaccount")->text(),
                                w->findChild<QLabel*>(c.third)->text()};
        EXPECT_EQ(shown, c.shown);
    }
}

// A change stored while the contracts are still read (asked about as another contract is chosen,
// and answered Yes) first reads the rest of the list at once: the reading holds the company
// database. The change is stored and the list is the whole one, each row once.
TEST(SlicedFillWindows, AChangeStoredWhileTheContractsAreReadReadsTheRestFirst)
{
    TutorialYear y;
    addLargeHistoryCenters();
    const QStringList all = [] {
        QStringList texts;
        for (const ContractListEntry& c : companyContracts("001"))
            texts << QStringList{c.key.center, c.key.account, c.key.vendor, c.key.number, c.type}.join('|');
        return texts;
    }();
    Frmcontmaint w;
    w.show();
    auto* grid = w.findChild<QTableView*>("SSDBGrid1");
    ASSERT_LT(grid->model()->rowCount(), all.size());
    chooseRow(&w, "SSDBGrid1", 0);
    auto* desc = w.findChild<QLineEdit*>("Txtdesc");
    desc->setFocus();
    QTest::keyClick(desc, Qt::Key_End);
    QTest::keyClicks(desc, " stored meanwhile");
    const QString key = gridTexts(&w).first();
    y.desk.answers << MsgResult::Yes;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(y.desk.messages.size(), 1);
    EXPECT_TRUE(y.desk.lastMessage().text.contains("are not saved"));
    EXPECT_EQ(gridTexts(&w), all) << "the rest of the list read before the change was written";
    Database co = TutorialYear::company();
    EXPECT_TRUE(co.scalar("SELECT ctdescription FROM Contracts WHERE Ctcontractno = ?", {key.section('|', 3, 3)})
                    .toString()
                    .endsWith(" stored meanwhile"));
    QTest::qWait(50);
    EXPECT_EQ(gridTexts(&w), all) << "no part handed over twice";
}
