#pragma once
#include "platform/Desktop.h"

#include <QList>
#include <QQueue>
#include <functional>
#include <optional>

namespace orv::test {

// A message as it was shown.
struct RecordedMessage {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
};

// A call of the help viewer; finder is true for the topic finder.
struct RecordedHelp {
    QString helpFile;
    int contextId;
    bool finder;
};

// The desktop of the tests. Construction installs it (setDesktop), destruction puts the
// previous desktop back, so a test holds one for its lifetime:
//
//     RecordingDesktop d;
//     d.answers << MsgResult::Cancel;
//     ... run the code ...
//     EXPECT_EQ(d.messages.at(0).title, "...");
//
// Every call is recorded. Messages are answered from `answers`, first in first out; when the
// queue is empty a box is answered with its default (first) button: Ok for Ok and OkCancel,
// Yes for YesNo and YesNoCancel, Retry for RetryCancel, Abort for AbortRetryIgnore.
// Input boxes take the next of `inputs` (std::nullopt = Cancel; an empty queue = Cancel);
// file and folder dialogs take the next of their queue (empty queue = cancelled).
class RecordingDesktop : public Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    // ---- script
    QQueue<MsgResult> answers;
    // With no answer queued, answer as though the box were closed (escapeAnswer: Cancel, No)
    // rather than with its default button.
    bool answerAsClosed = false;
    QQueue<std::optional<QString>> inputs;
    QQueue<QString> openFileNames;
    QQueue<QString> saveFileNames;
    QQueue<QString> folders;
    // Called with each message before it is answered (e.g. to act while a box is "open").
    std::function<void(const RecordedMessage&)> onMessage;
    // A box withdrawn by the program while onMessage acted (withdrawMessage) is answered as
    // though closed (escapeAnswer), its answer in the queue left for the next box.
    // The outcome of sendMail.
    bool mailSucceeds = true;
    QString mailError = QStringLiteral("mail refused by the test");
    // openUrl's answer.
    bool urlOpens = true;
    // The clock: the real one until set.
    QDateTime clock;
    QSize screen{1280, 1024};

    // ---- record
    QList<RecordedMessage> messages;
    QStringList inputPrompts;
    QStringList fileDialogTitles;   // open, save and folder dialogs, in order
    QStringList openedUrls;
    QList<MailMessage> mails;
    QList<RecordedHelp> helpCalls;
    QStringList withdrawn;   // the texts of the boxes the program took back while they were open

    // The last message (fails the test when there is none).
    const RecordedMessage& lastMessage() const;
    // Texts of every message, in order.
    QStringList messageTexts() const;

    // Desktop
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
    void withdrawMessage(const QString& text) override;

private:
    Desktop* m_previous;
    QList<std::pair<QString, bool>> m_open;   // the boxes being answered, innermost last; whether withdrawn
};

} // namespace orv::test
