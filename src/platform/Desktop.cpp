/*
 * Routes messages, dialogs, mail, help and the clock to one replaceable desktop object, falling
 * back to a windowless form while none is installed. msgBox looks the desktop up at the moment it
 * shows a box, so a replacement takes effect from the next call. It also moves a worker's message
 * to the application's thread, runs the hook set beforehand and counts the open boxes. The
 * windowless form logs messages and answers them at once, and starts external programs for links
 * and mail.
 */
#include "platform/Desktop.h"

#include "platform/BeforeMessage.h"
#include "platform/HeadlessDesktop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtDebug>

namespace orv {

namespace {

// Returns a reference to the slot, so setDesktop assigns through it; null means that none is
// installed.
Desktop*& current()
{
    static Desktop* d = nullptr;
    return d;
}

BeforeMessage s_beforeMessage = nullptr;

HeadlessDesktop& headless()
{
    static HeadlessDesktop d;
    return d;
}

// Seconds to wait for "xdg-email" to report. It usually returns as soon as the mail program has
// the message; when it stays longer it has become the mail program's own process.
constexpr int mailWaitMs = 20000;

QString mailFailure(int exitCode)
{
    switch (exitCode) {
    case 1: return QStringLiteral("the mail request was not understood (xdg-email: syntax error)");
    case 2: return QStringLiteral("a file of the message does not exist (xdg-email)");
    case 3: return QStringLiteral("no mail program is set up on this desktop (xdg-email)");
    case 4: return QStringLiteral("the mail program could not take the message (xdg-email)");
    case 5: return QStringLiteral("the attachment can not be read (xdg-email: no permission)");
    default: return QStringLiteral("xdg-email ended with code %1").arg(exitCode);
    }
}

} // namespace

Desktop& desktop()
{
    Desktop* d = current();
    return d ? *d : headless();
}

// Takes no ownership: the caller keeps the object alive while it is installed. Passing nullptr
// brings the windowless form back.
Desktop* setDesktop(Desktop* d)
{
    Desktop* previous = current();
    current() = d;
    return previous;
}

BeforeMessage setBeforeMessage(BeforeMessage f)
{
    const BeforeMessage previous = s_beforeMessage;
    s_beforeMessage = f;
    return previous;
}

namespace {
int s_messagesOpen = 0;   // touched on the application's thread alone
} // namespace

int messagesOpen() { return s_messagesOpen; }

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    QCoreApplication* app = QCoreApplication::instance();
    // The hook runs before the count rises, so messagesOpen() does not include this box yet. A box
    // opened from within another takes the count from 1 to 2 and back to 1.
    const auto show = [&] {
        if (s_beforeMessage) s_beforeMessage();
        ++s_messagesOpen;
        const MsgResult answer = desktop().message(text, buttons, icon, title);
        --s_messagesOpen;
        return answer;
    };
    // A blocking queued call to the current thread would deadlock, so the application's own thread
    // shows the box directly, as does any thread when there is no application object.
    if (!app || QThread::currentThread() == app->thread()) return show();
    MsgResult answer = defaultAnswer(buttons);
    // The worker sleeps until the application's event loop has run show, which is why the lambda
    // may capture locals by reference.
    QMetaObject::invokeMethod(app, [&] { answer = show(); }, Qt::BlockingQueuedConnection);
    return answer;
}

MsgResult defaultAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    }
    // Reached just for a value outside the enumerators handled above.
    return MsgResult::Ok;
}

MsgResult escapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    // The kinds left here, OkCancel, YesNoCancel and RetryCancel, each have a Cancel button.
    default: return MsgResult::Cancel;
    }
}

// ---- HeadlessDesktop

MsgResult HeadlessDesktop::message(const QString& text, MsgButtons buttons, MsgIcon, const QString& title)
{
    qInfo().noquote() << "[" + title + "]" << QString(text).replace("\r\n", "\n");
    return defaultAnswer(buttons);
}

QString HeadlessDesktop::inputBox(const QString&, const QString&, const QString&, bool* ok)
{
    if (ok) *ok = false;
    return {};
}

QString HeadlessDesktop::openFileName(const QString&, const QString&, const QString&) { return {}; }
QString HeadlessDesktop::saveFileName(const QString&, const QString&, const QString&) { return {}; }
QString HeadlessDesktop::browseFolder(const QString&, const QString&) { return {}; }

bool HeadlessDesktop::openUrl(const QString& urlOrPath)
{
    if (urlOrPath.trimmed().isEmpty()) return false;
    // True means that xdg-open was started; its own outcome is not waited for.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {urlOrPath});
}

// The reason is written on failure alone, and error may be null.
bool HeadlessDesktop::sendMail(const MailMessage& mail, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QStringList args{QStringLiteral("--utf8")};
    if (!mail.subject.isEmpty()) args << QStringLiteral("--subject") << mail.subject;
    if (!mail.body.isEmpty()) args << QStringLiteral("--body") << mail.body;
    if (!mail.attachment.isEmpty()) {
        const QFileInfo fi(mail.attachment);
        // A directory fails this test too, before any process is started.
        if (!fi.isFile()) return fail(QStringLiteral("the attachment %1 does not exist").arg(mail.attachment));
        args << QStringLiteral("--attach") << fi.absoluteFilePath();
    }
    for (const QString& to : mail.to)
        if (!to.trimmed().isEmpty()) args << to.trimmed();

    // Parented to the application so that a mail program that keeps the process is not killed
    // when this call returns; the process object goes when the process ends.
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(QStringLiteral("xdg-email"));
    p->setArguments(args);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return fail(QStringLiteral("the mail program could not be started (xdg-email is not installed)"));
    }
    // Waits up to 20 seconds; a process still running after that is not treated as a failure.
    if (!p->waitForFinished(mailWaitMs)) {
        // Without an application object the process has no parent to keep it, so it is waited for
        // without limit and judged by its exit code below.
        if (!p->parent()) {
            p->waitForFinished(-1);
        } else {
            QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
            return true;   // the mail program has the message and is still open
        }
    }
    // The exit code counts only after a normal exit. Code 3, for example, gives false with the
    // text about no mail program being set up. Both values are read before the process object is
    // deleted.
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    const QString why = p->exitStatus() != QProcess::NormalExit ? QStringLiteral("the mail program crashed")
                                                                : mailFailure(p->exitCode());
    delete p;
    return ok ? true : fail(why);
}

void HeadlessDesktop::showHelp(const QString& helpFile, int contextId)
{
    qInfo().noquote() << "help not shown without windows:" << helpFile << contextId;
}

void HeadlessDesktop::showHelpFinder(const QString& helpFile) { showHelp(helpFile, 0); }

QDateTime HeadlessDesktop::now() { return QDateTime::currentDateTime(); }

QSize HeadlessDesktop::screenSize() { return QSize(1024, 768); }

} // namespace orv
