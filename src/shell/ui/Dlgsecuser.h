#pragma once
#include "shell/ui/SecurityParts.h"
#include "platform/ui/Leaving.h"

namespace orv {

// The own-password window of every user but the built-in administrator: shows the user's ID,
// name and sixteen rights, which cannot be changed here, and changes the user's own password
// (stored as a new hash; the session keeps the new hash). A password change typed and not
// submitted is asked about at every way of leaving it.
class Dlgsecuser : public security::SecurityWindow, public ui::Leavable {
    Q_OBJECT
public:
    enum Mode { Browse = 0, PasswordChange = 2 };

    explicit Dlgsecuser(QWidget* parent = nullptr);

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The users' passwords are the program's, whatever year is open.
    StoresInto storesInto() const override { return StoresInto::Program; }

private:
    void Form_Load();
    void applyPortugueseTexts();
    void showOwnData();
    void cmdpsw_Click();
    void Cmdsub_Click();
    void Cmdcancel_Click();
    // What Submit stores: the refusal's message, empty when stored. Database failures pass to
    // the caller as DbError.
    QString storePassword();
    // Escape: a password change typed and not submitted goes the close path's way (as the close
    // box); otherwise Escape presses Cancel.
    void escape();
    void leavePasswordMode();
};

} // namespace orv
