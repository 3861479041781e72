/*
 * Runs the login dialog, from typing a name and password to reporting the outcome. OK goes through
 * cmdOK_Click to checkLogin; a match loads the user into the session, while a failure asks again
 * until the attempts run out. Every way out passes through finish, which records the result in the
 * session, hides the dialog and emits loginFinished. The question mark picture leads to
 * showFirstLoginHelp, which is independent of the fields and of the attempt count.
 */
#include "shell/ui/frmLogin.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "platform/Desktop.h"
#include "shell/Users.h"
#include "shell/ui/KeyFilterEdit.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace orv {

namespace {
const QString kTitle = QStringLiteral("Login");
const QString kCrLf = QStringLiteral("\r\n");
// Top edge of the window: 3400 twips.
constexpr int kTop = 3400 / 15;
} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLogin");
    setWindowTitle(kTitle);

    auto* userLabel = new QLabel("&User Name:", this);
    userLabel->setObjectName("lblLabels_0");
    m_userName = new QLineEdit(this);
    m_userName->setObjectName("txtUserName");
    // The buddy gives the & in the label its effect: Alt+U moves the focus to the field.
    userLabel->setBuddy(m_userName);

    auto* passwordLabel = new QLabel("&Password:", this);
    passwordLabel->setObjectName("lblLabels_1");
    m_password = new QLineEdit(this);
    m_password->setObjectName("txtPassword");
    m_password->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_password);

    KeyFilterEdit::install(m_userName, KeyFilterEdit::Kind::EightLetters);
    KeyFilterEdit::install(m_password, KeyFilterEdit::Kind::EightLetters);

    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("cmdOK");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("Cmdcancel");
    // With auto-default off, Cancel does not become the default button when it gets the focus, so
    // Enter there still means OK.
    m_cancel->setAutoDefault(false);

    m_help = new QLabel(this);
    m_help->setObjectName("Image3");
    m_help->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
    m_help->setCursor(Qt::PointingHandCursor);
    m_help->setToolTip("First time logging in?");
    m_help->installEventFilter(this);

    auto* grid = new QGridLayout;
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_userName, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmLogin::Cmdcancel_Click);

    // The width is set before the move because the centring uses it: on a screen 1920 wide the
    // left edge is (1920 - 320) / 2 = 800.
    resize(320, sizeHint().height());
    move((desktop().screenSize().width() - width()) / 2, kTop);
}

void frmLogin::cmdOK_Click()
{
    // Counted before the check, so a click that ends in a DbError uses up an attempt too, though
    // it leaves the dialog open.
    ++m_loginAttempts;
    LoginCheck check;
    UserRecord user;
    try {
        check = checkLogin(m_userName->text(), m_password->text(), &user);
    } catch (const DbError& e) {
        msgBox(e.message("The user name and password could not be checked.", "You are not logged in."), MsgButtons::Ok,
               MsgIcon::Critical, kTitle);
        return;
    }

    if (check == LoginCheck::Ok) {
        // The user must be in the session before finish emits its signal, as the receivers may
        // read it at once.
        loadUserIntoSession(user);
        finish(true);
        return;
    }
    // Tested before any message, so the last failure hides the dialog silently.
    if (m_loginAttempts >= 3) {
        finish(false);
        return;
    }
    // After a wrong password the user name is kept and only the password is asked again; any other
    // failure goes back to the name.
    QLineEdit* field = m_userName;
    if (check == LoginCheck::WrongPassword) {
        msgBox("Invalid Password, try again!", MsgButtons::Ok, MsgIcon::None, kTitle);
        field = m_password;
    } else {
        msgBox("User not found!", MsgButtons::Ok, MsgIcon::None, kTitle);
    }
    field->setFocus();
    // With the old text selected, the next key typed replaces it.
    field->selectAll();
}

void frmLogin::Cmdcancel_Click() { finish(false); }

// QDialog's own reject would hide the dialog without emitting loginFinished, and whoever waits for
// the outcome would not hear of it.
void frmLogin::reject() { Cmdcancel_Click(); }

void frmLogin::finish(bool loggedIn)
{
    // Set before the signal, so that a slot reading the session sees the same result as its
    // argument.
    session().loggedIn = loggedIn;
    hide();
    Q_EMIT loginFinished(loggedIn);
}

void frmLogin::showFirstLoginHelp()
{
    // The delivered password is shown only while it still opens the administrator's account;
    // once it has been changed, showing it would only mislead (or help a guess).
    QString passwordLine = "The administrator's password has been changed." + kCrLf;
    const QString initial = Settings::initialAdminPassword();
    try {
        const std::optional<UserRecord> admin = findUser(QLatin1String(kAdministrator));
        // The tests run from left to right: an empty setting or a missing account ends them before
        // the hash is read, and the line chosen above then stands.
        if (!initial.isEmpty() && admin && verifyPassword(initial, admin->passwordHash))
            passwordLine = "PASSWORD  : " + initial + kCrLf;
    } catch (const DbError&) {
        // The language database cannot be read: the password is not confirmed, so not shown.
    }
    const QString text = "First Time Loging in!" + kCrLf + kCrLf + "If you are loging in for the first time:" + kCrLf +
                         kCrLf + "USER NAME : " + QLatin1String(kAdministrator) + kCrLf + passwordLine;
    msgBox(text, MsgButtons::Ok, MsgIcon::Information, "Orvanta information");
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_help && event->type() == QEvent::MouseButtonRelease) {
        showFirstLoginHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orv
