// The analysis windows after a user's steps (a row chosen), seen on a 1280×1024 and on a 1024×768
// screen: each lies inside the main window's area and shows all its controls, whole texts and the
// columns and rows of its tables.
#include "data/Session.h"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class AnalysisWindowLayout : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(app.path());
        desktop.screen = GetParam();
        main = test::openMainWindow();
        main->setGeometry(QRect(QPoint(0, 0), GetParam()));
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(openYear());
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

    // File > Open, the tutorial company, its current year, Open; the property windows it leaves are closed.
    void openYear()
    {
        main->tool("ID_Open")->trigger();
        QWidget* dialog = main->childWindow("openFY1");
        ASSERT_TRUE(dialog);
        test::child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
        test::choose(test::child<QListWidget>(dialog, "lstFY"), "1992 Current");
        QTest::mouseClick(test::child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
        ASSERT_FALSE(main->childWindow("openFY1"));
        main->mdiArea()->closeAllSubWindows();
        processDeletes();
        desktop.messages.clear();
    }

    QWidget* run(const char* command)
    {
        QAction* a = main->tool(command);
        a->setEnabled(true);
        a->trigger();
        processDeletes();
        return main->mdiArea()->activeSubWindow() ? main->mdiArea()->activeSubWindow()->widget() : nullptr;
    }

    // What does not show of the named window in this state.
    std::string problems(const QString& name, const QString& state)
    {
        QApplication::processEvents();
        QWidget* w = main->childWindow(name);
        if (!w) return (name + " (" + state + "): not open").toStdString();
        const QString folder = qEnvironmentVariable("ORVANTA_GALLERY");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            main->grab().save(QDir(folder).filePath(QString("%1x%2-%3-%4.png")
                                                        .arg(GetParam().width()).arg(GetParam().height()).arg(name, state)));
        }
        const QStringList found = test::layoutProblems(w);
        if (found.isEmpty()) return {};
        return (name + " (" + state + "):\n" + found.join("\n")).toStdString();
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
    QString m_previousFolder;
};

TEST_P(AnalysisWindowLayout, VarianceWithARowChosen)
{
    QWidget* w = run("ID_variance");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("Frmvariance", "opened"), "");
    QTableView* rows = nullptr;
    for (QTableView* t : w->findChildren<QTableView*>())
        if (t->model() && t->model()->rowCount() > 3 && (!rows || t->height() > rows->height())) rows = t;
    ASSERT_TRUE(rows);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(2, 0)).center());
    EXPECT_EQ(problems("Frmvariance", "row"), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, AnalysisWindowLayout, ::testing::Values(QSize(1280, 1024), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
