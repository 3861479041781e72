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
    // Windows save their grid layouts beside the program; in tests that is the build tree.
    orv::ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
    return RUN_ALL_TESTS();
}
