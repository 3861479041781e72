#pragma once
#include <QList>
#include <functional>

class QWidget;

namespace orv::ui {

// Runs work on a worker thread of its own and returns when it has ended, while the calling
// (window's) thread goes on with its events: the windows paint, progress bars handed to the work
// move, and the work's messages show (see msgBox). For a step that must be over before its caller
// goes on, such as the rebuild a window runs when it closes. What the work throws is thrown again
// here, on the calling thread.
//
// Meanwhile the user starts nothing else: the controls of window are off but those in keepOn
// (its progress bars), and so are the main window's menus and tools and its other windows; a
// request to close the main window (the program ending) is held and made once the work has
// ended. Everything is back as it was afterwards. The work opens its own database connections;
// progress bars it drives must take their calls from any thread (WindowProgress).
void runOnWorker(QWidget* window, const QList<QWidget*>& keepOn, const std::function<void()>& work);

} // namespace orv::ui
