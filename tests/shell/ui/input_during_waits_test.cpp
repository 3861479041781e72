// Input given while a window waits for its work (a report laid out, the center list imported on a
// held year file) is answered at once, as the close path answers a run, or dropped: never kept
// and acted on once the wait is over.
#include "data/Database.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WorkWindows.h"
#include "platform/report/ReportPreview.h"
#include "reports/ui/ARCorpBudget.h"
#include "support/TutorialMainWindow.h"

#include <QApplication>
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
        {"the close box", [](QWidget* w) { closeWithFrame(w); },
         running + "Close the window when it has ended."},
        {"File > Open", [this](QWidget*) { main->tool("ID_Open")->trigger(); },
         running + "Open another year when it has ended."},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        run("ID_ReportManager");
        QPointer<QWidget> manager = main->childWindow("FrmRptmanager");
        ASSERT_TRUE(manager);
        child<QListWidget>(manager, "Lstrpts")->setCurrentRow(2);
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
    for (const char* way : {"the close box", "Escape"}) {
        SCOPED_TRACE(way);
        QPointer<QWidget> editor = openChartEditor();
        ASSERT_TRUE(editor);
        auto* import = child<QPushButton>(editor, "Cmdimport");
        ASSERT_TRUE(import->isEnabled());
        desk.answers << MsgResult::Yes;
        const QStringList said = duringHeldWait(import, [&] {
            if (QString(way) == "Escape")
                pressEscape();
            else
                closeWithFrame(editor);
        });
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
