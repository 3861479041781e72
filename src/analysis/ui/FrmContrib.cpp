/*
 * Ranks the cost centers that carry one account and shows them in a grid, a chart and a caption.
 * The constructor builds the widgets, fills the account list and ranks a first account; after
 * that, run() checks the account in the box, and buildRanking loads m_contribution. fillGrid and
 * showRankingChart draw from that member without loading anything, so buildRanking has to come
 * before them. The account that was ranked is kept apart from the text in the box, because
 * explainRow needs the one the grid shows.
 */
#include "analysis/ui/FrmContrib.h"

#include "platform/ui/NotStored.h"
#include "analysis/ui/AnalysisWidgets.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/TabChain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

using namespace analysisui;
using analysis::CenterLevel;
using analysis::RankMeasure;

// The constructor writes this file and run() reads it back, so both must take the path from here.
// FrmTop20 uses another file name, which keeps the two windows from overwriting each other's
// layout.
QString FrmContrib::layoutFile() { return ui::GridLayout::filePath("orvcontrib.grd"); }

// The position is in twips: at 15 to a pixel, 600 is 40 pixels and 200 is 13, the fraction
// dropped.
FrmContrib::FrmContrib(QWidget* parent) : RankingWindow(600, 200, parent)
{
    setObjectName("FrmContrib");
    setWindowTitle("Ranking & Contribution");

    makeRankingFrame({"center #", "Cost center name", "Actual Year to date", "Percent"}, "Cost Centers");

    // The account list: every corporate account, number and name.
    auto* frame2 = new QGroupBox("Select account", this);
    frame2->setObjectName("Frame2");
    m_accounts = new QStandardItemModel(0, 2, this);
    m_accounts->setHorizontalHeaderLabels({"Account", "Name"});
    m_combo = new QComboBox(frame2);
    ui::fitPopupToEntries(m_combo);
    m_combo->setObjectName("SSDBCombo1");
    m_combo->setEditable(true);
    ui::markNotStored(m_combo);   // the account to show, chosen or typed
    // Typed text never becomes an entry of m_accounts, so accountRow can still tell an unknown
    // number from a loaded one.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setModel(m_accounts);
    // The edit field takes its text from the number column, while the table popup shows number and
    // name. currentText() is therefore an account number, as buildRanking and accountRow expect.
    m_combo->setModelColumn(0);
    auto* listView = new QTableView(m_combo);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->verticalHeader()->hide();
    listView->horizontalHeader()->setStretchLastSection(true);
    listView->setMinimumWidth(320);
    m_combo->setView(listView);
    auto* label1 = new QLabel("Cost Center Level", frame2);
    label1->setObjectName("Label1");
    m_level = new QListWidget(frame2);
    m_level->setObjectName("Lstlevel");
    m_level->addItems({"Working", "Summary", "Virtual"});
    m_level->setMaximumHeight(64);
    makeMeasureBoxes(frame2);
    auto* selection = new QHBoxLayout(frame2);
    selection->addWidget(m_combo, 1);
    auto* levelBox = new QVBoxLayout;
    levelBox->addWidget(label1);
    levelBox->addWidget(m_level);
    selection->addLayout(levelBox);
    auto* measureBox = new QVBoxLayout;
    measureBox->addWidget(m_chkActual);
    measureBox->addWidget(m_chkBudget);
    selection->addLayout(measureBox);

    QGroupBox* frame1 = makeGraphicFrame(&m_chart, this);

    makeHelpText();
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    const RankingButtons buttons = makeRankingButtons(this);

    QHBoxLayout* middle = rankingArea(m_caption, m_grid, m_navigator, frame1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(image);
    bottom->addWidget(m_help, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame2);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    layout->addLayout(buttons.row);
    resize(1000, 640);
    // Tab starts in the account choice above the ranking.
    ui::chainTabOrder({frame2, m_grid, m_navigator});

    // Load.
    m_help->setPlainText(helpText("HF071002"));
    // Comes before the heading and the first ranking are shown, because applyRankingTexts may
    // replace m_actualCaption, which is used for column 2 below.
    if (session().language == 1 && loadFormTexts("HF071001") == 0) applyFormTexts();
    {
        const analysis::ContribAccounts accounts = analysis::loadContribAccounts(session().salaryAccount);
        for (const analysis::AccountChoice& a : accounts.accounts)
            m_accounts->appendRow({new QStandardItem(a.number), new QStandardItem(a.name)});
        m_accountName = accounts.first.name;
        // findText gives -1 when the number is not in the list, which leaves no entry selected.
        // The edit text is set separately afterwards, so the box shows the number in that case
        // too.
        m_combo->setCurrentIndex(m_combo->findText(accounts.first.number));
        m_combo->setEditText(accounts.first.number);
    }
    m_caption->setText("Ranking  " + m_accountName);
    m_level->setCurrentRow(0);
    buildRanking();
    fillGrid();
    m_model->setHeaderData(2, Qt::Horizontal, m_actualCaption);
    {
        // Captured once the columns stand as designed, and written at each opening of the window.
        // The stored caption of column 2 is fixed, as run() passes the caption of the measure when
        // it restores the layout. A failed save is only logged and the window opens all the same.
        ui::GridLayout designed = ui::GridLayout::capture(*m_grid);
        designed.columns[2].caption = "Actual Year to date";
        QString error;
        if (!designed.save(layoutFile(), &error)) qWarning("FrmContrib: %s", qPrintable(error));
    }
    showRankingChart();

    // The two boxes exclude each other and one stays checked: unchecking Actual checks Budget,
    // whose handler unchecks Actual again. That last call changes nothing, so toggled is not
    // emitted and the chain ends.
    connect(m_chkActual, &QCheckBox::toggled, this, [this](bool on) { m_chkBudget->setChecked(!on); });
    connect(m_chkBudget, &QCheckBox::toggled, this, [this](bool on) { m_chkActual->setChecked(!on); });
    // Only the name follows the choice here; the grid and chart wait for run(), which looks the
    // name up again because a number may also have been typed.
    connect(m_combo, &QComboBox::activated, this, [this](int row) {
        if (row >= 0 && row < m_accounts->rowCount()) m_accountName = m_accounts->item(row, 1)->text();
    });
    connectRankingButtons(buttons, [this] { run(); });
}

// Looking at one box is enough, since the toggled handlers keep the other one opposite to it.
RankMeasure FrmContrib::measure() const { return m_chkActual->isChecked() ? RankMeasure::Actual : RankMeasure::Budget; }

CenterLevel FrmContrib::level() const
{
    const int row = m_level->currentRow();
    // Depends on the order in which the constructor adds the items: 1 is Summary, 2 is Virtual.
    // Row 0 and -1, no selection, both give Working.
    return row == 1 ? CenterLevel::Summary : row == 2 ? CenterLevel::Virtual : CenterLevel::Working;
}

void FrmContrib::buildRanking()
{
    const QString account = m_combo->currentText();
    m_contribution = analysis::loadContribution(level(), account, measure());
    // Set only after the load has returned. If loadContribution throws, m_contribution and
    // m_rankedAccount both keep their earlier values and still belong together.
    m_rankedAccount = account;
}

void FrmContrib::fillGrid()
{
    // Removes the rows but keeps the column headings, which clear() would drop as well.
    m_model->setRowCount(0);
    const QList<analysis::CenterAmount>& rows = m_contribution.rows;
    for (int i = 0; i < rows.size(); ++i) {
        const double value = rows[i].amount.toDouble();
        // Names are matched to rows by position, and value(i) gives an empty name where the list
        // is shorter. The share is taken of the ranking's total: a center with 250 of 1000 hands
        // 250 and 1000 to shareText.
        m_model->appendRow(QList<QStandardItem*>{new QStandardItem(rows[i].center), new QStandardItem(m_contribution.names.value(i))}
                           + amountCells(value, analysis::shareText(value, m_contribution.ranking.total)));
    }
}

void FrmContrib::showRankingChart() { m_chart->setPoints(m_accountName, m_contribution.ranking.entries.chart()); }

int FrmContrib::accountRow(const QString& number) const
{
    // The comparison is exact, case and blanks included: "100" finds neither "0100" nor "100 ".
    // The first match wins if a number occurs twice.
    for (int r = 0; r < m_accounts->rowCount(); ++r)
        if (m_accounts->item(r, 0)->text() == number) return r;
    return -1;
}

void FrmContrib::run()
{
    // The account in the box is ranked under its own name, whether picked from the list or typed;
    // one that is not in the list is told, and the ranking shown stays.
    const QString account = m_combo->currentText();
    const int row = accountRow(account);
    if (row < 0) {
        msgBox((account.isEmpty() ? QString("No account was chosen.") : "Account \"" + account + "\" does not exist.")
                   + "\r\nSolution: choose one from the list.",
               MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    m_accountName = m_accounts->item(row, 1)->text();
    try {
        // A DbError leaves before anything is redrawn, so the grid, its caption and the chart go
        // on showing the earlier ranking, as the message says.
        buildRanking();
    } catch (const DbError& e) {
        msgBox(e.message("The ranking of " + m_accountName + " could not be made.", "The ranking shown is the one made before."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return;
    }
    fillGrid();
    restoreRankingLayout(layoutFile(), measure() == RankMeasure::Actual ? m_actualCaption : m_budgetCaption);
    m_caption->setText("Ranking  " + m_accountName);
    showRankingChart();
}

void FrmContrib::explainRow(int row)
{
    // The vouchers of the account in the center of the row.
    session().explainCenter = m_model->item(row, 0)->text();
    session().explainAccount = m_rankedAccount;
    session().explainMode = "R";
    showExplain();
}

void FrmContrib::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto has = [&t](int k) { return k < t.size(); };
    if (has(0)) setWindowTitle(t.at(0));
    // Takes the five texts at positions 5 to 9, which is why the named list below goes from 4
    // straight to 10.
    applyRankingTexts(t, 5);
    applyNamedTexts(this, t,
                    {{1, "Frame2"}, {2, "Chkactual"}, {3, "Chkbudget"}, {4, "Frame1"}, {10, "Cmdhelp"},
                     {11, "Cmdprtranking"}, {12, "cmdprint"}, {13, "Cmrun"}, {14, "Cmdclose"}, {15, "Label1"}});
}

} // namespace orv
