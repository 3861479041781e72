/*
 * Builds the widgets shared by the security windows and fills them with rights and texts. Free
 * functions create the groups and password fields, and SecurityWindow wraps them, keeping the
 * resulting pointers in its members for later calls. The groups get their parent here but no place
 * in the window's own layout, which is left to the caller. makeRightsGroup must run before
 * showRights or applyRightsTexts, since both index the check boxes it creates.
 */
#include "shell/ui/SecurityParts.h"

#include "common/InterfaceTexts.h"
#include "data/Session.h"
#include "shell/Users.h"
#include "shell/ui/KeyFilterEdit.h"
#include "platform/ui/WorkWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace orv::security {

QString caption() { return QStringLiteral("Security Manager"); }

// Ends every text with CR LF, the last one included, so an empty text becomes a blank line and an
// empty list gives an empty string.
QString crLfLines(const QStringList& texts)
{
    QString s;
    for (const QString& t : texts)
        s += t + QStringLiteral("\r\n");
    return s;
}

QString passwordFailedText()
{
    return crLfLines({"Change of password has failed!", "", "Possible causes are:", "2 - Password must have 8 characters.",
                      "3 - Confirmed password must match password or new password."});
}

QLineEdit* passwordField(QWidget* parent, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    KeyFilterEdit::install(field, KeyFilterEdit::Kind::EightLetters);
    return field;
}

// Appends to boxes without clearing it, so the list must come in empty for box k to sit at index k
// - 1.
QGroupBox* rightsGroup(QWidget* parent, QList<QCheckBox*>& boxes)
{
    auto* group = new QGroupBox("Authorizations", parent);
    group->setObjectName("Frame1");
    auto* layout = new QGridLayout(group);
    for (int k = 1; k <= 16; ++k) {
        auto* box = new QCheckBox(rightCaption(k), group);
        box->setObjectName(QStringLiteral("Check%1").arg(k));
        // Fills two columns of eight, going down first: k = 8 lands in row 7, column 0, and k = 9
        // in row 0, column 1.
        layout->addWidget(box, (k - 1) % 8, (k - 1) / 8);
        boxes << box;
    }
    return group;
}

PasswordRows passwordRows(QWidget* parent, const QString& title, const QString& label3, const QString& label4,
                          const QString& label5)
{
    PasswordRows r;
    r.group = new QGroupBox(title, parent);
    r.group->setObjectName("Frame3");
    auto* layout = new QGridLayout(r.group);
    // Object names continue from the user group's Label2 and Text2: row 0 makes Label3 and Text3,
    // row 2 makes Label5 and Text5.
    const auto row = [&](int i, const QString& text, QLabel*& label, QLineEdit*& field) {
        label = new QLabel(text, r.group);
        label->setObjectName(QStringLiteral("Label%1").arg(3 + i));
        field = passwordField(r.group, QStringLiteral("Text%1").arg(3 + i));
        layout->addWidget(label, i, 0);
        layout->addWidget(field, i, 1);
    };
    row(0, label3, r.label3, r.text3);
    row(1, label4, r.label4, r.text4);
    row(2, label5, r.label5, r.text5);
    return r;
}

void placeSecurityWindow(QWidget* window) { placeWindowMidHeight(window, 4000 / 15); }

void SecurityWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again after each hide, so the flag keeps later shows from moving the
    // window back.
    if (m_placed) return;
    m_placed = true;
    placeSecurityWindow(this);
}

// Returns the layout so that the caller can add to it; rows 0 and 1 are taken.
QGridLayout* SecurityWindow::makeUserGroup(const QString& idCaption, const QString& nameCaption)
{
    m_userGroup = new QGroupBox("User", this);
    m_userGroup->setObjectName("Frame2");
    m_label1 = new QLabel(idCaption, m_userGroup);
    m_label1->setObjectName("Label1");
    m_text1 = new QLineEdit(m_userGroup);
    m_text1->setObjectName("Text1");
    m_label2 = new QLabel(nameCaption, m_userGroup);
    m_label2->setObjectName("Label2");
    m_text2 = new QLineEdit(m_userGroup);
    m_text2->setObjectName("Text2");
    auto* layout = new QGridLayout(m_userGroup);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_text1, 0, 1);
    layout->addWidget(m_label2, 1, 0);
    layout->addWidget(m_text2, 1, 1);
    return layout;
}

void SecurityWindow::makeRightsGroup() { m_rightsGroup = rightsGroup(this, m_rights); }

void SecurityWindow::makePasswordRows(const QString& title, const QString& label3, const QString& label4,
                                      const QString& label5)
{
    const PasswordRows rows = passwordRows(this, title, label3, label4, label5);
    m_passwordGroup = rows.group;
    m_label3 = rows.label3;
    m_label4 = rows.label4;
    m_label5 = rows.label5;
    m_text3 = rows.text3;
    m_text4 = rows.text4;
    m_text5 = rows.text5;
}

QPushButton* SecurityWindow::commandButton(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
}

void SecurityWindow::showRights(const std::array<bool, 21>& rights)
{
    // Rights count from 1 and boxes from 0, so rights[1] sets Check1; slots 0 and 17 to 20 are not
    // read.
    for (int k = 1; k <= 16; ++k)
        m_rights[k - 1]->setChecked(rights[k]);
}

void SecurityWindow::applyRightsTexts(int first)
{
    // With first = 10, text 10 goes to Check1 and text 25 to Check16. Capturing k by value ties
    // each callback to its own box.
    for (int k = 0; k < 16; ++k)
        applyFormText(first + k, [this, k](const QString& t) { m_rights[k]->setText(t); });
}

void SecurityWindow::applyPasswordFailedTexts(int first)
{
    const QStringList& texts = session().formTexts;
    // All four texts must exist or the message stays as it was: first = 40 needs at least 44
    // entries.
    if (texts.size() > first + 3)
        m_passwordFailedText = crLfLines({texts[first], "", texts[first + 1], texts[first + 2], texts[first + 3]});
}

} // namespace orv::security
