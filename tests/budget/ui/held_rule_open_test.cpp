// A change typed into the budget rules or the bonus table while another program holds the year's
// file, with the wait a user has: Enter is answered by the refusal within a second (the window's
// thread does not wait for the file for long, so that what the user does next is not lost), File >
// Open then shows the Open Fiscal Year window in front, and opening another year asks about the
// change kept (store, discard, stay); on discard the year opens and the held file is unchanged.
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/ui/WindowWalk.h"

#include "budget/BudgetRulesModel.h"
#include "data/BusyTimeout.h"
#include "platform/ui/Leaving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <optional>

namespace orv::test {

namespace {

struct Case {
    const char* command;
    const char* window;
    // The cell typed into.
    std::function<QModelIndex(QAbstractItemModel*)> cell;
};

QModelIndex ruleConstant(QAbstractItemModel* m)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, BudgetRulesModel::CcenterNo).data().toString().trimmed() == "100" &&
            m->index(r, BudgetRulesModel::AccNumber).data().toString().trimmed() == "4120")
            return m->index(r, BudgetRulesModel::CalcConstant);
    return {};
}

QModelIndex firstEditable(QAbstractItemModel* m)
{
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->flags(m->index(r, c)) & Qt::ItemIsEditable) return m->index(r, c);
    return {};
}

QString activeWindow(MDIbudget* main)
{
    QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
    return active && active->widget() ? active->widget()->objectName() : QString();
}

} // namespace

TEST(HeldRuleThenOpen, TheRefusalComesAtOnceAndOpenAsksAboutTheChangeKept)
{
    const Case cases[] = {
        {"ID_BudgetRules", "frmBdrules", ruleConstant},
        {"ID_Bonus", "Frmbonus", firstEditable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        WindowWalk walk;
        walk.runCommand(c.command, true);
        QWidget* window = walk.main()->childWindow(c.window);
        ASSERT_TRUE(window);
        auto* grid = window->findChild<QAbstractItemView*>("SSDBGrid1");
        ASSERT_TRUE(grid);
        const QModelIndex cell = c.cell(grid->model());
        ASSERT_TRUE(cell.isValid());
        const QString shown = cell.data().toString();
        const QStringList before = contents("F0011992R.mdb");
        RecordingDesktop& desk = walk.desk();
        desk.messages.clear();
        std::optional<HeldFile> held;
        held.emplace("F0011992R.mdb");

        // Double-click the cell, type 9, Enter.
        QApplication::setActiveWindow(walk.main());
        grid->setFocus();
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QLineEdit* editor = nullptr;
        for (auto* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, "9");
        QElapsedTimer waited;
        qint64 refusedAfter = -1;
        desk.onMessage = [&](const RecordedMessage&) {
            if (refusedAfter < 0) refusedAfter = waited.elapsed();
        };
        waited.start();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        desk.onMessage = {};
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_TRUE(desk.lastMessage().text.contains("was not stored")) << desk.lastMessage().text.toStdString();
        EXPECT_GE(refusedAfter, 0);
        EXPECT_LT(refusedAfter, 1000) << "the window's thread waited for the held file";
        EXPECT_NE(cell.data().toString(), shown) << "the change is kept";

        // File > Open: the Open Fiscal Year window, in front.
        walk.main()->tool("ID_Open")->trigger();
        WindowWalk::settle();
        EXPECT_TRUE(walk.main()->childWindow("openFY1"));
        EXPECT_EQ(activeWindow(walk.main()), "openFY1");

        // Another year chosen: the change kept is asked about; discarded, the year opens.
        desk.messages.clear();
        desk.answers << MsgResult::No;
        EXPECT_TRUE(walk.openYear("1992 Current"));
        ASSERT_GE(desk.messages.size(), 1);
        EXPECT_TRUE(desk.messages.first().text.endsWith("or stay in the window (Cancel)?"))
            << desk.messages.first().text.toStdString();
        EXPECT_EQ(session().fyDatabaseFile, "F0011992A.mdb");
        EXPECT_FALSE(walk.main()->childWindow(c.window));
        held.reset();
        EXPECT_EQ(contents("F0011992R.mdb"), before);
    }
}

} // namespace orv::test
