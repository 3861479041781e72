#include "platform/ui/Leaving.h"

#include "platform/Desktop.h"
#include "platform/ui/WaitInput.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/YearOfWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QWidget>

namespace orv::ui {

QString leaveQuestion(const Unsaved& held, const QString& then)
{
    QString said = held.refusal;
    if (said.isEmpty()) said = held.checks.isEmpty() ? held.what : held.what + "\r\n" + held.checks;
    const QString yes = held.yes.isEmpty() ? QStringLiteral("Store the change now") : held.yes;
    const QString no = held.no.isEmpty() ? QStringLiteral("discard it") : held.no;
    return said + "\r\n\r\n" + yes + " (Yes), " + no + " and " + then + " (No), or stay in the window (Cancel)?";
}

QString closingWorkNotice(const QString& work, bool forCommand)
{
    QString notice = work + " before the window closes: it closes when the rebuild has ended.";
    if (forCommand)
        notice += " What its closing was for (opening another year, leaving the program) is not done; choose it again "
                  "then.";
    return notice;
}

void bringToFront(QWidget* window)
{
    if (!window) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (!window->isWindow()) return;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

namespace {

// Keeps the window the user stays in (the one just asked about, or refused to go) in front while
// the events of the action that asked still arrive. On a desktop the activation that a click on
// another window's frame, close box or list brings comes after the handler that asked, and may
// come only once the box of the question went: it would raise the window clicked over the one the
// user stays in. Another window made active meanwhile hands the front back, once its activation
// is over. The keeping ends with the user's next press of a key or a button after the answer, when
// the window goes, or a moment after the answer (the activation of the click comes at once).
class FrontKeeper : public QObject {
public:
    // Keeps `window` in front from now on, in place of any window kept before. Called as the
    // question is asked, then again with `answered` once it was answered.
    static void keep(QWidget* window, bool answered)
    {
        if (s_keeper) s_keeper->start(window, answered);
    }

    // Made once as the application starts, and watching its events from then on: a filter
    // installed or removed while an event goes through the filters (the close that asked) would
    // have that event handed to another filter twice.
    static void install()
    {
        if (s_keeper) return;
        s_keeper = new FrontKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s_keeper);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_running) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // The user acts again after the answer: what he does next decides the front.
            if (m_answered) stop();
            break;
        case QEvent::WindowActivate:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) otherActivated();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit FrontKeeper(QObject* parent) : QObject(parent) {}

    static constexpr qint64 KeptAfterAnswer = 1500;   // ms
    static constexpr int MostReturns = 8;

    QMdiArea* areaOf(QWidget* window) const
    {
        auto* frame = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
        return frame ? frame->mdiArea() : nullptr;
    }

    void start(QWidget* window, bool answered)
    {
        if (window != m_window || !m_running) {
            stop();
            m_window = window;
            m_returns = 0;
        }
        if (!m_window) return;
        m_answered = answered;
        m_sinceAnswer.start();
        if (m_running) return;
        m_running = true;
        // The windows there as the question is asked: one of them made active is what the click
        // brings; a window the program shows later decides the front itself.
        m_there.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) m_there << w;
        if (QMdiArea* area = areaOf(window))
            for (QMdiSubWindow* frame : area->subWindowList()) m_there << frame;
        if (QMdiArea* area = areaOf(window)) {
            m_area = area;
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { otherActivated(); });
        }
    }

    void stop()
    {
        if (!m_running) return;
        m_running = false;
        if (m_area) disconnect(m_area, nullptr, this, nullptr);
        m_area = nullptr;
        m_window = nullptr;
        m_there.clear();
    }

    // The window in front now (the current frame of the kept window's area, or the active
    // window), when it was there as the keeping began.
    bool frontWasThere() const
    {
        QWidget* front = QApplication::activeWindow();
        if (QMdiArea* area = areaOf(m_window); area && (!front || front == area->window()))
            front = area->currentSubWindow();
        return !front || m_there.contains(front);
    }

    // Whether the kept window is the one in front: its frame the current one of its area, or the
    // active window of the program.
    bool inFront() const
    {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
            return frame->mdiArea() && frame->mdiArea()->currentSubWindow() == frame && !frame->isMinimized();
        return QApplication::activeWindow() == m_window->window();
    }

    void otherActivated()
    {
        if (!m_running) return;
        if (!m_window || !m_window->isVisible() || (m_answered && m_sinceAnswer.elapsed() > KeptAfterAnswer) ||
            m_returns >= MostReturns) {
            stop();
            return;
        }
        if (m_returnDue) return;
        // Handed back once the activation under way has done its own steps (its focus, its
        // raising).
        m_returnDue = true;
        QTimer::singleShot(0, this, [this] {
            m_returnDue = false;
            if (!m_running || !m_window || !m_window->isVisible() || inFront()) return;
            // A window the program showed since decides the front; the box of the question, up,
            // keeps the activation (a frame of the main window's area is brought to the front in
            // the area all the same).
            const bool framed = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()) != nullptr;
            if (QApplication::activeModalWidget() ? !framed : !frontWasThere()) return;
            ++m_returns;
            bringToFront(m_window);
        });
    }

    static inline QPointer<FrontKeeper> s_keeper;
    QPointer<QWidget> m_window;
    QPointer<QMdiArea> m_area;
    QList<QPointer<QWidget>> m_there;
    QElapsedTimer m_sinceAnswer;
    bool m_running = false;
    bool m_answered = false;
    bool m_returnDue = false;
    int m_returns = 0;
};

// After a refused store what is held may be another thing (a rate stored, then the rebuild that
// follows it refused): the question takes the words of what is held now, with the refusal.
void heldAfterRefusal(Leavable& leavable, Unsaved& held)
{
    const Unsaved now = leavable.unsaved();
    if (now.holdsNothing()) return;
    held.yes = now.yes;
    held.no = now.no;
    held.title = now.title;
}

} // namespace

bool settleUnsaved(Leavable& leavable, const QString& title, const QString& then)
{
    // One question per action: what a window holds is not settled again while it is settled (a
    // discard or a store that moves the window's own list to another record). The window stays as
    // it is meanwhile; the settle going on decides.
    static QSet<const Leavable*> settling;
    if (settling.contains(&leavable)) return false;
    settling.insert(&leavable);
    const auto done = qScopeGuard([&leavable] { settling.remove(&leavable); });
    Unsaved held = leavable.unsaved();
    if (held.holdsNothing()) return true;
    // Typed for a year or company that is no longer open: storing it now would put it into the
    // one open instead. The user hears what is not stored and why; then it goes.
    const Leavable::StoresInto into = leavable.storesInto();
    if (auto* window = dynamic_cast<QWidget*>(&leavable); window && into != Leavable::StoresInto::Program)
        if (const QString gone = yearGoneFrom(window, into == Leavable::StoresInto::Company); !gone.isEmpty()) {
            bringToFront(window);
            msgBox((held.what.isEmpty() ? held.refusal : held.what) + "\r\n" + gone +
                       "\r\nIt was not stored, and it is discarded.",
                   MsgButtons::Ok, MsgIcon::Exclamation, held.title.isEmpty() ? title : held.title);
            leavable.dropUnsaved();
            return true;
        }
    // Held but refused by nobody yet: stored as leaving its row would store it.
    if (held.refusal.isEmpty() && !held.askFirst) {
        held.refusal = leavable.storeUnsaved();
        if (held.refusal.isEmpty()) return true;
        heldAfterRefusal(leavable, held);
    }
    // The user sees what the question is about, and stays in it on Cancel: it is in front while
    // asked, and again once the events of the action that asked are over.
    auto* window = dynamic_cast<QWidget*>(&leavable);
    bringToFront(window);
    FrontKeeper::keep(window, false);
    for (;;) {
        const QString asked = held.title.isEmpty() ? title : held.title;
        const MsgResult answer = msgBox(leaveQuestion(held, then), MsgButtons::YesNoCancel, MsgIcon::Question, asked);
        FrontKeeper::keep(window, true);
        switch (answer) {
        case MsgResult::Yes:
            held.refusal = leavable.storeUnsaved();
            if (held.refusal.isEmpty()) return true;
            heldAfterRefusal(leavable, held);
            break;
        case MsgResult::No:
            leavable.dropUnsaved();
            return true;
        default:
            return false;
        }
    }
}

namespace {

bool shown(const QWidget* window) { return window && window->isVisible(); }

// The windows whose every answer agreed in the close or command going on: closed afterwards, they
// are not asked again (a window answered No still shows what its user discarded). Forgotten when
// the outermost close or command ends, so that a window kept open by another's Cancel is asked
// again the next time.
QSet<const QWidget*>& agreed()
{
    static QSet<const QWidget*> windows;
    return windows;
}

// One close or command of the close path while it lasts (they nest: a command closes windows).
class Leaving {
public:
    Leaving() { ++s_depth; }
    ~Leaving()
    {
        if (--s_depth == 0) agreed().clear();
    }
    Leaving(const Leaving&) = delete;
    Leaving& operator=(const Leaving&) = delete;

private:
    static inline int s_depth = 0;
};

// Asks one window as its close would, its companions first.
bool askOne(QWidget* window)
{
    if (agreed().contains(window)) return true;
    // A window stays while its run goes on; the user is told which run.
    if (const WindowRun* run = WindowRun::of(window)) {
        bringToFront(window);
        FrontKeeper::keep(window, false);
        WindowRun::refuseWhileRunning(QStringLiteral("Close the window"), window->windowTitle(), run);
        FrontKeeper::keep(window, true);
        return false;
    }
    auto* leavable = dynamic_cast<Leavable*>(window);
    if (!leavable) return true;
    for (QWidget* companion : leavable->companions())
        if (shown(companion) && companion != window && !askOne(companion)) return false;
    if (!settleUnsaved(*leavable, window->windowTitle(), QStringLiteral("close the window"))) return false;
    agreed().insert(window);
    return true;
}

} // namespace

bool askToLeave(const QList<QWidget*>& windows)
{
    const Leaving command;
    // A window may close or be deleted while another is asked (a store that ends a companion).
    const QList<QPointer<QWidget>> asked(windows.begin(), windows.end());
    for (const QPointer<QWidget>& w : asked)
        if (shown(w) && !askOne(w)) return false;
    return true;
}

bool leaveWindows(const QList<QWidget*>& windows)
{
    const Leaving command;
    // The windows of a year no longer open (made while a run changed the year) go first, whatever
    // the others answer: what they hold for that year can not be stored, and their user is told
    // so (what they hold for the company still open is asked about as ever).
    const QList<QPointer<QWidget>> all(windows.begin(), windows.end());
    QList<QWidget*> others;
    for (const QPointer<QWidget>& w : all) {
        if (!shown(w)) continue;
        if (yearGoneFrom(w).isEmpty()) {
            others << w;
            continue;
        }
        if (!askOne(w)) return false;
        if (!closeWithFrame(w)) others << w;
    }
    if (!askToLeave(others)) return false;
    const QList<QPointer<QWidget>> leaving(others.begin(), others.end());
    // A window that owes work before it may go starts it and stays: nothing closes, so that the
    // command leaves no window half closed.
    bool owed = false;
    for (const QPointer<QWidget>& w : leaving)
        if (auto* leavable = shown(w) ? dynamic_cast<Leavable*>(w.data()) : nullptr;
            leavable && leavable->startClosingWork(true))
            owed = true;
    if (owed) return false;
    bool closed = true;
    for (const QPointer<QWidget>& w : leaving)
        if (shown(w) && !closeWithFrame(w)) closed = false;
    return closed;
}

bool refuseCloseForOwedWork(QCloseEvent* event, QWidget* window, Leavable& leavable, bool owed)
{
    if (!owed) return false;
    event->ignore();
    static const char* const due = "orvClosingWorkDue";
    if (window->property(due).toBool()) return true;
    window->setProperty(due, true);
    QMetaObject::invokeMethod(
        window,
        [window, &leavable] {
            window->setProperty(due, false);
            leavable.startClosingWork(false);
        },
        Qt::QueuedConnection);
    return true;
}

bool mayLeave(QWidget* window)
{
    if (!window) return true;
    const Leaving close;
    if (!askOne(window)) return false;
    // Every answer agreed: the companions go with the window.
    if (auto* leavable = dynamic_cast<Leavable*>(window)) {
        const QList<QWidget*> companions = leavable->companions();
        const QList<QPointer<QWidget>> going(companions.begin(), companions.end());
        for (const QPointer<QWidget>& c : going)
            if (shown(c) && c != window && !closeWithFrame(c)) return false;
    }
    return true;
}

namespace {

// Sends every close of a work window through mayLeave: a window of its own, or the window in a
// frame of the main window's area (the frame's close box closes its window first). The main
// window and the frames themselves are left to their own steps.
// Escape for a window whose run goes on is answered here too, as the windowing system delivers
// it (to the native window or to the control that has the focus, a control the run leaves on
// included): the close path says which run keeps the window.
class ClosePath : public QObject {
public:
    explicit ClosePath(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) return escapeDuringRun(watched, static_cast<QKeyEvent*>(event));
        if (type == QEvent::MouseButtonPress) {
            pointAtFrameButton(watched, static_cast<QMouseEvent*>(event));
            return false;
        }
        if ((type != QEvent::Close && type != QEvent::Show) || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (qobject_cast<QMdiSubWindow*>(w) || qobject_cast<QMainWindow*>(w)) return false;
        if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) return false;
        // A work window shows first right after its load: it belongs to the year open then.
        if (type == QEvent::Show) {
            if (w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) stampYearOfWindow(w);
            return false;
        }
        if (mayLeave(w)) return false;
        event->ignore();
        return true;
    }

private:
    // A frame acts on the button of its title bar (the close box) that the pointer last moved
    // over. A box shown under the pointer and closed again (answered by a key) leaves the frame
    // thinking the pointer is elsewhere; a press that comes without a move then did nothing. The
    // frame is told where the pointer stands first.
    static void pointAtFrameButton(QObject* watched, const QMouseEvent* press)
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(watched);
        if (!frame || press->button() != Qt::LeftButton) return;
        QMouseEvent move(QEvent::MouseMove, press->position(), press->scenePosition(), press->globalPosition(),
                         Qt::NoButton, Qt::NoButton, press->modifiers(), press->pointingDevice());
        QCoreApplication::sendEvent(frame, &move);
    }

    static bool escapeDuringRun(QObject* watched, QKeyEvent* key)
    {
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        if (inputForOpenBox(watched, key)) return false;
        QWidget* window = keyWindow(watched, key);
        if (!window || !WindowRun::of(window)) return false;
        mayLeave(window);   // says which run keeps the window
        return true;
    }
};

} // namespace

void installClosePath()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ClosePath(app));
    FrontKeeper::install();
}

} // namespace orv::ui
