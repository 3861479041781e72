#include "shell/ui/frmSplash1.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs the start-up window in a fresh application folder (the current folder while it lives).
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(app.path());
    }
    void TearDown() override
    {
        // Deleting the main window deletes its own top-level children (the login window), so
        // hold guarded pointers and delete only what is still alive.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "MDIbudget" || w->objectName() == "frmSplash1") windows << w;
        for (const QPointer<QWidget>& w : windows) delete w.data();
        QDir::setCurrent(m_previousFolder);
    }

    static QWidget* mainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "MDIbudget") return w;
        return nullptr;
    }
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;

private:
    QString m_previousFolder;
};

} // namespace

TEST_F(SplashTest, ClickOnThePictureHandsOverToTheMainWindow)
{
    QPointer<frmSplash1> splash = new frmSplash1;
    splash->show();
    EXPECT_EQ(splash->findChild<QLabel*>("lblVersion")->text(),
              QString("Version %1.%2.%3").arg(ORVANTA_VERSION_MAJOR).arg(ORVANTA_VERSION_MINOR).arg(ORVANTA_VERSION_PATCH));
    const QTimer* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3500);

    QTest::mouseClick(splash->findChild<QLabel*>("Picture2"), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(splash.isNull());
    QWidget* main = mainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Orvanta");
    EXPECT_TRUE(desktop.messages.isEmpty());
}

// A start-up that takes longer than the timer's interval finds the timer's tick (or a second
// click) waiting when the events come back, before the window is deleted: it makes no second
// main window, whose login window would stay behind the first with its menus off.
TEST_F(SplashTest, TheHandOverMakesOneMainWindow)
{
    QPointer<frmSplash1> splash = new frmSplash1;
    splash->show();
    const QPointer<QTimer> timer = splash->findChild<QTimer*>("Timer1");
    QTest::mouseClick(splash->findChild<QLabel*>("Picture2"), Qt::LeftButton);
    ASSERT_FALSE(splash.isNull());   // deleted when the events come back to it
    EXPECT_FALSE(timer->isActive());
    QTest::mouseClick(splash->findChild<QLabel*>("Picture2"), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(splash.isNull());
    int mainWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MDIbudget") ++mainWindows;
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(SplashTest, MissingBaseFileEndsWithoutMainWindow)
{
    app.remove("currency.mdb");
    QPointer<frmSplash1> splash = new frmSplash1;
    splash->show();
    QTest::mouseClick(splash->findChild<QLabel*>("Picture2"), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(splash.isNull());
    EXPECT_FALSE(mainWindow());
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().title, "Orvanta - Basic Files");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Critical);
    EXPECT_TRUE(desktop.lastMessage().text.startsWith(" File currency.mdb not found! \r\nError - Databases missing. "));
}
