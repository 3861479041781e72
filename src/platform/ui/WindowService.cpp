#include "platform/ui/WindowService.h"

#include "platform/ui/Leaving.h"
#include "platform/ui/WorkWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace orv::ui {

namespace {

WindowService s_service;
bool s_registered = false;

// The openers of the child windows of one area, by the child's frame. A frame is watched, with
// its window, from its first showing on: the window hiding while its frame is in front (closed by
// its close box or its own command, or hidden by its code) marks the frame, and the frame hiding
// then hands the front to the opener. The area would otherwise activate the next window in
// creation order, and maximise it when the window closing lay over a maximised one.
class OpenerKeeper : public QObject {
public:
    OpenerKeeper(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area) {}

    void opened(QMdiSubWindow* child, QMdiSubWindow* opener, bool openerMaximized)
    {
        if (!child || opener == child) return;
        if (!m_openers.contains(child)) {
            child->installEventFilter(this);
            if (child->widget()) child->widget()->installEventFilter(this);
            connect(child, &QObject::destroyed, this, &OpenerKeeper::forget);
        }
        m_openers.insert(child, Opener{opener, opener, openerMaximized});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide && event->type() != QEvent::Show) return false;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(watched)) {
            if (event->type() == QEvent::Hide && frame->isHidden() && m_inFront.remove(frame)) returnToOpener(frame);
            return false;
        }
        auto* frame = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(watched)->parentWidget());
        if (!frame || !m_area) return false;
        // Hide reaches the window before the focus leaves it, so the area still has its frame in
        // front; a minimised frame hides its window too, and stays.
        if (event->type() == QEvent::Show)
            m_inFront.remove(frame);
        else if (!frame->isMinimized() && m_area->currentSubWindow() == frame)
            m_inFront.insert(frame);
        return false;
    }

private:
    struct Opener {
        QObject* key = nullptr;                // the opener's frame, also once it is deleted
        QPointer<QMdiSubWindow> frame;
        bool maximized = false;
    };

    void returnToOpener(QMdiSubWindow* child)
    {
        // An opener that is gone or closed hands on to its own opener.
        QSet<QObject*> passed{child};
        Opener opener = m_openers.value(child);
        while (opener.frame && opener.frame->isHidden() && !passed.contains(opener.key)) {
            passed.insert(opener.key);
            opener = m_openers.value(opener.key);
        }
        QMdiSubWindow* frame = opener.frame;
        if (!frame || frame->isHidden() || !m_area) return;
        // A maximised window that goes would have the area maximise the next window it brings
        // to the front, whatever that window's state was.
        if (child->isMaximized()) child->setWindowState(child->windowState() & ~Qt::WindowMaximized);
        m_area->setActiveSubWindow(frame);
        if (opener.maximized && !frame->isMaximized())
            frame->showMaximized();
        else if (!opener.maximized && frame->isMaximized())
            frame->showNormal();
    }

    // A deleted frame's children keep the way back through it: they take its opener.
    void forget(QObject* child)
    {
        const Opener its = m_openers.take(child);
        m_inFront.remove(child);
        for (Opener& o : m_openers)
            if (o.key == child) o = its;
    }

    QPointer<QMdiArea> m_area;
    QHash<QObject*, Opener> m_openers;
    QSet<QObject*> m_inFront;
};

} // namespace

void WindowService::registerMainWindow(QMainWindow* window, QMdiArea* area, Hooks hooks)
{
    s_service.m_window = window;
    s_service.m_area = area;
    s_service.m_hooks = std::move(hooks);
    delete s_service.m_openers.data();
    s_service.m_openers = window && area ? new OpenerKeeper(area, window) : nullptr;
    s_registered = window != nullptr;
}

void WindowService::unregisterMainWindow(QMainWindow* window)
{
    if (!s_registered || s_service.m_window != window) return;
    s_service.m_window = nullptr;
    s_service.m_area = nullptr;
    s_service.m_hooks = Hooks{};
    delete s_service.m_openers.data();
    s_registered = false;
}

WindowService* WindowService::instance() { return s_registered ? &s_service : nullptr; }

QWidget* WindowService::childWindow(const QString& name) const
{
    return m_hooks.childWindow ? m_hooks.childWindow(name) : nullptr;
}

namespace {

const char* const kPurpose = "orvWindowPurpose";

// Makes a window for a purpose: create() and the purpose remembered with the window made.
std::function<QWidget*()> madeFor(const QString& purpose, const std::function<QWidget*()>& create)
{
    return [purpose, create]() -> QWidget* {
        QWidget* w = create ? create() : nullptr;
        if (w) w->setProperty(kPurpose, purpose);
        return w;
    };
}

// Lets a window made for another purpose go, as a command that closes it does: a window shown is
// asked (and its companions) and closed; one hidden (a wizard's page left with Back) has nothing
// shown to ask about and is closed. False when it stays.
bool letGoForAnotherPurpose(QWidget* open)
{
    if (open->isVisible()) return leaveWindows({open});
    return closeWithFrame(open);
}

} // namespace

QString windowPurpose(const QWidget* window)
{
    return window ? window->property(kPurpose).toString() : QString();
}

QWidget* WindowService::showChildWindow(const QString& name, const std::function<QWidget*()>& create)
{
    return showChildFor(name, QString(), create);
}

QWidget* WindowService::showChildFor(const QString& name, const QString& purpose, const std::function<QWidget*()>& create)
{
    if (!m_hooks.showChildWindow) return nullptr;
    if (QWidget* open = childWindow(name); open && windowPurpose(open) != purpose) {
        if (!letGoForAnotherPurpose(open)) return nullptr;
        // The window closed waits for its deletion; the service no longer finds it by its name.
        if (childWindow(name) == open) return nullptr;
    }
    QMdiSubWindow* opener = m_area ? m_area->currentSubWindow() : nullptr;
    const bool openerMaximized = opener && opener->isMaximized();
    QWidget* w = m_hooks.showChildWindow(name, madeFor(purpose, create));
    if (w && m_openers)
        static_cast<OpenerKeeper*>(m_openers.data())
            ->opened(qobject_cast<QMdiSubWindow*>(w->parentWidget()), opener, openerMaximized);
    return w;
}

QWidget* showWindowFor(const QString& name, const QString& purpose, const std::function<QWidget*()>& create)
{
    if (WindowService* main = WindowService::instance()) return main->showChildFor(name, purpose, create);
    for (QWidget* open : QApplication::topLevelWidgets()) {
        // A closed window waits for its deletion without WA_DeleteOnClose (Qt clears it on close);
        // a window hidden with it kept is a page put aside (a wizard's, left with Back).
        if (open->objectName() != name || (open->isHidden() && !open->testAttribute(Qt::WA_DeleteOnClose))) continue;
        if (windowPurpose(open) == purpose) {
            if (open->isHidden()) open->show();
            bringToFront(open);
            return open;
        }
        if (!letGoForAnotherPurpose(open)) return nullptr;
    }
    QWidget* w = madeFor(purpose, create)();
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

QWidget* WindowService::showWindow(const QString& name)
{
    return m_hooks.showWindow ? m_hooks.showWindow(name) : nullptr;
}

bool WindowService::closeChild(const QString& name) { return m_hooks.closeChild ? m_hooks.closeChild(name) : true; }

QAction* WindowService::tool(const QString& id) const { return m_hooks.tool ? m_hooks.tool(id) : nullptr; }

void WindowService::setToolbar(const QString& keepCaption)
{
    if (m_hooks.setToolbar) m_hooks.setToolbar(keepCaption);
}

} // namespace orv::ui

namespace orv {

void setToolbar(const QString& keepCaption)
{
    if (ui::WindowService* main = ui::WindowService::instance()) main->setToolbar(keepCaption);
}

} // namespace orv

namespace {

// Every close of a window of the program goes through the one close path.
void closePathAtStart() { orv::ui::installClosePath(); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(closePathAtStart)
