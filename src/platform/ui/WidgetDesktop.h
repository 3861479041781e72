#pragma once
#include "platform/HeadlessDesktop.h"

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>

namespace orv {

class HelpWindow;

// The button of a message box that gives the answer.
QMessageBox::StandardButton standardButton(MsgResult r);

// The desktop of the program: real message boxes, input boxes, file and folder dialogs, the
// desktop's handler for documents and web pages, the help window over the HTML help pages of
// the application folder, and the size of the primary screen. E-mail, the clock and the check
// for another copy of the program are those of the headless form.
class WidgetDesktop : public HeadlessDesktop {
public:
    WidgetDesktop();
    ~WidgetDesktop() override;

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override;
    QString browseFolder(const QString& title, const QString& startFolder) override;
    bool openUrl(const QString& urlOrPath) override;
    void showHelp(const QString& helpFile, int contextId) override;
    void showHelpFinder(const QString& helpFile) override;
    QSize screenSize() override;
    // A box taken back (its state ended) and replaced at once by another: what the user pressed
    // for the one taken back does not answer the next. A box shown within WithdrawnWithinMs of a
    // withdrawal takes no key and no click for its first HeldBackMs, and says when it takes them
    // (its property "orvTakesInput" turns true).
    void withdrawMessage(const QString& text) override;
    static constexpr qint64 WithdrawnWithinMs = 1000;
    static constexpr int HeldBackMs = 500;

private:
    struct OpenBox {
        QPointer<QMessageBox> box;
        QString text;
        MsgButtons buttons;
    };
    QPointer<HelpWindow> m_help;
    QList<OpenBox> m_open;   // the message boxes open, innermost last
    QElapsedTimer m_withdrawn;   // since a box was last taken back
};

} // namespace orv
