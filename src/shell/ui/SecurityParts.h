#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace orv::security {

// Pieces that the administrator's security manager (Dlgsecadmin) and the users' own-password
// window (Dlgsecuser) share.

// The caption of both windows.
QString caption();

// The texts as lines of a message, each ended by a carriage return and line feed.
QString crLfLines(const QStringList& texts);

// The message of a password change that was refused.
QString passwordFailedText();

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

// The part both security windows share: the user box (Frame2 with Label1/Text1 and
// Label2/Text2), the rights box, the password rows, the Change Password, Submit and Cancel
// buttons, and the placing of the window as it first shows.
class SecurityWindow : public QWidget {
public:
    explicit SecurityWindow(QWidget* parent) : QWidget(parent) {}

    int securityMode() const { return m_securityMode; }

protected:
    void showEvent(QShowEvent* event) override;

    // Frame2 with the rows ID and name; returns its layout (two columns) for further rows.
    QGridLayout* makeUserGroup(const QString& idCaption, const QString& nameCaption);
    // Frame1 with the boxes of rights 1 to 16.
    void makeRightsGroup();
    // Frame3 with its three password rows.
    void makePasswordRows(const QString& title, const QString& label3, const QString& label4, const QString& label5);
    QPushButton* commandButton(const QString& name, const QString& text);
    // Ticks the boxes of rights 1 to 16 as rights holds them.
    void showRights(const std::array<bool, 21>& rights);
    // The Portuguese captions of the sixteen rights, from entry first of the caption block on.
    void applyRightsTexts(int first);
    // The refused-password message from entries first to first + 3 of the caption block.
    void applyPasswordFailedTexts(int first);

    QGroupBox* m_userGroup = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QGroupBox* m_rightsGroup = nullptr;
    QList<QCheckBox*> m_rights;   // Check1..Check16
    QGroupBox* m_passwordGroup = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label5 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QLineEdit* m_text5 = nullptr;
    QPushButton* m_password = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_cancel = nullptr;

    int m_securityMode = 0;   // browsing
    QString m_passwordFailedText;

private:
    bool m_placed = false;
};

} // namespace orv::security
