#pragma once
#include "company/NewCompany.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QGroupBox;

namespace orv {

class CompanySettingsPanel;
class FrmNewFy;

// The first page of the new-company wizard: the company's number, name and settings and its
// first current fiscal year. Next checks the entries and hands a pending company over to the
// new-fiscal-year page (newFyMode "NC"); nothing is stored until that page's Finish. Cancel,
// and closing the page by its close box, leave no pending company behind.
class frmNewCo1 : public QWidget {
    Q_OBJECT
public:
    explicit frmNewCo1(QWidget* parent = nullptr);
    ~frmNewCo1() override;

    // The open wizard page, or nullptr.
    static frmNewCo1* instance();

    // The pending company, prepared by the last successful Next.
    const std::optional<NewCompanySetup>& newCoRecord() const { return m_pending; }
    // The new-fiscal-year page finished: the company exists, the page closes.
    void finished();
    // The new-fiscal-year page was cancelled or closed: the wizard ends without a company.
    void abandon();

    CompanySettingsPanel* settings() const { return m_panel; }

    QLabel* Label2;
    QLineEdit* txtco;
    QGroupBox* fraFY;
    QLabel* Label9;
    QLineEdit* Txtyear;
    QScrollBar* VSyear;
    QPushButton* CmdNext;
    QPushButton* Cmdcancel;
    QPushButton* Cmdhelp;

    void CmdNext_Click();
    void Cmdcancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyCaptions();

    CompanySettingsPanel* m_panel;
    std::optional<NewCompanySetup> m_pending;
    bool m_ending = false;
};

} // namespace orv
