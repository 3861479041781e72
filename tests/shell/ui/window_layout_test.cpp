// Every window the commands open, seen on a 1280×1024 and on a 1024×768 screen: each lies inside
// the main window's area and shows all its controls, whole texts and the columns and rows of its
// tables. With ORVANTA_GALLERY set to a folder, the test also saves a picture of every window
// there (scripts/gallery), for a person to look at.
#include "data/Session.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutCheck.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The commands that show no window of the program: they end the run or reach outside.
const QSet<QString> kNotWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                "ID_Practical", "ID_Web", "ID_doc"};

class WindowLayout : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(app.path());
        desktop.screen = GetParam();
        main = test::openMainWindow();
        // The main window takes the screen, as the start-up makes it.
        main->setGeometry(QRect(QPoint(0, 0), GetParam()));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete main.data();
        processDeletes();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty()) delete w;
        processDeletes();
        QDir::setCurrent(m_previousFolder);
    }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString sizeName() const { return QString("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

    // Checks every window shown in the area and every other window of the program on the screen.
    void look(const QString& command)
    {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (!sub->isVisible() || !sub->widget()) continue;
            const QString name = sub->widget()->objectName();
            if (m_seen.contains(name)) continue;
            m_seen << name;
            for (const QString& p : test::layoutProblems(sub->widget()))
                m_problems << QString("%1 (%2): %3").arg(name, command, p);
            savePicture(name, main);
        }
        const QRect screen(QPoint(0, 0), GetParam());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main || !w->isVisible() || w->objectName() == "frmLogin") continue;
            const QString name = w->objectName();
            if (m_seen.contains(name)) continue;
            m_seen << name;
            if (!screen.contains(w->frameGeometry()))
                m_problems << QString("%1 (%2): window at %3,%4 %5x%6 lies outside the screen")
                                  .arg(name, command).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
            savePicture(name, w);
        }
    }

    void savePicture(const QString& name, QWidget* w) const
    {
        const QString folder = qEnvironmentVariable("ORVANTA_GALLERY");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        w->grab().save(QDir(folder).filePath(sizeName() + "-" + name + ".png"));
    }

    void closeAll()
    {
        main->mdiArea()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && w->objectName() != "frmLogin") w->close();
        processDeletes();
    }

    // File > Open, the tutorial company, its current year, Open.
    void openYear()
    {
        main->tool("ID_Open")->trigger();
        QWidget* dialog = main->childWindow("openFY1");
        ASSERT_TRUE(dialog);
        look("ID_Open");
        auto* companies = test::child<QTableWidget>(dialog, "SSDBGrid1");
        companies->setCurrentCell(0, 0);
        test::choose(test::child<QListWidget>(dialog, "lstFY"), "1992 Current");
        QTest::mouseClick(test::child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
        ASSERT_FALSE(main->childWindow("openFY1")) << desktop.messageTexts().join("|").toStdString();
        look("ID_Open");   // the year's and the company's property windows
        closeAll();
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
    QString m_previousFolder;
    QSet<QString> m_seen;
    QStringList m_problems;
};

TEST_P(WindowLayout, EveryWindowShowsWholeInsideTheArea)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    const int months = session().monthsProcessed;
    const QString status = session().fyStatus;
    for (const CommandDef& c : commandCatalogue()) {
        if (c.isSeparator() || kNotWindows.contains(c.id) || c.id == "ID_Open") continue;
        QAction* a = main->tool(c.id);
        if (!a || a->menu()) continue;
        // Every command may run: the budget commands and the replace in a revised year, the close with
        // its twelve months processed.
        session().fyStatus = c.menuId == "ID_Budget" || c.id == "ID_ReplaceCFY" ? "R" : status;
        session().monthsProcessed = c.id == "ID_CloseCFY" ? 12 : months;
        a->setEnabled(true);
        a->trigger();
        processDeletes();
        ASSERT_TRUE(main) << c.id.toStdString();
        look(c.id);
        desktop.messages.clear();
        closeAll();
    }
    EXPECT_TRUE(m_problems.isEmpty()) << sizeName().toStdString() << ":\n" << m_problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLayout, ::testing::Values(QSize(1280, 1024), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
