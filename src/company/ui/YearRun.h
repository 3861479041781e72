#pragma once
#include <QPointer>
#include <functional>

class QObject;
class QThread;

namespace orv {

// A long year operation of a company window (year close, new year, replacing the current
// year), run on a worker thread of its own while the window goes on painting. The window keeps
// one as a member; while it runs, the window disables its commands and refuses its close box.
class YearRun {
public:
    explicit YearRun(QObject* window) : m_window(window) {}
    // A run still going (the window deleted as the program ends) is let finish first, its
    // messages answered on this thread.
    ~YearRun();
    YearRun(const YearRun&) = delete;
    YearRun& operator=(const YearRun&) = delete;

    bool running() const { return m_worker != nullptr; }
    // Runs work on the worker; done follows on the window's thread once it ended. One run at a
    // time: false (and nothing started) while one goes on.
    bool start(std::function<void()> work, std::function<void()> done);
    // Calls f on the window's thread, after what was posted before: for what the run tells from
    // its thread (a step that began).
    void post(std::function<void()> f) const;

private:
    QPointer<QObject> m_window;
    QThread* m_worker = nullptr;
};

} // namespace orv
