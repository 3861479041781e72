#pragma once
// The set-up of the window layout tests: a fresh application folder, the main window taking a
// screen of the test's size (1280×1024 or 1024×768), the tutorial year opened through File > Open.
// A case may ask for the tutorial company grown to its stored limits (LimitsCompany.h), for
// the Portuguese interface and for another font than the machine's default for the windows.
// A test drives a window to a state and looks at it with layoutProblems; with ORVANTA_GALLERY set
// to a folder, savePicture keeps a picture of it there for a person to look at.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutCheck.h"
#include "support/LimitsCompany.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace orv::test {

// What a layout test runs on: the screen, the company's data and the interface language.
struct LayoutCase {
    QSize screen;
    bool limits = false;   // the tutorial company filled to its stored limits
    int language = 2;      // 1 Portuguese, 2 English
    QString font;          // the windows' font family; empty = the application's default
};

class LayoutSweep : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        m_previousFont = QApplication::font();
        if (!GetParam().font.isEmpty()) {
            QFont font = m_previousFont;
            font.setFamilies({GetParam().font});
            QApplication::setFont(font);
        }
        QDir::setCurrent(app.path());
        if (GetParam().limits) fillToStoredLimits(app);
        session().language = GetParam().language;
        desktop.screen = screen();
        main = openMainWindow();
        // The main window takes the screen, as the start-up makes it.
        main->setGeometry(QRect(QPoint(0, 0), screen()));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        closeMainWindow(main.data());
        QDir::setCurrent(m_previousFolder);
        QApplication::setFont(m_previousFont);
    }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The turns of the event loop a change still causes before a person sees the window: a
    // layout resizes a grid, its header lays out its stretched column a turn later, and the rows
    // are fitted to the new width the turn after that.
    static void settleLayout()
    {
        for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QSize screen() const { return GetParam().screen; }
    QString sizeName() const { return QString("%1x%2").arg(screen().width()).arg(screen().height()); }
    QRect screenRect() const { return QRect(QPoint(0, 0), screen()); }

    // Called with each step of opening the year (the open dialog, then the property windows).
    virtual void look(const QString& /*command*/) {}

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
        auto* companies = child<QTableWidget>(dialog, "SSDBGrid1");
        companies->setCurrentCell(0, 0);
        choose(child<QListWidget>(dialog, "lstFY"), "1992 Current");
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
        ASSERT_FALSE(main->childWindow("openFY1")) << desktop.messageTexts().join("|").toStdString();
        look("ID_Open"); // the year's and the company's property windows
        closeAll();
    }

    // Runs a command as its tool or menu entry does, enabled whatever the year's state.
    void run(const QString& id)
    {
        QAction* a = main->tool(id);
        ASSERT_TRUE(a) << id.toStdString();
        a->setEnabled(true);
        a->trigger();
        processDeletes();
    }

    // The problems a person sees in a window, each line naming the window and the state it is in;
    // a top-level window must also lie on the screen. The picture goes to the gallery.
    QStringList problemsIn(QWidget* window, const QString& state) const
    {
        settleLayout();
        QStringList found;
        if (!window) return {QString("(%1): no window").arg(state)};
        const QString name = window->objectName();
        for (const QString& p : layoutProblems(window)) found << QString("%1 (%2): %3").arg(name, state, p);
        if (window->isWindow() && !screenRect().contains(window->frameGeometry()))
            found << QString("%1 (%2): window at %3,%4 %5x%6 lies outside the screen")
                         .arg(name, state)
                         .arg(window->x())
                         .arg(window->y())
                         .arg(window->width())
                         .arg(window->height());
        savePicture(name + "-" + QString(state).replace(' ', '_'),
                    window->isWindow() ? window : static_cast<QWidget*>(main.data()));
        return found;
    }

    TestAppFolder app;
    RecordingDesktop desktop;
    QPointer<MDIbudget> main;
    QString m_previousFolder;
    QFont m_previousFont;
};

// The sweep with the tutorial year open and its property windows closed, for tests that drive
// the windows of a command to a state and look at them there.
class YearLayoutSweep : public LayoutSweep {
protected:
    void SetUp() override
    {
        LayoutSweep::SetUp();
        ASSERT_NO_FATAL_FAILURE(openYear());
        desktop.messages.clear();
    }

    // Runs a command; the window it shows in front.
    QWidget* run(const char* command)
    {
        LayoutSweep::run(command);
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    // What does not show of the named work window in this state (empty when it shows whole).
    std::string problems(const QString& name, const QString& state)
    {
        QApplication::processEvents();
        return problemsIn(main->childWindow(name), state).join("\n").toStdString();
    }
};

// What a table hides of its columns and of its first rows (all of them up to `rows`) without
// scrolling, as a text naming the table; empty when it shows them whole.
inline QString hiddenCells(const QTableView* table, int rows = kRowsShown)
{
    const QHeaderView* header = table->horizontalHeader();
    const QSize view = table->viewport()->size();
    QStringList hidden;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int right = header->sectionPosition(c) + header->sectionSize(c);
        if (right > view.width())
            hidden << QString("column \"%1\" ends at %2 of %3 px")
                          .arg(table->model()->headerData(c, Qt::Horizontal).toString())
                          .arg(right)
                          .arg(view.width());
    }
    const QHeaderView* vertical = table->verticalHeader();
    const int shown = std::min(rows, vertical->count());
    if (shown > 0) {
        const int bottom = vertical->sectionPosition(shown - 1) + vertical->sectionSize(shown - 1);
        if (bottom > view.height())
            hidden << QString("row %1 ends at %2 of %3 px").arg(shown).arg(bottom).arg(view.height());
    }
    return hidden.isEmpty() ? QString() : table->objectName() + ": " + hidden.join(", ");
}

// Names a layout case: "1280x1024", "Portuguese_1024x768" for the company at its limits,
// "LiberationSans_1024x768" for the windows in another font.
inline std::string caseName(const ::testing::TestParamInfo<LayoutCase>& info)
{
    std::string size = std::to_string(info.param.screen.width()) + "x" + std::to_string(info.param.screen.height());
    if (info.param.limits) size = (info.param.language == 1 ? "Portuguese_" : "English_") + size;
    if (!info.param.font.isEmpty()) size = QString(info.param.font).remove(' ').toStdString() + "_" + size;
    return size;
}

// The tutorial company on the two screens, and on the smaller one with the windows in Liberation
// Sans (the metrics of the font most desktops print their forms in) beside the machine's default;
// the company at its limits on both screens in both languages.
inline auto tutorialCases()
{
    return ::testing::Values(LayoutCase{QSize(1280, 1024)}, LayoutCase{QSize(1024, 768)},
                             LayoutCase{QSize(1024, 768), false, 2, QStringLiteral("Liberation Sans")});
}
inline auto limitsCases()
{
    return ::testing::Values(LayoutCase{QSize(1280, 1024), true, 2}, LayoutCase{QSize(1024, 768), true, 2},
                             LayoutCase{QSize(1280, 1024), true, 1}, LayoutCase{QSize(1024, 768), true, 1});
}

} // namespace orv::test

// The two screens every layout test runs on.
#define ORV_LAYOUT_SCREENS(Suite) INSTANTIATE_TEST_SUITE_P(Screens, Suite, ::orv::test::tutorialCases(), ::orv::test::caseName)
// The company at its stored limits, in English and in Portuguese, on both screens.
#define ORV_LAYOUT_LIMITS(Suite) INSTANTIATE_TEST_SUITE_P(Limits, Suite, ::orv::test::limitsCases(), ::orv::test::caseName)
