#include "data/SessionThreadCheck.h"
#include "platform/ui/GridLayout.h"
#include "support/OtherRun.h"
#include "support/TestAppFolder.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (const std::optional<int> rc = orv::test::runAsOtherRun(argc, argv)) return *rc;
    ::testing::InitGoogleTest(&argc, argv);
    // Runs on a worker thread read no session: a test that finds one stops the program.
    orv::setSessionThreadCheck(true);
    // Windows save their grid layouts in the application folder; tests keep them in a scratch
    // folder unless they choose one, so that a test without an application folder of its own
    // leaves the build tree as it was.
    orv::ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
    return RUN_ALL_TESTS();
}
