#include "shell/ui/SecurityParts.h"

#include "shell/Users.h"
#include "shell/ui/KeyFilterEdit.h"
#include "platform/ui/WorkWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace orv::security {

QString caption() { return QStringLiteral("Security Manager"); }

QString crLfLines(const QStringList& texts)
{
    QString s;
    for (const QString& t : texts)
        s += t + QStringLiteral("\r\n");
    return s;
}

QLineEdit* passwordField(QWidget* parent, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    KeyFilterEdit::install(field, KeyFilterEdit::Kind::EightLetters);
    return field;
}

QGroupBox* rightsGroup(QWidget* parent, QList<QCheckBox*>& boxes)
{
    auto* group = new QGroupBox("Authorizations", parent);
    group->setObjectName("Frame1");
    auto* layout = new QGridLayout(group);
    for (int k = 1; k <= 16; ++k) {
        auto* box = new QCheckBox(rightCaption(k), group);
        box->setObjectName(QStringLiteral("Check%1").arg(k));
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

} // namespace orv::security
