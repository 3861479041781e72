#pragma once
#include "shell/Users.h"
#include "shell/ui/SecurityParts.h"
#include "platform/ui/Leaving.h"

#include <QList>

class QTableWidget;

namespace orv {

// The security manager of the built-in administrator: lists the users of the language
// database and adds a user (ID, name, password, active flag, sixteen rights), edits a user's
// active flag and rights, changes a user's password and deletes a user. Stored passwords are
// never shown; a new or changed password is stored as a new hash. A new user, a new password or
// changed rights typed and not submitted are asked about at every way of leaving it.
class Dlgsecadmin : public security::SecurityWindow, public ui::Leavable {
    Q_OBJECT
public:
    enum Mode { Browse = 0, NewUser = 1, PasswordChange = 2, Edit = 3 };

    explicit Dlgsecadmin(QWidget* parent = nullptr);

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The users and their rights are the program's, whatever year is open.
    StoresInto storesInto() const override { return StoresInto::Program; }

private:
    void Form_Load();
    void applyPortugueseTexts();
    void reloadUsers(int currentRow);
    // A row of the list reached by the mouse or the keys.
    void userChosen(int row, int column, int previousRow);
    void SSDBGrid1_RowColChange(int row);
    void Cmdnew_Click();
    void Cmdedit_Click();
    void cmdpsw_Click();
    void Cmdsub_Click();
    void Cmddel_Click();
    void Cmdcancel_Click();
    // What Submit stores in the mode the window is in; the refusal's message, empty when stored.
    // Database failures pass to the caller as DbError.
    QString storeTyped();
    QString submitNewUser();
    QString submitPassword();
    QString submitEdit();
    // Escape: what is typed and not submitted goes the close path's way (as the close box);
    // otherwise Escape presses Cancel.
    void escape();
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
    QCheckBox* m_active;
    QLabel* m_lblNew;
    QLabel* m_lblConfirm;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_delete;

    QList<UserRecord> m_users;
    QString m_passwordUser;        // the user whose password is being changed
    QString m_addFailedText;
};

} // namespace orv
