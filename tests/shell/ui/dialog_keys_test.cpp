// Enter and Escape in the dialogs shown in the main window's area, driven from the keyboard with
// the focus where a user leaves it: Enter presses the default button (or the focused one),
// Escape cancels.
#include "data/Database.h"
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = test::openMainWindow();
        main->showMaximized();
        QApplication::setActiveWindow(main);
    }
    void TearDown() override { test::closeMainWindow(main.data()); }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs a command and gives the window it shows, its frame maximised in the area.
    QWidget* show(const char* command, const char* window)
    {
        main->tool(command)->trigger();
        processDeletes();
        QWidget* w = main->childWindow(window);
        EXPECT_TRUE(w) << window;
        if (w) main->mdiArea()->activeSubWindow()->showMaximized();
        return w;
    }

    // Gives a control focus and presses a key in it.
    static void press(QWidget* control, Qt::Key key)
    {
        control->setFocus();
        QTest::keyClick(control, key);
        processDeletes();
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
};

} // namespace

TEST_F(DialogKeysTest, OpenFiscalYearTakesEnterAsOpenAndEscapeAsCancel)
{
    struct Case {
        const char* name;
        const char* focus;   // the control that has focus
        Qt::Key key;
        bool opens;
    };
    const Case cases[] = {
        {"Escape in the companies", "SSDBGrid1", Qt::Key_Escape, false},
        {"Escape in the years", "lstFY", Qt::Key_Escape, false},
        {"Enter on Cancel", "Command2", Qt::Key_Return, false},
        {"Enter in the companies", "SSDBGrid1", Qt::Key_Return, true},
        {"Enter in the years", "lstFY", Qt::Key_Enter, true},
        {"Enter in the status box", "Txtfystatus", Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().fyOpened = false;
        session().fyDatabaseFile.clear();
        QWidget* dialog = show("ID_Open", "openFY1");
        ASSERT_TRUE(dialog);
        press(dialog->findChild<QWidget*>(c.focus), c.key);
        EXPECT_FALSE(main->childWindow("openFY1"));
        EXPECT_EQ(session().fyDatabaseFile, c.opens ? "F0011992A.mdb" : "");
        EXPECT_EQ(bool(main->childWindow("FrmFiscalYear")), c.opens);
        EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messageTexts().join("|").toStdString();
        main->mdiArea()->closeAllSubWindows();
        processDeletes();
    }
}

// Tab leaves the company list for the years and Shift+Tab comes back; the arrows across the list
// do nothing, as the list moves between companies only.
TEST_F(DialogKeysTest, OpenFiscalYearLetsTabOutOfTheCompanies)
{
    QWidget* dialog = show("ID_Open", "openFY1");
    ASSERT_TRUE(dialog);
    auto* companies = dialog->findChild<QTableWidget*>("SSDBGrid1");
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    companies->setFocus();
    QTest::keyClick(companies, Qt::Key_Right);
    EXPECT_EQ(companies->currentColumn(), 0);
    QTest::keyClick(companies, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), years);
    QTest::keyClick(years, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), companies);
}

TEST_F(DialogKeysTest, LanguageDialogTakesEscapeAsCancel)
{
    const auto stored = [] { return Database::openApp("language.mdb").scalar("SELECT syslang FROM System").toString(); };
    const QString before = stored();
    session().language = 2;
    QWidget* dialog = show("ID_Language", "DlgLanguage");
    ASSERT_TRUE(dialog);
    auto* grid = dialog->findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_EQ(grid->currentRow(), 0);   // Portuguese picked, not stored
    press(grid, Qt::Key_Escape);
    EXPECT_FALSE(main->childWindow("DlgLanguage"));
    EXPECT_EQ(session().language, 2);
    EXPECT_EQ(stored(), before);
}
