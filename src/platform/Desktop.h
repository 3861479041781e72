#pragma once
#include "platform/MailMessage.h"
#include "platform/MessageKinds.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orv {

// Everything that waits for a person or reaches outside the process. The program uses one
// instance (desktop()); the windows' production form shows real dialogs, tests install a
// recording form that answers from a script.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A message box: text (lines separated by "\r\n" or "\n"), buttons and icon, title.
    virtual MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;
    // An input box; ok is false when the user cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) = 0;
    // File dialogs; an empty answer means cancelled. filter as in Qt ("Text files (*.txt)").
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString browseFolder(const QString& title, const QString& startFolder) = 0;
    // Opens a document or a web page with the desktop's program for it; false on failure.
    virtual bool openUrl(const QString& urlOrPath) = 0;
    // Hands an e-mail to the desktop's mail program; false (with a reason) on failure.
    virtual bool sendMail(const MailMessage& mail, QString* error) = 0;
    // Shows the help: a topic by context number (0 = contents), or the topic finder.
    virtual void showHelp(const QString& helpFile, int contextId) = 0;
    virtual void showHelpFinder(const QString& helpFile) = 0;
    // The clock.
    virtual QDateTime now() = 0;
    // The screen size in pixels.
    virtual QSize screenSize() = 0;
    // Takes back the open message box showing text, as though the user had closed it (its
    // escapeAnswer): for a box about a state that has ended, such as a run that was going on.
    // Nothing when no such box is open.
    virtual void withdrawMessage(const QString& text) { (void)text; }
};

// The desktop of the run. Until one is installed, a form that needs no windows is used:
// it answers messages with the default button, dialogs as cancelled, and reads the real clock.
Desktop& desktop();
// Installs a desktop (the program at start-up, tests in their fixture); returns the previous one.
Desktop* setDesktop(Desktop* d);

// The answer of a box whose default button is taken: its first button (Ok, Ok, Yes, Yes, Retry,
// Abort).
MsgResult defaultAnswer(MsgButtons buttons);

// The answer of a box closed without a button (Escape, its close box, withdrawn): its Cancel or
// No button, Ok for an OK-only box, Abort for Abort/Retry/Ignore.
MsgResult escapeAnswer(MsgButtons buttons);

// How many message boxes shown through msgBox are open now (boxes within boxes counted each).
int messagesOpen();

// Shorthand for desktop().message(...). Called on a worker thread (a long run off the window's
// thread), the message is shown on the application's thread while the worker waits for the answer.
MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title);

} // namespace orv
