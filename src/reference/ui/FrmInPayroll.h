#pragma once
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/WindowRun.h"
#include "reference/Clspayroll.h"
#include "reference/PayrollImport.h"

#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

struct PayrollRunResult;

// The payroll import: fills the payroll table of the open fiscal year from a payroll file, with
// the salaries translated and the increases taken as the user chooses, and keeps the year's
// salary review table (review percentages and pay weeks by month). The import runs as a run of
// the window, off its thread. A change to the review table that Finish has not stored is asked
// about however the window is left.
class FrmInPayroll : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmInPayroll(QWidget* parent = nullptr);
    const QString& fileToImport() const { return m_fileToImport; }
    // The options of the controls as the record reads them while storing.
    PayrollOptions options() const;

    // ---- the close path: the review table as Finish would store it
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override { return storeReview(); }
    void dropUnsaved() override { m_refusal.clear(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyFormTexts();
    void loadReview();
    void boxChanged(QCheckBox* box);
    void setBox(QCheckBox* box, bool checked);
    void lockColumn(int column, bool locked);
    void updateWeeksLabel(bool afterEdit);
    void import();
    // Shows what a run of the import did, and says why it stored nothing where it did not.
    void showRun(const PayrollRunResult& run);
    // The review table as the grid shows it.
    SalaryReview shownReview() const;
    // Stores what Finish stores (the pay weeks, the percentages when "Use Salary review table" is
    // ticked): empty when stored, otherwise the refusal's message.
    QString storeReview();
    void finish();

    QGroupBox* Frame3;
    QListWidget* File1;
    QListWidget* Lstsep;
    QGroupBox* Frame1;
    QCheckBox* Chkreinit;
    QCheckBox* Chkupdt;
    QCheckBox* Chkcurrency;
    QCheckBox* Chkrate;
    QLineEdit* Txtrate;
    QCheckBox* Chkdate;
    QCheckBox* Chkavg;
    QGroupBox* Fracal;
    QCalendarWidget* Calendar1;
    QGroupBox* Frame2;
    QCheckBox* Chkmonth;
    QCheckBox* Chkyear;
    QCheckBox* Chkrun;
    QLineEdit* Txtperc;
    QListWidget* Lstmonth;
    QCheckBox* Chkfile;
    QCheckBox* Chktable;
    QGroupBox* FraPay;
    QTableWidget* SSDBGrid1;
    QLabel* Label10;
    QGroupBox* Frame5;
    QLabel* Lbllidos;
    QLabel* Lblrejec;
    QLabel* Lbldupli;
    QLabel* Lblerror;
    QLabel* Lblimport;
    QList<QLabel*> m_statisticsCaptions;
    QGroupBox* FrameRejected;
    QTableWidget* GridRejected;   // the lines of the last run that were not stored, and why
    QLabel* m_percentLabel;
    QLabel* m_startMonthLabel;
    QLabel* m_separatorLabel;
    QPushButton* Cmdimport;
    QPushButton* Cmdexit;
    QPushButton* Cmdcancel;
    QPushButton* Cmdhelp;
    QPlainTextEdit* Text3;
    QLineEdit* Txtyear;
    QLineEdit* Txtmonth;
    QLineEdit* Txtday;
    QLineEdit* Txterror;

    QString m_fileToImport;
    // The caption before the number of weeks, in the interface language.
    QString m_weeksCaption = QStringLiteral("Number of weeks: ");
    bool m_loading = false;
    bool m_locked[3] = {true, true, true};
    SalaryReview m_storedReview;   // the review table as it was read or stored last
    ui::Refusal m_refusal;   // the database's last refusal of the table, with the table it refused
    ui::WindowRun m_run{this};   // the import
};

} // namespace orv
