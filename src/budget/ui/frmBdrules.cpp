#include "budget/ui/frmBdrules.h"

#include "budget/BudgetRulesModel.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/TypedText.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/GridNavigator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

frmBdrules::frmBdrules(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBdrules");
    setWindowTitle("Budget Rules Editor");

    // The rules are counted now (a failure passes to the caller) and read as the grid shows them.
    m_model = new BudgetRulesModel(this);
    m_gridCaption = new QLabel("Chart of Accounts", this);
    m_gridCaption->setObjectName("SSDBGrid1Caption");
    m_groupAccount = new QLabel("Account", this);
    m_groupAccount->setObjectName("GroupAccount");
    m_groupRules = new QLabel("Budget Rules", this);
    m_groupRules->setObjectName("GroupBudgetRules");
    m_grid = new QTableView(this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_delegate = new CellDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    // Cell rules of the columns that take typing.
    CellDelegate::ColumnEditor flag;
    flag.choices = [] {
        QList<QStringList> l;
        for (const QString& f : BudgetRulesModel::flags()) l << QStringList{f};
        return l;
    };
    m_delegate->setColumn(BudgetRulesModel::CalcFlag, flag);
    CellDelegate::ColumnEditor mode;
    mode.choices = [] {
        QList<QStringList> l;
        for (const QString& m : BudgetRulesModel::modes()) l << QStringList{m};
        return l;
    };
    m_delegate->setColumn(BudgetRulesModel::CalcMode, mode);
    CellDelegate::ColumnEditor constant;
    constant.accept = [](QChar c, const QString&, int) { return ui::numberKey(c, true); };
    m_delegate->setColumn(BudgetRulesModel::CalcConstant, constant);
    CellDelegate::ColumnEditor base;
    // Only for flags B and H; a full cell takes no further key, not even Backspace.
    base.accept = [this](QChar, const QString& text, int row) {
        const QString f = m_model->index(row, BudgetRulesModel::CalcFlag).data(Qt::EditRole).toString();
        if (f != "B" && f != "H") return false;
        return text.size() != session().accountSize;
    };
    m_delegate->setColumn(BudgetRulesModel::BaseAccount, base);

    // The legend of the calculation flags.
    auto* legendFrame = new QGroupBox("Options available for the calculation flag calcflag", this);
    legendFrame->setObjectName("Frame1");
    auto* legend = new QPlainTextEdit(legendFrame);
    legend->setObjectName("Text1");
    legend->setReadOnly(true);
    legend->setPlainText(
        "H = budget is based on history\tC = budget is based on contracts associated to the account\n"
        "S = budget is based on the salary account\tB = budget is based on the budget of another account\n"
        "K = budget is based on subject\tI = budget is based on Instance * usage table");
    legend->setMaximumHeight(70);
    (new QVBoxLayout(legendFrame))->addWidget(legend);

    m_navigator = new ui::GridNavigator(m_grid, "budget rules", this);
    m_navigator->setObjectName("SSDBData1");
    m_print = new QPushButton("&Print", this);
    m_print->setObjectName("cmdprint");
    m_help = new QPushButton("&Help", this);
    m_help->setObjectName("Cmdhelp");
    m_close = new QPushButton("&Close", this);
    ui::setDialogKeys(this, nullptr, nullptr, m_close);   // Escape closes the window
    m_close->setObjectName("Cmdexit");
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_help, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 6000); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // A change the database refuses stays in its cell; it is said, and written again when the
    // user moves to another rule and when the window closes.
    m_model->onWriteRefused = [this](int row, const DbError& e) {
        const QString center = m_model->index(row, BudgetRulesModel::CcenterNo).data().toString().trimmed();
        const QString account = m_model->index(row, BudgetRulesModel::AccNumber).data().toString().trimmed();
        m_refusal.refused(e.message("The change to the rule of account " + account + " of cost center " + center +
                                  " was not stored.",
                              refusedEditKept()), e);
        if (!m_leaving) msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    };
    // Rules that can not be read (another program holds the file) show nothing until it lets go;
    // the user is told once, after the cell being drawn or measured is done with.
    m_model->onReadRefused = [this](const DbError& e) {
        QTimer::singleShot(0, this, [this, e] {
            msgBox(e.message("The budget rules of the open fiscal year can not be read.",
                             "The rules not read yet show once the file is free."),
                   MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        });
    };
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current, const QModelIndex& previous) {
            if (current.row() != previous.row() && m_model->hasPending()) m_model->storePending();
        });
    // A group or subject that the year does not hold is refused with a message, shown once the
    // editor has closed so that the message's focus change cannot commit the cell again.
    connect(
        m_model, &BudgetRulesModel::valueRefused, this,
        [](const QModelIndex& index, const QString& code) {
            const QString what = index.column() == BudgetRulesModel::CorporateGroup ? "Corporate group"
                : index.column() == BudgetRulesModel::PersonalGroup               ? "Personal group"
                                                                                   : "Subject";
            desktop().message(what + " \"" + code + "\" does not exist.\r\nSolution: choose one from the list.",
                MsgButtons::Ok, MsgIcon::Exclamation, "Budget Rules Editor");
        },
        Qt::QueuedConnection);
    // The drop-down lists of groups and subjects are offered from the first cell reached on, by
    // a click or the keys.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { attachDropDowns(); });

    auto* groups = new QHBoxLayout;
    groups->addWidget(m_groupAccount);
    groups->addWidget(m_groupRules);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(legendFrame, 1);
    for (QPushButton* b : {m_print, m_help, m_close}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_gridCaption);
    layout->addLayout(groups);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_navigator);
    layout->addLayout(buttons);
    ui::chainTabOrder({m_grid, m_navigator, legendFrame});   // the grid, its navigator, then the row below
    resize(980, 560);

    if (session().language == 1 && loadFormTexts("HF027001") == 0) setWindowCaptions();

    // Columns as wide as their captions and the rules they show (and the longest texts among the
    // rules): the short codes take little room, the names show whole; the constant as wide as the
    // largest amount it may be given.
    ui::fitAmountColumns(m_grid, {int(BudgetRulesModel::CalcConstant)}, ui::AmountRange::Month);
    ui::fitColumnWidths(m_grid);
    ui::boundContentFitting(m_grid);
}

frmBdrules::~frmBdrules() = default;
ui::Unsaved frmBdrules::unsaved()
{
    m_leaving = true;
    takeTypedCell(m_grid);
    m_leaving = false;
    if (!m_model->hasPending()) return {};
    return {"The changes to the budget rules have not been stored.", m_refusal.now()};
}

QString frmBdrules::storeUnsaved()
{
    m_leaving = true;
    const bool stored = m_model->storePending();
    m_leaving = false;
    return stored ? QString() : m_refusal.message();
}

void frmBdrules::dropUnsaved() { m_model->dropPending(); }

void frmBdrules::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    centreWindowAcross(this, 600 / 15);
}

void frmBdrules::setWindowCaptions()
{
    const QStringList& t = session().formTexts;
    auto text = [&](int k, auto set) {
        if (k < t.size()) set(t.at(k));
    };
    text(0, [this](const QString& v) { setWindowTitle(v); });
    text(1, [this](const QString& v) { m_gridCaption->setText(v); });
    text(2, [this](const QString& v) { m_groupAccount->setText(v); });
    text(3, [this](const QString& v) { m_model->setColumnCaption(0, v); });
    text(4, [this](const QString& v) { m_model->setColumnCaption(1, v); });
    text(5, [this](const QString& v) { m_model->setColumnCaption(2, v); });
    text(6, [this](const QString& v) { m_groupRules->setText(v); });
    text(7, [this](const QString& v) { m_model->setColumnCaption(3, v); });
    text(8, [this](const QString& v) { m_model->setColumnCaption(4, v); });
    for (int k = 9; k <= 12; ++k) text(k, [this, k](const QString& v) { m_model->setColumnCaption(k - 2, v); });
    text(13, [this](const QString& v) { m_navigator->setCaption(v); });
    text(14, [this](const QString& v) { m_print->setText(v); });
    text(15, [this](const QString& v) { m_help->setText(v); });
    text(16, [this](const QString& v) { m_close->setText(v); });
}

void frmBdrules::attachDropDowns()
{
    if (m_dropDowns) return;
    m_dropDowns = true;
    CellDelegate::ColumnEditor corp;
    corp.choiceHeaders = {"Group", "Account", "Name", "E/R/C", "Print", "Display"};
    corp.choices = [] { return BudgetRulesModel::choiceRows(BudgetRulesModel::CorporateGroup); };
    m_delegate->setColumn(BudgetRulesModel::CorporateGroup, corp);
    CellDelegate::ColumnEditor pers;
    pers.choiceHeaders = {"Group", "GRpersAccount", "Name", "E/R/C", "Print", "Display"};
    pers.choices = [] { return BudgetRulesModel::choiceRows(BudgetRulesModel::PersonalGroup); };
    m_delegate->setColumn(BudgetRulesModel::PersonalGroup, pers);
    CellDelegate::ColumnEditor subject;
    subject.choiceHeaders
        = {"subject", "Name", "Instances", "usage", "Value", "Cycle", "start mo.", "start year", "end mo.", "end year"};
    subject.choices = [] { return BudgetRulesModel::choiceRows(BudgetRulesModel::SubjectId); };
    m_delegate->setColumn(BudgetRulesModel::SubjectId, subject);
}

void frmBdrules::print()
{
    // Every rule is printed: those not shown yet are read first.
    try {
        m_model->readAll();
    } catch (const DbError& e) {
        msgBox(e.message("The budget rules of the open fiscal year can not be read.", "Nothing was printed."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return;
    }
    const Session& s = session();
    ui::GridPrintInfo info;
    info.pageHeader = "Budget Rules " + s.openFiscalYear + " " + s.fyStatusText;
    info.pageFooter = ui::GridPrinter::footer("Printed on ");
    ui::GridPrinter::print(*m_grid, info, this);
}

} // namespace orv
