/*
 * Keeps the run's one Session, made on the first call to session(), and derives file names and the
 * next year from fixed positions or numbers in texts.
 */
#include "data/Session.h"
#include "data/SessionThreadCheck.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace orv {

namespace {

std::atomic<bool> s_threadCheck{false};

} // namespace

Session& session()
{
    static Session s;
    if (s_threadCheck.load(std::memory_order_relaxed)) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread())
            qFatal("session() was read on a worker thread: a run reads the open year from the value its window hands it");
    }
    return s;
}

void setSessionThreadCheck(bool on) { s_threadCheck.store(on, std::memory_order_relaxed); }

// Assigns over the one object, so references already held stay valid and see the start values; the
// thread check lives outside it and stays as set.
void resetSession() { session() = Session{}; }

QString Session::companyDatabaseFileFor(const QString& fyDatabaseFile)
{
    // Takes the second to fourth characters: "A123B.mdb" gives "dbct123.mdb".
    return "dbct" + fyDatabaseFile.mid(1, 3) + ".mdb";
}

QString Session::fyDatabaseFileFor(const QString& fyFileName)
{
    return fyFileName.left(9) + ".mdb";
}

QString Session::nextYearOf(const QString& openFiscalYear)
{
    // " 1999 " gives "2000"; a text that is no number counts as 0 and gives "1".
    return QString::number(openFiscalYear.trimmed().toInt() + 1);
}

} // namespace orv
