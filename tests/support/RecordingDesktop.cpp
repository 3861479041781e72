/*
 * Stands in for the desktop while an instance lives: calls are noted in lists and answered at once
 * from queues the test filled beforehand, so no real dialog opens. Instances nest, each restoring
 * the one it replaced, so they must be destroyed in reverse order of construction.
 */
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

namespace orv::test {

RecordingDesktop::RecordingDesktop() : m_previous(setDesktop(this)) {}

RecordingDesktop::~RecordingDesktop() { setDesktop(m_previous); }

const RecordedMessage& RecordingDesktop::lastMessage() const
{
    // Static, so the returned reference stays valid after the failure is reported.
    static const RecordedMessage none{};
    if (messages.isEmpty()) {
        ADD_FAILURE() << "no message was shown";
        return none;
    }
    return messages.last();
}

QStringList RecordingDesktop::messageTexts() const
{
    QStringList texts;
    for (const RecordedMessage& m : messages) texts << m.text;
    return texts;
}

MsgResult RecordingDesktop::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    messages.append({text, buttons, icon, title});
    m_open.append({text, false});
    // The hook gets a copy because it may cause another message, whose append can move the list's
    // elements. The box is already in m_open, so a withdrawal made inside the hook finds it;
    // nested boxes push and pop their own entry.
    if (onMessage) onMessage(RecordedMessage(messages.last()));
    const bool wasWithdrawn = m_open.takeLast().second;
    if (wasWithdrawn) return escapeAnswer(buttons);
    if (answers.isEmpty()) return answerAsClosed ? escapeAnswer(buttons) : defaultAnswer(buttons);
    return answers.dequeue();
}

void RecordingDesktop::withdrawMessage(const QString& text)
{
    // Only marks the boxes; message() gives the answer once its hook returns. A box already marked
    // is not recorded twice.
    for (auto& [open, gone] : m_open)
        if (open == text && !gone) {
            gone = true;
            withdrawn << text;
        }
}

QString RecordingDesktop::inputBox(const QString& prompt, const QString&, const QString&, bool* ok)
{
    inputPrompts << prompt;
    const std::optional<QString> answer = inputs.isEmpty() ? std::nullopt : inputs.dequeue();
    // A queued empty string is an accepted empty entry (ok true), while std::nullopt gives the
    // same empty text with ok false.
    if (ok) *ok = answer.has_value();
    return answer.value_or(QString());
}

QString RecordingDesktop::openFileName(const QString& title, const QString&, const QString&)
{
    fileDialogTitles << title;
    return openFileNames.isEmpty() ? QString() : openFileNames.dequeue();
}

QString RecordingDesktop::saveFileName(const QString& title, const QString&, const QString&)
{
    fileDialogTitles << title;
    return saveFileNames.isEmpty() ? QString() : saveFileNames.dequeue();
}

QString RecordingDesktop::browseFolder(const QString& title, const QString&)
{
    fileDialogTitles << title;
    return folders.isEmpty() ? QString() : folders.dequeue();
}

bool RecordingDesktop::openUrl(const QString& urlOrPath)
{
    openedUrls << urlOrPath;
    return urlOpens;
}

bool RecordingDesktop::sendMail(const MailMessage& mail, QString* error)
{
    mails << mail;
    if (!mailSucceeds && error) *error = mailError;
    return mailSucceeds;
}

void RecordingDesktop::showHelp(const QString& helpFile, int contextId) { helpCalls.append({helpFile, contextId, false}); }

void RecordingDesktop::showHelpFinder(const QString& helpFile) { helpCalls.append({helpFile, 0, true}); }

QDateTime RecordingDesktop::now() { return clock.isValid() ? clock : QDateTime::currentDateTime(); }

QSize RecordingDesktop::screenSize() { return screen; }


} // namespace orv::test
