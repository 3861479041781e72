#pragma once
#include "platform/MessageKinds.h"

#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

class QThread;
class QWidget;

namespace orv::ui {

// A window's long run (an import, a generation, a year operation, a rebuild of the roll-ups) on
// a worker thread of its own, while the window's thread goes on with its events: the windows
// paint, progress bars handed to the run move, and the run's messages show (see msgBox). The
// work opens its own database connections; the bars it drives take their calls from any thread
// (WindowProgress).
//
// The window keeps one as its last member; the run is a child of the window (found among its
// children by whoever asks which windows run). While a run goes on the window does not close (the
// close path, Leaving.h, tells the user which run goes on); the window turns off its own commands. A window deleted during a run (the program
// ending) lets the run end first, the run's messages and posted calls answered meanwhile.
//
// One rule for the rest of the program while a run goes on: one run at a time (a window's run
// does not start beside another, and the user is told which one goes on); a command that would
// leave or change the open year or company is refused with a message that names the run
// (refuseWhileRunning) or held until the run has ended (whenNoneRunning); the progress bars show
// their last numbers before any message and before the run's end is told.
class WindowRun : public QObject {
    Q_OBJECT
public:
    explicit WindowRun(QWidget* window);
    ~WindowRun() override;
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    bool running() const { return m_running; }
    // What the run is, as the user is told it while it goes on: "The import of MOV001-199204.txt".
    QString what() const { return m_what; }

    // Whether a run named what may start now: not while this run goes on (nothing is said, the
    // window's commands are off), nor while another window's run goes on (the user is told
    // which). A window asks before it asks its user anything or turns its commands off.
    bool mayStart(const QString& what) const;

    // Starts work on the worker and returns at once; done follows on the window's thread once
    // the work ended, with what it threw (null when nothing), then finished(). One run at a
    // time: false, and nothing started, when mayStart refuses.
    // say, when given, is called on the window's thread once the work ended and before the run
    // counts as ended (before done): there the window says the messages the work handed back
    // while it still refuses to close and the program still holds what waits for the run.
    bool start(const QString& what, std::function<void()> work,
               std::function<void(std::exception_ptr failure)> done = {}, std::function<void()> say = {});

    // Runs work on the worker and returns when it has ended; what it threw is thrown again
    // here. For a step that must be over before its caller goes on, such as the rebuild a window
    // runs when it closes; a run of another window going on is let end first. Meanwhile the
    // user starts nothing else: the window's controls are off but those in keepOn (its progress
    // bars), and so are the main window's menus and tools and its other windows. Every one of
    // them is back as it was afterwards. The user's input meanwhile is answered at once or
    // dropped (InputWhileWaiting): Escape and the close box say which run keeps the window.
    void wait(const QString& what, const std::function<void()>& work, const QList<QWidget*>& keepOn = {},
              const std::function<void()>& say = {});

    // Runs work on the calling thread as a run of the window (running() holds, the close box is
    // refused): for work that must see this thread's session. What it throws goes through.
    void runHere(const QString& what, const std::function<void()>& work, const std::function<void()>& say = {});

    // Returns once the run started has ended, handling the events that flags let through. The run
    // counts as going on until then: a close or a command that comes as the work ends, before the
    // caller goes on (with the window it waited in), is answered as one during the run (the window
    // stays, the run named), never carried out under the caller's feet.
    void waitForEnd(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // Calls f on the window's thread, after what was posted before: for what the run tells from
    // its thread. Dropped when the window went away.
    void post(std::function<void()> f);

    // Shows a failure a run handed back to its done as a critical message under title: a
    // database error with its number. Nothing when there was none.
    static void showFailure(const std::exception_ptr& failure, const QString& title);

    // ---- the rest of the program while a run goes on
    // The run going on (the first started of those going on), or nullptr when none does.
    static const WindowRun* current();
    // Whether the work of a run goes on: a run whose work has ended, its caller not yet back
    // from waiting for it (waitForEnd), counts as going on (current) but has nothing left to do.
    static bool workGoesOn();
    // The run of this window going on, or nullptr.
    static const WindowRun* of(const QWidget* window);
    // While a run goes on (run, or the current one when not given): tells the user "<what> is
    // running. <then> when it has ended." under title and returns true; false when none goes on.
    // While a box about the runs is open, that box says it: no second one is shown.
    static bool refuseWhileRunning(const QString& then, const QString& title, const WindowRun* run = nullptr);
    // A box about the runs going on ("... is running. Quit when it has ended?"). When a run ends
    // while it is open, the box is taken back (answered as closed, escapeAnswer) before anything of
    // the run's end is shown: its closing messages and its done come once the box has gone.
    // withdrawn, when given, tells whether it was taken back so.
    static MsgResult askAboutRun(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                 bool* withdrawn = nullptr);
    // Calls f on the window's thread once no run goes on (after the closing messages of the run
    // that ended last); at once when none goes on. Dropped when context went away.
    static void whenNoneRunning(QObject* context, std::function<void()> f);

    // ---- the program's end agreed to while a run went on
    // One owner for the quit the user agreed to, however the question was answered and however the
    // run ended: quit (the main window's close) is called once no run goes on and no box is open.
    // The quit stays agreed until it is done or given up (dropQuit): a window that starts work it
    // owes as the quit closes it (a rebuild) has the quit called again at that work's end.
    static void agreeToQuit(QObject* context, std::function<void()> quit);
    // Whether a quit is agreed and not yet done.
    static bool quitAgreed();
    // The agreed quit could not be done (the program said why): the next Exit asks again.
    static void dropQuit();

Q_SIGNALS:
    // A run started by start() or wait() ended and its done was called.
    void finished();

private:
    void launch(const QString& what, std::function<void()> work, std::function<void(std::exception_ptr)> done,
                std::function<void()> say);
    void began(const QString& what);
    void ended();
    static void releaseHeld();
    static void callHeld();

    QPointer<QWidget> m_window;
    QThread* m_worker = nullptr;
    bool m_running = false;
    bool m_waitedFor = false;   // a caller waits in waitForEnd: the run ends when the wait returns
    bool m_endOwed = false;     // the work ended while a caller waited: the wait ends the run
    QString m_what;
};

} // namespace orv::ui
