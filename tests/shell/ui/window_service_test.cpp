// The window service through which the windows of the areas reach the main window: the main
// window registers itself when it is made and is gone from the service when it is deleted.
#include "data/Session.h"
#include "platform/ui/WindowService.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <gtest/gtest.h>

using namespace orv;

namespace {

void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(WindowService, TheMainWindowServesTheOtherWindowsWhileItLives)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    session().language = 2;
    ASSERT_EQ(ui::WindowService::instance(), nullptr);
    setToolbar("none");   // without a main window: nothing happens

    QPointer<MDIbudget> main = test::openMainWindow();
    ui::WindowService* service = ui::WindowService::instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->window(), main.data());
    EXPECT_EQ(service->mdiArea(), main->mdiArea());
    EXPECT_EQ(service->tool("id_about"), main->tool("ID_About"));

    // A catalogue window shown by name is a child of the main window, found and closed by name.
    QWidget* about = service->showWindow("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(main->childWindow("frmAbout"), about);
    EXPECT_EQ(service->childWindow("frmAbout"), about);
    EXPECT_EQ(service->showWindow("frmAbout"), about);   // shown once
    EXPECT_EQ(service->showWindow("NoSuchWindow"), nullptr);
    EXPECT_TRUE(service->closeChild("frmAbout"));
    processDeletes();
    EXPECT_EQ(service->childWindow("frmAbout"), nullptr);

    delete main.data();
    processDeletes();
    EXPECT_EQ(ui::WindowService::instance(), nullptr);
}

} // namespace
