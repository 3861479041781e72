// A percentage of Tables > Bonus typed into a cell and confirmed with Return while another program
// holds the year's file, on a real X server: the store is refused and the box says so; once the box
// is answered (a click on OK, or Enter) the keys go on in the bonus window, not in another window of
// the year (the property windows that opened with it), and the next move (Up, the file let go)
// stores the change as the refusal promised.
#include "budget/MonthPercentModel.h"
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/desktop/OnDesktop.h"
#include "support/desktop/RealInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <optional>

namespace orv::test {

namespace {

namespace x = realinput;

class RefusedAtReturnOnDesktop : public OnDesktop<TutorialMainWindow>, public ::testing::WithParamInterface<AnswerBy> {
protected:
    QString front() const
    {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active && active->widget() ? active->widget()->objectName() : QString("none");
    }
};

} // namespace

TEST_P(RefusedAtReturnOnDesktop, TheKeysGoOnInTheWindowOfTheRefusedChange)
{
    ASSERT_TRUE(main->childWindow("frmCompany")) << "the year's property windows are not open";
    run("ID_Bonus");
    QPointer<QWidget> bonus = main->childWindow("Frmbonus");
    ASSERT_TRUE(bonus);
    x::settle();
    auto* grid = child<QAbstractItemView>(bonus, "SSDBGrid1");
    // February of the second bonus account.
    const QModelIndex cell = grid->model()->index(1, 2);
    ASSERT_TRUE(grid->model()->flags(cell) & Qt::ItemIsEditable);
    const QString account = grid->model()->index(1, 0).data().toString().trimmed();
    const auto stored = [&] {
        return rows(current, "SELECT Bfeb FROM Bonus WHERE Bacc = ?", {account}).value(0);
    };
    const QString before = stored();

    std::optional<HeldFile> held(std::in_place, current, "BEGIN IMMEDIATE");
    x::click(grid->viewport(), grid->visualRect(cell).center());
    x::settle();
    ASSERT_EQ(grid->currentIndex(), cell);
    x::type("3");
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto* e : grid->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->hasFocus()) return true;
            return false;
        },
        5000));
    desk.messages.clear();
    desk.answers << MsgResult::Ok;
    boxes->showing = true;
    boxes->answerBy = GetParam();
    x::key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !desk.messages.isEmpty() && messagesOpen() == 0; }, 10000));
    x::settle();
    boxes->showing = false;
    ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
    ASSERT_TRUE(desk.messages[0].text.contains(current)) << desk.messages[0].text.toStdString();
    EXPECT_EQ(stored(), before);

    // The box answered: the bonus window is still the one in front, with the keys.
    EXPECT_EQ(front().toStdString(), "Frmbonus");
    EXPECT_TRUE(QApplication::focusWidget() && bonus->isAncestorOf(QApplication::focusWidget()))
        << "the keys go to " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");

    // The file let go, Up: the change is stored, nothing said.
    held.reset();
    desk.messages.clear();
    x::key(Qt::Key_Up);
    x::settle();
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(stored().toDouble(), 3.0) << "the change refused at Return was not stored at the next move";
    EXPECT_TRUE(boxes->unanswered.isEmpty()) << boxes->unanswered.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedAtReturnOnDesktop, ::testing::Values(AnswerBy::Click, AnswerBy::Enter),
                         [](const ::testing::TestParamInfo<AnswerBy>& info) {
                             return std::string(info.param == AnswerBy::Click ? "OkClicked" : "OkByEnter");
                         });

} // namespace orv::test
