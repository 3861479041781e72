#include "data/Session.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>
#include <thread>

using namespace orv;

// A run on a worker drives the bars handed to it, whatever the window's thread registers or
// activates meanwhile; the window's thread keeps finding the registered bars.
TEST(ProgressScope, AWorkersRunSeesOnlyItsOwnBars)
{
    PlainProgressBar registered, handed, inner;
    registerProgressBars(1, {&registered});
    session().progressCaller = 1;

    std::thread worker([&] {
        const ProgressScope scope(3, {&handed});
        EXPECT_EQ(progressCaller(), 3);
        EXPECT_EQ(progressBar(3, 0), &handed);
        EXPECT_TRUE(progressBars(1).isEmpty());
        {
            const ProgressScope nested(1, {&inner});
            EXPECT_EQ(progressCaller(), 1);
            EXPECT_EQ(progressBar(1, 0), &inner);
        }
        EXPECT_EQ(progressCaller(), 3);
        EXPECT_EQ(progressBar(3, 0), &handed);
    });
    worker.join();

    EXPECT_EQ(progressCaller(), 1);
    EXPECT_EQ(progressBar(1, 0), &registered);
    EXPECT_TRUE(progressBars(3).isEmpty());
    unregisterProgressBars(1);
    session().progressCaller = 0;
}
