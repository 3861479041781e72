#pragma once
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
// year. Cancel and the close box leave nothing behind and reset newFyMode.
class FrmNewFy : public QWidget {
    Q_OBJECT
public:
    explicit FrmNewFy(QWidget* parent = nullptr);
    ~FrmNewFy() override;

    // The open window, or nullptr.
    static FrmNewFy* instance();
    bool newCompanyMode() const { return m_newCompany; }
    FyOptionPanel* options() const { return m_options; }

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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyCaptions();
    void showPendingCompany();

    FyOptionPanel* m_options;
    bool m_newCompany = false;
    bool m_ending = false;
};

} // namespace orv
