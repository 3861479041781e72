#pragma once
#include "platform/ui/WindowRun.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class FyOptionPanel;

// The new-fiscal-year window. In ordinary mode it creates the revised current year or the
// next year of the open company from its current year; opened by the new-company wizard
// (newFyMode "NC") it is the wizard's second page and creates the new company with its first
// current year. Finish hands the entries to createFiscalYear and, on success, opens the new
// year; the files are built on a worker thread while the window keeps painting and its commands
// and close box wait for the run's end. Cancel and the close box leave nothing behind and reset
// newFyMode.
class FrmNewFy : public QWidget {
    Q_OBJECT
public:
    explicit FrmNewFy(QWidget* parent = nullptr);
    ~FrmNewFy() override;

    // The open window, or nullptr.
    static FrmNewFy* instance();
    // The purpose of the window made as the new-company wizard's second page (ui::windowPurpose);
    // the window made for the open company has none.
    static QString newCompanyPurpose() { return QStringLiteral("new company"); }
    bool newCompanyMode() const { return m_newCompany; }
    FyOptionPanel* options() const { return m_options; }
    // True from the start of a Finish run until its end.
    bool running() const { return m_run.running(); }

    QLabel* Label3;
    QLineEdit* txtco;
    QLabel* Label9;
    QLineEdit* Txtconame;
    QGroupBox* frmDefinitions;
    QCheckBox *ChkBD, *Chkwed, *ChkCG, *ChkPG, *Chkst, *Chkcc, *Chkft, *Chkac, *Chkpy, *Chktbonus;
    QPushButton* Cmdback;
    QPushButton* Cmdcancel;
    QPushButton* Cmdfinish;
    QPushButton* Command4;

    void Cmdfinish_Click();
    void Cmdback_Click();
    void Cmdcancel_Click();

Q_SIGNALS:
    // A Finish run ended (its messages answered); one that created the year has closed the window.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyCaptions();
    void showPendingCompany();
    void setCommandsEnabled(bool enabled);
    void runEnded(bool created);

    FyOptionPanel* m_options;
    bool m_newCompany = false;
    bool m_ending = false;
    bool m_windowsClosed = false;   // the other windows were closed for the run going on
    ui::WindowRun m_run{this};
};

} // namespace orv
