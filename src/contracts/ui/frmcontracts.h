#pragma once
#include "contracts/ContractLists.h"
#include "contracts/ui/ContractTermsWindow.h"
#include "data/TextRows.h"
#include "platform/ui/RangeFeed.h"

#include <memory>

#include <QPointer>

class QTableView;
class QTableWidget;

namespace orv {

class DbError;
class Frmctnotes;
class FrmNewVendor;
namespace ui {
class GridNavigator;
class TextRowsModel;
}

// "Add new contracts": the user chooses an account whose budget rule is based on contracts and a
// vendor, types the terms of a contract and adds it to the company's contracts; the budget it
// gives over the open year can be previewed, a note written for the contract just added and a
// new vendor registered on the way.
class frmcontracts : public ContractTermsWindow {
    Q_OBJECT
public:
    explicit frmcontracts(QWidget* parent = nullptr);
    ~frmcontracts() override;

    // The key of the contract of the last "Add New Contract" click.
    const ContractKey& addKey() const { return m_addKey; }
    // Lists the vendors again (after a new vendor was added).
    void refreshVendors();
    // The new vendor and note windows it opened.
    QList<QWidget*> companions() const override;

protected:
    void applyFormTexts() override;
    void closeEvent(QCloseEvent* event) override;
    QStringList shownContract() const override;
    QString heldContract() const override;
    // "Add New Contract".
    RunMessage storeContract() override;

private:
    void Form_Load();
    // Reads the accounts of the open year into their list (see Form_Load).
    void startReading();
    void addAccounts(const TextRows& part);
    // No account listed or chosen.
    // The list of accounts keeps its rows whole up to a few (three at least).
    void keepAccountRows();
    void clearAccounts();
    void accountsNotRead(const DbError& e);
    void SSDBGrid1_RowColChange();
    void SSDBGrid2_RowColChange();
    void cmdadd_Click();
    void Cmdnotes_Click();
    void Command5_Click();

    QTableView* SSDBGrid1;
    QTableWidget* SSDBGrid2;
    ui::GridNavigator* SSDBData1;
    ui::GridNavigator* SSDBData2;
    QLabel* m_accountsCaption;
    QLabel* m_vendorsCaption;
    QLineEdit* Txtcontract;
    QLabel* Label15;
    QPushButton* cmdadd;
    QPushButton* Cmdnotes;
    QPushButton* Command5;
    QPushButton* Cmdcancel;

    ui::TextRowsModel* m_accounts;
    ContractKey m_addKey;
    QPointer<Frmctnotes> m_notes;
    QPointer<FrmNewVendor> m_newVendor;
    // The reading of the accounts while parts of them are still to come.
    std::unique_ptr<ui::RangeFeed<TextRows>> m_feed;
};

} // namespace orv
