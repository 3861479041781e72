/*
 * Shows the logged-in user's own data and lets that user change the password. The data comes from
 * the session, and the current password is checked against the hash held there. The window rests
 * in Browse mode; cmdpsw_Click opens the three password fields, and leavePasswordMode empties and
 * shuts them, whether the change was stored or given up. storePassword does the work for the
 * Submit button and for leaving the window alike. It changes the database first and the session
 * after, so a failed store leaves the session's hash as it was.
 */
#include "shell/ui/Dlgsecuser.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "shell/Users.h"
#include "shell/ui/SecurityParts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

namespace {

const QString kCaption = security::caption();

QString lines(const QStringList& texts) { return security::crLfLines(texts); }

} // namespace

// The user and rights groups are disabled here and not enabled again by this class. The password
// group is the one that opens, in cmdpsw_Click.
Dlgsecuser::Dlgsecuser(QWidget* parent) : SecurityWindow(parent)
{
    setObjectName("Dlgsecuser");
    setWindowTitle(kCaption);

    makeUserGroup("ID:", "Name:");
    m_text1->setReadOnly(true);
    m_text2->setReadOnly(true);
    m_userGroup->setEnabled(false);

    makeRightsGroup();
    m_rightsGroup->setEnabled(false);

    makePasswordRows("Password", "Current", "New", "Confirm ");
    m_passwordGroup->setEnabled(false);

    m_password = commandButton("cmdpsw", "Change &Password");
    m_submit = commandButton("Cmdsub", "&Submit");
    m_submit->setEnabled(false);
    m_cancel = commandButton("Cmdcancel", "&Cancel");

    auto* left = new QVBoxLayout;
    left->addWidget(m_userGroup);
    left->addWidget(m_passwordGroup);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(m_rightsGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_password);
    buttons->addWidget(m_submit);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_password, &QPushButton::clicked, this, &Dlgsecuser::cmdpsw_Click);
    connect(m_submit, &QPushButton::clicked, this, &Dlgsecuser::Cmdsub_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Dlgsecuser::Cmdcancel_Click);
    ui::setDialogKeys(this, m_submit, nullptr);
    // Escape runs through escape() rather than straight to the Cancel button, so that a typed
    // password is asked about first.
    auto* escapeKey = new QAction(this);
    connect(escapeKey, &QAction::triggered, this, &Dlgsecuser::escape);
    ui::setEscapeTool(this, escapeKey);

    Form_Load();
}

// Sets the English failure text before the Portuguese ones are applied, so a text that is not
// loaded still has its English form.
void Dlgsecuser::Form_Load()
{
    m_passwordFailedText = security::passwordFailedText();
    if (session().language == 1) applyPortugueseTexts();
    showOwnData();
}

void Dlgsecuser::applyPortugueseTexts()
{
    if (!loadCaptionBlock("HF050001")) return;
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, [this](const QString& t) { m_userGroup->setTitle(t); });
    applyFormText(2, [this](const QString& t) { m_label1->setText(t); });
    applyFormText(3, [this](const QString& t) { m_label2->setText(t); });
    applyFormText(4, [this](const QString& t) { m_label3->setText(t); });
    applyFormText(5, [this](const QString& t) { m_label4->setText(t); });
    applyFormText(6, [this](const QString& t) { m_label5->setText(t); });
    applyFormText(7, [this](const QString& t) { m_rightsGroup->setTitle(t); });
    // The sixteen rights take positions 8 to 23 of the block, and the buttons follow from 24.
    applyRightsTexts(8);
    applyFormText(24, [this](const QString& t) { m_password->setText(t); });
    applyFormText(25, [this](const QString& t) { m_submit->setText(t); });
    applyFormText(26, [this](const QString& t) { m_cancel->setText(t); });
    applyPasswordFailedTexts(27);
}

void Dlgsecuser::showOwnData()
{
    const Session& s = session();
    m_text3->clear();
    m_text4->clear();
    m_text5->clear();
    m_text1->setText(s.userId);
    m_text2->setText(s.userName);
    showRights(s.userRights);
}

// Starts a change with empty fields. The mode set here is what storePassword and unsaved look at:
// outside it, one stores nothing and the other reports nothing.
void Dlgsecuser::cmdpsw_Click()
{
    m_passwordGroup->setEnabled(true);
    m_text3->clear();
    m_text4->clear();
    m_text5->clear();
    m_password->setEnabled(false);
    m_submit->setEnabled(true);
    m_securityMode = PasswordChange;
    m_text3->setFocus();
}

// On a refusal or a database failure the window stays in password mode with the typed text kept,
// so the user can correct it or try again.
void Dlgsecuser::Cmdsub_Click()
{
    QString refusal;
    try {
        refusal = storePassword();
    } catch (const DbError& e) {
        msgBox(e.message("The password was not changed.", "The old password stays in force."), MsgButtons::Ok,
               MsgIcon::Critical, kCaption);
        return;
    }
    if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, kCaption);
}

QString Dlgsecuser::storePassword()
{
    if (m_securityMode != PasswordChange) return {};
    Session& s = session();
    const QString newPassword = m_text4->text();
    // The current password is tested first, and a wrong one ends the test. Both failures give the
    // same message, so it does not tell which entry was at fault.
    const bool failed = !verifyPassword(m_text3->text().trimmed(), s.userPassword) ||
                        !acceptableNewPassword(newPassword, m_text5->text());
    if (failed) return m_passwordFailedText;
    // An empty result means that no row was found for this user, while a database failure arrives
    // as DbError. In both cases the session is left untouched.
    const std::optional<QString> hash = setPassword(s.userId, newPassword.trimmed());
    // The user's row has gone (deleted by the administrator since the login).
    if (!hash) return lines({"Change of password has failed!", "", "User " + s.userId + " was not found in the list of users."});
    // Without this, a second change in the same session would be checked against the old hash, and
    // the password just stored would be refused as the current one.
    s.userPassword = *hash;
    leavePasswordMode();
    return {};
}

// Text in any one of the three fields counts as a change in progress, even when only the current
// password has been typed.
ui::Unsaved Dlgsecuser::unsaved()
{
    if (m_securityMode != PasswordChange) return {};
    if (m_text3->text().isEmpty() && m_text4->text().isEmpty() && m_text5->text().isEmpty()) return {};
    ui::Unsaved held;
    held.what = "The new password of user " + session().userId + " has not been stored.";
    // A password is stored only at the user's word.
    held.askFirst = true;
    return held;
}

// Hands a refusal or a database failure back as text, for the caller to deal with; an empty result
// means there is nothing to report.
QString Dlgsecuser::storeUnsaved()
{
    try {
        return storePassword();
    } catch (const DbError& e) {
        return e.message("The password was not changed.", "The old password stays in force.");
    }
}

void Dlgsecuser::dropUnsaved()
{
    if (m_securityMode == PasswordChange) leavePasswordMode();
}

void Dlgsecuser::escape()
{
    if (!unsaved().holdsNothing()) {
        close();   // asked about as the close box asks
        return;
    }
    if (m_cancel->isEnabled()) m_cancel->click();
}

// Gives up a password change without closing the window; a second press, now in Browse mode,
// closes it.
void Dlgsecuser::Cmdcancel_Click()
{
    if (m_securityMode == Browse)
        close();
    else
        leavePasswordMode();
}

void Dlgsecuser::leavePasswordMode()
{
    // What was typed of the passwords goes with the change, stored or given up.
    m_text3->clear();
    m_text4->clear();
    m_text5->clear();
    m_password->setEnabled(true);
    m_submit->setEnabled(false);
    m_passwordGroup->setEnabled(false);
    m_securityMode = Browse;
}

} // namespace orv
