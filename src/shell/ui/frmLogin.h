#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// The login window: asks for a user ID and a password, checks them against the users of the
// language database and fills the user part of the session. Three attempts: a failed first or
// second attempt is answered with a message, the third hides the window without one. The main
// window opens it once per run as its modal dialog (open()), once the main window is on the
// screen; it stays loaded, hidden, after a success, a Cancel or the third failure.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The number of OK clicks since the window was made.
    int loginAttempts() const { return m_loginAttempts; }

    // The first-login help: how the built-in administrator logs in the first time.
    static void showFirstLoginHelp();

Q_SIGNALS:
    // The window has hidden itself: after a successful login (true), a Cancel or the third
    // failed attempt (false).
    void loginFinished(bool loggedIn);

public Q_SLOTS:
    void reject() override;   // Esc and the close box: Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void Cmdcancel_Click();
    void finish(bool loggedIn);

    QLineEdit* m_userName;
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_help;
    int m_loginAttempts = 0;
};

} // namespace orv
