#pragma once
#include "organisation/ui/OrgWidgets.h"
#include "platform/ui/WindowRun.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace orv {

namespace ui {
class WindowProgress;
}

struct CenterHoldings;
struct CostCenterRecord;
class frmMergeRpt;

// "Organization Chart Manager": maintains the cost centers (table costcenter) of the open
// fiscal year. Adds, changes, shows and deletes main, working, summary and virtual centers,
// prepares and runs a merge of working centers (with the merge report), imports the cost-center
// list file, and keeps the vacation plan of a working center. A working center is deleted
// together with everything it holds, but for the contracts another year of the company still
// needs. When it closes, however it is closed, the roll-up tables (and the mask totals) of the
// year it loaded are rebuilt after changes, on a worker thread: the window stays, painting with
// its bar moving and taking no command, until the rebuild has ended.
class frmaddCcenter : public QWidget {
    Q_OBJECT
public:
    explicit frmaddCcenter(QWidget* parent = nullptr);
    ~frmaddCcenter() override;

    // Validates the fields for the current mode; messages go to TxtErros.
    void editCcenter();
    // Writes the fields into the center's row (added in mode "A", rewritten otherwise).
    void changersdbcenter();
    // Shows the center currentCenter().
    void displaycenter();
    void cleaninput();
    // Each argument "Y" switches its button (add, update, delete, merge, properties, submit,
    // reset); any other value leaves it as it is.
    void disableoptions(const QString& add, const QString& update, const QString& del, const QString& merge,
                        const QString& properties, const QString& submit, const QString& reset);
    void enableoptions(const QString& add, const QString& update, const QString& del, const QString& merge,
                       const QString& properties, const QString& submit, const QString& reset);
    // Twelve empty months in fiscal order; employees, on vacation and difference "0".
    void resetVacationPlan();
    // The Portuguese captions of the caption block loaded into session().formTexts.
    void setEditorCaptions();

    // Window state.
    QString editMode() const { return m_editMode; }
    QString currentCenter() const { return m_currentCenter; }
    int pendingWork() const { return m_pendingWork; }
    qint64 contractsNotConverted() const { return m_contractsKept; }
    // True while the rebuild on closing runs.
    bool running() const { return m_run.running(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void lookUpCenter();
    void checkMainCenter();
    void fillCurrencyList();
    void fillCenterLists();
    QString numberOf(const QString& entry) const;
    void setButtons(int add, int update, int del, int merge, int properties, int submit, int reset);
    void setFieldStates(const QString& action);
    void setVacationEditable(bool editable);
    void raisePending(int level);
    void addError(const QString& text, int* count);
    CostCenterRecord fieldsToRecord() const;
    void recalcVacationTotals();
    void updateRowPercent(int row, bool roundWhole);
    int vacationMonthOfRow(int row) const;
    // The close steps, once: the rebuild after changes, on a worker (onWorker) or on this thread.
    void finishOnce(bool onWorker);
    void mergeCenters();
    bool confirmDeletion(const CostCenterRecord& center, const CenterHoldings* holdings);

    // Handlers
    void CmdaddCcenter_Click();
    void CmdchgCCenter_Click();
    void CmdDelCcenter_Click();
    void CmdMerCcenter_Click();
    void CmdfndCcenter_Click();
    void CmdSubCCenter_Click();
    void CmdCnlCcenter_Click();
    void Cmdexit_Click();
    void Cmdcancel_Click();
    void Cmdimport_Click();
    void lstWorkCenters_Click(QListWidgetItem* item);
    void LstSumCenters_Click(QListWidgetItem* item);
    void LstVirtualCenters_Click(QListWidgetItem* item);
    void Lstcurrency_Click(QListWidgetItem* item);
    void LstCcenterType_Click(QListWidgetItem* item);
    void Lstsep_Click(QListWidgetItem* item);
    void Chktrans_Click(bool checked);
    void Chkavg_Click(bool checked);
    void Chkdaily_Click(bool checked);
    void txtemployees_Change();
    void SSDBGrid1_AfterUpdate(QTableWidgetItem* item);

    // Controls
    QLineEdit *txtCenter, *Txtname, *txtType, *txtSum, *txtVirtual, *Txtcurrency, *txtemployees, *Txtsal;
    QLineEdit *Txtonvacation, *Txtdif, *TxtmainCenter;
    QListWidget *LstCcenterType, *Lstcurrency, *lstWorkCenters, *LstSumCenters, *LstVirtualCenters, *lstaddlinks;
    QListWidget *Lstdeleted, *Lstmergecenters, *LstWorkCopy, *Lstsep;
    QTableWidget* SSDBGrid1;
    QCheckBox *Chktrans, *Chkavg, *Chkdaily;
    QGroupBox *FraCenters, *Fravac, *Frame11, *Frame1, *Actions, *Frame2, *Frame3, *Frame10, *Frame4, *Frame5, *Frame6;
    QGroupBox *Frame9, *Frame12, *Frame13;
    QLabel *Label9, *Label6, *Label2, *Label7, *Label4, *Label1, *Label3, *Label12, *Label8, *Label10, *Label11;
    QComboBox* Combo1;
    QPlainTextEdit *TxtErros, *Text7;
    QProgressBar* Pbar1;
    QPushButton *CmdaddCcenter, *CmdchgCCenter, *CmdDelCcenter, *CmdMerCcenter, *CmdfndCcenter, *CmdSubCCenter;
    QPushButton *CmdCnlCcenter, *Cmdexit, *Cmdcancel, *Cmdimport;

    // State
    QString m_editMode = "F";
    QString m_errorState = " ";
    QString m_centerFound = "N";
    QString m_currentCenter;
    int m_pendingWork = 0;
    qint64 m_contractsKept = 0;
    bool m_filling = false;     // grid being filled: no change steps
    bool m_finished = false;    // close steps done
    bool m_mainCenterAdded = false;
    // The year and company loaded: the window works on them until it is gone, whatever the
    // session names meanwhile.
    QString m_yearFile;
    QString m_companyFile;
    QString m_companyNumber;
    std::unique_ptr<ui::WindowProgress> m_bar;
    QPointer<frmMergeRpt> m_report;
    ui::WindowRun m_run{this};   // the rebuild of the close steps
};

} // namespace orv
