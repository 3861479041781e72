#include "platform/ui/RangeFeed.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using Feed = ui::RangeFeed<QList<int>>;

// A range of the numbers from..to-1 read a part of size at a time, waiting for go (if given)
// before its first part.
Feed::Reader numbers(int from, int to, int size, const std::atomic<bool>* go = nullptr)
{
    auto next = std::make_shared<int>(from);
    return [=](QList<int>& part) {
        while (go && !*go) QThread::yieldCurrentThread();
        for (int n = 0; n < size && *next < to; ++n) part << (*next)++;
        return *next < to;
    };
}

struct Taken {
    QList<int> rows;
    int lasts = 0, failures = 0, afterLast = 0;
    bool done() const { return lasts + failures > 0; }
};

Feed::Take taking(Taken& t)
{
    return [&t](QList<int> part, bool last, const DbError* failure) {
        if (t.done()) ++t.afterLast;
        if (failure) ++t.failures;
        t.rows << part;
        if (last) ++t.lasts;
    };
}

} // namespace

// The parts come in the rows' order whichever range ends first: the second range's parts wait
// until the first's have all come; the last part is told once, and nothing comes after it. A
// range without a reader has ended.
TEST(RangeFeed, HandsThePartsOverInTheRowsOrder)
{
    QObject window;
    for (const bool secondFirst : {true, false}) {
        SCOPED_TRACE(secondFirst ? "the second range ends first" : "the first range ends first");
        std::atomic<bool> go{false};
        Taken t;
        Feed feed(&window, taking(t));
        feed.start(numbers(0, 1000, 70, secondFirst ? &go : nullptr), numbers(1000, 1500, 30, secondFirst ? nullptr : &go));
        QTest::qWait(50);
        go = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.done(); }));
        QTest::qWait(20);
        QList<int> expected;
        for (int n = 0; n < 1500; ++n) expected << n;
        EXPECT_EQ(t.rows, expected);
        EXPECT_EQ(t.lasts, 1);
        EXPECT_EQ(t.afterLast, 0);
    }
    for (const bool withFirst : {true, false}) {
        Taken t;
        Feed feed(&window, taking(t));
        feed.start(withFirst ? numbers(0, 10, 3) : Feed::Reader(), withFirst ? Feed::Reader() : numbers(10, 20, 3));
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.done(); }));
        EXPECT_EQ(t.rows.size(), 10);
        EXPECT_EQ(t.rows.first(), withFirst ? 0 : 10);
    }
}

// A failure of either range comes alone and ends the feed's parts; a feed destroyed while its
// ranges are read hands nothing over afterwards.
TEST(RangeFeed, AFailureOrItsEndStopsTheParts)
{
    QObject window;
    {
        Taken t;
        Feed feed(&window, taking(t));
        feed.start(numbers(0, 100000, 10), [](QList<int>&) -> bool { throw DbError(11, "disk image is malformed"); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.done(); }));
        QTest::qWait(50);
        EXPECT_EQ(t.failures, 1);
        EXPECT_EQ(t.lasts, 1);
        EXPECT_EQ(t.afterLast, 0);
    }
    Taken t;
    {
        Feed feed(&window, taking(t));
        feed.start(numbers(0, 1 << 30, 10), numbers(1 << 30, (1 << 30) + 1000, 10));
        QTest::qWait(20);
    }
    const qsizetype taken = t.rows.size();
    QTest::qWait(50);
    EXPECT_EQ(t.rows.size(), taken);
    EXPECT_EQ(t.lasts + t.failures, 0);
}

// A window about to write what it reads has the rest read at once: finish hands over every part
// not yet handed over, in the rows' order and the last told, before it returns; nothing comes
// after, and a take that destroys the feed on its last part may do so from within finish.
TEST(RangeFeed, FinishHandsOverTheRestAtOnce)
{
    QObject window;
    for (const bool someTaken : {false, true}) {
        SCOPED_TRACE(someTaken ? "some parts handed over before" : "none handed over before");
        Taken t;
        std::unique_ptr<Feed> feed;
        feed = std::make_unique<Feed>(&window, [&t, &feed, inner = taking(t)](QList<int> part, bool last, const DbError* f) {
            inner(std::move(part), last, f);
            if (last) feed.reset();
        });
        std::atomic<bool> go{!someTaken};
        feed->start(numbers(0, 3000, 70), numbers(3000, 5000, 30, &go));
        if (someTaken) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.rows.isEmpty(); }));
            go = true;
        }
        feed->finish();
        EXPECT_FALSE(feed);
        QList<int> expected;
        for (int n = 0; n < 5000; ++n) expected << n;
        EXPECT_EQ(t.rows, expected);
        EXPECT_EQ(t.lasts, 1);
        QTest::qWait(20);
        EXPECT_EQ(t.afterLast, 0);
        EXPECT_EQ(t.rows.size(), 5000);
    }
}
