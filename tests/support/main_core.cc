#include "data/SessionThreadCheck.h"
#include "support/OtherRun.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const std::optional<int> rc = orv::test::runAsOtherRun(argc, argv)) return *rc;
    ::testing::InitGoogleTest(&argc, argv);
    // Runs on a worker thread read no session: a test that finds one stops the program.
    orv::setSessionThreadCheck(true);
    return RUN_ALL_TESTS();
}
