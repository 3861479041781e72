// File > Open while a window holds a change (a rule whose store another program's hold refused),
// on a real X server: another year chosen, Open asks about the change and is answered Cancel (by a
// click on Cancel or by Escape); then Open Fiscal Year is left with its Cancel, clicked where it
// shows beside the window in front, or once File > Open brought it back (clicked, or Escape). The
// window the user kept the change in is in front and active again, not another window of the year
// (the property windows that opened with it), and the change is still there.
#include "budget/BudgetRulesModel.h"
#include "platform/Desktop.h"
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/desktop/RealInput.h"
#include "support/desktop/OnDesktop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace orv::test {

namespace {

namespace x = realinput;

// How Open Fiscal Year is left once the question was answered Cancel: its Cancel clicked where it
// shows beside the window in front, or the window brought back by File > Open first and then its
// Cancel clicked or Escape pressed.
enum class LeaveOpen { CancelBeside, ReopenThenCancel, ReopenThenEscape };

// How the question is answered Cancel, and how Open Fiscal Year is left.
using Trial = std::tuple<AnswerBy, LeaveOpen>;

class OpenCancelledOnDesktop : public OnDesktop<TutorialMainWindow>, public ::testing::WithParamInterface<Trial> {
protected:
    QString front() const
    {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active && active->widget() ? active->widget()->objectName() : QString("none");
    }
};

} // namespace

TEST_P(OpenCancelledOnDesktop, TheWindowTheUserWasInComesBackToTheFront)
{
    const auto [answerBy, leave] = GetParam();
    // The rules take changes in a revised year; the year's property windows open with it.
    openYear("1992 Revised");
    ASSERT_TRUE(main->childWindow("frmCompany"));
    run("ID_BudgetRules");
    QPointer<QWidget> rules = main->childWindow("frmBdrules");
    ASSERT_TRUE(rules);
    x::settle();

    // A rule's constant typed into and confirmed while another program holds the year's file:
    // the store is refused and the window keeps the change.
    auto* grid = child<QAbstractItemView>(rules, "SSDBGrid1");
    const QModelIndex cell = grid->model()->index(0, BudgetRulesModel::CalcConstant);
    ASSERT_TRUE(grid->model()->flags(cell) & Qt::ItemIsEditable);
    const QString shown = cell.data().toString();
    std::optional<HeldFile> held(std::in_place, revised, "BEGIN IMMEDIATE");
    grid->scrollTo(cell);
    x::click(grid->viewport(), grid->visualRect(cell).center());
    x::settle();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto* e : grid->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->hasFocus()) editor = e;
            return editor != nullptr;
        },
        5000));
    x::type("9");
    x::key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !desk.messages.isEmpty(); }, 10000));
    x::settle();
    ASSERT_NE(cell.data().toString(), shown) << "the change is not kept: " << desk.messageTexts().join(" | ").toStdString();
    ASSERT_EQ(front(), "frmBdrules");

    // File > Open, another year chosen, Open: the change kept is asked about; Cancel.
    run("ID_Open");
    QPointer<QWidget> open = main->childWindow("openFY1");
    ASSERT_TRUE(open);
    x::settle();
    if (leave == LeaveOpen::CancelBeside) {
        // The rules window below Open Fiscal Year, so that Open Fiscal Year's buttons show.
        QWidget* openFrame = open->parentWidget();
        rules->parentWidget()->move(rules->parentWidget()->x(), openFrame->geometry().bottom() + 20);
        x::settle();
    }
    child<QTableWidget>(open, "SSDBGrid1")->setCurrentCell(0, 0);
    choose(child<QListWidget>(open, "lstFY"), "1992 Current");
    desk.messages.clear();
    desk.answers << MsgResult::Cancel;
    boxes->showing = true;
    boxes->answerBy = answerBy;
    x::click(child<QPushButton>(open, "Command1"));
    ASSERT_TRUE(waitUntil([&] { return !desk.messages.isEmpty() && messagesOpen() == 0; }, 10000))
        << desk.messageTexts().join(" | ").toStdString();
    x::settle();
    boxes->showing = false;
    EXPECT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(session().fyDatabaseFile, revised);
    ASSERT_TRUE(rules);
    ASSERT_TRUE(open && open->isVisible());

    // Open Fiscal Year left with its Cancel, or Escape.
    auto* cancel = child<QPushButton>(open, "Command2");
    if (leave != LeaveOpen::CancelBeside) {
        // File > Open again, by its tool: the window open comes to the front.
        QWidget* tool = main->toolBar()->widgetForAction(main->tool("ID_Open"));
        ASSERT_TRUE(tool);
        x::click(tool);
        ASSERT_TRUE(waitUntil([&] { return front() == "openFY1"; }, x::kWindowManagerMs)) << front().toStdString();
        x::settle();
        ASSERT_EQ(front(), "openFY1");
    }
    if (leave == LeaveOpen::ReopenThenEscape) {
        x::key(Qt::Key_Escape);
    } else {
        const QPoint at = x::reachablePoint(cancel, QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size()));
        ASSERT_FALSE(at.isNull()) << "Open Fiscal Year's Cancel can not be reached";
        x::clickAt(at);
    }
    ASSERT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }, x::kWindowManagerMs));
    x::settle();
    EXPECT_EQ(front(), "frmBdrules");
    EXPECT_EQ(QApplication::activeWindow(), main.data());
    EXPECT_TRUE(rules && rules->isVisible());
    EXPECT_NE(cell.data().toString(), shown) << "the change kept went";
    EXPECT_TRUE(boxes->unanswered.isEmpty()) << boxes->unanswered.join(" | ").toStdString();
    held.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenCancelledOnDesktop,
    ::testing::Combine(::testing::Values(AnswerBy::Click, AnswerBy::Escape),
                       ::testing::Values(LeaveOpen::CancelBeside, LeaveOpen::ReopenThenCancel, LeaveOpen::ReopenThenEscape)),
    [](const ::testing::TestParamInfo<Trial>& info) {
        const LeaveOpen leave = std::get<1>(info.param);
        return std::string(std::get<0>(info.param) == AnswerBy::Click ? "QuestionCancelClicked" : "QuestionEscape") +
               (leave == LeaveOpen::CancelBeside       ? "_OpenCancelClickedBeside"
                : leave == LeaveOpen::ReopenThenCancel ? "_OpenAgainCancelClicked"
                                                       : "_OpenAgainEscape");
    });

} // namespace orv::test
