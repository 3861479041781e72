#include "data/SessionThreadCheck.h"
#include "support/OtherRun.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const std::optional<int> rc = orv::test::runAsOtherRun(argc, argv)) return *rc;
    ::testing::InitGoogleTest(&argc, argv);
    // Runs on a worker thread read no session: set, the variable stops a test that finds one.
    orv::setSessionThreadCheck(qEnvironmentVariableIsSet("ORVANTA_SESSION_THREAD_CHECK"));
    return RUN_ALL_TESTS();
}
