#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orv::security {

// Pieces that the administrator's security manager (Dlgsecadmin) and the users' own-password
// window (Dlgsecuser) share.

// The caption of both windows.
QString caption();

// The texts as lines of a message, each ended by a carriage return and line feed.
QString crLfLines(const QStringList& texts);

// A password field (echo hidden) with the eight-letter key filter.
QLineEdit* passwordField(QWidget* parent, const QString& name);

// Frame1 "Authorizations" with the check boxes Check1..Check16 of rights 1 to 16, two columns of
// eight; the boxes are appended to boxes in order.
QGroupBox* rightsGroup(QWidget* parent, QList<QCheckBox*>& boxes);

// Frame3: the rows Label3/Text3, Label4/Text4 and Label5/Text5 (password fields).
struct PasswordRows {
    QGroupBox* group;
    QLabel* label3;
    QLabel* label4;
    QLabel* label5;
    QLineEdit* text3;
    QLineEdit* text4;
    QLineEdit* text5;
};
PasswordRows passwordRows(QWidget* parent, const QString& title, const QString& label3, const QString& label4,
                          const QString& label5);

// Places a security window as it opens: 4000 twips from the left, in the middle of the
// screen's height.
void placeSecurityWindow(QWidget* window);

} // namespace orv::security
