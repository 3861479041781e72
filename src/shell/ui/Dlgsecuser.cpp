#include "shell/ui/Dlgsecuser.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "shell/Users.h"
#include "shell/ui/SecurityParts.h"
#include "platform/ui/WorkWindows.h"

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

Dlgsecuser::Dlgsecuser(QWidget* parent) : QWidget(parent)
{
    setObjectName("Dlgsecuser");
    setWindowTitle(kCaption);

    m_userGroup = new QGroupBox("User", this);
    m_userGroup->setObjectName("Frame2");
    m_label1 = new QLabel("ID:", m_userGroup);
    m_label1->setObjectName("Label1");
    m_text1 = new QLineEdit(m_userGroup);
    m_text1->setObjectName("Text1");
    m_text1->setReadOnly(true);
    m_label2 = new QLabel("Name:", m_userGroup);
    m_label2->setObjectName("Label2");
    m_text2 = new QLineEdit(m_userGroup);
    m_text2->setObjectName("Text2");
    m_text2->setReadOnly(true);
    auto* userLayout = new QGridLayout(m_userGroup);
    userLayout->addWidget(m_label1, 0, 0);
    userLayout->addWidget(m_text1, 0, 1);
    userLayout->addWidget(m_label2, 1, 0);
    userLayout->addWidget(m_text2, 1, 1);
    m_userGroup->setEnabled(false);

    m_rightsGroup = security::rightsGroup(this, m_rights);
    m_rightsGroup->setEnabled(false);

    const security::PasswordRows rows = security::passwordRows(this, "Password", "Current", "New", "Confirm ");
    m_passwordGroup = rows.group;
    m_label3 = rows.label3;
    m_label4 = rows.label4;
    m_label5 = rows.label5;
    m_text3 = rows.text3;
    m_text4 = rows.text4;
    m_text5 = rows.text5;
    m_passwordGroup->setEnabled(false);

    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    m_password = button("cmdpsw", "Change &Password");
    m_submit = button("Cmdsub", "&Submit");
    m_submit->setEnabled(false);
    m_cancel = button("Cmdcancel", "&Cancel");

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

    Form_Load();
}

void Dlgsecuser::Form_Load()
{
    m_passwordFailedText = lines({"Change of password has failed!", "", "Possible causes are:",
                                  "2 - Password must have 8 characters.",
                                  "3 - Confirmed password must match password or new password."});
    if (session().language == 1) applyPortugueseTexts();
    showOwnData();
}

void Dlgsecuser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    security::placeSecurityWindow(this);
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
    for (int k = 0; k < 16; ++k)
        applyFormText(8 + k, [this, k](const QString& t) { m_rights[k]->setText(t); });
    applyFormText(24, [this](const QString& t) { m_password->setText(t); });
    applyFormText(25, [this](const QString& t) { m_submit->setText(t); });
    applyFormText(26, [this](const QString& t) { m_cancel->setText(t); });
    const QStringList& texts = session().formTexts;
    if (texts.size() > 30)
        m_passwordFailedText = lines({texts[27], "", texts[28], texts[29], texts[30]});
}

void Dlgsecuser::showOwnData()
{
    const Session& s = session();
    m_text3->clear();
    m_text4->clear();
    m_text5->clear();
    m_text1->setText(s.userId);
    m_text2->setText(s.userName);
    for (int k = 1; k <= 16; ++k)
        m_rights[k - 1]->setChecked(s.userRights[k]);
}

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

void Dlgsecuser::Cmdsub_Click()
{
    if (m_securityMode != PasswordChange) return;
    Session& s = session();
    const QString newPassword = m_text4->text();
    const bool failed = !verifyPassword(m_text3->text().trimmed(), s.userPassword) ||
                        !acceptableNewPassword(newPassword, m_text5->text());
    if (failed) {
        msgBox(m_passwordFailedText, MsgButtons::Ok, MsgIcon::Exclamation, kCaption);
        return;
    }
    std::optional<QString> hash;
    try {
        hash = setPassword(s.userId, newPassword.trimmed());
    } catch (const DbError& e) {
        msgBox(e.numberAndText(), MsgButtons::Ok, MsgIcon::Critical, kCaption);
        return;
    }
    if (!hash) {
        // The user's row has gone (deleted by the administrator since the login).
        msgBox(lines({"Change of password has failed!", "", "User " + s.userId + " was not found in the list of users."}),
               MsgButtons::Ok, MsgIcon::Exclamation, kCaption);
        return;
    }
    s.userPassword = *hash;
    leavePasswordMode();
}

void Dlgsecuser::Cmdcancel_Click()
{
    if (m_securityMode == Browse)
        close();
    else
        leavePasswordMode();
}

void Dlgsecuser::leavePasswordMode()
{
    m_password->setEnabled(true);
    m_submit->setEnabled(false);
    m_passwordGroup->setEnabled(false);
    m_securityMode = Browse;
}

} // namespace orv
