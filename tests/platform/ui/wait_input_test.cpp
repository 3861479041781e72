// The user's input while the program waits for a window's work, given as the windowing system
// delivers it (to the main window's native window, or to a box's): the close box of the window's
// frame and Escape are answered at once naming the run, one box at a time; a box shown meanwhile
// is answered by its own buttons and keys; every other key and click is dropped, never delivered
// once the wait is over.
#include "platform/report/BackgroundRun.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/WidgetDesktop.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WindowService.h"
#include "support/NativeInput.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString LayoutRunning = "The layout of the report is running. Close the window when it has ended.";

// A main window with its area and a work window in a frame, as the program shows them: a button
// and a field in the window, the focus in the field.
class WaitInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea;
        main.setCentralWidget(area);
        window = new QWidget;
        window->setWindowTitle("Work");
        button = new QPushButton("Store", window);
        field = new QLineEdit(window);
        field->move(0, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QPushButton* close = new QPushButton("Close", window);
        close->move(0, 80);
        QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
        ui::setDialogKeys(window, nullptr, nullptr, close);
        frame = area->addSubWindow(window);
        frame->resize(400, 300);
        main.resize(800, 600);
        ui::WindowService::registerMainWindow(&main, area, {});
        main.show();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        area->setActiveSubWindow(frame);
        field->setFocus();
    }
    void TearDown() override { ui::WindowService::unregisterMainWindow(&main); }

    // Runs the window's report layout (work that goes on until released), giving steps one after
    // the other meanwhile, each once the one before has returned; the last releases the work.
    void layoutWith(const QList<std::function<void()>>& steps)
    {
        std::atomic<bool> released{false};
        QList<std::function<void()>> all = steps;
        all << [&] { released = true; };
        giveInTurn(all, 0);
        report::runInBackground(window, "The layout of the report", [&] {
            while (!released) QThread::msleep(2);
        });
    }

    // Gives step k after a little while, and the next once it has returned (a step may open a
    // box and return only once the box is answered).
    static void giveInTurn(const QList<std::function<void()>>& steps, int k)
    {
        if (k >= steps.size()) return;
        QTimer::singleShot(20, [steps, k] {
            steps[k]();
            giveInTurn(steps, k + 1);
        });
    }

    QMainWindow main;
    QMdiArea* area = nullptr;
    QWidget* window = nullptr;
    QMdiSubWindow* frame = nullptr;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    int clicks = 0;
};

// A desktop of real boxes that counts them.
class CountingDesktop : public WidgetDesktop {
public:
    CountingDesktop() : m_previous(setDesktop(this)) {}
    ~CountingDesktop() override { setDesktop(m_previous); }
    CountingDesktop(const CountingDesktop&) = delete;
    CountingDesktop& operator=(const CountingDesktop&) = delete;

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override
    {
        texts << text;
        return WidgetDesktop::message(text, buttons, icon, title);
    }
    QStringList texts;

private:
    Desktop* m_previous;
};

QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

} // namespace

// During a report's layout, the close box of the window's frame and Escape, given on the main
// window's native window, say at once which run keeps the window; clicks on its controls and
// typing are dropped, neither acted on then nor afterwards. The window stays.
TEST_F(WaitInput, CloseBoxAndEscapeAreAnsweredAtOnceTheRestDropped)
{
    RecordingDesktop desk;
    QStringList said;
    layoutWith({
        [&] {
            clickCloseBox(window);
            said << desk.messageTexts().join(" | ");
        },
        [&] {
            pressOnWindow(window, Qt::Key_Escape);
            said << desk.messageTexts().mid(1).join(" | ");
        },
        [&] {
            clickOnWindow(button);
            pressOnWindow(field, Qt::Key_A);
        },
    });
    EXPECT_EQ(said, QStringList({LayoutRunning, LayoutRunning}));
    QTest::qWait(50);
    EXPECT_EQ(desk.messages.size(), 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(window->isVisible());
}

// The box that says the layout keeps the window takes its own keys and buttons: Escape, Enter and
// a click on OK, each on the box's native window, answer it; a further Escape on the main
// window while it is open adds no second box. Each Escape given shows one box.
TEST_F(WaitInput, TheBoxShownDuringTheWaitIsAnsweredByItsOwnKeysAndButtons)
{
    CountingDesktop desk;
    QStringList seen;
    // Escape on the main window opens the box; what answers it comes while it is open.
    const auto askThenAnswer = [&](const char* way, std::function<void(QMessageBox*)> answer) {
        return [&, way, answer] {
            QTimer::singleShot(30, [&, way, answer] {
                QMessageBox* box = openBox();
                if (!box) {
                    seen << QString(way) + ": no box";
                    return;
                }
                pressOnWindow(window, Qt::Key_Escape);   // blocked by the box, or answered by none
                answer(box);
                // Answered, the box has gone (its loop ends once this step returns).
                if (box->isVisible()) {
                    seen << QString(way) + ": the box stayed";
                    box->reject();
                }
            });
            pressOnWindow(window, Qt::Key_Escape);
        };
    };
    layoutWith({
        askThenAnswer("Escape", [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); }),
        askThenAnswer("Enter", [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); }),
        askThenAnswer("OK", [](QMessageBox* box) { clickOnWindow(box->button(QMessageBox::Ok)); }),
    });
    EXPECT_EQ(seen, QStringList());
    EXPECT_EQ(desk.texts, QStringList({LayoutRunning, LayoutRunning, LayoutRunning}));
    EXPECT_TRUE(window->isVisible());
}

// A run the window waits for (its controls off), started as a question box has just closed and
// the focus has not come back to the window: Escape given on the main window says which run keeps
// the window, and a key typed is not delivered once the wait is over.
TEST_F(WaitInput, EscapeDuringAWaitIsAnsweredWhereverTheFocusIs)
{
    RecordingDesktop desk;
    QWidget question;
    question.setWindowTitle("Question");
    auto* yes = new QPushButton("Yes", &question);
    question.show();
    question.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    yes->setFocus();
    question.hide();   // answered: the focus has not come back to the main window yet
    ui::WindowRun run(window);
    std::atomic<bool> released{false};
    QStringList said;
    QTimer::singleShot(20, [&] {
        pressOnWindow(window, Qt::Key_Escape);
        said = desk.messageTexts();
        pressOnWindow(window, Qt::Key_B);
        released = true;
    });
    run.wait("The import of F001CC.TXT", [&] {
        while (!released) QThread::msleep(2);
    });
    EXPECT_EQ(said, QStringList({"The import of F001CC.TXT is running. Close the window when it has ended."}));
    QTest::qWait(50);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(window->isVisible());
}

// A run that leaves a control on (the window goes on with its events): Escape, given on the main
// window while the focus is in that control, says which run keeps the window, once per Escape,
// and a further Escape while the box is open adds none.
TEST_F(WaitInput, EscapeDuringARunIsAnsweredFromAControlLeftOn)
{
    RecordingDesktop desk;
    int open = 0;   // boxes open now, nested
    desk.onMessage = [&](const RecordedMessage&) {
        if (++open < 3) pressOnWindow(window, Qt::Key_Escape);
        --open;
    };
    ui::WindowRun run(window);
    std::atomic<bool> released{false};
    button->setEnabled(false);
    ASSERT_TRUE(run.start("The update of the company", [&] {
        while (!released) QThread::msleep(2);
    }));
    field->setFocus();
    pressOnWindow(window, Qt::Key_Escape);
    pressOnWindow(window, Qt::Key_Escape);
    released = true;
    ASSERT_TRUE(waitForRun(&run));
    EXPECT_EQ(desk.messageTexts(), QStringList(2, "The update of the company is running. Close the window when it has ended."));
    EXPECT_TRUE(window->isVisible());
}
