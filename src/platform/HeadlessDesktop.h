#pragma once
#include "platform/Desktop.h"

namespace orv {

// The desktop of a run without windows (tools, logic tests, the program before its windows
// exist). Messages are written to the log and answered with the default button; input boxes and
// file dialogs answer as cancelled; help is not shown. The clock is the real one. The screen is
// taken as 1024 by 768, the size the windows are laid out for. Documents and web pages are
// opened with "xdg-open", e-mail is handed to the mail program with "xdg-email", and another
// copy of the program is recognised by a lock file in the temporary folder.
// The windowed desktop builds on this one for what needs no windows.
class HeadlessDesktop : public Desktop {
public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override;
    QString browseFolder(const QString& title, const QString& startFolder) override;
    bool openUrl(const QString& urlOrPath) override;
    bool sendMail(const MailMessage& mail, QString* error) override;
    void showHelp(const QString& helpFile, int contextId) override;
    void showHelpFinder(const QString& helpFile) override;
    QDateTime now() override;
    QSize screenSize() override;
};

} // namespace orv
