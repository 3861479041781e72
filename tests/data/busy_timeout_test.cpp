// A file held by another connection: a connection opened on the application's thread (the
// windows' thread) gives up after half a second, one opened on a worker (a long run) waits the
// whole wait set.
#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "support/TestAppFolder.h"
#include "support/BusyTimeoutScope.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// How long opening and reading the held file took before it was refused; -1 when it was not.
qint64 refusedAfter(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    try {
        Database db(path, false);
        db.scalar("SELECT COUNT(*) FROM t");
    } catch (const DbError&) {
        return clock.elapsed();
    }
    return -1;
}

} // namespace

TEST(BusyTimeout, TheWindowsThreadWaitsHalfASecondAWorkerTheWholeWait)
{
    test::TestAppFolder app;
    const QString path = app.file("held.mdb");
    Database holder(path, false, Database::Mode::Create);
    holder.exec("CREATE TABLE t (a INTEGER)");
    holder.exec("BEGIN EXCLUSIVE");
    const test::BusyTimeoutScope wait(900);

    const qint64 here = refusedAfter(path);
    EXPECT_GE(here, WindowThreadBusyTimeout - 100);
    EXPECT_LT(here, 900);

    qint64 onWorker = -1;
    QThread* worker = QThread::create([&] { onWorker = refusedAfter(path); });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_GE(onWorker, 850);

    // A wait set shorter than half a second (tests of held files) holds on every thread.
    setBusyTimeout(20);
    EXPECT_EQ(busyTimeoutHere(), 20);
    holder.exec("ROLLBACK");
}
