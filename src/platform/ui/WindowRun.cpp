#include "platform/ui/WindowRun.h"

#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "platform/Desktop.h"
#include "platform/ui/WindowService.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QWidget>
#include <memory>

namespace orv::ui {

namespace {

// What the user could start while a window's work runs, turned off for the scope's life: the
// window's own controls but the kept ones, and the main window's other children (menu bar, tool
// bars) and other windows in its area. A close of the main window meanwhile is held and made
// when the scope ends.
class QuietWhileRunning : public QObject {
public:
    QuietWhileRunning(QWidget* window, const QList<QWidget*>& keepOn)
    {
        if (window) turnOff(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), keepOn);
        WindowService* service = WindowService::instance();
        if (!service || !service->window()) return;
        m_main = service->window();
        QMdiArea* area = service->mdiArea();
        turnOff(m_main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), {area});
        if (area) {
            QList<QWidget*> others;
            for (QMdiSubWindow* sub : area->subWindowList())
                if (!window || !sub->isAncestorOf(window)) others << sub;
            turnOff(others, {});
        }
        m_main->installEventFilter(this);
    }
    ~QuietWhileRunning() override
    {
        for (const QPointer<QWidget>& w : m_off)
            if (w) w->setEnabled(true);
        if (!m_main) return;
        m_main->removeEventFilter(this);
        if (m_closeHeld) QMetaObject::invokeMethod(m_main, [main = m_main] { main->close(); }, Qt::QueuedConnection);
    }
    QuietWhileRunning(const QuietWhileRunning&) = delete;
    QuietWhileRunning& operator=(const QuietWhileRunning&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_main && event->type() == QEvent::Close) {
            event->ignore();
            m_closeHeld = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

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
    QPointer<QWidget> m_main;
    bool m_closeHeld = false;
};

} // namespace

WindowRun::WindowRun(QWidget* window) : m_window(window)
{
    if (window) window->installEventFilter(this);
}

WindowRun::~WindowRun()
{
    QThread* worker = m_worker;
    if (!worker) return;
    // The run's end is not told to a window going away; what it posted and the messages it
    // waits for are answered until it has ended.
    disconnect(worker, nullptr, this, nullptr);
    while (!worker->wait(QDeadlineTimer(10))) QCoreApplication::processEvents();
    delete worker;
}

bool WindowRun::start(std::function<void()> work, std::function<void(std::exception_ptr)> done)
{
    if (m_running) return false;
    auto failure = std::make_shared<std::exception_ptr>();
    m_worker = QThread::create([work = std::move(work), failure] {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    connect(m_worker, &QThread::finished, this, [this, failure, done = std::move(done)] {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        m_running = false;
        if (done) done(*failure);
        Q_EMIT finished();
    });
    m_running = true;
    m_worker->start();
    return true;
}

void WindowRun::waitForEnd(QEventLoop::ProcessEventsFlags flags)
{
    if (!m_worker) return;
    QEventLoop loop;
    connect(this, &WindowRun::finished, &loop, &QEventLoop::quit);
    loop.exec(flags);
    // A loop left early (the application quitting) enters no second one: the work may still
    // wait for this thread to show a message.
    while (m_worker) QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

void WindowRun::wait(const std::function<void()>& work, const QList<QWidget*>& keepOn)
{
    if (m_running) return;
    const QuietWhileRunning quiet(m_window, keepOn);
    std::exception_ptr failure;
    start(work, [&failure](std::exception_ptr e) { failure = e; });
    waitForEnd();
    if (failure) std::rethrow_exception(failure);
}

void WindowRun::runHere(const std::function<void()>& work)
{
    if (m_running) return;
    m_running = true;
    try {
        work();
    } catch (...) {
        m_running = false;
        throw;
    }
    m_running = false;
}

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

bool WindowRun::eventFilter(QObject* watched, QEvent* event)
{
    // The window stays while its run goes on.
    if (watched == m_window && event->type() == QEvent::Close && m_running) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv::ui
