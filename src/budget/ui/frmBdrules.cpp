#include "budget/ui/frmBdrules.h"

#include "budget/BudgetRulesModel.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/TypedText.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/GridNavigator.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

namespace {

// The rules read before the window shows, and in each part read after on a thread of its own (a
// part small enough for the memory it is read into to be used again for the next).
constexpr int FirstRules = 5000;
constexpr int RulesAPart = 2000;

// The rules repeat few texts in a column (codes, flags, an account's name in every cost center):
// while a column is sized, a cell of a text and check state measured before takes that size
// instead of laying its text out again. A rules cell's size follows from these two alone: the
// model gives no font, icon or size of its own, and a column's cells all show a text or none.
class RulesDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

    void rememberSizes(bool on) const
    {
        m_remember = on;
        m_sizes.clear();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_remember) return CellDelegate::sizeHint(option, index);
        const QVariant check = index.data(Qt::CheckStateRole);
        const std::pair<QString, int> key(index.data(Qt::DisplayRole).toString(), check.isValid() ? check.toInt() : -1);
        auto it = m_sizes.constFind(key);
        if (it == m_sizes.cend()) it = m_sizes.insert(key, CellDelegate::sizeHint(option, index));
        return *it;
    }

private:
    mutable bool m_remember = false;
    mutable QHash<std::pair<QString, int>, QSize> m_sizes;
};

// The rules grid: a column is sized on the same rows as any table's, to the same width, with
// each distinct cell measured once.
class RulesGrid : public QTableView {
public:
    explicit RulesGrid(QWidget* parent) : QTableView(parent), m_delegate(new RulesDelegate(this))
    {
        setItemDelegate(m_delegate);
    }
    CellDelegate* cellDelegate() const { return m_delegate; }

    int sizeHintForColumn(int column) const override
    {
        m_delegate->rememberSizes(true);
        const int hint = QTableView::sizeHintForColumn(column);
        m_delegate->rememberSizes(false);
        return hint;
    }

private:
    RulesDelegate* m_delegate;
};

} // namespace

frmBdrules::frmBdrules(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBdrules");
    setWindowTitle("Budget Rules Editor");

    // The first part of the rules now, the rest read on a thread of their own as the window shows. A
    // failure of the first part passes to the caller.
    m_model = new BudgetRulesModel(this, false);
    m_gridCaption = new QLabel("Chart of Accounts", this);
    m_gridCaption->setObjectName("SSDBGrid1Caption");
    m_groupAccount = new QLabel("Account", this);
    m_groupAccount->setObjectName("GroupAccount");
    m_groupRules = new QLabel("Budget Rules", this);
    m_groupRules->setObjectName("GroupBudgetRules");
    auto* grid = new RulesGrid(this);
    m_grid = grid;
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_delegate = grid->cellDelegate();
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
    // The rules are printed whole: asked for while they are still read, once the last has come.
    connect(m_print, &QPushButton::clicked, this, [this] { whenRead([this] { print(); }); });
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
        m_refusal = e.message("The change to the rule of account " + account + " of cost center " + center +
                                  " was not stored.",
                              refusedEditKept());
        if (!m_leaving) msgBox(m_refusal, MsgButtons::Ok, MsgIcon::Critical, windowTitle());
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

    m_model->startReading();
    const bool more = m_model->readRules(FirstRules);
    if (more) m_model->readRestAhead(RulesAPart, [this] { rulesRead(); }, [this](const DbError& e) {
        m_held.clear();
        // Part of the rules could be taken for all of them: none are shown.
        try {
            m_model->startReading();
        } catch (const DbError&) {
            // The model is emptied before the file is opened again.
        }
        m_model->stopReading();
        msgBox(e.message("The budget rules of the open fiscal year can not be read.", "The grid shows no rules."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    });
    // Columns as wide as their captions and first rules: the short codes take little room, the
    // names show whole; the constant as wide as the largest amount it may be given.
    m_grid->resizeColumnsToContents();
    ui::fitAmountColumns(m_grid, {int(BudgetRulesModel::CalcConstant)}, ui::AmountRange::Month);
}

frmBdrules::~frmBdrules() { m_model->stopReading(); }

void frmBdrules::whenRead(std::function<void()> work)
{
    if (m_model->reading())
        m_held << std::move(work);
    else
        work();
}

void frmBdrules::rulesRead()
{
    const auto held = std::exchange(m_held, {});
    for (const auto& work : held) work();
}

ui::Unsaved frmBdrules::unsaved()
{
    m_leaving = true;
    takeTypedCell(m_grid);
    m_leaving = false;
    if (!m_model->hasPending()) return {};
    return {"The changes to the budget rules have not been stored.", m_refusal};
}

QString frmBdrules::storeUnsaved()
{
    m_leaving = true;
    const bool stored = m_model->storePending();
    m_leaving = false;
    return stored ? QString() : m_refusal;
}

void frmBdrules::dropUnsaved() { m_model->dropPending(); }

void frmBdrules::closeEvent(QCloseEvent* event)
{
    // The rules still to come are not read for a window that goes, nor is a held print made.
    m_held.clear();
    m_model->stopReading();
    event->accept();
}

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
    const Session& s = session();
    ui::GridPrintInfo info;
    info.pageHeader = "Budget Rules " + s.openFiscalYear + " " + s.fyStatusText;
    info.pageFooter = ui::GridPrinter::footer("Printed on ");
    ui::GridPrinter::print(*m_grid, info, this);
}

} // namespace orv
