#pragma once
#include "platform/ui/WindowRun.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace orv {

class CompanySettingsPanel;

// The company editor: the open company's settings and mask definition; Update saves them
// (runCompanyUpdate) on a worker thread, as the mask totals may be rebuilt, while the window
// keeps painting and its commands and close box wait; Delete removes the company with its
// databases (deleteCompany).
class Frmeditco : public QWidget {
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

Q_SIGNALS:
    // An Update run ended (its messages answered); one that saved has closed the window.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyCaptions();
    void setCommandsEnabled(bool enabled);

    CompanySettingsPanel* m_panel;
    bool m_found = false;
    bool m_placed = false;
    ui::WindowRun m_run{this};
};

} // namespace orv
