#include "platform/ui/RunOnWorker.h"

#include "platform/ui/WindowService.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QThread>
#include <exception>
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

void runOnWorker(QWidget* window, const QList<QWidget*>& keepOn, const std::function<void()>& work)
{
    const QuietWhileRunning quiet(window, keepOn);
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // A loop left early (the application quitting) is entered again: the work may still wait
    // for this thread to show a message.
    while (!worker->isFinished()) loop.exec();
    worker->wait();
    if (failure) std::rethrow_exception(failure);
}

} // namespace orv::ui
