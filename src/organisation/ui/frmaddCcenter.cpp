#include "organisation/ui/frmaddCcenter.h"

#include "data/DbError.h"
#include "data/Format.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Values.h"
#include "organisation/CenterDeletion.h"
#include "organisation/CenterListImport.h"
#include "organisation/CenterMerge.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/ui/frmMergeRpt.h"
#include "platform/Desktop.h"
#include "platform/ui/WindowProgress.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/NamedWidget.h"
#include "reference/ExchangeRates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace orv {

namespace {

const QString caption = QStringLiteral("Organization Chart Manager");

// A list at least as wide as its widest entry, kept so as entries come in.
QListWidget* listBox(QWidget* parent, const char* name)
{
    auto* list = named(new QListWidget(parent), name);
    const auto fit = [list] {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        list->setMinimumWidth(widest + 6 + 2 * list->frameWidth() +
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    };
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, fit);
    QObject::connect(list->model(), &QAbstractItemModel::dataChanged, list, fit);
    return list;
}

// A field wide enough for the numbers it holds (an account number, a count of employees).
QLineEdit* numberEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(5, '0')) + 8);
    return edit;
}

// Numeric value of a text as the grid and the count fields hold it: leading blanks skipped,
// digits read up to the first other character, empty text 0.
qint64 numericValue(const QString& text)
{
    const QString t = text.trimmed();
    qint64 v = 0;
    int i = 0;
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+')) i = 1;
    for (; i < t.size() && t[i].isDigit(); ++i) v = v * 10 + t[i].digitValue();
    return negative ? -v : v;
}

// The "Employees" cells take digits only. Every commit of a cell reports its row, also when
// the number typed is the one the cell held.
class DigitsDelegate : public QStyledItemDelegate {
public:
    DigitsDelegate(std::function<void(int)> committed, QObject* parent)
        : QStyledItemDelegate(parent), m_committed(std::move(committed))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), e));
        return w;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        if (m_committed) m_committed(index.row());
    }

private:
    std::function<void(int)> m_committed;
};

} // namespace

frmaddCcenter::frmaddCcenter(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmaddCcenter");
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    m_bar = std::make_unique<ui::WindowProgress>(Pbar1);
    load();
}

// A window deleted without closing (the program ending) finishes here, on its own thread: it is
// going and has nothing more to show.
frmaddCcenter::~frmaddCcenter() { finishOnce(false); }

void frmaddCcenter::buildControls()
{
    auto* root = new QGridLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    // Cost center: number, name, type and the working-center fields.
    Frame11 = frame(this, "Frame11", "Cost center");
    auto* center = new QGridLayout(Frame11);
    center->setContentsMargins(6, 6, 6, 6);
    center->addWidget(new QLabel("ID #:", Frame11), 0, 0);
    txtCenter = lineEdit(Frame11, "txtCenter");
    center->addWidget(txtCenter, 0, 1);
    Label2 = label(Frame11, "Label2", "Name:");
    center->addWidget(Label2, 1, 0);
    Txtname = lineEdit(Frame11, "Txtname");
    center->addWidget(Txtname, 1, 1);
    Label7 = label(Frame11, "Label7", "Type:");
    center->addWidget(Label7, 2, 0);
    txtType = lineEdit(Frame11, "txtType");
    txtType->setReadOnly(true);
    center->addWidget(txtType, 2, 1);
    Frame10 = frame(Frame11, "Frame10", "Center Type");
    auto* typeBox = new QVBoxLayout(Frame10);
    LstCcenterType = listBox(Frame10, "LstCcenterType");
    LstCcenterType->addItems({"Working", "Summary", "Virtual"});
    LstCcenterType->setMaximumHeight(70);
    typeBox->addWidget(LstCcenterType);
    center->addWidget(Frame10, 0, 2, 3, 1);

    FraCenters = frame(Frame11, "FraCenters", "Working Cost Centers");
    auto* work = new QGridLayout(FraCenters);
    work->setContentsMargins(6, 6, 6, 6);
    Label4 = label(FraCenters, "Label4", "Add this cost center to a summary cost center");
    txtSum = numberEdit(FraCenters, "txtSum");
    txtSum->setEnabled(false);
    Label1 = label(FraCenters, "Label1", "Add this cost center to a virtual cost center");
    txtVirtual = numberEdit(FraCenters, "txtVirtual");
    txtVirtual->setEnabled(false);
    Label3 = label(FraCenters, "Label3", "Select a local currency for this cost center");
    Txtcurrency = numberEdit(FraCenters, "Txtcurrency");
    Txtcurrency->setEnabled(false);
    Chktrans = new QCheckBox("Translate local currency ", FraCenters);
    Chktrans->setObjectName("Chktrans");
    Chkavg = new QCheckBox("Use average monthly rate", FraCenters);
    Chkavg->setObjectName("Chkavg");
    Chkdaily = new QCheckBox("Use daily rate", FraCenters);
    Chkdaily->setObjectName("Chkdaily");
    // The long captions wrap, so that the window fits a small screen beside the chart.
    for (QLabel* l : {Label4, Label1, Label3}) l->setWordWrap(true);
    work->addWidget(Label4, 0, 0);
    work->addWidget(txtSum, 0, 1);
    work->addWidget(Label1, 1, 0);
    work->addWidget(txtVirtual, 1, 1);
    work->addWidget(Label3, 2, 0);
    work->addWidget(Txtcurrency, 2, 1);
    work->addWidget(Chktrans, 3, 0, 1, 2);
    work->addWidget(Chkavg, 4, 0, 1, 2);
    work->addWidget(Chkdaily, 5, 0, 1, 2);

    Fravac = frame(FraCenters, "Fravac", QString());
    auto* vac = new QGridLayout(Fravac);
    // Narrow margins inside the nested frames leave the width to the fields and the plan.
    vac->setContentsMargins(4, 4, 4, 4);
    Label8 = label(Fravac, "Label8", "Number of employees");
    txtemployees = numberEdit(Fravac, "txtemployees");
    Label10 = label(Fravac, "Label10", "Employees on vacation");
    Txtonvacation = numberEdit(Fravac, "Txtonvacation");
    Txtonvacation->setReadOnly(true);
    Label11 = label(Fravac, "Label11", "Difference");
    Txtdif = numberEdit(Fravac, "Txtdif");
    Txtdif->setReadOnly(true);
    Label12 = label(Fravac, "Label12", "Salary Account");
    Txtsal = numberEdit(Fravac, "Txtsal");
    vac->addWidget(Label8, 0, 0);
    vac->addWidget(txtemployees, 0, 1);
    vac->addWidget(Label10, 1, 0);
    vac->addWidget(Txtonvacation, 1, 1);
    vac->addWidget(Label11, 2, 0);
    vac->addWidget(Txtdif, 2, 1);
    vac->addWidget(Label12, 3, 0);
    vac->addWidget(Txtsal, 3, 1);
    // The vacation fields under the options, the vacation plan beside them all.
    work->addWidget(Fravac, 6, 0, 1, 2);

    SSDBGrid1 = new QTableWidget(12, 3, FraCenters);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setHorizontalHeaderLabels({"Month", "Employees", "Percentual"});
    SSDBGrid1->setToolTip("Vacation Plan");
    SSDBGrid1->verticalHeader()->hide();
    // Columns as wide as their captions (the cells hold short numbers), all three in view.
    int columnsWidth = 0;
    for (int c = 0; c < SSDBGrid1->columnCount(); ++c) {
        SSDBGrid1->setColumnWidth(c, SSDBGrid1->horizontalHeader()->sectionSizeHint(c));
        columnsWidth += SSDBGrid1->columnWidth(c);
    }
    SSDBGrid1->setMinimumWidth(columnsWidth + SSDBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                               2 * SSDBGrid1->frameWidth());
    SSDBGrid1->setItemDelegateForColumn(1, new DigitsDelegate(
                                               [this](int row) {
                                                   if (QTableWidgetItem* it = SSDBGrid1->item(row, 1))
                                                       SSDBGrid1_AfterUpdate(it);
                                               },
                                               SSDBGrid1));
    SSDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    work->addWidget(SSDBGrid1, 0, 2, 7, 1);
    work->setColumnStretch(2, 1);
    center->addWidget(FraCenters, 3, 0, 1, 3);

    Frame2 = frame(Frame11, "Frame2", "Currencies");
    auto* cur = new QVBoxLayout(Frame2);
    Lstcurrency = listBox(Frame2, "Lstcurrency");
    cur->addWidget(Lstcurrency);
    center->addWidget(Frame2, 4, 0, 1, 3);
    root->addWidget(Frame11, 0, 0, 3, 1);

    // The chart: main center and the centers by kind.
    Frame3 = frame(this, "Frame3", "MainCostCenter");
    auto* mainBox = new QVBoxLayout(Frame3);
    TxtmainCenter = lineEdit(Frame3, "TxtmainCenter");
    TxtmainCenter->setReadOnly(true);
    mainBox->addWidget(TxtmainCenter);
    Frame4 = frame(this, "Frame4", "SummaryCostCenters");
    LstSumCenters = listBox(Frame4, "LstSumCenters");
    (new QVBoxLayout(Frame4))->addWidget(LstSumCenters);
    Frame5 = frame(this, "Frame5", "VirtualCostCenters");
    LstVirtualCenters = listBox(Frame5, "LstVirtualCenters");
    (new QVBoxLayout(Frame5))->addWidget(LstVirtualCenters);
    Frame6 = frame(this, "Frame6", "WorkingCostCenters");
    lstWorkCenters = listBox(Frame6, "lstWorkCenters");
    (new QVBoxLayout(Frame6))->addWidget(lstWorkCenters);
    Frame9 = frame(this, "Frame9", "Add links");
    lstaddlinks = listBox(Frame9, "lstaddlinks");
    (new QVBoxLayout(Frame9))->addWidget(lstaddlinks);
    Frame13 = frame(this, "Frame13", "DeletedCostCenters");
    Lstdeleted = listBox(Frame13, "Lstdeleted");
    (new QVBoxLayout(Frame13))->addWidget(Lstdeleted);
    Frame12 = frame(this, "Frame12", "MergingCostCenters");
    auto* mergeBox = new QVBoxLayout(Frame12);
    Lstmergecenters = listBox(Frame12, "Lstmergecenters");
    mergeBox->addWidget(Lstmergecenters);
    Label9 = label(Frame12, "Label9", "Rules from:");
    Combo1 = new QComboBox(Frame12);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    mergeBox->addWidget(Label9);
    mergeBox->addWidget(Combo1);
    LstWorkCopy = listBox(this, "LstWorkCopy");
    LstWorkCopy->hide();
    // Narrow margins around the lists leave their width to the centers' names.
    for (QGroupBox* f : {Frame3, Frame4, Frame5, Frame6, Frame9, Frame13, Frame12}) f->layout()->setContentsMargins(6, 6, 6, 6);
    auto* chart = new QGridLayout;
    chart->addWidget(Frame3, 0, 0, 1, 2);
    chart->addWidget(Frame4, 1, 0);
    chart->addWidget(Frame5, 1, 1);
    chart->addWidget(Frame6, 2, 0);
    chart->addWidget(Frame9, 2, 1);
    chart->addWidget(Frame13, 3, 0);
    chart->addWidget(Frame12, 3, 1);
    root->addLayout(chart, 0, 1, 3, 1);

    // Options, messages, help, import and progress.
    Frame1 = frame(this, "Frame1", "Options");
    auto* opts = new QVBoxLayout(Frame1);
    CmdaddCcenter = button(Frame1, "CmdaddCcenter", "&Add new", "Add new cost center");
    CmdchgCCenter = button(Frame1, "CmdchgCCenter", "&Update", "Change cost center properties");
    CmdDelCcenter = button(Frame1, "CmdDelCcenter", "&Delete", "Delete Cost center");
    CmdMerCcenter = button(Frame1, "CmdMerCcenter", "&Merge", "Merge one or more cost centers");
    CmdfndCcenter = button(Frame1, "CmdfndCcenter", "&Properties", "Display cost center properties");
    for (QPushButton* b : {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter}) opts->addWidget(b);
    Actions = frame(this, "Actions", "Actions");
    auto* acts = new QVBoxLayout(Actions);
    CmdSubCCenter = button(Actions, "CmdSubCCenter", "&Submit", "Submit input for selected option");
    CmdCnlCcenter = button(Actions, "CmdCnlCcenter", "&Reset Options", "Reset options and clear input fields");
    Cmdexit = button(Actions, "Cmdexit", "&Close", "Exit Organization Chart Manager");
    Cmdcancel = button(Actions, "Cmdcancel", "&Help", "Display Help");
    for (QPushButton* b : {CmdSubCCenter, CmdCnlCcenter, Cmdexit, Cmdcancel}) acts->addWidget(b);
    auto* importBox = frame(this, "FraImport", "Import cost center");
    auto* imp = new QVBoxLayout(importBox);
    imp->addWidget(new QLabel("Field separator", importBox));
    Lstsep = listBox(importBox, "Lstsep");
    Lstsep->addItems({",", ";", ":", "TAB"});
    Lstsep->setMaximumHeight(80);
    imp->addWidget(Lstsep);
    Cmdimport = button(importBox, "Cmdimport", "&Import", "Import Cost Center definition ");
    imp->addWidget(Cmdimport);
    TxtErros = new QPlainTextEdit(this);
    TxtErros->setObjectName("TxtErros");
    TxtErros->setReadOnly(true);
    TxtErros->installEventFilter(this);
    Label6 = label(this, "Label6", "Message(s)");
    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName("Text7");
    Text7->setReadOnly(true);
    Pbar1 = new QProgressBar(this);
    Pbar1->setObjectName("Pbar1");
    Pbar1->setValue(0);
    for (QGroupBox* f : {Frame1, Actions, importBox}) f->layout()->setContentsMargins(6, 6, 6, 6);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame1);
    side->addWidget(Actions);
    side->addWidget(importBox);
    side->addWidget(Label6);
    side->addWidget(TxtErros);
    side->addWidget(Text7);
    root->addLayout(side, 0, 2, 3, 1);
    root->addWidget(Pbar1, 3, 0, 1, 3);

    // Key filters and automatic advance.
    ui::filterTypedKeys(txtCenter, ui::acceptWhen([](QChar c, const QString&) { return c != ' '; }), {org::kOrgShortcuts});
    ui::filterTypedKeys(txtemployees,
                        ui::acceptWhen([](QChar c, const QString&) { return (c >= '0' && c <= '9') || c == QChar(8); }),
                        {org::kOrgShortcuts});
    ui::filterTypedKeys(
        Txtsal, ui::acceptWhen([](QChar c, const QString&) { return (c >= '0' && c <= '9') || c == '.' || c == QChar(8); }),
        {org::kOrgShortcuts});
    org::advanceWhenFull(txtCenter, [] { return session().centerSize; });
    org::advanceWhenFull(Txtsal, [] { return session().accountSize; });

    connect(CmdaddCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdaddCcenter_Click);
    connect(CmdchgCCenter, &QPushButton::clicked, this, &frmaddCcenter::CmdchgCCenter_Click);
    connect(CmdDelCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdDelCcenter_Click);
    connect(CmdMerCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdMerCcenter_Click);
    connect(CmdfndCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdfndCcenter_Click);
    connect(CmdSubCCenter, &QPushButton::clicked, this, &frmaddCcenter::CmdSubCCenter_Click);
    connect(CmdCnlCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdCnlCcenter_Click);
    connect(Cmdexit, &QPushButton::clicked, this, &frmaddCcenter::Cmdexit_Click);
    connect(Cmdcancel, &QPushButton::clicked, this, &frmaddCcenter::Cmdcancel_Click);
    connect(Cmdimport, &QPushButton::clicked, this, &frmaddCcenter::Cmdimport_Click);
    connect(lstWorkCenters, &QListWidget::itemClicked, this, &frmaddCcenter::lstWorkCenters_Click);
    connect(LstSumCenters, &QListWidget::itemClicked, this, &frmaddCcenter::LstSumCenters_Click);
    connect(LstVirtualCenters, &QListWidget::itemClicked, this, &frmaddCcenter::LstVirtualCenters_Click);
    connect(Lstcurrency, &QListWidget::itemClicked, this, &frmaddCcenter::Lstcurrency_Click);
    connect(LstCcenterType, &QListWidget::itemClicked, this, &frmaddCcenter::LstCcenterType_Click);
    connect(Lstsep, &QListWidget::itemClicked, this, &frmaddCcenter::Lstsep_Click);
    connect(Chktrans, &QCheckBox::toggled, this, &frmaddCcenter::Chktrans_Click);
    connect(Chkavg, &QCheckBox::toggled, this, &frmaddCcenter::Chkavg_Click);
    connect(Chkdaily, &QCheckBox::toggled, this, &frmaddCcenter::Chkdaily_Click);
    connect(txtemployees, &QLineEdit::textChanged, this, &frmaddCcenter::txtemployees_Change);
    connect(SSDBGrid1, &QTableWidget::itemChanged, this, &frmaddCcenter::SSDBGrid1_AfterUpdate);
}

void frmaddCcenter::load()
{
    const Session& s = session();
    try {
        Text7->setPlainText(helpText("HF005001"));
    } catch (const std::exception&) {
        Text7->setPlainText(" ");
    }
    if (s.language == 1 && loadCaptionBlock("HF005002")) setEditorCaptions();
    Lstsep->setCurrentRow(3);
    Lstsep_Click(Lstsep->item(3));
    m_pendingWork = 0;
    m_yearFile = s.fyDatabaseFile;
    m_companyFile = s.companyDatabaseFile;
    m_companyNumber = s.companyNumber;
    try {
        txtCenter->setMaxLength(qMax(1, s.centerSize));
        fillCurrencyList();
        checkMainCenter();
    } catch (const DbError& e) {
        msgBox(e.message("The organisation chart of the open fiscal year can not be read."),
               MsgButtons::Ok, MsgIcon::Critical, caption);
        disableoptions("Y", "Y", "Y", "Y", "Y", "Y", "Y");
    }
    cleaninput();
    CmdfndCcenter_Click();
    resetVacationPlan();
    // The notice of an added main center stays in view after the fields were cleared.
    if (m_mainCenterAdded)
        TxtErros->setPlainText("A main cost has been added. You can change number and name using the change option.");
}

// ---- lists

void frmaddCcenter::fillCurrencyList()
{
    for (const QStringList& c : rates::currencyList()) Lstcurrency->addItem(c.value(0) + " " + c.value(1));
}

void frmaddCcenter::fillCenterLists()
{
    // Each list gets its entries in one go, so that it measures them once rather than after every center.
    const auto entries = [this](const QString& type, QStringList out) {
        for (const CostCenterRecord& c : costcenters::ofType(m_yearFile, type)) out << costcenters::entry(c);
        return out;
    };
    const QString none = QString(session().centerSize, '0') + " None";
    LstSumCenters->addItems(entries("S", {none}));
    LstVirtualCenters->addItems(entries("V", {none}));
    lstWorkCenters->addItems(entries("W", {}));
}

void frmaddCcenter::checkMainCenter()
{
    bool created = false;
    const CostCenterRecord main = costcenters::ensureMainCenter(m_yearFile, session().centerSize, &created);
    TxtmainCenter->setText(costcenters::entry(main));
    m_mainCenterAdded = created;
    if (created) {
        const QString none = QString(session().centerSize, '0') + " None";
        LstVirtualCenters->addItem(none);
        LstSumCenters->addItem(none);
    } else {
        fillCenterLists();
    }
    disableoptions("N", "Y", "Y", "Y", "N", "Y", "N");
    enableoptions("Y", "N", "N", "N", "Y", "N", "Y");
}

QString frmaddCcenter::numberOf(const QString& entry) const { return entry.left(session().centerSize); }

void frmaddCcenter::lookUpCenter()
{
    m_centerFound = costcenters::read(m_yearFile, m_currentCenter) ? "Y" : "N";
}

// ---- buttons and field states

void frmaddCcenter::disableoptions(const QString& add, const QString& update, const QString& del, const QString& merge,
                                   const QString& properties, const QString& submit, const QString& reset)
{
    const QString flags[] = {add, update, del, merge, properties, submit, reset};
    QPushButton* buttons[] = {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter, CmdSubCCenter,
                              CmdCnlCcenter};
    for (int i = 0; i < 7; ++i)
        if (flags[i] == "Y") buttons[i]->setEnabled(false);
}

void frmaddCcenter::enableoptions(const QString& add, const QString& update, const QString& del, const QString& merge,
                                  const QString& properties, const QString& submit, const QString& reset)
{
    const QString flags[] = {add, update, del, merge, properties, submit, reset};
    QPushButton* buttons[] = {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter, CmdSubCCenter,
                              CmdCnlCcenter};
    for (int i = 0; i < 7; ++i)
        if (flags[i] == "Y") buttons[i]->setEnabled(true);
}

// 1 on, 0 off, -1 unchanged.
void frmaddCcenter::setButtons(int add, int update, int del, int merge, int properties, int submit, int reset)
{
    const int v[] = {add, update, del, merge, properties, submit, reset};
    QString on[7], off[7];
    for (int i = 0; i < 7; ++i) {
        on[i] = v[i] == 1 ? "Y" : "N";
        off[i] = v[i] == 0 ? "Y" : "N";
    }
    disableoptions(off[0], off[1], off[2], off[3], off[4], off[5], off[6]);
    enableoptions(on[0], on[1], on[2], on[3], on[4], on[5], on[6]);
}

void frmaddCcenter::setFieldStates(const QString& action)
{
    const bool working = txtType->text().startsWith('W');
    if (action == "A") {
        txtCenter->setReadOnly(false);
        Txtname->setReadOnly(false);
        LstCcenterType->setEnabled(true);
        lstWorkCenters->setEnabled(false);
        Lstcurrency->setEnabled(true);
        txtemployees->setEnabled(true);
        Txtsal->setEnabled(true);
        for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) c->setEnabled(true);
        FraCenters->setEnabled(false);
        Fravac->setEnabled(false);
        setVacationEditable(true);
    } else if (action == "C") {
        txtCenter->setReadOnly(true);
        Txtname->setReadOnly(false);
        LstCcenterType->setEnabled(false);
        lstWorkCenters->setEnabled(false);
        LstSumCenters->setEnabled(true);
        LstVirtualCenters->setEnabled(true);
        Lstcurrency->setEnabled(true);
        txtemployees->setEnabled(working);
        Txtsal->setEnabled(working);
        for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) c->setEnabled(working);
        if (!Chktrans->isChecked()) {
            Chkavg->setEnabled(false);
            Chkdaily->setEnabled(false);
        }
        setVacationEditable(working);
    } else {   // Delete, Properties
        txtCenter->setReadOnly(true);
        Txtname->setReadOnly(true);
        LstCcenterType->setEnabled(false);
        lstWorkCenters->setEnabled(true);
        Lstcurrency->setEnabled(false);
        txtemployees->setEnabled(false);
        Txtsal->setEnabled(false);
        for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) c->setEnabled(false);
        setVacationEditable(false);
    }
}

// The plan can be typed while a center is added and while a working center is changed: those
// are the two times Submit writes it back.
void frmaddCcenter::setVacationEditable(bool editable)
{
    m_filling = true;
    for (int r = 0; r < SSDBGrid1->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            if (QTableWidgetItem* it = SSDBGrid1->item(r, c)) {
                Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (c == 1 && editable) f |= Qt::ItemIsEditable;
                it->setFlags(f);
            }
    m_filling = false;
}

void frmaddCcenter::raisePending(int level)
{
    if (level == 2) m_pendingWork = 2;
    else if (m_pendingWork == 0) m_pendingWork = level;
}

void frmaddCcenter::cleaninput()
{
    for (QLineEdit* e : {txtCenter, Txtname, txtSum, txtVirtual, Txtcurrency, txtType, txtemployees, Txtsal}) e->clear();
    TxtErros->clear();
    for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) {
        const QSignalBlocker block(c);
        c->setChecked(false);
    }
    Label6->setText("Message(s)");
}

// ---- vacation plan

int frmaddCcenter::vacationMonthOfRow(int row) const { return calendarMonth(row + 1, session().fyBegins); }

void frmaddCcenter::resetVacationPlan()
{
    m_filling = true;
    SSDBGrid1->clearContents();
    SSDBGrid1->setRowCount(12);
    for (int i = 0; i < 12; ++i) {
        SSDBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(vacationMonthOfRow(i))));
        SSDBGrid1->setItem(i, 1, new QTableWidgetItem("0"));
        SSDBGrid1->setItem(i, 2, new QTableWidgetItem("0.00"));
    }
    m_filling = false;
    setVacationEditable(m_editMode == "A" || (m_editMode == "C" && txtType->text().startsWith('W')));
    txtemployees->setText("0");
    Txtdif->setText("0");
    Txtonvacation->setText("0");
}

void frmaddCcenter::updateRowPercent(int row, bool roundWhole)
{
    const qint64 onVacation = numericValue(SSDBGrid1->item(row, 1)->text());
    const qint64 employees = numericValue(txtemployees->text());
    QTableWidgetItem* pct = SSDBGrid1->item(row, 2);
    if (onVacation > 0 && employees > 0) {
        const double p = double(onVacation) / double(employees) * 100.0;
        if (roundWhole) pct->setText(QString::number(std::nearbyint(p)));   // halves to the even number
        else pct->setText(formatNumber(p, "###0.00"));
    } else if (!roundWhole) {
        pct->setText("0.00");
    }
}

void frmaddCcenter::recalcVacationTotals()
{
    qint64 sum = 0;
    for (int r = 0; r < SSDBGrid1->rowCount(); ++r) sum += numericValue(SSDBGrid1->item(r, 1)->text());
    Txtonvacation->setText(QString::number(sum));
    Txtdif->setText(QString::number(numericValue(txtemployees->text()) - sum));
}

void frmaddCcenter::SSDBGrid1_AfterUpdate(QTableWidgetItem* item)
{
    if (m_filling || item->column() != 1) return;
    m_filling = true;
    if (item->text().trimmed().isEmpty()) item->setText("0");
    updateRowPercent(item->row(), false);
    m_filling = false;
    recalcVacationTotals();
}

void frmaddCcenter::txtemployees_Change()
{
    if (m_filling) return;
    Txtdif->setText(QString::number(numericValue(txtemployees->text()) - numericValue(Txtonvacation->text())));
    if (m_editMode != "C") return;
    m_filling = true;
    for (int r = 0; r < SSDBGrid1->rowCount(); ++r) updateRowPercent(r, true);
    m_filling = false;
}

// ---- showing and writing a center

void frmaddCcenter::displaycenter()
{
    lstaddlinks->clear();
    Txtname->setVisible(true);
    FraCenters->setEnabled(true);
    Fravac->setEnabled(true);
    lookUpCenter();
    const std::optional<CostCenterRecord> rec = costcenters::read(m_yearFile, m_currentCenter);
    if (!rec) return;
    m_filling = true;
    txtCenter->setText(rec->number);
    Txtname->setText(rec->name);
    txtSum->setText(rec->sumCenter);
    txtVirtual->setText(rec->sumVirtual);
    Txtcurrency->setText(rec->currencyId);
    txtemployees->setText(QString::number(rec->employees));
    Txtsal->setText(rec->salaryAccount.isEmpty() ? QStringLiteral(" ") : rec->salaryAccount);
    txtType->setText(rec->type);
    Chktrans->setChecked(rec->translation);   // shown as stored: no click steps
    Chkavg->setChecked(rec->avgRate);
    Chkdaily->setChecked(rec->dailyRate);
    SSDBGrid1->clearContents();
    SSDBGrid1->setRowCount(12);
    qint64 sum = 0;
    for (int i = 0; i < 12; ++i) {
        const int m = vacationMonthOfRow(i);
        const qint64 v = rec->vacation[size_t(m - 1)];
        SSDBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(m)));
        SSDBGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(v)));
        SSDBGrid1->setItem(i, 2, new QTableWidgetItem("0.00"));
        updateRowPercent(i, false);
        sum += v;
    }
    m_filling = false;
    Txtonvacation->setText(QString::number(sum));
    Txtdif->setText(QString::number(rec->employees - sum));
    setVacationEditable(false);

    if (rec->type == "S" || rec->type == "V") lstaddlinks->addItems(costcenters::linkedTo(m_yearFile, rec->type, rec->number));
    enableoptions("Y", "Y", "Y", "Y", "Y", "N", "Y");
    const QString status = session().fyStatus;
    if (!txtType->text().startsWith('W') || status == "A" || status == "B" || status == "C")
        disableoptions("N", "N", "N", "Y", "N", "N", "N");
}

CostCenterRecord frmaddCcenter::fieldsToRecord() const
{
    CostCenterRecord r;
    r.number = txtCenter->text();
    r.name = Txtname->text();
    r.type = txtType->text().left(1);
    r.sumCenter = txtSum->text();
    r.sumVirtual = txtVirtual->text();
    r.sumMain = TxtmainCenter->text().left(session().centerSize);
    r.currencyId = Txtcurrency->text().left(3);
    r.employees = numericValue(txtemployees->text());
    r.salaryAccount = Txtsal->text();
    r.translation = Chktrans->isChecked();
    r.avgRate = Chkavg->isChecked();
    r.dailyRate = Chkdaily->isChecked();
    for (int i = 0; i < 12; ++i) {
        const QTableWidgetItem* it = SSDBGrid1->item(i, 1);
        r.vacation[size_t(vacationMonthOfRow(i) - 1)] = it ? numericValue(it->text()) : 0;
    }
    return r;
}

void frmaddCcenter::changersdbcenter()
{
    const CostCenterRecord rec = fieldsToRecord();
    if (m_editMode == "A") {
        costcenters::add(m_yearFile, rec, session().centerSize);
        if (rec.type == "W") raisePending(1);   // a new link was written
    } else if (costcenters::update(m_yearFile, rec, session().centerSize)) {
        raisePending(1);
    }
}

// ---- validation

void frmaddCcenter::addError(const QString& text, int* count)
{
    QString all = TxtErros->toPlainText();
    if (isBlank(all)) all.clear();
    TxtErros->setPlainText(all + text + "\n");
    m_errorState = "E";
    ++*count;
}

void frmaddCcenter::editCcenter()
{
    m_errorState = " ";
    int count = 0;
    const int size = session().centerSize;
    const QString number = txtCenter->text();
    bool validNumber = number.size() >= size && !number.isEmpty();
    for (QChar c : number.left(size))
        if (c < '0' || c > '9') validNumber = false;
    if (!validNumber) {
        addError("Please enter a valid cost Center number.", &count);
    } else {
        m_currentCenter = number.left(size);
        lookUpCenter();
    }
    if (m_editMode == "A") {
        const QString picked = LstCcenterType->currentItem() ? LstCcenterType->currentItem()->text() : QString();
        const QString letter = txtType->text().left(1);
        if (!(letter == "W" || letter == "S" || letter == "V" || letter == "M"))
            addError("You must select a cost Center type.", &count);
        if (validNumber && m_centerFound == "Y") addError("Duplicate Cost Center.", &count);
        if (Txtname->text().isEmpty()) addError("Cost Center must have a name.", &count);
        if (picked.startsWith('W') && Txtcurrency->text().isEmpty())
            addError("Working Cost Center must have a currency.", &count);
        if (letter == "W" && txtSum->text().isEmpty()) addError("You must select a summary cost center.", &count);
        if (letter == "W" && txtVirtual->text().isEmpty()) addError("You must select a virtual cost center.", &count);
    }
    if ((m_editMode == "A" || m_editMode == "C") && numericValue(Txtdif->text()) < 0)
        addError("Employees on vacation greater than the number of employees.", &count);
    if (count > 0) Label6->setText(QString::number(count) + " Message(s)");
}

// ---- actions

void frmaddCcenter::CmdaddCcenter_Click()
{
    cleaninput();
    m_editMode = "A";
    resetVacationPlan();
    setFieldStates("A");
    Txtcurrency->setText(session().countryCurrency);
    Txtsal->setText(session().salaryAccount);
    TxtErros->setPlainText(" ");
    setButtons(1, 0, 0, 0, 0, 1, 1);
}

void frmaddCcenter::CmdchgCCenter_Click()
{
    TxtErros->setPlainText(" ");
    m_editMode = "C";
    setFieldStates("C");
    setButtons(0, 0, 0, 0, 0, 1, 1);
}

// Asks before a center is deleted, naming what a working center takes along.
bool frmaddCcenter::confirmDeletion(const CostCenterRecord& center, const CenterHoldings* holdings)
{
    const QString kind = center.type == "W" ? "working" : center.type == "S" ? "summary" : "virtual";
    QString text = "Delete the " + kind + " cost center " + costcenters::entry(center) + "?";
    if (holdings) {
        const QString going = describeHoldings(*holdings);
        const QString kept = describeKept(*holdings, center.number);
        if (!going.isEmpty()) text += "\r\nWith it go its " + going + ".";
        if (!kept.isEmpty()) text += "\r\n" + kept;
    }
    return msgBox(text, MsgButtons::YesNo, MsgIcon::Question, caption) == MsgResult::Yes;
}

void frmaddCcenter::CmdDelCcenter_Click()
{
    // A center that would go is deleted only after the user said so; "No" leaves the window as
    // it was, the center still shown. A working center whose holdings can not be read stays.
    if (const std::optional<CostCenterRecord> shown = costcenters::read(m_yearFile, m_currentCenter)) {
        std::optional<CenterHoldings> holdings;
        if (shown->type == "W") {
            try {
                holdings = centerHoldings(m_yearFile, {m_companyFile, m_companyNumber}, shown->number);
            } catch (const DbError& e) {
                msgBox("The cost center " + costcenters::entry(*shown) +
                           " was not deleted: what it holds in the company database can not be read." "\r\n" +
                           e.numberAndText(),
                       MsgButtons::Ok, MsgIcon::Critical, caption);
                return;
            }
        }
        const bool goes = shown->type == "W" || ((shown->type == "S" || shown->type == "V") && lstaddlinks->count() == 0);
        if (goes && !confirmDeletion(*shown, holdings ? &*holdings : nullptr)) return;
    }
    m_editMode = "D";
    TxtErros->setPlainText(" ");
    setButtons(1, 0, 0, 0, 1, 0, 1);
    setFieldStates("D");
    lookUpCenter();
    const std::optional<CostCenterRecord> rec = costcenters::read(m_yearFile, m_currentCenter);
    if (!rec) return;
    const auto removeEntry = [this](QListWidget* list) -> QString {
        for (int i = 0; i < list->count(); ++i)
            if (numberOf(list->item(i)->text()) == m_currentCenter) return list->takeItem(i)->text();
        return {};
    };
    try {
        if (rec->type == "S" || rec->type == "V") {
            if (lstaddlinks->count() > 0) {
                TxtErros->setPlainText(QString("Deletion failed. There are other cost centers linked to this cost center.") +
                                       "To delete a summary cost center or a virtual cost center first delete" +
                                       " all cost centers that are linked to it or change the links.");
                return;
            }
            costcenters::remove(m_yearFile, m_currentCenter);
            removeEntry(rec->type == "S" ? LstSumCenters : LstVirtualCenters);
            cleaninput();
            resetVacationPlan();
            raisePending(1);
        } else if (rec->type == "W") {
            deleteWorkingCenter(m_yearFile, {m_companyFile, m_companyNumber}, m_currentCenter);
            const QString entry = removeEntry(lstWorkCenters);
            Lstdeleted->addItem(entry.isEmpty() ? costcenters::entry(*rec) : entry);
            cleaninput();
            resetVacationPlan();
            raisePending(2);
        }
    } catch (const DbError& e) {
        msgBox(e.message("The cost center " + m_currentCenter + " could not be deleted."), MsgButtons::Ok,
               MsgIcon::Critical, caption);
    }
}

void frmaddCcenter::CmdfndCcenter_Click()
{
    cleaninput();
    m_editMode = "F";
    resetVacationPlan();
    TxtErros->setPlainText(" ");
    disableoptions("N", "Y", "Y", "Y", "N", "Y", "N");
    setFieldStates("F");
}

void frmaddCcenter::CmdMerCcenter_Click()
{
    m_editMode = "X";
    Lstmergecenters->clear();
    LstWorkCopy->clear();
    Combo1->clear();
    Label9->show();
    Combo1->show();
    QStringList others;
    for (int i = 0; i < lstWorkCenters->count(); ++i) {
        const QString entry = lstWorkCenters->item(i)->text();
        if (numberOf(entry) != txtCenter->text()) {
            others << entry;
        } else {
            Lstmergecenters->addItem(entry);
            Combo1->addItem(numberOf(entry));
            Combo1->setEditText(numberOf(entry));
        }
    }
    LstWorkCopy->addItems(others);
    m_editMode = "M";
    setButtons(0, 0, 0, 0, 0, 1, 1);
}

void frmaddCcenter::CmdSubCCenter_Click()
{
    editCcenter();
    try {
        if (m_errorState == " " && m_editMode == "A") {
            changersdbcenter();
            const QString picked = LstCcenterType->currentItem() ? LstCcenterType->currentItem()->text() : QString();
            const QString entry = txtCenter->text() + " " + Txtname->text();
            if (picked.startsWith('W')) lstWorkCenters->addItem(entry);
            else if (picked.startsWith('S')) LstSumCenters->addItem(entry);
            else if (picked.startsWith('V')) LstVirtualCenters->addItem(entry);
        } else if (m_errorState == " " && m_editMode == "C") {
            lookUpCenter();
            changersdbcenter();
        }
    } catch (const DbError& e) {
        msgBox(e.message("The cost center " + txtCenter->text() + " could not be stored."),
               MsgButtons::Ok, MsgIcon::Critical, caption);
        m_errorState = " ";
        return;
    }
    if (m_editMode == "M") {
        if (Lstmergecenters->count() >= 2) {
            mergeCenters();
            return;
        }
        msgBox("You need two or more cost centers for a merge.", MsgButtons::Ok, MsgIcon::None, "Merging cost centers");
    }
    if (m_errorState == " ") {
        cleaninput();
        resetVacationPlan();
        setButtons(1, 0, 0, 0, 1, 0, 1);
    } else {
        m_errorState = " ";
    }
}

void frmaddCcenter::CmdCnlCcenter_Click()
{
    CmdfndCcenter_Click();
    enableoptions("Y", "N", "N", "N", "Y", "N", "Y");
    lstaddlinks->clear();
    Lstmergecenters->clear();
    LstWorkCopy->clear();
    Combo1->clear();
    Label9->hide();
    Combo1->hide();
}

void frmaddCcenter::Cmdexit_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmaddCcenter::Cmdcancel_Click() { desktop().showHelp(session().helpFile, 0); }

void frmaddCcenter::Cmdimport_Click()
{
    const CenterImportResult r = runCenterListImport();
    if (!r.completed) return;
    lstWorkCenters->addItems(r.added);
    Cmdimport->setEnabled(false);
}

void frmaddCcenter::mergeCenters()
{
    disableoptions("Y", "Y", "Y", "Y", "Y", "Y", "Y");
    MergeRequest request;
    QStringList entries;
    for (int i = 0; i < Lstmergecenters->count(); ++i) {
        entries << Lstmergecenters->item(i)->text();
        request.members << numberOf(entries.last());
    }
    request.rulesFrom = Combo1->currentText();
    // The report shows what the merge will do; only its Confirm stores the merge.
    MergePreview preview;
    try {
        preview = previewMerge(request);
    } catch (const DbError& e) {
        msgBox(e.message("The merge failed.", "Nothing was changed."), MsgButtons::Ok, MsgIcon::Critical,
               "Merging cost centers");
        CmdCnlCcenter_Click();
        return;
    }
    m_contractsKept = preview.statistics.contractsKept;
    m_report = new frmMergeRpt(entries, request, preview);
    connect(m_report, &frmMergeRpt::mergeConfirmed, this, [this] { raisePending(1); });
    // A merge given up gives the editor back: its options as after Reset Options.
    connect(m_report, &frmMergeRpt::mergeUndone, this, &frmaddCcenter::CmdCnlCcenter_Click);
    m_report->show();
}

// ---- picks

void frmaddCcenter::lstWorkCenters_Click(QListWidgetItem* item)
{
    if (!item) return;
    const QString number = numberOf(item->text());
    if (m_editMode == "F" || m_editMode == "D") {
        m_currentCenter = number;
        displaycenter();
    } else if (m_editMode == "M") {
        for (int i = 0; i < Lstmergecenters->count(); ++i)
            if (numberOf(Lstmergecenters->item(i)->text()) == number) return;
        Lstmergecenters->addItem(item->text());
        Combo1->addItem(number);
        for (int i = 0; i < LstWorkCopy->count(); ++i)
            if (numberOf(LstWorkCopy->item(i)->text()) == number) {
                delete LstWorkCopy->takeItem(i);
                break;
            }
    }
}

void frmaddCcenter::LstSumCenters_Click(QListWidgetItem* item)
{
    if (!item) return;
    const QString picked = LstCcenterType->currentItem() ? LstCcenterType->currentItem()->text() : QString();
    if ((m_editMode == "A" && picked == "Working") || (m_editMode == "C" && txtType->text().startsWith('W'))) {
        txtSum->setText(numberOf(item->text()));
    } else if ((m_editMode == "F" || m_editMode == "D") && LstSumCenters->row(item) > 0) {
        m_currentCenter = numberOf(item->text());
        displaycenter();
    }
}

void frmaddCcenter::LstVirtualCenters_Click(QListWidgetItem* item)
{
    if (!item) return;
    const QString picked = LstCcenterType->currentItem() ? LstCcenterType->currentItem()->text() : QString();
    if ((m_editMode == "A" && picked == "Working") || (m_editMode == "C" && txtType->text().startsWith('W'))) {
        txtVirtual->setText(numberOf(item->text()));
    } else if ((m_editMode == "F" || m_editMode == "D") && LstVirtualCenters->row(item) > 0) {
        m_currentCenter = numberOf(item->text());
        displaycenter();
    }
}

void frmaddCcenter::Lstcurrency_Click(QListWidgetItem* item)
{
    if (item && (m_editMode == "A" || m_editMode == "C") && txtType->text().startsWith('W'))
        Txtcurrency->setText(item->text());
}

void frmaddCcenter::LstCcenterType_Click(QListWidgetItem* item)
{
    if (!item) return;
    txtType->setText(item->text());
    const bool working = item->text() == "Working";
    FraCenters->setEnabled(working);
    Fravac->setEnabled(working);
    if (!working) {
        txtSum->setText(QString(session().centerSize, ' '));
        txtVirtual->setText(QString(session().centerSize, ' '));
    }
}

void frmaddCcenter::Lstsep_Click(QListWidgetItem* item)
{
    if (!item) return;
    session().fieldSeparator = item->text() == "TAB" ? QStringLiteral("\t") : item->text();
}

// ---- check boxes

void frmaddCcenter::Chktrans_Click(bool checked)
{
    if (m_editMode == "F" || m_filling) return;
    Chkavg->setEnabled(checked);
    Chkdaily->setEnabled(checked);
    if (checked) {
        Chkdaily->setChecked(true);
        Chkavg->setChecked(false);
    }
}

void frmaddCcenter::Chkavg_Click(bool checked)
{
    if (m_editMode == "F" || m_filling) return;
    Chkdaily->setChecked(!checked);
}

void frmaddCcenter::Chkdaily_Click(bool checked)
{
    if (m_editMode == "F" || m_filling) return;
    Chkavg->setChecked(!checked);
}

// ---- captions

void frmaddCcenter::setEditorCaptions()
{
    const QStringList& t = session().formTexts;
    const auto text = [&](int n, const std::function<void(const QString&)>& apply) {
        if (n < t.size() && !t[n].isEmpty()) apply(t[n]);
    };
    text(0, [this](const QString& s) { setWindowTitle(s); });
    QPushButton* buttons[] = {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter,
                              Cmdimport,     CmdSubCCenter, CmdCnlCcenter, Cmdexit,       Cmdcancel};
    for (int i = 0; i < 10; ++i) {
        text(1 + i, [&](const QString& s) { buttons[i]->setText(s); });
        text(11 + i, [&](const QString& s) { buttons[i]->setToolTip(s); });
    }
    text(21, [this](const QString& s) { Frame11->setTitle(s); });
    text(22, [this](const QString& s) { Label9->setText(s); });
    text(23, [this](const QString& s) { Label2->setText(s); });
    text(24, [this](const QString& s) { Label7->setText(s); });
    text(25, [this](const QString& s) { Frame1->setTitle(s); });
    text(26, [this](const QString& s) { Actions->setTitle(s); });
    text(27, [this](const QString& s) { Frame2->setTitle(s); });
    text(28, [this](const QString& s) { FraCenters->setTitle(s); });
    text(29, [this](const QString& s) { Label4->setText(s); });
    text(30, [this](const QString& s) { Label1->setText(s); });
    text(31, [this](const QString& s) { Label3->setText(s); });
    text(32, [this](const QString& s) { Chktrans->setText(s); });
    text(33, [this](const QString& s) { Chkavg->setText(s); });
    text(34, [this](const QString& s) { Chkdaily->setText(s); });
    text(35, [this](const QString& s) { Label12->setText(s); });
    text(36, [this](const QString& s) { Label8->setText(s); });
    text(37, [this](const QString& s) { Label10->setText(s); });
    text(38, [this](const QString& s) { Label11->setText(s); });
    text(39, [this](const QString& s) { SSDBGrid1->setToolTip(s); });
    text(40, [this](const QString& s) { SSDBGrid1->horizontalHeaderItem(1)->setText(s); });
    text(41, [this](const QString& s) { Frame3->setTitle(s); });
    text(42, [this](const QString& s) { Frame10->setTitle(s); });
    text(43, [this](const QString& s) { Frame4->setTitle(s); });
    text(44, [this](const QString& s) { Frame5->setTitle(s); });
    text(45, [this](const QString& s) { Frame6->setTitle(s); });
    text(46, [this](const QString& s) { Frame9->setTitle(s); });
    text(47, [this](const QString& s) { Frame12->setTitle(s); });
    text(48, [this](const QString& s) { Frame13->setTitle(s); });
}

// ---- closing

bool frmaddCcenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtErros && event->type() == QEvent::FocusOut) TxtErros->setPlainText(" ");
    return QWidget::eventFilter(watched, event);
}

void frmaddCcenter::finishOnce(bool onWorker)
{
    if (m_finished) return;
    m_finished = true;
    if (m_report) m_report->close();   // a merge not confirmed by now is given up
    if (m_pendingWork < 1) return;
    const auto rebuild = [yearFile = m_yearFile, pendingWork = m_pendingWork, bar = m_bar.get()] {
        finishChartChanges(yearFile, pendingWork, bar);
    };
    try {
        // On a worker, while the window shows its bar moving and takes no command.
        if (onWorker)
            m_run.wait(rebuild, {Pbar1});
        else
            m_run.runHere(rebuild);
    } catch (const DbError& e) {
        msgBox("The organisation chart was changed, but the roll-up tables could not be rebuilt." "\r\n" +
                   e.numberAndText(),
               MsgButtons::Ok, MsgIcon::Critical, caption);
    }
    m_bar->flush();
}

void frmaddCcenter::closeEvent(QCloseEvent* event)
{
    // A close that comes while the rebuild runs waits for the close that started it (m_run
    // refuses it).
    // The rebuild is over before the window goes: whoever closes it (opening another year, the
    // program ending) waits for it.
    finishOnce(true);
    event->accept();
}

} // namespace orv
