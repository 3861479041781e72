#include "data/Session.h"
#include "data/SessionThreadCheck.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace orv {

namespace {

std::atomic<bool> threadCheck{false};

bool onWorker()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

} // namespace

Session& session()
{
    static Session s;
    if (threadCheck.load(std::memory_order_relaxed) && onWorker())
        qFatal("The session was read on a worker thread: a run takes the open year as a value.");
    return s;
}

void resetSession() { session() = Session{}; }

bool setSessionThreadCheck(bool on) { return threadCheck.exchange(on); }

QString Session::companyDatabaseFileFor(const QString& fyDatabaseFile)
{
    return "dbct" + fyDatabaseFile.mid(1, 3) + ".mdb";
}

QString Session::fyDatabaseFileFor(const QString& fyFileName)
{
    return fyFileName.left(9) + ".mdb";
}

QString Session::nextYearOf(const QString& openFiscalYear)
{
    return QString::number(openFiscalYear.trimmed().toInt() + 1);
}

} // namespace orv
