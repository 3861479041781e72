// Input given while a window waits for its work (a report laid out, the center list imported on a
// held year file) is answered at once, as the close path answers a run, or dropped: never kept
// and acted on once the wait is over.
#include "data/Database.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WorkWindows.h"
#include "platform/report/ReportPreview.h"
#include "reports/ui/ARCorpBudget.h"
#include "budget/ui/ARgera.h"
#include "organisation/ui/ARorgchart.h"
#include "budget/ui/ARBudgetRules.h"
#include "reports/ui/ARCCenterBudget.h"
#include "subjects/ui/ARsubDet.h"
#include "contracts/ui/ARcontracts.h"
#include "support/LargeYear.h"
#include "support/NativeInput.h"
#include "support/TutorialMainWindow.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

class InputDuringWaits : public TutorialMainWindow {
protected:
    // Escape as a person presses it: to the control that has the focus, through the main window.
    void pressEscape() { QTest::keyClick(main->windowHandle(), Qt::Key_Escape); }

    // Tools > Report Manager, its third report chosen.
    QPointer<QWidget> reportManager()
    {
        run("ID_ReportManager");
        QPointer<QWidget> manager = main->childWindow("FrmRptmanager");
        if (manager) child<QListWidget>(manager, "Lstrpts")->setCurrentRow(2);
        return manager;
    }

    // What was given while a report was laid out: the run that went on and what was said then.
    struct GivenDuringLayout {
        QString running = "(the layout had ended)";
        QStringList said;
    };

    // Clicks the button that lays out a report and presses Escape, as a person does, at the first
    // moment a run goes on and ready() holds.
    GivenDuringLayout escapeDuringLayout(QPushButton* button, const std::function<bool()>& ready)
    {
        GivenDuringLayout given;
        QTimer during;
        QObject::connect(&during, &QTimer::timeout, main, [&] {
            const ui::WindowRun* r = ui::WindowRun::current();
            if (!r || !ready()) return;
            during.stop();
            given.running = r->what();
            pressEscape();
            given.said = desk.messageTexts();
        });
        during.start(2);
        QTest::mouseClick(button, Qt::LeftButton);
        return given;
    }

    // Once the preview shows: the Escape was answered at once, naming the layout, and not acted on
    // afterwards: nothing more was said and the window is still there.
    void expectAnsweredAtOnce(const GivenDuringLayout& given, const QPointer<QWidget>& window, const char* went)
    {
        QTest::qWait(50);
        processDeletes();
        EXPECT_EQ(given.running, "The layout of the report");
        EXPECT_EQ(given.said, QStringList({"The layout of the report is running. Close the window when it has ended."}));
        EXPECT_EQ(desk.messageTexts(), given.said);
        EXPECT_TRUE(window && window->isVisible()) << went;
    }

    // Presses button while the year file is held; what is given in the window, once its work
    // waits for the file, then the file is let go. The messages said meanwhile.
    QStringList duringHeldWait(QPushButton* button, const std::function<void()>& given)
    {
        std::optional<Database> held(Database::openApp(session().fyDatabaseFile));
        held->exec("BEGIN EXCLUSIVE");
        QStringList said{"(the work did not wait)"};
        QTimer during;
        during.setSingleShot(true);
        QObject::connect(&during, &QTimer::timeout, [&] {
            // Given during the wait: a question answered before it (a box that takes a while to
            // go on a busy machine) leaves the window without a run yet, where Escape closes it.
            if (!ui::WindowRun::current()) {
                during.start(10);
                return;
            }
            desk.messages.clear();
            given();
            said = desk.messageTexts();
            held->exec("ROLLBACK");
        });
        during.start(50);
        QTest::mouseClick(button, Qt::LeftButton);
        during.stop();
        const QDeadlineTimer deadline(20000);
        while (ui::WindowRun::current() && !deadline.hasExpired()) QTest::qWait(5);
        processDeletes();
        return said;
    }
};

} // namespace

// Report Manager > a report > Run: Escape, the close box and File > Open given while the report is
// laid out each say at once that the layout keeps the window; the manager is still there when the
// preview shows, and stays after it.
TEST_F(InputDuringWaits, ReportLayoutAnswersEachWayOfLeavingAtOnce)
{
    const QString running = "The layout of the report is running. ";
    const struct {
        const char* way;
        std::function<void(QWidget*)> give;
        QString said;
    } ways[] = {
        {"Escape", [this](QWidget*) { pressEscape(); }, running + "Close the window when it has ended."},
        {"the close box", [](QWidget* w) { clickCloseBox(w); }, running + "Close the window when it has ended."},
        {"File > Open", [this](QWidget*) { main->tool("ID_Open")->trigger(); },
         running + "Open another year when it has ended."},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QPointer<QWidget> manager = reportManager();
        ASSERT_TRUE(manager);
        const QStringList said =
            duringHeldWait(child<QPushButton>(manager, "Cmdrun"), [&] { way.give(manager); });
        EXPECT_EQ(said.join(" | ").toStdString(), way.said.toStdString());
        ASSERT_TRUE(manager && manager->isVisible()) << "the manager went with its report's layout";
        ASSERT_NE(ARCorpBudget::instance().preview(), nullptr);
        EXPECT_TRUE(ARCorpBudget::instance().preview()->isVisible());
        QTest::qWait(20);
        processDeletes();
        EXPECT_TRUE(manager && manager->isVisible()) << "the manager closed after the preview showed";
        EXPECT_EQ(desk.messageTexts().join(" | ").toStdString(), way.said.toStdString());
        ARCorpBudget::instance().preview()->close();
        delete manager.data();
        processDeletes();
        desk.messages.clear();
    }
}

// Edit > Organization Chart > Import on a held year file: Escape says which run keeps the window,
// as its close box does.
TEST_F(InputDuringWaits, CenterListImportAnswersEscapeAsItsCloseBox)
{
    // The import adds the centers and takes the list away: each way starts from the same files.
    QHash<QString, QByteArray> before;
    for (const QString& name : {QString(current), QString("F001CC.TXT")}) {
        QFile f(app.file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before[name] = f.readAll();
    }
    // The question before the import as a box that takes the focus and gives it up as it closes:
    // the import's wait starts before the focus has come back to the main window.
    QWidget question;
    question.setWindowTitle("Organization Chart");
    auto* yes = new QPushButton("Yes", &question);
    const auto answeredByABox = [&](const RecordedMessage& m) {
        if (m.buttons != MsgButtons::YesNo) return;
        question.show();
        question.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&question));
        yes->setFocus();
        question.hide();
    };
    for (const char* way : {"the close box", "Escape", "Escape after the question's box"}) {
        SCOPED_TRACE(way);
        QPointer<QWidget> editor = openChartEditor();
        ASSERT_TRUE(editor);
        auto* import = child<QPushButton>(editor, "Cmdimport");
        ASSERT_TRUE(import->isEnabled());
        desk.answers << MsgResult::Yes;
        if (QString(way) == "Escape after the question's box") desk.onMessage = answeredByABox;
        const QStringList said = duringHeldWait(import, [&] {
            if (QString(way).startsWith("Escape"))
                pressEscape();
            else
                clickCloseBox(editor);
        });
        desk.onMessage = {};
        EXPECT_EQ(said.join(" | ").toStdString(), "The import of F001CC.TXT is running. Close the window when it has ended.");
        ASSERT_TRUE(editor && editor->isVisible());
        delete editor.data();
        processDeletes();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QFile f(app.file(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(it.value());
        }
    }
}

// Report Manager > "Contracts - List by account" > Run over a company of many contracts: Escape
// given while the list is laid out says at once that the layout keeps the manager, and is not acted
// on afterwards: the manager is still there when the preview shows, and stays.
TEST_F(InputDuringWaits, ALongContractListAnswersEscapeAtOnce)
{
    addManyContracts(20000);
    run("ID_ReportManager");
    QPointer<QWidget> manager = main->childWindow("FrmRptmanager");
    ASSERT_TRUE(manager);
    auto* list = child<QListWidget>(manager, "Lstrpts");
    list->setCurrentRow(8);
    ASSERT_EQ(list->currentItem()->text(), "Contracts - List by account");
    list->setFocus();
    desk.messages.clear();
    const GivenDuringLayout given = escapeDuringLayout(child<QPushButton>(manager, "Cmdrun"), [] { return true; });
    ASSERT_NE(ARcontracts::instance().preview(), nullptr);
    EXPECT_TRUE(ARcontracts::instance().preview()->isVisible());
    EXPECT_GT(ARcontracts::instance().pageCount(), 100);
    expectAnsweredAtOnce(given, manager, "the manager went after the list was laid out");
    ARcontracts::instance().preview()->close();
    delete manager.data();
    processDeletes();
}

// Budget > Generation > Document shows the generation report last: Escape given while it is laid
// out (its cover's logo a large picture read meanwhile) says at once that the layout keeps the
// window, and is not acted on afterwards: the generation window is still there, and stays.
TEST_F(InputDuringWaits, TheGenerationReportAnswersEscapeAtOnce)
{
    openYear("1992 Revised");
    QImage logo(5000, 5000, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(app.file("LARGELOGO.PNG")));
    session().logoFile = "LARGELOGO.PNG";
    run("ID_BudgetCalc");
    QPointer<QWidget> generation = main->childWindow("FrmbudCalc");
    ASSERT_TRUE(generation);
    if (ARorgchart::instance().preview()) ARorgchart::instance().preview()->close();
    processDeletes();
    desk.messages.clear();
    // Once the report before it has shown, the next layout is the generation report's.
    const GivenDuringLayout given = escapeDuringLayout(child<QPushButton>(generation, "Command3"), [] {
        return ARorgchart::instance().preview() && ARorgchart::instance().preview()->isVisible();
    });
    ASSERT_NE(ARgera::instance().preview(), nullptr);
    EXPECT_TRUE(ARgera::instance().preview()->isVisible());
    EXPECT_EQ(ARgera::instance().pageCount(), 2);
    expectAnsweredAtOnce(given, generation, "the generation window went after its report was laid out");
    for (report::Report* r : std::initializer_list<report::Report*>{&ARCCenterBudget::instance(), &ARsubDet::instance(),
                                                                  &ARcontracts::instance(), &ARBudgetRules::instance(),
                                                                  &ARorgchart::instance(), &ARgera::instance()})
        if (r->preview()) r->preview()->close();
    delete generation.data();
    processDeletes();
}

// Report Manager > a report > Run: a leaving given just as the layout has ended, while the wait for
// it has not yet returned to the manager, is answered as one during the layout: Escape and the
// close box keep the manager (the preview then shows), File > Exit asks to quit once the layout
// has ended and, agreed, ends the program whole. Nothing uses the window once it is gone.
TEST_F(InputDuringWaits, ALeavingAsTheReportLayoutEndsIsAnsweredAsDuringIt)
{
    const struct {
        const char* way;
        std::function<void(QWidget*)> give;
        const char* said;
    } ways[] = {
        {"Escape", [this](QWidget*) { pressEscape(); }, "Close the window when it has ended."},
        {"the close box", [](QWidget* w) { clickCloseBox(w); }, "Close the window when it has ended."},
        {"File > Exit", [this](QWidget*) { main->tool("ID_Exit")->trigger(); }, "Quit when it has ended?"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QPointer<QWidget> manager = reportManager();
        ASSERT_TRUE(manager);
        std::optional<Database> held(Database::openApp(session().fyDatabaseFile));
        held->exec("BEGIN EXCLUSIVE");
        bool given = false;
        QTimer::singleShot(50, main, [&] {
            if (const ui::WindowRun* r = ui::WindowRun::current())
                QObject::connect(r, &ui::WindowRun::finished, main, [&] {
                    if (given) return;
                    given = true;
                    way.give(manager);
                });
            held->exec("ROLLBACK");
        });
        QTest::mouseClick(child<QPushButton>(manager, "Cmdrun"), Qt::LeftButton);
        held.reset();
        processDeletes();
        ASSERT_TRUE(given) << "the layout ended before the leaving could be given";
        ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(desk.lastMessage().text.endsWith(way.said)) << desk.lastMessage().text.toStdString();
        if (!main) break;   // the quit agreed to: the program has ended
        ASSERT_NE(ARCorpBudget::instance().preview(), nullptr);
        EXPECT_TRUE(ARCorpBudget::instance().preview()->isVisible());
        ASSERT_TRUE(manager);
        EXPECT_TRUE(manager->isVisible());
        EXPECT_TRUE(manager->isEnabled());
        ARCorpBudget::instance().preview()->close();
        delete manager.data();
        processDeletes();
        desk.messages.clear();
    }
    EXPECT_FALSE(main) << "File > Exit agreed to did not end the program";
}
