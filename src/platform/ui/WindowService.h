#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMdiArea;

namespace orv::ui {

// How windows reach the main window without knowing it: the main window registers itself here
// at start-up (its frame, its multiple-document area and what it does for the others), and a
// window that opens another window or acts on the main window asks the service:
//
//     if (ui::WindowService* main = ui::WindowService::instance())
//         main->showChild<FrmAccNotes>([&] { return new FrmAccNotes(key, parentKey); });
//
// Without a registered main window (windows tested on their own) instance() is nullptr and the
// callers show their windows as windows of their own.
//
// The service keeps the way back: a child window shown through it remembers the window that was
// in front when it was shown (its opener) and whether that one was maximised. When the window in
// front closes or hides, its opener comes to the front again in that state (past openers that
// are gone themselves, to theirs); a window that closes behind others changes nothing.
class WindowService {
public:
    // What the main window does for the other windows.
    struct Hooks {
        // The open child window of this name, or nullptr.
        std::function<QWidget*(const QString& name)> childWindow;
        // Brings the open child window of this name to the front, or creates it with create()
        // and shows it in the frame; nullptr when nothing is shown.
        std::function<QWidget*(const QString& name, const std::function<QWidget*()>& create)> showChildWindow;
        // Shows a window of the main window's catalogue of work windows (its window factory) by
        // name; nullptr when the catalogue has no such window or nothing is shown.
        std::function<QWidget*(const QString& name)> showWindow;
        // Closes the child window of this name if it is open; false when it refused to close.
        std::function<bool(const QString& name)> closeChild;
        // A tool (menu, menu entry or tool-bar button) by its ID, case ignored; nullptr when none.
        std::function<QAction*(const QString& id)> tool;
        // The caption and the tools after a change of the open company or year (see setToolbar).
        std::function<void(const QString& keepCaption)> setToolbar;
    };

    // Called by the main window when it is made and when it goes.
    static void registerMainWindow(QMainWindow* window, QMdiArea* area, Hooks hooks);
    static void unregisterMainWindow(QMainWindow* window);

    // The service of the registered main window, or nullptr when there is none.
    static WindowService* instance();

    // The main window and its multiple-document area.
    QMainWindow* window() const { return m_window; }
    QMdiArea* mdiArea() const { return m_area; }

    QWidget* childWindow(const QString& name) const;
    template <class W>
    W* childWindow() const
    {
        return qobject_cast<W*>(childWindow(windowName<W>()));
    }
    // Brings the open child window of this name to the front, or creates it with create() and
    // shows it; the window in front until then becomes its opener. The window is the one made for
    // no purpose in particular (showChildFor with an empty purpose).
    QWidget* showChildWindow(const QString& name, const std::function<QWidget*()>& create);
    // A window made for a purpose (a company, a year, a wizard's mode, a record) is found by that
    // purpose, never raised for another: the open child window of this name made for `purpose` is
    // brought to the front; one made for another purpose is asked as a command that closes it asks
    // (ui::leaveWindows) and closed, and create() makes the window for this one. nullptr when
    // nothing is shown: the window open for the other purpose stayed (its run goes on, or its
    // user kept it and is left in it), and the command that asked does nothing.
    QWidget* showChildFor(const QString& name, const QString& purpose, const std::function<QWidget*()>& create);
    // Creates and shows the window of class W, or brings the open one to the front.
    template <class W>
    W* showChild()
    {
        return static_cast<W*>(showChildWindow(windowName<W>(), [] { return new W; }));
    }
    // The window of class W made for `purpose` by create() (see showChildFor).
    template <class W, class Create>
    W* showChildFor(const QString& purpose, Create create)
    {
        return static_cast<W*>(showChildFor(windowName<W>(), purpose, [&]() -> QWidget* { return create(); }));
    }
    QWidget* showWindow(const QString& name);
    bool closeChild(const QString& name);
    QAction* tool(const QString& id) const;
    void setToolbar(const QString& keepCaption);

    // The objectName of a window class: its class name without the namespace.
    template <class W>
    static QString windowName()
    {
        const QString name = QString::fromLatin1(W::staticMetaObject.className());
        return name.mid(name.lastIndexOf(':') + 1);
    }

private:
    QMainWindow* m_window = nullptr;
    QMdiArea* m_area = nullptr;
    Hooks m_hooks;
    QPointer<QObject> m_openers;   // the openers of the child windows (WindowService.cpp)
};

template <class W>
QString windowName()
{
    return WindowService::windowName<W>();
}

// The purpose the window was made for, as the command that showed it named it (showChildFor,
// showWindowFor); empty for a window made for none in particular.
QString windowPurpose(const QWidget* window);

// The window of this name made for `purpose`, in the main window's frame when there is one (as
// WindowService::showChildFor), otherwise as a window of its own: the open one made for this
// purpose is brought to the front, one made for another is asked and closed first (ui::leaveWindows)
// and create() makes the window. nullptr when the window open for the other purpose stayed.
QWidget* showWindowFor(const QString& name, const QString& purpose, const std::function<QWidget*()>& create);
template <class W, class Create>
W* showWindowFor(const QString& purpose, Create create)
{
    return qobject_cast<W*>(showWindowFor(windowName<W>(), purpose, [&]() -> QWidget* { return create(); }));
}

} // namespace orv::ui

namespace orv {

// After a change of the open company or year, of its status or of the months processed: the
// main window's caption and tools (and the other windows closed but those captioned
// keepCaption); nothing when there is no main window.
void setToolbar(const QString& keepCaption);

} // namespace orv
