#include "contracts/ui/frmcontracts.h"

#include "data/CenterRanges.h"

#include "platform/ui/GridRows.h"

#include "budget/ui/BudgetWidgets.h"
#include "contracts/VendorRecords.h"
#include "contracts/ui/ContractWidgets.h"
#include "contracts/ui/FrmNewVendor.h"
#include "contracts/ui/Frmctnotes.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/Values.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/TextRowsModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const char* const AddTitle = "Add contracts";

// The columns of the accounts read (those of ContractAccountReader): the center and account
// shown, the name and mode kept for the account chosen.
enum AccountField { AccountCenter = 0, AccountColumn, AccountName, AccountMode };

// The part of the screen the lists' columns ask for at most: they stand beside two columns.
constexpr int ListsScreenPart = 3;

// A list of the window's side: rows chosen whole, one at a time, no typing.
void setUpList(QTableView* g, const QString& name)
{
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false); // Tab moves on to the next field, not to another row
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setStretchLastSection(true);
    ui::dropKeys(g, ui::sideArrow, ui::Shortcuts::Act);
}

QTableWidget* listGrid(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    setUpList(g, name);
    return g;
}

void fillGrid(QTableWidget* grid, const QList<QStringList>& rows)
{
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    {
        // The rows are there already: the cells are set without a notice of each to the view,
        // which is repainted once after.
        const QSignalBlocker quiet(grid->model());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    }
    grid->viewport()->update();
    grid->setCurrentCell(-1, -1);
    // The lists share the window's width with two columns of the contract's fields and rules:
    // their columns are as wide as their captions and names, the name taking the width that is
    // left, as far as a third of the screen (longer names scroll sideways).
    ui::fitColumnsToContent(grid, grid->columnCount() - 1, 0, ListsScreenPart);
}

// The accounts read before the window shows, and then in each part read beside it.
constexpr qsizetype FirstAccounts = 5000;
constexpr qsizetype AccountsAPart = 5000;
// The accounts the list keeps whole, where it holds them, beside the vendors and the notice on a
// 1024x768 desktop; a longer list scrolls through the height the window gives it.
constexpr int AccountsKept = 8;

} // namespace

frmcontracts::frmcontracts(QWidget* parent)
    : ContractTermsWindow(QStringLiteral("Label20"), QPoint(2000 / 15, 350 / 15), parent)
{
    setObjectName("frmcontracts");
    setWindowTitle("Add new contracts");

    m_accountsCaption = caption("SSDBGrid1Caption", "Select Account");
    // Every account based on contracts, thousands on a large company: a grid over the accounts read,
    // the center and account of each shown, its name and calculation mode kept for its choice.
    m_accounts = new ui::TextRowsModel({"CostCenter", "Account"}, ContractAccountReader::AccountColumns, this);
    SSDBGrid1 = new QTableView(this);
    SSDBGrid1->setModel(m_accounts);
    setUpList(SSDBGrid1, "SSDBGrid1");
    SSDBData1 = new ui::GridNavigator(SSDBGrid1, "Accounts", this);
    SSDBData1->setObjectName("SSDBData1");
    SSDBData1->setToolTip("Browse accounts table");
    m_vendorsCaption = caption("SSDBGrid2Caption", "Select Vendor");
    SSDBGrid2 = listGrid(this, "SSDBGrid2", {"Vendor", "Name"});
    SSDBData2 = new ui::GridNavigator(SSDBGrid2, "Vendor", this);
    SSDBData2->setObjectName("SSDBData2");
    SSDBData2->setToolTip("Browse vendors table");

    Txtcontract = new QLineEdit(this);
    Txtcontract->setObjectName("Txtcontract");
    installContractKeyRule(Txtcontract, ContractKeyRule::TextLimit, 12);
    Label15 = caption("Label15", QString());
    Label15->setFrameShape(QFrame::StyledPanel);
    cmdadd = new QPushButton("Add &New Contract", this);
    cmdadd->setObjectName("cmdadd");
    Cmdnotes = new QPushButton("&Add Notes", this);
    Cmdnotes->setObjectName("Cmdnotes");
    Command5 = new QPushButton("New &vendor", this);
    Command5->setObjectName("Command5");
    Cmdcancel = new QPushButton("&Close", this);
    ui::setDialogKeys(this, nullptr, nullptr, Cmdcancel);   // Escape closes the window
    Cmdcancel->setObjectName("Cmdcancel");

    QGroupBox* contract = contractGroup(Txtcontract);

    // Three columns of about the height of a 1024x768 desktop's area: the accounts and vendors
    // to choose from, with the notice under them; the contract with its dates and payment beside
    // the budget preview; the budget rules, the correction and the audit trail, whose flags stand
    // in two columns. The accounts and the vendors ask for the height of their rows (three of each
    // at least), the accounts taking the height left; the flags take what the rules leave.
    auto* lists = new QVBoxLayout;
    lists->addWidget(m_accountsCaption);
    lists->addWidget(SSDBGrid1, 1);
    lists->addWidget(SSDBData1);
    lists->addWidget(m_vendorsCaption);
    lists->addWidget(SSDBGrid2);
    lists->addWidget(SSDBData2);
    for (QTableView* g : std::initializer_list<QTableView*>{SSDBGrid1, SSDBGrid2}) ui::askHeightOfRows(g, 3, false);
    lists->addWidget(noticeGroup("FrmNotice"));

    auto* datesAndPay = new QVBoxLayout;
    datesAndPay->addWidget(datesGroup({"Frame1", "Label1", "Label2", "Label3", "Label14", "Label21"}));
    datesAndPay->addWidget(payGroup({"Frame3", "Label5", "Label4", "Label18", "Amount  C$", "Label8", "Label17"}));
    datesAndPay->addStretch();
    auto* termsAndPreview = new QHBoxLayout;
    termsAndPreview->setSpacing(2);   // the preview close by: the column keeps within a small screen
    termsAndPreview->addLayout(datesAndPay, 1);
    termsAndPreview->addWidget(SSDBGrid3, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->addWidget(contract);
    middle->addLayout(termsAndPreview, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(rulesGroup());
    right->addWidget(correctionGroup({"FrmCorrection", "Label16", "Label9"}));
    right->addWidget(auditGroup("Frame4", 2), 1);

    // The date stamp at the left of the buttons' row.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(caption("Label19", "Date stamp"));
    buttons->addWidget(Label15);
    buttons->addStretch();
    for (QPushButton* b : {cmdadd, Cmdcompute, Cmdnotes, Command5, Cmdhelp, Cmdcancel}) buttons->addWidget(b);

    auto* columns = new QHBoxLayout;
    columns->addLayout(lists, 2);
    columns->addLayout(middle, 4);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1260, 700);
    // Tab follows the fields as they read, column by column (the notice under the lists, the
    // preview after the payment beside it), and reaches the buttons last.
    const QList<QWidget*> notice{Chknoticeflag, TxtNoticePeriod, ChkDaysNotice, ChkMonthsNotice, TxtNoticeClause};
    QList<QWidget*> terms = termsFieldsInReadingOrder();
    for (QWidget* w : notice) terms.removeAll(w);
    terms.insert(terms.indexOf(SSDBCombo2) + 1, SSDBGrid3);
    setTabChain(QList<QWidget*>{SSDBGrid1, SSDBData1, SSDBGrid2, SSDBData2} + notice + QList<QWidget*>{Txtcontract} + terms +
                QList<QWidget*>{cmdadd, Cmdcompute, Cmdnotes, Command5, Cmdhelp, Cmdcancel});

    connect(SSDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) SSDBGrid1_RowColChange();
    });
    connect(SSDBGrid2, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) SSDBGrid2_RowColChange();
    });
    connect(cmdadd, &QPushButton::clicked, this, [this] { cmdadd_Click(); });
    connect(Cmdnotes, &QPushButton::clicked, this, [this] { Cmdnotes_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, [this] { closeWorkWindow(this); });

    Form_Load();
}

frmcontracts::~frmcontracts() { m_feed.reset(); }

// The first part of the accounts now, the rest read beside the window and added under those shown
// as they come; a large year is read in two ranges of centers at once.
void frmcontracts::startReading()
{
    const bool allowHistory = session().fyAllowContracts;
    const QString middle = middleCenterOfOpenYear(FirstAccounts);
    auto first = std::make_shared<ContractAccountReader>(allowHistory, QString(), middle);
    TextRows part(ContractAccountReader::AccountColumns);
    const bool more = first->read(part, FirstAccounts);
    addAccounts(part);
    if (!more && middle.isNull()) return;
    using Feed = ui::RangeFeed<TextRows>;
    const auto reader = [](std::shared_ptr<ContractAccountReader> r) {
        return ui::partsFrom(std::move(r), AccountsAPart, TextRows(ContractAccountReader::AccountColumns));
    };
    m_feed = std::make_unique<Feed>(this, ui::addingParts<TextRows>(
                                              m_feed, [this](const DbError& e) { accountsNotRead(e); },
                                              [this](TextRows&& part, bool) { addAccounts(part); }, [] {}));
    m_feed->start(more ? reader(first) : Feed::Reader(),
                  middle.isNull() ? Feed::Reader()
                                  : reader(std::make_shared<ContractAccountReader>(allowHistory, middle, QString())));
}

void frmcontracts::addAccounts(const TextRows& part)
{
    m_accounts->appendRows(part);
    keepAccountRows();
}

void frmcontracts::clearAccounts()
{
    m_accounts->clearRows();
    // No row is current, nor made current by the list taking the focus: the user chooses one.
    SSDBGrid1->setCurrentIndex({});
    // The list's columns are as wide as their captions and codes; the account takes the width left.
    ui::fitColumnsToContent(SSDBGrid1, AccountColumn, 0, ListsScreenPart);
    keepAccountRows();
}

void frmcontracts::keepAccountRows()
{
    const int rows = std::clamp(int(m_accounts->rowCount()), 3, AccountsKept);
    SSDBGrid1->setMinimumHeight(ui::heightForRows(SSDBGrid1, rows));
}

void frmcontracts::accountsNotRead(const DbError& e)
{
    // Part of the list could be taken for all of it: it is left empty.
    m_feed.reset();
    clearAccounts();
    msgBox(e.message("The accounts can not be read.", "Their list is left empty."), MsgButtons::Ok, MsgIcon::Critical,
           windowTitle());
}

void frmcontracts::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The accounts still to come are not read for a window that goes.
    if (event->isAccepted()) m_feed.reset();
}

void frmcontracts::Form_Load()
{
    Session& s = session();
    const QString sep = s.decimalSep.isEmpty() ? QStringLiteral(".") : s.decimalSep.left(1);
    Txtoriginal->setText("0" + sep + "00");
    txtamount->setText("0" + sep + "00");

    // Defaults of the design.
    Chkrenew->setChecked(true);
    Chkcfy->setChecked(true);
    Chkrfy->setChecked(true);
    Chknfy->setChecked(true);
    ChkDaysNotice->setChecked(true);
    TxtNoticePeriod->setText("030");
    Text2->setText("100");
    Check6->setEnabled(false);
    Chksub_Click();
    Cmdnotes->setEnabled(false);

    try {
        // The first part of the accounts now, the rest a part at a time once the window shows.
        clearAccounts();
        startReading();
        fillGrid(SSDBGrid2, contractVendors());
        listSubjectsAndIndexes(
            {"Subject", "Name", "Instances", "usage", "value", "Cycle", "start mo.", "start year ", "end mo.", "end year"});
    } catch (const DbError& e) {
        m_feed.reset();
        clearAccounts();
        fillGrid(SSDBGrid2, {});
        msgBox(e.message("The accounts, vendors, subjects and indexes can not be read.", "Their lists are left empty."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    SSDBCombo1->setEditText("0000000");
    SSDBCombo3->setEditText(QString());
    fillEmptyPreview();

    loadCaptionsAndYears("HF031001");
    Label15->setText(contractStamp(desktop().now()));
    CboCycletype->setCurrentIndex(0);
    CboCorrectionCycle->setCurrentIndex(11);
    Cbofirstmonth->setCurrentIndex(0);
    Cbofirstmonth_Click();
    s.noteWritten = 0;
    lastCostCenter = QStringLiteral(" ");
    markContractStored();   // nothing typed yet
}

void frmcontracts::applyFormTexts()
{
    applyCaptionTable({
        {0, [this](const QString& t) { setWindowTitle(t); }},
        {1, "Frame5"}, {2, "Label6"}, {3, "Label7"}, {4, "Label10"}, {5, "Label13"}, {6, "Label11"}, {7, "Label12"},
        {8, "Frame1"}, {9, "Label1"}, {10, "Label2"}, {11, "Label3"}, {12, "SSDBGrid1Caption"},
        {13, headerCaption(SSDBGrid1, 0)}, {14, headerCaption(SSDBGrid1, 1)}, {15, "SSDBGrid2Caption"},
        {16, headerCaption(SSDBGrid2, 0)}, {17, headerCaption(SSDBGrid2, 1)}, {18, "Frame2"}, {19, "Chkcfy"},
        {20, "Chkrfy"}, {21, "Chknfy"}, {22, "Chkrenew"}, {23, "Chkshared"}, {24, "Chksub"}, {25, "Frame3"},
        {26, "Label5"}, {27, "Label4"}, {28, "Label18"}, {29, "Label8"}, {30, headerCaption(SSDBGrid3, 0)},
        {31, headerCaption(SSDBGrid3, 1)}, {32, "Check6"}, {33, "Label16"},
        {34, [this](const QString& t) { SSDBData1->setCaption(t); }},
        {35, [this](const QString& t) { SSDBData2->setCaption(t); }}, {36, "Command5"}, {37, "Cmdnotes"},
        {38, "Cmdcompute"}, {39, "Cmdhelp"}, {40, "Cmdcancel"}, {41, "cmdadd"}, {42, "FrmNotice"},
        {43, "FrmCorrection"}, {44, "Label17"}, {45, "ChkDaysNotice"}, {46, "ChkMonthsNotice"},
        {47, "Chknoticeflag"}, {43, "Label14"}, {48, "Label19"}, {49, "Frame4"}, {50, "Label21"},
    });
}

QList<QWidget*> frmcontracts::companions() const { return {m_newVendor, m_notes}; }

void frmcontracts::refreshVendors()
{
    const QString chosen = Lblvendor->text();
    try {
        fillGrid(SSDBGrid2, contractVendors());
    } catch (const DbError& e) {
        msgBox(e.message("The vendors can not be read.", "The list of vendors is as it was."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    Lblvendor->setText(chosen);
}

void frmcontracts::SSDBGrid1_RowColChange()
{
    const int row = SSDBGrid1->currentIndex().row();
    const TextRows& accounts = m_accounts->rows();
    if (row < 0 || row >= accounts.size()) return;
    Lblcenter->setText(accounts.text(row, AccountCenter));
    Lblaccount->setText(accounts.text(row, AccountColumn));
    showName(Lblaccname, accounts.text(row, AccountName));
    accountCalcMode = accounts.text(row, AccountMode);
    lookUpCenterCurrency(accounts.text(row, AccountCenter));
}

void frmcontracts::SSDBGrid2_RowColChange()
{
    const int row = SSDBGrid2->currentRow();
    if (row < 0) return;
    Lblvendor->setText(SSDBGrid2->item(row, 0)->text());
    showName(Lblname, SSDBGrid2->item(row, 1)->text());
}

void frmcontracts::cmdadd_Click()
{
    if (!storeAndSay()) return;
    Cmdnotes->setEnabled(true);
    session().noteWritten = 0;
}

QStringList frmcontracts::shownContract() const
{
    return QStringList{Txtcontract->text()} + termsTexts(termsOnScreen());
}

QString frmcontracts::heldContract() const
{
    const QString number = Txtcontract->text().trimmed();
    return number.isEmpty() ? QStringLiteral("The contract being typed is not added.")
                            : "The contract " + number + " is not added.";
}

RunMessage frmcontracts::storeContract()
{
    Session& s = session();
    m_addKey = ContractKey{s.companyNumber, Lblcenter->text(), Lblaccount->text(), Lblvendor->text(),
        Txtcontract->text().trimmed()};
    Label15->setText(contractStamp(desktop().now()));
    auto refuse = [](const QString& text, MsgIcon icon = MsgIcon::Exclamation) {
        return RunMessage{icon, AddTitle, text};
    };
    // A number of blanks only would give an empty key: refused like an empty box.
    if (Txtcontract->text().isEmpty() || m_addKey.number.isEmpty()) {
        QApplication::beep();
        return {MsgIcon::Exclamation, "Orvanta", "You must enter a contract number!"};
    }
    if (m_accounts->rowCount() == 0) {
        cmdadd->setEnabled(false);
        return refuse("There are no accounts based on contracts.\r\nContracts can not be added now.",
                      MsgIcon::Information);
    }
    if (isBlank(m_addKey.center) || isBlank(m_addKey.account) || isBlank(m_addKey.vendor))
        return refuse("Select the account and the vendor of the contract.");
    const QString exists = QStringLiteral("This contract already exists. Please check input.");
    try {
        if (contractExists(m_addKey)) return refuse(exists, MsgIcon::Critical);
        if (!translateOnScreen())
            return refuse("The contract was not added: the amount can not be translated with the exchange rate chosen.");
        if (isBlank(Txtshared->text())) Txtshared->setText("0");
        if (isBlank(TxtNoticePeriod->text())) TxtNoticePeriod->setText("000");
        if (isBlank(Text2->text())) Text2->setText("100");
        ContractTermsText terms = termsOnScreen();
        terms.stamp = Label15->text();
        switch (addContract(m_addKey, terms)) {
        case ContractWrite::Done:
            return {};
        case ContractWrite::Exists:
        case ContractWrite::NotFound:
            return refuse(exists, MsgIcon::Critical);
        case ContractWrite::ExpiryBeforeStart:
            return refuse(expiryBeforeStartMessage());
        case ContractWrite::ShareOutOfRange:
            return refuse(shareOutOfRangeMessage());
        case ContractWrite::BadNumber:
            return refuse("The contract was not added: the amount, the shared percentage or the correction percentage"
                          " is not a number.");
        }
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The contract " + m_addKey.number + " was not added.", "The window keeps it."), e,
            shownTerms());
        return refuse(m_refusal.message(), MsgIcon::Critical);
    }
    return {};
}

void frmcontracts::Cmdnotes_Click()
{
    Cmdnotes->setEnabled(false);
    bool found = false;
    try {
        found = contractExists(m_addKey);
    } catch (const DbError& e) {
        msgBox(e.message("The notes can not be opened: the contract can not be read."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    if (!found) return;
    const ContractKey key = m_addKey;
    showCompanion<Frmctnotes>(m_notes, contractPurpose(key), [key] { return new Frmctnotes(key); });
}

void frmcontracts::Command5_Click()
{
    QPointer<frmcontracts> self(this);
    showCompanion<FrmNewVendor>(m_newVendor, QString(), [self] {
        return new FrmNewVendor([self] {
            if (self) self->refreshVendors();
        });
    });
}

} // namespace orv
