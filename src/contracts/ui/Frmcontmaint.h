#pragma once
#include "contracts/ContractLists.h"
#include "contracts/ui/ContractTermsWindow.h"
#include "data/TextRows.h"
#include "platform/ui/RangeFeed.h"

#include <QPointer>
#include <memory>
#include <optional>

class QTableView;
class QToolButton;

namespace orv {

class DbError;
class FrmctnotesM;
class FrmctnotesW;
namespace ui {
class GridNavigator;
class TextRowsModel;
}

// "Contract Editor": lists every contract of the open company; choosing one shows its terms with
// its vendor and account checked and its budget previewed. The contract can be changed
// ("Submit Changes"), deleted, annotated, its notes browsed and its amount restored.
class Frmcontmaint : public ContractTermsWindow {
    Q_OBJECT
public:
    explicit Frmcontmaint(QWidget* parent = nullptr);
    ~Frmcontmaint() override;

    // The row of the contract shown, or 0 when none is.
    qint64 currentRowId() const { return m_current ? m_current->rowId : 0; }
    // The note writer and the notes browser it opened.
    QList<QWidget*> companions() const override;

protected:
    void applyFormTexts() override;
    void closeEvent(QCloseEvent* event) override;
    QStringList shownContract() const override;
    QString heldContract() const override;
    // "Submit Changes" on the window's thread; the list still being read is read to its end first.
    RunMessage storeContract() override;
    bool holdsContract() const override;

private:
    // The terms take typing only while a contract is chosen: before one is, and after it is
    // deleted, they show what they show and take nothing.
    void setTermsEditable(bool editable);
    void Form_Load();
    // The contracts listed again: the first part now, the rest read beside the window.
    void loadContracts();
    void startReading();
    void addContracts(const TextRows& part);
    // Ends the reading, dropping the work held for its end.
    void stopReading();
    // Runs work now when the list has come, else once it has.
    void whenRead(std::function<void()> work);
    // No contract read or shown, no read going on.
    void clearContracts();
    // Reads at once what is left of the list, when it is still being read.
    void readRestOfContracts();
    void contractsNotRead(const DbError& e);
    // The rules a contract can be moved to, read the first time they are asked for.
    ui::TextRowsModel* rules();
    void SSDBGrid1_RowColChange();
    void SSDBGrid1_Click();
    void SSDBDropDown1_CloseUp(int row, int rule);
    void SSDBDropDown2_CloseUp(int row, int vendor);
    void Cmdchange_Click();
    void Cmddel_Click();
    void Image3_Click();
    void Command7_Click();
    void Image2_Click();
    void cmdprint_Click();
    // The open note writer and notes browser of a contract.
    QList<QWidget*> notesWindowsOf(const ContractKey& key) const;
    // The notes count of the contract shown, after a notes window changed it.
    void showNotesCount(const ContractKey& contract, int count);

    // The text of a cell of the list of contracts (empty out of it).
    QString cell(int row, int column) const;

    QTableView* SSDBGrid1;
    ui::GridNavigator* SSDBData1;
    QLabel* Lblcontract;
    QLabel* Label8;
    QToolButton* Image2;
    QToolButton* Image3;
    QLabel* Label21;
    QLabel* Label22;
    QPushButton* Command7;
    QPushButton* Cmddel;
    QPushButton* cmdprint;
    QPushButton* Cmdexit;
    QPushButton* Cmdchange;

    ui::TextRowsModel* m_contracts;
    std::optional<StoredContract> m_current;
    QString storedAmount;
    bool m_dropDownsAttached = false;
    QList<QGroupBox*> m_termsFrames;   // the frames of the terms, off while no contract is chosen
    ui::TextRowsModel* m_rules = nullptr;
    QList<QStringList> m_vendors;
    QPointer<FrmctnotesM> m_notesWriter;
    QPointer<FrmctnotesW> m_notesBrowser;
    // The reading of the contracts while parts of them are still to come, and the work held
    // until they have.
    std::unique_ptr<ui::RangeFeed<TextRows>> m_feed;
    QList<std::function<void()>> m_afterReading;
};

} // namespace orv
