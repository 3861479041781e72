#pragma once
#include "shell/Users.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orv {

// The security manager of the built-in administrator: lists the users of the language
// database and adds a user (ID, name, password, active flag, sixteen rights), edits a user's
// active flag and rights, changes a user's password and deletes a user. Stored passwords are
// never shown; a new or changed password is stored as a new hash.
class Dlgsecadmin : public QWidget {
    Q_OBJECT
public:
    enum Mode { Browse = 0, NewUser = 1, PasswordChange = 2, Edit = 3 };

    explicit Dlgsecadmin(QWidget* parent = nullptr);

    int securityMode() const { return m_securityMode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void applyPortugueseTexts();
    void reloadUsers(int currentRow);
    void SSDBGrid1_RowColChange(int row);
    void Cmdnew_Click();
    void Cmdedit_Click();
    void cmdpsw_Click();
    void Cmdsub_Click();
    void Cmddel_Click();
    void Cmdcancel_Click();
    void submitNewUser();
    void submitPassword();
    void submitEdit();
    void clearUserFields();
    void setBrowseMode();
    void setPasswordRows(bool row2, bool row3);
    void reportError(const QString& text);
    QString currentUserId() const;
    std::array<bool, 21> checkedRights() const;

    QLabel* m_listCaption;
    QTableWidget* m_grid;
    QWidget* m_navigator;
    QLabel* m_navigatorCaption;
    QGroupBox* m_userGroup;
    QLabel* m_label1;
    QLabel* m_label2;
    QLineEdit* m_text1;
    QLineEdit* m_text2;
    QCheckBox* m_active;
    QGroupBox* m_passwordGroup;
    QLabel* m_label3;
    QLabel* m_label4;
    QLabel* m_label5;
    QLineEdit* m_text3;
    QLineEdit* m_text4;
    QLineEdit* m_text5;
    QLabel* m_lblNew;
    QLabel* m_lblConfirm;
    QGroupBox* m_rightsGroup;
    QList<QCheckBox*> m_rights;   // Check1..Check16
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_password;
    QPushButton* m_submit;
    QPushButton* m_cancel;

    QList<UserRecord> m_users;
    int m_securityMode = Browse;
    QString m_passwordUser;        // the user whose password is being changed
    QString m_addFailedText;
    QString m_passwordFailedText;
    bool m_placed = false;
};

} // namespace orv
