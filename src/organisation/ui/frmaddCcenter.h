#pragma once
#include "organisation/CenterEditMode.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/VacationPlan.h"
#include "organisation/ui/CenterEditorControls.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/WindowRun.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <memory>

class QListWidget;
class QListWidgetItem;

namespace orv {

namespace ui {
class WindowProgress;
}

struct CenterHoldings;
class frmMergeRpt;

// "Organization Chart Manager": maintains the cost centers (table costcenter) of the open
// fiscal year. Adds, changes, shows and deletes main, working, summary and virtual centers,
// prepares and runs a merge of working centers (with the merge report), imports the cost-center
// list file, and keeps the vacation plan of a working center. A working center is deleted
// together with everything it holds, but for the contracts another year of the company still
// needs. Closing it after changes (Close, Escape, or otherwise) rebuilds the roll-up tables (and
// the mask totals) of the year it loaded first, on a worker thread while its bar shows the
// progress: the window stays, painting and taking no command but Close (which says the rebuild
// keeps it), and closes itself once the rebuild has ended.
// The window shows its controls (CenterEditorControls) and hands what is entered to the
// area's logic: the vacation plan (VacationPlan), the checks of a center (centerEntryErrors)
// and the cost-center store.
// A center being added or changed and not stored (typed, or refused by the checks or the
// database) is held until Submit stores it: leaving the window asks about it (ui::Leavable).
// While a merge is prepared, the working centers' list only moves its highlight with the keys;
// Space, Enter or a click adds the highlighted center to the merge, and Delete, Backspace or a
// double-click in the merging list takes a member out again.
class frmaddCcenter : public QWidget, private CenterEditorControls, public ui::Leavable {
    Q_OBJECT
public:
    explicit frmaddCcenter(QWidget* parent = nullptr);
    ~frmaddCcenter() override;

    // Checks the fields for the current mode; the messages go to TxtErros. True when they pass.
    bool editCcenter();
    // Writes the fields into the center's row (added in mode Add, rewritten otherwise).
    void changersdbcenter();
    // Shows the center currentCenter().
    void displaycenter();
    void cleaninput();
    // The fields emptied, the lists' choices left as they are.
    void clearFields();
    void forgetChoices(const QList<QListWidget*>& lists);
    // Twelve empty months in fiscal order; employees, on vacation and difference "0".
    void resetVacationPlan();
    // The Portuguese captions of the caption block loaded into session().formTexts.
    void setEditorCaptions();

    // Window state.
    // The mode's letter: "A" add, "C" change, "D" delete, "F" properties, "M" merge.
    QString editMode() const { return modeLetter(m_mode); }
    QString currentCenter() const { return m_currentCenter; }
    int pendingWork() const { return m_pendingWork; }
    qint64 contractsNotConverted() const { return m_contractsKept; }
    // True while a run of the window goes on (the import of the center list, the rebuild on closing).
    bool running() const { return m_run.running(); }

    // ui::Leavable: the center being added or changed while Submit could store it.
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The rebuild owed by the changes, started when a command closes the window among others.
    bool startClosingWork(bool forCommand) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What setButtons does to one of the option and action buttons.
    enum Switch { Keep, Off, On };

    void connectControls();
    void load();
    void checkMainCenter();
    void fillCurrencyList();
    void fillCenterLists();
    QString numberOf(const QString& entry) const;
    // Add, Update, Delete, Merge, Properties, Submit, Reset.
    void setButtons(Switch add, Switch update, Switch del, Switch merge, Switch properties, Switch submit,
                    Switch reset);
    void setFieldStates(CenterEditMode mode);
    void raisePending(int level);
    bool showsWorkingCenter() const;
    QString pickedKind() const;
    bool linksCanBePicked() const;
    CostCenterRecord fieldsToRecord() const;
    // The checks' messages of the entry (listed in TxtErros too); empty when it passes.
    QStringList checkEntry();
    // The same messages, listed nowhere; throws DbError when the centers can not be read.
    QStringList entryErrors() const;
    // Stores the entry that passed its checks (Add or Change) and clears the fields; throws
    // DbError when the database refuses it.
    void storeCheckedEntry();
    // Checks and stores the entry: empty when stored, otherwise the refusal's message, which the
    // entry keeps (m_refusal). byDatabase tells whether the database refused it.
    QString storeEntry(bool* byDatabase = nullptr);
    // The entry as the fields show it, as one text: what a refusal is kept with.
    QString entryKey() const;
    // The entry as the fields show it when Add or Update begins: what is held is what differs.
    void takeEntryBefore();
    // "The new cost center 120 "Logistics"" / "The changes to cost center 100".
    QString entryName() const;
    void showVacationTotals();
    // The amount of work the rebuild of the roll-ups owes before the window goes (0: none).
    int rebuildOwed() const;
    // Closes the window with its frame.
    void closeFrame();
    // The rebuild owed as a run of the window on a worker, with the progress of its bar, its
    // commands off but Close meanwhile; the window closes once it has ended well (or was left
    // owed by the year) and stays, its commands back, while the user retries. Nothing owed: the
    // window closes.
    void rebuildThenClose();
    void rebuildEnded(const std::exception_ptr& failure);
    // The rebuild owed of a window deleted without closing, on this thread.
    void rebuildHere();
    // The window's commands off (true) while the rebuild runs, or back as they were (false).
    void quietCommands(bool quiet);
    void mergeCenters();
    // Adds the center of a working centers' entry to the merge (a no-op for a member).
    void addMergeMember(QListWidgetItem* item);
    // Takes a member other than the target out of the merge.
    void removeMergeMember(QListWidgetItem* item);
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
    void SSDBGrid1_AfterUpdate(int row, const QString& text);

    // State
    CenterEditMode m_mode = CenterEditMode::Properties;
    QString m_currentCenter;
    VacationPlan m_plan;
    int m_pendingWork = 0;
    qint64 m_contractsKept = 0;
    bool m_filling = false;     // fields being filled: no change steps
    bool m_rebuilt = false;     // the rebuild owed is done (or left owed by the year)
    QList<QPointer<QWidget>> m_quietWidgets;
    bool m_mainCenterAdded = false;
    CostCenterRecord m_entryBefore;   // the fields as Add or Update found them
    // The last refusal of the entry held, by the checks or the database, with the entry it refused
    // and its cause: it holds while the fields show that entry and the cause stands.
    ui::Refusal m_refusal;
    // The year and company loaded: the window works on them until it is gone, whatever the
    // session names meanwhile.
    QString m_yearFile;
    QString m_companyFile;
    QString m_companyNumber;
    std::unique_ptr<ui::WindowProgress> m_bar;
    QPointer<frmMergeRpt> m_report;
    ui::WindowRun m_run{this};   // the import of the center list, the rebuild of the close steps
};

} // namespace orv
