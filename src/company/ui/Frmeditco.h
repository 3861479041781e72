#pragma once
#include "company/CompanyEditor.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/WindowRun.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace orv {

class CompanySettingsPanel;

// The company editor: the open company's settings and mask definition; Update saves them
// (runCompanyUpdate) on a worker thread, as the mask totals may be rebuilt, while the window
// keeps painting and its commands and close box wait; Delete removes the company with its
// databases (deleteCompany). Settings changed and not saved (Update not pressed, refused or
// answered No) stay in the window and are asked about when it closes.
class Frmeditco : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit Frmeditco(QWidget* parent = nullptr);

    CompanySettingsPanel* settings() const { return m_panel; }
    // True from the start of an Update run until its end.
    bool running() const { return m_run.running(); }

    QLabel* Label2;
    QLabel* LblCo;
    QPushButton* Cmdchange;
    QPushButton* Cmddel;
    QPushButton* Cmdcancel;
    QPushButton* Cmdhelp;

    void Cmdchange_Click();
    void Cmddel_Click();

    // ---- the close path
    ui::Unsaved unsaved() override;
    // Saves the settings shown at once, on the window's thread (the window is closing).
    QString storeUnsaved() override;
    void dropUnsaved() override;

Q_SIGNALS:
    // An Update run ended (its messages answered); one that saved has closed the window.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyCaptions();
    void setCommandsEnabled(bool enabled);
    // The settings as the window shows them.
    CompanyEdit editOnScreen() const;
    // Why the settings shown can not be saved as they are (the mask definition's schema, the
    // user's right); empty when they can.
    QString refusalBeforeSave();
    // Why the window may not store nor delete now: another company or year was opened since it loaded
    // (empty while its own is open).
    QString companyGone() const;
    // The settings shown as one text, what a refusal is kept with.
    QString shownKey() const;
    // Whether the mask definition shown is one Update refuses (mask support on, the schema wrong).
    bool maskRefused() const;

    CompanySettingsPanel* m_panel;
    bool m_found = false;
    bool m_placed = false;
    CompanyEdit m_stored;   // the settings as stored: those shown at load
    // Why the settings were not saved at the last Update, with the settings it refused and its cause:
    // it holds while the window shows those settings and the cause stands.
    ui::Refusal m_refusal;
    ui::WindowRun m_run{this};
};

} // namespace orv
