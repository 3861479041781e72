#pragma once
#include "shell/ui/SecurityParts.h"

namespace orv {

// The own-password window of every user but the built-in administrator: shows the user's ID,
// name and sixteen rights, which cannot be changed here, and changes the user's own password
// (stored as a new hash; the session keeps the new hash).
class Dlgsecuser : public security::SecurityWindow {
    Q_OBJECT
public:
    enum Mode { Browse = 0, PasswordChange = 2 };

    explicit Dlgsecuser(QWidget* parent = nullptr);

private:
    void Form_Load();
    void applyPortugueseTexts();
    void showOwnData();
    void cmdpsw_Click();
    void Cmdsub_Click();
    void Cmdcancel_Click();
    void leavePasswordMode();
};

} // namespace orv
