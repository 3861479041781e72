#pragma once
#include "platform/HeadlessDesktop.h"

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
    void withdrawMessage(const QString& text) override;

private:
    struct OpenBox {
        QPointer<QMessageBox> box;
        QString text;
        MsgButtons buttons;
    };
    QPointer<HelpWindow> m_help;
    QList<OpenBox> m_open;   // the message boxes open, innermost last
};

} // namespace orv
