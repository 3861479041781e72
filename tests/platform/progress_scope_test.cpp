#include "platform/Progress.h"

#include <gtest/gtest.h>
#include <thread>

using namespace orv;

// A run on a worker drives the bars handed to it, whatever the window's thread hands to its own
// runs meanwhile; an inner scope stands for the outer one until it ends.
TEST(ProgressScope, AWorkersRunSeesOnlyItsOwnBars)
{
    PlainProgressBar windows, handed, inner;
    const ProgressScope windowScope(RunBars{.rollups = {&windows}});

    std::thread worker([&] {
        EXPECT_TRUE(runBars().rollups.isEmpty());
        const ProgressScope scope(RunBars{.rollups = {&handed}, .accountTotals = &handed});
        EXPECT_EQ(runBars().rollups, QList<ProgressBar*>{&handed});
        EXPECT_EQ(runBars().accountTotals, &handed);
        {
            const ProgressScope nested(RunBars{.history = {&inner}});
            EXPECT_TRUE(runBars().rollups.isEmpty());
            EXPECT_EQ(runBars().accountTotals, nullptr);
            EXPECT_EQ(runBars().history, QList<ProgressBar*>{&inner});
        }
        EXPECT_EQ(runBars().rollups, QList<ProgressBar*>{&handed});
    });
    worker.join();

    EXPECT_EQ(runBars().rollups, QList<ProgressBar*>{&windows});
    EXPECT_EQ(runBars().accountTotals, nullptr);
}
