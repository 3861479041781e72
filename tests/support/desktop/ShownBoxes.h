#pragma once
// Message boxes shown for real on the X server and answered by real input, for the tests of the
// order in which a desktop delivers input: the box takes the focus and gives it back when it
// closes, and the click or key that answers it goes through the X server like a person's.
#include "platform/ui/WidgetDesktop.h"
#include "support/RecordingDesktop.h"

#include <QStringList>

namespace orv::test {

// How a box shown is answered: a click on the button of the answer, or Enter (its default
// button) or Escape (as though closed) pressed on it.
enum class AnswerBy { Click, Enter, Escape };

// Installs itself over the recording desktop given (which keeps recording every message, its
// script and its answers) and shows each message as the program's own box does, answering it
// through the X server with the recording desktop's answer. A box that takes no input within a
// while is closed (answered as though closed) and named in unanswered; a box asked again and
// again with the same text in one action (a question that comes back for ever) is answered
// Cancel, unseen, after the third time.
class ShownBoxes : public Desktop {
public:
    explicit ShownBoxes(RecordingDesktop& recording);
    ~ShownBoxes() override;
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

    // Whether boxes show: when not, the recording desktop answers each message unseen.
    bool showing = false;
    AnswerBy answerBy = AnswerBy::Click;
    // The boxes that did not take the input that answered them.
    QStringList unanswered;
    // How many boxes were open at once at most since the last reset.
    int deepest = 0;
    // Starts counting anew (deepest, the texts asked in this action).
    void reset();

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override
    {
        return m_recording.inputBox(prompt, title, defaultText, ok);
    }
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return m_recording.openFileName(title, folder, filter);
    }
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override
    {
        return m_recording.saveFileName(title, suggested, filter);
    }
    QString browseFolder(const QString& title, const QString& startFolder) override
    {
        return m_recording.browseFolder(title, startFolder);
    }
    bool openUrl(const QString& urlOrPath) override { return m_recording.openUrl(urlOrPath); }
    bool sendMail(const MailMessage& mail, QString* error) override { return m_recording.sendMail(mail, error); }
    void showHelp(const QString& helpFile, int contextId) override { m_recording.showHelp(helpFile, contextId); }
    void showHelpFinder(const QString& helpFile) override { m_recording.showHelpFinder(helpFile); }
    QDateTime now() override { return m_recording.now(); }
    QSize screenSize() override { return m_recording.screenSize(); }
    void withdrawMessage(const QString& text) override;

private:
    RecordingDesktop& m_recording;
    Desktop* m_previous;
    WidgetDesktop m_boxes;
    int m_open = 0;
    QStringList m_asked;   // the texts asked since the last reset
};

} // namespace orv::test
