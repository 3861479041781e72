#include "platform/ui/WindowRun.h"

#include "platform/ui/RunPhrases.h"
#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "platform/Desktop.h"
#include "platform/ui/WaitInput.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QThread>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>

namespace orv::ui {

namespace {

// The runs going on, in the order they started (the window's thread alone touches it).
QList<WindowRun*>& runs()
{
    static QList<WindowRun*> all;
    return all;
}

// What waits for no run to go on: a held quit of the program.
struct Held {
    QPointer<QObject> context;
    std::function<void()> f;
};
QList<Held>& held()
{
    static QList<Held> all;
    return all;
}

// The boxes about the runs open now, innermost last (whether the end of a run took it back), and
// the ends of runs that wait for them to go.
struct BoxAboutRuns {
    QString text;
    bool withdrawn = false;
};
QList<BoxAboutRuns>& boxesAboutRuns()
{
    static QList<BoxAboutRuns> all;
    return all;
}
QList<std::pair<QPointer<QObject>, std::function<void()>>>& endsWaitingForBoxes()
{
    static QList<std::pair<QPointer<QObject>, std::function<void()>>> all;
    return all;
}

QString midSentence(const QString& what) { return what.isEmpty() ? what : what.left(1).toLower() + what.mid(1); }


// What the user could start while a window's work runs, turned off for the scope's life: the
// window's own controls but the kept ones, and the main window's other children (tool bars),
// the menus of its menu bar and other windows in its area. Each is turned back on afterwards
// exactly when the scope turned it off.
class QuietWhileRunning {
public:
    QuietWhileRunning(QWidget* window, const QList<QWidget*>& keepOn)
    {
        // Keys go on reaching the window (Escape says which run keeps it): the focus that its
        // controls lose as they go off stays on the window itself, and goes back afterwards.
        if (window && window->isAncestorOf(QApplication::focusWidget())) {
            m_window = window;
            m_focus = QApplication::focusWidget();
        }
        const auto keepKeys = qScopeGuard([this] {
            if (m_window && m_focus) m_window->setFocus();
        });
        if (window) turnOff(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), keepOn);
        WindowService* service = WindowService::instance();
        if (!service || !service->window()) return;
        QMainWindow* main = service->window();
        QMdiArea* area = service->mdiArea();
        // The menus go off by their headers, not by the menu bar: a menu bar turned back on
        // turns on the header of each of its menus, also of those that were off before.
        QMenuBar* menuBar = main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
        if (menuBar)
            for (QAction* header : menuBar->actions())
                if (header->isEnabled()) {
                    header->setEnabled(false);
                    m_menus << header;
                }
        QList<QWidget*> children = main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Windows of their own (the login window) are no part of the frame.
        children.removeIf([](QWidget* w) { return w->isWindow(); });
        turnOff(children, {area, menuBar});
        if (area) {
            QList<QWidget*> others;
            for (QMdiSubWindow* sub : area->subWindowList())
                if (!window || !sub->isAncestorOf(window)) others << sub;
            turnOff(others, {});
        }
    }
    ~QuietWhileRunning()
    {
        for (const QPointer<QWidget>& w : m_off)
            if (w) w->setEnabled(true);
        for (const QPointer<QAction>& a : m_menus)
            if (a) a->setEnabled(true);
        if (m_window && m_focus && QApplication::focusWidget() == m_window) m_focus->setFocus();
    }
    QuietWhileRunning(const QuietWhileRunning&) = delete;
    QuietWhileRunning& operator=(const QuietWhileRunning&) = delete;

private:
    void turnOff(const QList<QWidget*>& widgets, const QList<QWidget*>& keepOn)
    {
        for (QWidget* w : widgets)
            if (w->isEnabled() && !keepOn.contains(w)) {
                w->setEnabled(false);
                m_off << w;
            }
    }

    QList<QPointer<QWidget>> m_off;
    QList<QPointer<QAction>> m_menus;
    QPointer<QWidget> m_window;   // the window that keeps the focus while it runs
    QPointer<QWidget> m_focus;    // its control that had the focus
};

} // namespace

WindowRun::WindowRun(QWidget* window) : QObject(window), m_window(window)
{
    // Keys go on reaching the window while it runs (Escape says which run keeps it): a focus that
    // its controls lose as the window turns them off (just before its run or during it) stays on
    // the window. It would go nowhere, to the window's frame, or on to another window of the area,
    // which would come to the front over the run's figures.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!window || !app) return;
    connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!m_window || !old || !m_window->isAncestorOf(old) || !m_window->isVisible()) return;
        if (now && (now == m_window || m_window->isAncestorOf(now))) return;
        // Only a focus lost with its control turned off: a click or a key elsewhere leaves a
        // control that is still on. The run of another window keeps the keys in that one.
        const bool turnedOff = !old->isEnabled() || (m_running && !now);
        const WindowRun* going = current();
        if (!turnedOff || (going && going != this)) return;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()); frame && frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
        m_window->setFocus();
    });
}

WindowRun::~WindowRun()
{
    if (QThread* worker = m_worker) {
        // The run's end is not told to a window going away; what it posted and the messages it
        // waits for are answered until it has ended.
        disconnect(worker, nullptr, this, nullptr);
        while (!worker->wait(QDeadlineTimer(10))) QCoreApplication::processEvents();
        delete worker;
    }
    if (!m_running) return;
    ended();
    releaseHeld();
}

bool WindowRun::mayStart(const QString& what) const
{
    if (m_running) return false;
    // A run without a window (a report laid out) only reads: it neither waits nor is waited for.
    if (!m_window) return true;
    return !refuseWhileRunning("Start " + midSentence(what), m_window->windowTitle());
}

bool WindowRun::start(const QString& what, std::function<void()> work, std::function<void(std::exception_ptr)> done,
                      std::function<void()> say)
{
    if (!mayStart(what)) return false;
    launch(what, std::move(work), std::move(done), std::move(say));
    return true;
}

void WindowRun::launch(const QString& what, std::function<void()> work, std::function<void(std::exception_ptr)> done,
                       std::function<void()> say)
{
    auto failure = std::make_shared<std::exception_ptr>();
    m_worker = QThread::create([work = std::move(work), failure] {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    connect(m_worker, &QThread::finished, this, [this, failure, done = std::move(done), say = std::move(say)] {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        const auto end = [this, failure, done, say] {
            // The bars show where the run stopped before its end is told.
            WindowProgress::flushAll();
            if (say) say();
            // A run its caller waits for ends as the wait returns (waitForEnd).
            if (m_waitedFor)
                m_endOwed = true;
            else
                ended();
            if (done) done(*failure);
            Q_EMIT finished();
            if (!m_endOwed) releaseHeld();
        };
        // A box that says this run goes on is taken back first: the run's end is told once it has
        // gone, not over it.
        if (boxesAboutRuns().isEmpty()) {
            end();
            return;
        }
        endsWaitingForBoxes().append({QPointer<QObject>(this), end});
        for (BoxAboutRuns& box : boxesAboutRuns()) box.withdrawn = true;
        for (const BoxAboutRuns& box : QList<BoxAboutRuns>(boxesAboutRuns())) desktop().withdrawMessage(box.text);
    });
    began(what);
    m_worker->start();
}

void WindowRun::waitForEnd(QEventLoop::ProcessEventsFlags flags)
{
    if (!m_worker) return;
    m_waitedFor = true;
    QEventLoop loop;
    connect(this, &WindowRun::finished, &loop, &QEventLoop::quit);
    loop.exec(flags);
    // A loop left early (the application quitting) enters no second one: the work may still
    // wait for this thread to show a message.
    while (m_worker) QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
    m_waitedFor = false;
    // The run ends here, its caller about to go on: what was held for its end comes after.
    if (std::exchange(m_endOwed, false)) {
        ended();
        releaseHeld();
    }
}

void WindowRun::wait(const QString& what, const std::function<void()>& work, const QList<QWidget*>& keepOn,
                     const std::function<void()>& say)
{
    if (m_running) return;
    const QuietWhileRunning quiet(m_window, keepOn);
    // Whatever has the focus as the wait starts (a box just closed, a control left on), input
    // meanwhile is answered at once or dropped, never delivered once the wait is over.
    const InputWhileWaiting input(m_window);
    // A run of another window is let end first: the two would write the same files.
    while (!runs().isEmpty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::exception_ptr failure;
    launch(what, work, [&failure](std::exception_ptr e) { failure = e; }, say);
    waitForEnd();
    if (failure) std::rethrow_exception(failure);
}

void WindowRun::runHere(const QString& what, const std::function<void()>& work, const std::function<void()>& say)
{
    if (m_running) return;
    began(what);
    try {
        work();
        if (say) say();
    } catch (...) {
        ended();
        releaseHeld();
        throw;
    }
    ended();
    releaseHeld();
}

void WindowRun::began(const QString& what)
{
    m_what = what;
    m_running = true;
    runs() << this;
    // A window that turned its controls off just before its run, the focus gone with them, takes
    // the keys while it is the window in front. Turned off as a box closed (a question before the
    // run), before the desktop gave the program the keys back, the focus went on to the next
    // window in the order of the keys, or to none, and the first window of the area would come
    // to the front as the program is active again: the window in front keeps them.
    if (!m_window || !m_window->isVisible()) return;
    auto* frame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    if (frame && frame->mdiArea() && frame->mdiArea()->currentSubWindow() != frame) return;
    if (!frame && !m_window->isActiveWindow()) return;
    const QWidget* focus = m_window->window()->focusWidget();
    if (!focus || !focus->isEnabled() || (focus != m_window && !m_window->isAncestorOf(focus))) m_window->setFocus();
}

void WindowRun::ended()
{
    m_running = false;
    runs().removeOne(this);
}

void WindowRun::releaseHeld()
{
    if (!runs().isEmpty() || held().isEmpty()) return;
    // Queued: what a run's end shows comes first, and a held call that starts a run of its own
    // finds this one over.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &callHeld, Qt::QueuedConnection);
}

void WindowRun::callHeld()
{
    // A run started meanwhile releases them at its own end.
    if (!runs().isEmpty()) return;
    // A box still open (what a run's failure asks once the run is over) is answered first: the
    // program does not end, nor another year open, over a question the user has not answered.
    if (messagesOpen() > 0) {
        QTimer::singleShot(50, QCoreApplication::instance(), &callHeld);
        return;
    }
    const QList<Held> due = std::exchange(held(), {});
    for (const Held& h : due)
        if (h.context) h.f();
}

const WindowRun* WindowRun::current() { return runs().isEmpty() ? nullptr : runs().first(); }

bool WindowRun::workGoesOn()
{
    return std::any_of(runs().begin(), runs().end(), [](const WindowRun* run) { return run->m_worker || !run->m_endOwed; });
}

const WindowRun* WindowRun::of(const QWidget* window)
{
    for (const WindowRun* run : runs())
        if (window && run->m_window == window) return run;
    return nullptr;
}

bool WindowRun::refuseWhileRunning(const QString& then, const QString& title, const WindowRun* run)
{
    if (!run) run = current();
    if (!run) return false;
    // One box about the runs at a time: while one is open (a further Escape, another click on the
    // close box) it already says so.
    if (!boxesAboutRuns().isEmpty()) return true;
    askAboutRun(runningText(run->what(), then), MsgButtons::Ok, MsgIcon::Exclamation,
                title);
    return true;
}

MsgResult WindowRun::askAboutRun(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                 bool* withdrawn)
{
    boxesAboutRuns().append({text});
    const qsizetype at = boxesAboutRuns().size() - 1;
    const MsgResult answer = msgBox(text, buttons, icon, title);
    if (withdrawn) *withdrawn = boxesAboutRuns().at(at).withdrawn;
    boxesAboutRuns().removeAt(at);
    if (boxesAboutRuns().isEmpty()) {
        // The runs that ended while the box was open tell their end now, after it.
        for (auto& [context, end] : endsWaitingForBoxes())
            if (context) QMetaObject::invokeMethod(context.data(), std::move(end), Qt::QueuedConnection);
        endsWaitingForBoxes().clear();
    }
    return answer;
}

void WindowRun::whenNoneRunning(QObject* context, std::function<void()> f)
{
    if (!context) return;
    held() << Held{context, std::move(f)};
    releaseHeld();
}

namespace {

// The quit agreed to while a run went on: its owner (the main window) and its close.
struct AgreedQuit {
    bool agreed = false;
    bool due = false;   // waits for no run to go on
    QPointer<QObject> context;
    std::function<void()> quit;
};
AgreedQuit& agreedQuit()
{
    static AgreedQuit q;
    return q;
}

} // namespace

void WindowRun::agreeToQuit(QObject* context, std::function<void()> quit)
{
    if (!context) return;
    AgreedQuit& q = agreedQuit();
    q.agreed = true;
    q.context = context;
    q.quit = std::move(quit);
    // Called again (from the quit's own close, a window having started the work it owes): the
    // quit waits for that work's end. Whatever the run's end asks is answered first (callHeld).
    if (std::exchange(q.due, true)) return;
    whenNoneRunning(context, [] {
        AgreedQuit& now = agreedQuit();
        now.due = false;
        if (!now.agreed || !now.context || !now.quit) return;
        const std::function<void()> quit = now.quit;
        quit();
    });
}

bool WindowRun::quitAgreed() { return agreedQuit().agreed && agreedQuit().context; }

void WindowRun::dropQuit() { agreedQuit() = {}; }

void WindowRun::post(std::function<void()> f)
{
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void WindowRun::showFailure(const std::exception_ptr& failure, const QString& title)
{
    if (!failure) return;
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const DbError& e) {
        text = e.message("The run could not be completed.");
    } catch (const std::exception& e) {
        text = failureMessage(e, "The run could not be completed.");
    } catch (...) {
    }
    msgBox(text, MsgButtons::Ok, MsgIcon::Critical, title);
}

} // namespace orv::ui
