#pragma once
#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// The own-password window of every user but the built-in administrator: shows the user's ID,
// name and sixteen rights, which cannot be changed here, and changes the user's own password
// (stored as a new hash; the session keeps the new hash).
class Dlgsecuser : public QWidget {
    Q_OBJECT
public:
    enum Mode { Browse = 0, PasswordChange = 2 };

    explicit Dlgsecuser(QWidget* parent = nullptr);

    int securityMode() const { return m_securityMode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void applyPortugueseTexts();
    void showOwnData();
    void cmdpsw_Click();
    void Cmdsub_Click();
    void Cmdcancel_Click();
    void leavePasswordMode();

    QGroupBox* m_userGroup;
    QLabel* m_label1;
    QLabel* m_label2;
    QLineEdit* m_text1;
    QLineEdit* m_text2;
    QGroupBox* m_rightsGroup;
    QList<QCheckBox*> m_rights;   // Check1..Check16
    QGroupBox* m_passwordGroup;
    QLabel* m_label3;
    QLabel* m_label4;
    QLabel* m_label5;
    QLineEdit* m_text3;
    QLineEdit* m_text4;
    QLineEdit* m_text5;
    QPushButton* m_password;
    QPushButton* m_submit;
    QPushButton* m_cancel;

    int m_securityMode = Browse;
    QString m_passwordFailedText;
    bool m_placed = false;
};

} // namespace orv
