#pragma once
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace orv::ui {

// Who the user's input is for, as the windowing system delivers it. An event addressed to a
// widget is for that widget. One addressed to a native window (the QWindow of a top-level widget,
// which hands it on to its widgets) is for the widget it will reach: for a mouse event the widget
// under its point, for a key the widget of that window that has the focus (the window itself when
// none has it). Null for an event addressed to nothing of the widgets.
// Every filter of the user's input (the close path, the waits' filters) decides by these.
QWidget* inputReceiver(QObject* receiver, const QEvent* event);

// The work window a key is for: the window (in its frame of the main window's area, or of its
// own) that holds the widget the key reaches; when the key reaches the main window itself or its
// area, no control of a work window having the focus (it has not come back from a box just
// closed), the work window in front in the area. Null when none.
QWidget* keyWindow(QObject* receiver, const QEvent* event);

// Whether the input goes to the modal box open now (a message shown during a wait): to the box, one
// of its controls, or the box's own native window.
bool inputForOpenBox(QObject* receiver, const QEvent* event);

// While the program waits for a window's work (a report laid out, a run its window waits for):
// the user's input is answered at once or dropped, never kept for later. Escape, whatever has the
// focus, is answered by the close path of the window (which names the run: one box at a time);
// clicks on the window's frame (its close box) reach it, answered the same way; the input of a box
// shown meanwhile reaches the box (its buttons and keys); every other key and click is dropped.
// For the life of the object; window may be null (a wait of no window: Escape is dropped too).
class InputWhileWaiting : public QObject {
public:
    explicit InputWhileWaiting(QWidget* window);
    ~InputWhileWaiting() override;
    InputWhileWaiting(const InputWhileWaiting&) = delete;
    InputWhileWaiting& operator=(const InputWhileWaiting&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool forFrame(QObject* watched, const QEvent* event) const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_frame;
    bool m_framePressed = false;   // a press went to the frame: its release follows it there
};

} // namespace orv::ui
