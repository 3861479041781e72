#include "platform/report/BackgroundRun.h"

#include "platform/ui/Leaving.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WorkWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <exception>

namespace orv::report {

namespace {

bool s_active = false;

// While the work runs: the user's input is answered at once or dropped. Escape is answered by the
// close path of the run's window (which names the run); clicks on the window's frame reach it (its
// close box, answered the same way); input to a box shown meanwhile reaches it; the rest is dropped.
class InputWhileWaiting : public QObject {
public:
    explicit InputWhileWaiting(QWidget* window) : m_window(window), m_frame(window ? windowFrame(window) : nullptr)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputWhileWaiting() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputWhileWaiting(const InputWhileWaiting&) = delete;
    InputWhileWaiting& operator=(const InputWhileWaiting&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (toBox(watched)) return false;
            event->accept();   // no shortcut acts on the key; the key itself is dropped below
            return true;
        case QEvent::KeyPress:
            if (toBox(watched)) return false;
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_window) ui::mayLeave(m_window);
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return !toBox(watched);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
            return !toBox(watched) && !(m_frame && watched == m_frame.data());
        default:
            return false;
        }
    }

private:
    // Whether the input goes to a modal box shown during the wait (a message of the close path).
    static bool toBox(QObject* watched)
    {
        QWidget* box = QApplication::activeModalWidget();
        auto* w = qobject_cast<QWidget*>(watched);
        return box && w && (w == box || box->isAncestorOf(w));
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_frame;
};

} // namespace

bool backgroundRunActive() { return s_active; }

bool runInBackground(QWidget* window, const QString& what, const std::function<void()>& work)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || s_active || QThread::currentThread() != app->thread()) {
        work();
        return true;
    }
    std::exception_ptr failure;
    {
        ui::WindowRun run(window);
        if (!run.start(what, work, [&failure](std::exception_ptr e) { failure = e; })) return false;
        s_active = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const InputWhileWaiting input(window);
        run.waitForEnd();
        QApplication::restoreOverrideCursor();
        s_active = false;
    }
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace orv::report
