#include "contracts/ui/Frmcontmaint.h"

#include "common/StoredKeys.h"
#include "budget/ui/BudgetWidgets.h"
#include "contracts/ContractNotes.h"
#include "contracts/ui/ContractWidgets.h"
#include "contracts/ui/FrmctnotesM.h"
#include "contracts/ui/FrmctnotesW.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"
#include "platform/ui/CaptionLines.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/RecordChoice.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/TextRowsModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace orv {

namespace {

const char* const EditorTitle = "Contract Editor";

enum GridColumn { CenterColumn = 0, AccountColumn, VendorColumn, ContractColumn, TypeColumn };

// The contracts read before the window shows (more than a screen shows), and then in each part
// read beside it.
constexpr qsizetype FirstContracts = 1000;
constexpr qsizetype ContractsAPart = 5000;

// The drop-down lists of the grid's Account and Vendor columns, offered once the grid has been
// clicked: choosing an entry hands its position in the list to closeUp.
class DropDownDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<bool()> attached;
    // Gives the list of the column its entries.
    std::function<void(QComboBox* list, int column)> fill;
    std::function<void(int row, int column, int entry)> closeUp;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (!attached() || (column != AccountColumn && column != VendorColumn)) return nullptr;
        auto* list = new QComboBox(parent);
        ui::fitPopupToEntries(list);
        const bool accounts = column == AccountColumn;
        list->setObjectName(accounts ? "SSDBDropDown1" : "SSDBDropDown2");
        fill(list, column);
        auto* self = const_cast<DropDownDelegate*>(this);
        QObject::connect(list, &QComboBox::activated, list, [self, list] {
            Q_EMIT self->commitData(list);
            Q_EMIT self->closeEditor(list);
        });
        return list;
    }
    // The list opens at the cell's account (of the row's center) or vendor, so that the arrow
    // keys move on from it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* list = static_cast<QComboBox*>(editor);
        const QAbstractItemModel* entries = list->model();
        const bool accounts = index.column() == AccountColumn;
        const QString center = index.siblingAtColumn(CenterColumn).data().toString();
        const QString code = index.data().toString();
        for (int r = 0; r < entries->rowCount(); ++r) {
            const bool same = accounts
                ? entries->index(r, 0).data().toString() == center && entries->index(r, 1).data().toString() == code
                : entries->index(r, 0).data().toString() == code;
            if (same) {
                list->setCurrentIndex(r);
                return;
            }
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* list = static_cast<QComboBox*>(editor);
        if (list->currentIndex() >= 0) closeUp(index.row(), index.column(), list->currentIndex());
    }
};


// A caption of words (the center's caption in Portuguese) stands on two lines, broken at the
// blank nearest its middle: the code under it is narrower than the caption on one line, and the
// list beside the contract's fields keeps to the width its contract numbers need.
void captionOnTwoLines(QAbstractItemModel* grid, int column)
{
    const QString text = grid->headerData(column, Qt::Horizontal).toString();
    if (text.simplified().contains(QLatin1Char(' '))) grid->setHeaderData(column, Qt::Horizontal, ui::onTwoLines(text));
}

} // namespace

Frmcontmaint::Frmcontmaint(QWidget* parent)
    : ContractTermsWindow(QStringLiteral("Label25"), QPoint(2500 / 15, 400 / 15), parent)
{
    setObjectName("Frmcontmaint");
    setWindowTitle(EditorTitle);

    auto* gridCaption = caption("SSDBGrid1Caption", "Select contract");
    // Every contract of the company, thousands on a large one: a grid over the contracts read, each
    // row a contract's stored row with its center, account, vendor, number and type.
    m_contracts = new ui::TextRowsModel({"Costcenter", "Account", "Vendor", "Contract", QString()},
                                        ContractListReader::ContractColumns, this);
    m_contracts->setEditableColumns({AccountColumn, VendorColumn});
    SSDBGrid1 = new QTableView(this);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setModel(m_contracts);
    // A contract is stored under its center, account, vendor and number.
    markStoredKeys(*m_contracts, {CenterColumn, AccountColumn, VendorColumn, ContractColumn});
    SSDBGrid1->setColumnHidden(TypeColumn, true);
    // The contract number, what a person looks for, comes first: at its full length it shows whole
    // on a small screen, the codes of its center, account and vendor beside it (scrolled to
    // sideways where the list is narrow).
    SSDBGrid1->horizontalHeader()->moveSection(ContractColumn, 0);
    SSDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    SSDBGrid1->verticalHeader()->setDefaultSectionSize(18);
    SSDBGrid1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
    SSDBGrid1->setTabKeyNavigation(false); // Tab moves on to the next field, not to another contract
    ui::dropKeys(SSDBGrid1, ui::sideArrow, ui::Shortcuts::Act);
    auto* delegate = new DropDownDelegate(SSDBGrid1);
    delegate->attached = [this] { return m_dropDownsAttached; };
    delegate->fill = [this](QComboBox* list, int column) {
        if (column == AccountColumn)
            setListModel(list, rules(), 1);
        else
            setListRows(list, {"Vendor", "Name"}, m_vendors, 0);
    };
    delegate->closeUp = [this](int row, int column, int entry) {
        if (column == AccountColumn)
            SSDBDropDown1_CloseUp(row, entry);
        else
            SSDBDropDown2_CloseUp(row, entry);
    };
    SSDBGrid1->setItemDelegate(delegate);
    SSDBData1 = new ui::GridNavigator(SSDBGrid1, "Contracts", this);
    SSDBData1->setObjectName("SSDBData1");

    Lblcontract = caption("Lblcontract", QString());
    Lblcontract->setFrameShape(QFrame::StyledPanel);
    Label8 = caption("Label8", QString());
    Image2 = new QToolButton(this);
    Image2->setObjectName("Image2");
    Image2->setText("Notes");
    Image2->setEnabled(false);
    Image3 = new QToolButton(this);
    Image3->setObjectName("Image3");
    Image3->setText("<<");
    Image3->setToolTip("Restore original value of Amount B$");
    Label21 = caption("Label21", QString());
    Label22 = caption("Label22", QString());
    installContractKeyRule(txtamount, ContractKeyRule::DotNumber);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Command7 = button("Command7", "&Add Notes");
    Cmddel = button("Cmddel", "&Delete Contract");
    cmdprint = button("cmdprint", "&Print Screen");
    cmdprint->setToolTip("Print screenshot ");
    Cmdexit = button("Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, Cmdexit);   // Escape closes the window
    Cmdchange = button("Cmdchange", "&Submit Changes");
    Command7->setEnabled(false);
    Cmddel->setEnabled(false);
    Cmdchange->setEnabled(false);

    QGroupBox* contract = contractGroup(Lblcontract);

    auto* notes = new QGroupBox("Notes", this);
    notes->setObjectName("Frame4");
    // The count over its button: the notes stand beside the budget preview, in the width the
    // preview leaves, and the list above takes their height.
    auto* nl = new QGridLayout(notes);
    nl->addWidget(caption("Label9", "Count"), 0, 0);
    nl->addWidget(Label8, 0, 1);
    nl->setColumnStretch(1, 1);
    nl->addWidget(Image2, 1, 0, 1, 2);

    auto* stamps = new QGridLayout;
    stamps->addWidget(caption("Label20", "Included"), 0, 0);
    stamps->addWidget(Label21, 0, 1);
    stamps->addWidget(caption("Label23", "Updated"), 1, 0);
    stamps->addWidget(Label22, 1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(gridCaption);
    left->addWidget(SSDBGrid1, 1);
    left->addWidget(SSDBData1);
    left->addLayout(stamps);
    // The budget preview under the list and its stamps, the notes beside it: the window fits a
    // small screen.
    auto* preview = new QHBoxLayout;
    preview->addWidget(SSDBGrid3, 0, Qt::AlignTop);
    preview->addWidget(notes, 0, Qt::AlignTop | Qt::AlignLeft);
    left->addLayout(preview);

    QGroupBox* pay = payGroup({"Frame3", "Label5", "Label4", "Label18", "Revised Amount", "Label14", "Label17"});
    // The restore of Amount B$ beside its field: the payment takes no line of its own for it.
    static_cast<QGridLayout*>(pay->layout())->addWidget(Image3, 1, 3);
    QGroupBox* dates = datesGroup({"Frame1", "Label1", "Label2", "Label3", "Label19", "Label24"});
    // Close rows in the contract, its dates and its payment: the audit trail under them takes
    // the lines they leave, in a main window a desktop shortens by its title bar.
    for (QGroupBox* g : {contract, dates, pay}) {
        auto* rows = static_cast<QGridLayout*>(g->layout());
        rows->setVerticalSpacing(3);
        const QMargins m = rows->contentsMargins();
        rows->setContentsMargins(m.left(), 4, m.right(), 4);
    }
    auto* middle = new QVBoxLayout;
    middle->setSpacing(3);
    middle->addWidget(contract);
    middle->addWidget(dates);
    middle->addWidget(pay);
    middle->addStretch();

    // The notice beside the payment; the audit trail under both, its flags in four columns read
    // down one after the other, taking the room the payment and the notice leave (scrolling on a
    // low screen).
    QGroupBox* budgetRules = rulesGroup();
    QGroupBox* correction = correctionGroup({"FraCorrection", "Label16", "Label15"});
    QGroupBox* notice = noticeGroup("FraNotice");
    QGroupBox* audit = auditGroup("Frame8", 4);
    m_termsFrames = {dates, pay, budgetRules, correction, notice, audit};
    auto* right = new QVBoxLayout;
    right->addWidget(budgetRules);
    right->addWidget(correction);
    right->addWidget(notice);
    right->addStretch();
    audit->layout()->setContentsMargins(audit->layout()->contentsMargins().left(), 2,
                                        audit->layout()->contentsMargins().right(), 2);
    auto* terms = new QGridLayout;
    terms->setContentsMargins(0, 0, 0, 0);
    terms->setVerticalSpacing(3);
    terms->addLayout(middle, 0, 0);
    terms->addLayout(right, 0, 1);
    terms->addWidget(audit, 1, 0, 1, 2);
    terms->setColumnStretch(0, 4);
    terms->setColumnStretch(1, 3);
    terms->setRowStretch(1, 1);

    // The list is as wide as its columns need to show whole (fitColumnsToContent gives it that
    // least width), its contract numbers taking what the column beside the preview leaves; the
    // contract and its terms take the rest. (Asking for the width its columns have would keep the
    // width they took to fill a wider window.)
    auto* columns = new QHBoxLayout;
    // The list of contracts wide enough for its columns, beside the contract and its terms.
    columns->addLayout(left);
    columns->addLayout(terms, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command7, Cmddel, Cmdhelp, cmdprint, Cmdexit, Cmdcompute, Cmdchange}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1260, 700);
    // Tab follows the fields as they read, column by column, and reaches the buttons last.
    QList<QWidget*> fields = termsFieldsInReadingOrder();
    fields.insert(fields.indexOf(SSDBCombo2) + 1, Image3);
    setTabChain(QList<QWidget*>{SSDBGrid1, SSDBData1, Image2, SSDBGrid3} + fields
        + QList<QWidget*>{Command7, Cmddel, Cmdhelp, cmdprint, Cmdexit, Cmdcompute, Cmdchange});

    // A row reached by the mouse or the keys is shown, and offers its commands.
    connect(SSDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
        const int row = current.row(), column = current.column(), previousRow = previous.row();
        if (row < 0 || ui::choiceHeld(SSDBGrid1)) return;
        // A change of the contract shown, not submitted, is stored or asked about before another
        // contract takes its place; Cancel stays on it.
        if (row != previousRow && previousRow >= 0 && !unsaved().holdsNothing() &&
            !ui::settleChoice(
                SSDBGrid1, [this] { return ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the contract chosen")); },
                [this, previousRow, column](bool settled) {
                    if (!settled) SSDBGrid1->setCurrentIndex(m_contracts->index(previousRow, column));
                }))
            return;
        if (row != previousRow) SSDBGrid1_RowColChange();
        SSDBGrid1_Click();
    });
    // A change or a deletion writes the contracts, which the list holds while it is read: asked
    // for meanwhile, it is made once the list has come.
    connect(Cmdchange, &QPushButton::clicked, this, [this] { whenRead([this] { Cmdchange_Click(); }); });
    connect(Cmddel, &QPushButton::clicked, this, [this] { whenRead([this] { Cmddel_Click(); }); });
    connect(Image3, &QToolButton::clicked, this, [this] { Image3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2_Click(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    connect(Cmdexit, &QPushButton::clicked, this, [this] { closeWorkWindow(this); });

    Form_Load();
    // Until a contract is chosen there is nothing the terms could be typed for.
    setTermsEditable(false);
}

Frmcontmaint::~Frmcontmaint() { stopReading(); }

void Frmcontmaint::Form_Load()
{
    try {
        m_vendors = contractVendors();
        listSubjectsAndIndexes(
            {"Subject", "Name", "Instances", "usage", "Value", "Cycle", "start mo.", "start year", "end mo.", "end year"});
    } catch (const DbError& e) {
        msgBox(e.message("The vendors, subjects and indexes can not be read.", "Their lists are left empty."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    loadContracts();
    fillEmptyPreview();
    Check6->setEnabled(false);
    loadCaptionsAndYears("HF032001");
    lastCostCenter = QStringLiteral(" ");
}

ui::TextRowsModel* Frmcontmaint::rules()
{
    // Thousands of rules on a large company, needed only once a contract is moved to another
    // account: read then, and kept for the window's while, for every list that offers them (the
    // center, account and name shown, the calculation mode kept).
    if (!m_rules) {
        m_rules = new ui::TextRowsModel({"Center", "Account", "Name"}, ContractAccountReader::AccountColumns, this);
        try {
            ContractAccountReader reader(session().fyAllowContracts);
            TextRows rows(ContractAccountReader::AccountColumns);
            while (reader.read(rows, 1 << 20)) {}
            m_rules->appendRows(rows);
        } catch (const DbError& e) {
            msgBox(e.message("The accounts that take contracts can not be read.", "The list of accounts is left empty."),
                   MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        }
    }
    return m_rules;
}

void Frmcontmaint::stopReading()
{
    m_feed.reset();
    m_afterReading.clear();
}

void Frmcontmaint::whenRead(std::function<void()> work)
{
    if (m_feed)
        m_afterReading << std::move(work);
    else
        work();
}

void Frmcontmaint::clearContracts()
{
    stopReading();
    m_contracts->clearRows();
    // No row is current, nor made current by the list taking the focus: the contract shown (none
    // as the window opens) stays until the user chooses one.
    SSDBGrid1->setCurrentIndex({});
}

void Frmcontmaint::loadContracts()
{
    clearContracts();
    try {
        startReading();
    } catch (const DbError& e) {
        contractsNotRead(e);
    }
}

// The first part of the contracts now, the rest read beside the window, in two ranges of rows at
// once, and added under those shown as they come.
void Frmcontmaint::startReading()
{
    const QString company = session().companyNumber;
    const qint64 middle = ContractListReader::middleRow(FirstContracts);
    auto first = std::make_shared<ContractListReader>(company, 0, middle);
    TextRows part(ContractListReader::ContractColumns);
    const bool more = first->read(part, FirstContracts);
    addContracts(part);
    // The codes as wide as they are, the contract number taking the room the list has left: at
    // most a third of the screen, as the list stands beside two columns of the contract.
    ui::fitColumnsToContent(SSDBGrid1, ContractColumn, 0, 3);
    if (!more && !middle) return;
    using Feed = ui::RangeFeed<TextRows>;
    const auto reader = [](std::shared_ptr<ContractListReader> r) {
        return ui::partsFrom(std::move(r), ContractsAPart, TextRows(ContractListReader::ContractColumns));
    };
    m_feed = std::make_unique<Feed>(this, ui::addingParts<TextRows>(
                                              m_feed, [this](const DbError& e) { contractsNotRead(e); },
                                              [this](TextRows&& part, bool) { addContracts(part); },
                                              [this] {
                                                  const auto held = std::exchange(m_afterReading, {});
                                                  for (const std::function<void()>& work : held) work();
                                              }));
    m_feed->start(more ? reader(first) : Feed::Reader(),
                  middle ? reader(std::make_shared<ContractListReader>(company, middle, 0)) : Feed::Reader());
}

void Frmcontmaint::addContracts(const TextRows& part) { m_contracts->appendRows(part); }

void Frmcontmaint::contractsNotRead(const DbError& e)
{
    // Part of the list could be taken for all of it: it is left empty.
    clearContracts();
    msgBox(e.message("The contracts can not be read.", "The list of contracts is left empty."), MsgButtons::Ok,
           MsgIcon::Critical, windowTitle());
}

void Frmcontmaint::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The contracts still to come are not read for a window that goes, nor is a change held.
    if (event->isAccepted()) stopReading();
}

void Frmcontmaint::applyFormTexts()
{
    applyCaptionTable({
        {0, [this](const QString& t) { setWindowTitle(t); }},
        {1, "Frame5"}, {2, "Label6"}, {3, "Label7"}, {4, "Label10"}, {5, "Label13"}, {6, "Label11"}, {7, "Label12"},
        {8, "Frame4"}, {8, [this](const QString& t) { Image2->setText(t); }}, {9, "Label9"}, {10, "Frame1"}, {11, "Label1"}, {12, "Label2"}, {13, "Label3"},
        {14, "SSDBGrid1Caption"}, {15, headerCaption(SSDBGrid1, 0)}, {16, headerCaption(SSDBGrid1, 1)},
        {17, headerCaption(SSDBGrid1, 2)}, {18, headerCaption(SSDBGrid1, 3)}, {19, "Frame2"}, {20, "Chkcfy"},
        {21, "Chkrfy"}, {22, "Chknfy"}, {23, "Chkrenew"}, {24, "Chkshared"}, {25, "Chksub"}, {26, "Frame3"},
        {27, "Label5"}, {28, "Label4"}, {29, "Label18"}, {30, "Label14"}, {31, headerCaption(SSDBGrid3, 0)},
        {32, headerCaption(SSDBGrid3, 1)}, {33, "Check6"}, {34, "Label16"},
        {35, [this](const QString& t) { SSDBData1->setCaption(t); }}, {36, "Cmdchange"}, {37, "Command7"},
        {38, "Cmddel"}, {39, "Cmdhelp"}, {40, "cmdprint"}, {41, "Cmdexit"}, {42, "Cmdcompute"}, {43, "FraNotice"},
        {44, "FraCorrection"}, {45, "Chknoticeflag"}, {46, "ChkDaysNotice"}, {47, "ChkMonthsNotice"}, {44, "Label19"},
        {48, "Frame8"}, {49, "Label20"}, {50, "Label23"}, {51, "Label24"},
    });
    for (int column : {CenterColumn, AccountColumn, VendorColumn}) captionOnTwoLines(m_contracts, column);
}

QList<QWidget*> Frmcontmaint::companions() const { return {m_notesWriter, m_notesBrowser}; }

QList<QWidget*> Frmcontmaint::notesWindowsOf(const ContractKey& key) const
{
    QList<QWidget*> windows;
    if (m_notesWriter && m_notesWriter->contract() == key) windows << m_notesWriter;
    if (m_notesBrowser && m_notesBrowser->contract() == key) windows << m_notesBrowser;
    return windows;
}

QString Frmcontmaint::cell(int row, int column) const
{
    return row >= 0 && row < m_contracts->rowCount() ? m_contracts->rows().text(row, column) : QString();
}

void Frmcontmaint::SSDBGrid1_RowColChange()
{
    const int row = SSDBGrid1->currentIndex().row();
    if (row < 0 || row >= m_contracts->rowCount()) return;
    std::optional<StoredContract> c;
    try {
        c = readContract(m_contracts->rows().id(row));
    } catch (const DbError& e) {
        // The contract shown before is not left on the screen to be changed or deleted for this one.
        m_current.reset();
        clearTerms();
        setTermsEditable(false);
        for (QLabel* label : {Lblcenter, Lblaccount, Lblcontract, Lblvendor, Lblname, Lblaccname, Label8, Label21, Label22})
            label->clear();
        storedAmount.clear();
        Image2->setEnabled(false);
        Command7->setEnabled(false);
        Cmddel->setEnabled(false);
        Cmdchange->setEnabled(false);
        msgBox(e.message("The contract can not be read.", "No contract is shown."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return;
    }
    if (!c) return;
    m_current = c;
    setTermsEditable(true);
    Cmddel->setEnabled(true);

    Lblcenter->setText(cell(row, CenterColumn));
    Lblaccount->setText(cell(row, AccountColumn));
    Lblcontract->setText(cell(row, ContractColumn));
    Lblvendor->setText(cell(row, VendorColumn));
    try {
        const std::optional<QString> vendor = vendorNameOf(Lblvendor->text());
        showName(Lblname, vendor ? *vendor : QStringLiteral("Vendor not registered."));
        const std::optional<ContractAccount> rule = budgetRuleOf(Lblcenter->text(), Lblaccount->text());
        showName(Lblaccname, rule ? rule->name : QStringLiteral("Account not in Chart of accounts."));
        // Without a rule the contract keeps its own type, never the type of the contract shown before.
        accountCalcMode = rule ? rule->calcMode : c->text(ct::Type);
    } catch (const DbError& e) {
        msgBox(e.message("The vendor and the account of the contract can not be read."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    lookUpCenterCurrency(cell(row, CenterColumn));

    Txttitle->setText(c->text(ct::Title));
    Txtdesc->setText(c->text(ct::Description));
    const QString starts = c->text(ct::DateStarts);
    const QString expires = c->text(ct::DateExpires);
    setListText(CboMstart, starts.mid(4, 2));
    setListText(CboMexpires, expires.mid(4, 2));
    TxtYexpire->setText(expires.left(4));
    TxtYstart->setText(starts.left(4));
    const QString correction = c->text(ct::DateCorrection);
    if (correction != QLatin1String("0") && !correction.isEmpty()) {
        setListText(CboMCorrection, correction.mid(4, 2));
        txtYcorrection->setText(correction.left(4));
    } else {
        CboMCorrection->setCurrentIndex(-1);
        txtYcorrection->setText(QStringLiteral(" "));
    }
    const QString cancelled = c->text(ct::DateCancelled);
    if (cancelled != QLatin1String("0") && !cancelled.isEmpty()) {
        setListText(CboMcancel, cancelled.mid(4, 2).trimmed());
        TxtYcancel->setText(cancelled.left(4).trimmed());
    } else {
        CboMcancel->setCurrentIndex(-1);
        TxtYcancel->clear();
    }
    Text2->setText(c->text(ct::CorrectionPerc));
    storedAmount = c->text(ct::AmountRevised);
    txtamount->setText(storedAmount);
    Txtoriginal->setText(storedAmount);
    originalInBudgetCurrency = true;
    Label8->setText(QString::number(c->notesCount));
    Image2->setEnabled(c->notesCount > 0);
    Chkrenew->setChecked(isYes(c->text(ct::RenewFlag)));
    if (isYes(c->text(ct::ShareFlag))) {
        Chkshared->setChecked(true);
        Txtshared->setText(c->text(ct::CostCenterShare));
        Txtshared->setText(formatNumber(c->share, "###,##0.00"));
    } else {
        Chkshared->setChecked(false);
        Txtshared->setText("0");
    }
    Chkcfy->setChecked(isYes(c->text(ct::InCurrentFy)));
    Chkrfy->setChecked(isYes(c->text(ct::InRevisedFy)));
    Chknfy->setChecked(isYes(c->text(ct::InNextFy)));
    const QString subject = c->text(ct::Subject);
    Chksub->setChecked(subject != QLatin1String("0000000"));
    Chksub_Click();
    SSDBCombo1->setEditText(subject);
    SSDBCombo3->setEditText(c->text(ct::EcoIndex));
    m_duration->setText(c->text(ct::Duration));
    Chknoticeflag->setChecked(isYes(c->text(ct::NoticeFlag)));
    TxtNoticePeriod->setText(c->text(ct::NoticePeriod));
    ChkDaysNotice->setChecked(isYes(c->text(ct::Notice)));
    ChkDaysNotice_Click();
    for (int k = 0; k < 12; ++k) Chkaud[k]->setChecked(isYes(c->text(ct::Aud01 + k)));
    TxtNoticeClause->setPlainText(c->text(ct::NoticeClause));
    CboCorrectionCycle->setCurrentIndex(c->text(ct::CorrectionCycle).trimmed().toInt() - 1);
    Txtcorrectionclause->setPlainText(c->text(ct::CorrectionClause));
    Label21->setText(c->text(ct::DateIncluded));
    Label22->setText(c->text(ct::LastUpdate));
    CboCycletype->setCurrentIndex(c->text(ct::PaymentMode).trimmed().toInt() - 1);
    setListText(Cbofirstmonth, c->text(ct::FirstMoPay));
    Cbofirstmonth_Click();
    Cmdcompute_Click();
    markContractStored();
}

void Frmcontmaint::SSDBGrid1_Click()
{
    m_dropDownsAttached = true;
    // Notes and changes need a contract shown: none is after its read failed.
    Command7->setEnabled(m_current.has_value());
    Cmdchange->setEnabled(m_current.has_value());
}

void Frmcontmaint::SSDBDropDown1_CloseUp(int row, int rule)
{
    const TextRows& rows = rules()->rows();
    if (rule < 0 || rule >= rows.size()) return;
    const ContractAccount a{rows.text(rule, 0), rows.text(rule, 1), rows.text(rule, 2), rows.text(rule, 3)};
    m_contracts->setText(row, CenterColumn, a.center);
    m_contracts->setText(row, AccountColumn, a.account);
    m_contracts->setText(row, TypeColumn, a.calcMode);
    Lblcenter->setText(cell(row, CenterColumn));
    Lblaccount->setText(cell(row, AccountColumn));
    showName(Lblaccname, a.name);
    // The contract is stored under this account: it takes the type of the account's rule.
    accountCalcMode = a.calcMode;
    // The contract may now be of another cost center: the translation starts over with its currency.
    lookUpCenterCurrency(a.center);
}

void Frmcontmaint::SSDBDropDown2_CloseUp(int row, int vendor)
{
    if (vendor < 0 || vendor >= m_vendors.size()) return;
    m_contracts->setText(row, VendorColumn, m_vendors[vendor].value(0));
    Lblvendor->setText(cell(row, VendorColumn));
    showName(Lblname, m_vendors[vendor].value(1));
}

void Frmcontmaint::Cmdchange_Click() { storeAndSay(); }

QStringList Frmcontmaint::shownContract() const
{
    return QStringList{Lblcenter->text(), Lblaccount->text(), Lblvendor->text(), Lblcontract->text()} +
           termsTexts(termsOnScreen());
}

QString Frmcontmaint::heldContract() const
{
    return "The changes to contract " + Lblcontract->text().trimmed() + " of vendor " + Lblvendor->text().trimmed() +
           " are not saved.";
}

bool Frmcontmaint::holdsContract() const { return m_current.has_value(); }

void Frmcontmaint::setTermsEditable(bool editable)
{
    // The frames keep the state each control has of its own (a share box off until its tick, the
    // translation off for a center in the budget currency) for when they are on again.
    for (QGroupBox* frame : m_termsFrames) frame->setEnabled(editable);
    // The title and description stand outside the frames: they are off (and greyed) with them.
    for (QLineEdit* box : {Txttitle, Txtdesc}) {
        box->setReadOnly(!editable);
        box->setEnabled(editable);
    }
}

void Frmcontmaint::readRestOfContracts()
{
    // The list's reading holds the company database: it is ended before a change is written.
    if (m_feed) m_feed->finish();
}

RunMessage Frmcontmaint::storeContract()
{
    const Session& s = session();
    // The "Updated" time shows once the changes are stored; a refused Submit keeps the stored one.
    const QString stamp = contractStamp(desktop().now());
    // Every message of the window goes under the window's own caption, in either language.
    const QString title = windowTitle();
    auto refuse = [&title](const QString& why) {
        return RunMessage{MsgIcon::Exclamation, title, "The changes were not saved: " + why};
    };
    if (!m_current) return refuse("no contract is chosen.");
    if (!translateOnScreen()) return refuse("the amount can not be translated with the exchange rate chosen.");
    readRestOfContracts();
    if (isBlank(TxtNoticePeriod->text())) TxtNoticePeriod->setText("000");
    if (isBlank(Text2->text())) Text2->setText("100");
    ContractTermsText terms = termsOnScreen();
    terms.stamp = stamp;
    const ContractKey key{s.companyNumber, Lblcenter->text(), Lblaccount->text(), Lblvendor->text(), Lblcontract->text()};
    // The notes move with the contract to its new key: the notes windows of the former key close
    // first, a note being written there asked about (written under it, or dropped); a user who
    // stays in it keeps the contract as stored.
    if (!(m_current->key() == key) && !ui::leaveWindows(notesWindowsOf(m_current->key())))
        return refuse("a note of the contract is being written.");
    ContractWrite outcome = ContractWrite::NotFound;
    try {
        outcome = updateContract(m_current->rowId, key, terms);
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The changes to contract " + key.number.trimmed() + " were not saved.",
                              "The contract is stored as it was before; the window keeps the changes."),
            e, shownTerms());
        return {MsgIcon::Exclamation, title, m_refusal.message()};
    }
    switch (outcome) {
    case ContractWrite::Done:
        Label22->setText(stamp);
        break;
    case ContractWrite::Exists:
        return refuse("another contract has this cost center, account, vendor and number.");
    case ContractWrite::BadNumber:
        return refuse("the amount, the shared percentage or the correction percentage is not a number.");
    case ContractWrite::NotFound:
        return refuse("the contract is no longer there.");
    case ContractWrite::ExpiryBeforeStart:
        return {MsgIcon::Exclamation, title, expiryBeforeStartMessage()};
    case ContractWrite::ShareOutOfRange:
        return {MsgIcon::Exclamation, title, shareOutOfRangeMessage()};
    }
    // The contract now has the key and type just stored.
    for (int f : {ct::CostCenter, ct::Account, ct::Vendor, ct::ContractNo})
        m_current->fields[f] = key.values().at(f).toString();
    m_current->fields[ct::Type] = accountCalcMode;
    m_current->fields[ct::LastUpdate] = stamp;
    const int row = SSDBGrid1->currentIndex().row();
    if (row >= 0 && row < m_contracts->rowCount() && m_contracts->rows().id(row) == m_current->rowId) {
        const QString shown[] = {key.center, key.account, key.vendor, key.number, accountCalcMode};
        for (int column = CenterColumn; column <= TypeColumn; ++column) m_contracts->setText(row, column, shown[column]);
    }
    return {};
}

void Frmcontmaint::Cmddel_Click()
{
    if (!m_current) return;
    const ContractKey key = m_current->key();
    QString question = "Are you sure you want to delete the contract " + key.number + " of vendor " + key.vendor
        + ", cost center " + key.center + ", account " + key.account + "?";
    try {
        const qsizetype notes = contractNotes(key).size();
        if (notes == 1)
            question += "\r\nIts 1 note is deleted with it.";
        else if (notes > 1)
            question += "\r\nIts " + QString::number(notes) + " notes are deleted with it.";
    } catch (const DbError& e) {
        msgBox(e.message("The contract was not deleted: its notes can not be read.", "It is still stored."),
               MsgButtons::Ok, MsgIcon::Critical, "Deleting contract..");
        return;
    }
    if (msgBox(question, MsgButtons::YesNo, MsgIcon::None, "Deleting contract..") != MsgResult::Yes) return;
    // Its notes windows go first: a note being written there is asked about, and a user who stays
    // in it keeps the contract.
    if (!ui::leaveWindows(notesWindowsOf(key))) return;
    try {
        deleteContract(m_current->rowId);
    } catch (const DbError& e) {
        msgBox(e.message("The contract was not deleted.", "It is still stored, with its notes."), MsgButtons::Ok,
               MsgIcon::Critical, "Deleting contract..");
        return;
    }
    // The contract and its notes are gone: nothing of it stays shown.
    m_current.reset();
    loadContracts();
    clearTerms();
    setTermsEditable(false);
    for (QLabel* label : {Lblcontract, Label8, Label21, Label22}) label->clear();
    storedAmount.clear();
    Image2->setEnabled(false);
    Command7->setEnabled(false);
    Cmddel->setEnabled(false);
    Cmdchange->setEnabled(false);
}

void Frmcontmaint::Image3_Click()
{
    Check6->setChecked(false);
    SSDBCombo2->setEditText("1");
    txtamount->setText(storedAmount);
    Txtoriginal->setText(storedAmount);
    originalInBudgetCurrency = true;
    bool ok = false;
    const Currency amount = Currency::fromDouble(parseNumber(storedAmount, &ok));
    if (!ok) return;
    Txtoriginal->setText(formatNumber(amount, "0.00"));
    txtamount->setText(formatNumber(amount, "0.00"));
}

void Frmcontmaint::showNotesCount(const ContractKey& contract, int count)
{
    if (!m_current || !(m_current->key() == contract)) return;
    Label8->setText(notesCountText(count));
    Image2->setEnabled(count > 0);
}

void Frmcontmaint::Command7_Click()
{
    if (!m_current) return;
    const ContractKey key = m_current->key();
    QPointer<Frmcontmaint> self(this);
    showCompanion<FrmctnotesM>(m_notesWriter, contractPurpose(key), [key, self] {
        return new FrmctnotesM(key, [key, self](int count) {
            if (self) self->showNotesCount(key, count);
        });
    });
}

void Frmcontmaint::Image2_Click()
{
    if (!m_current) return;
    const ContractKey key = m_current->key();
    QPointer<Frmcontmaint> self(this);
    showCompanion<FrmctnotesW>(m_notesBrowser, contractPurpose(key), [key, self] {
        return new FrmctnotesW(key, [key, self](int count) {
            if (self) self->showNotesCount(key, count);
        });
    });
}

void Frmcontmaint::cmdprint_Click() { printScreen(this); }

} // namespace orv
