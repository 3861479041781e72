/*
 * Ranks the accounts of one class, expenses or revenues, by actual, budget or deviation, and shows
 * them in a grid, a chart and a sentence about their share. The check boxes hold the choice; their
 * handlers keep one measure and one class checked and update the texts and totals at once, but the
 * ranking itself changes only in run(). There buildRanking and fillGrid each fetch the rows for
 * the current choice, and showRankingChart then draws from m_ranking. m_classTotals is loaded once
 * in the constructor and supplies the denominators of both, so it must be there before either is
 * called.
 */
#include "analysis/ui/FrmTop20.h"

#include "analysis/ui/AnalysisWidgets.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/TabChain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

using namespace analysisui;
using analysis::RankMeasure;

namespace {

} // namespace

// The constructor saves to this path and run() restores from it.
QString FrmTop20::layoutFile() { return ui::GridLayout::filePath("orvgrid.grd"); }

FrmTop20::FrmTop20(QWidget* parent) : RankingWindow(150, 200, parent)
{
    setObjectName("FrmTop20");
    setWindowTitle("Top 20 accounts");

    makeRankingFrame({"Account", "Account name", "Actual-Year to date", "Percent", "YearToDateBudget"}, "Accounts");
    // Column 4 gets a value in each row from fillGrid but stays out of sight; the items appended
    // there must keep this column order.
    m_grid->setColumnHidden(4, true);

    QGroupBox* frame1 = makeGraphicFrame(&m_chart, this);

    makeMeasureBoxes(this);
    m_chkVar = checkBox(this, "Chkvar", "Deviation (actual to date Vs budget to date)");
    m_chkExp = checkBox(this, "Chkexp", "Expenses");
    m_chkRev = checkBox(this, "Chkrev", "Revenues");
    // Checked before the handlers are connected, so chooseClass does not run; the load part below
    // sets the class, texts and totals itself.
    m_chkExp->setChecked(true);

    QLabel* label5 = label(this, "Label5", "Actual to date");
    QLabel* label6 = label(this, "Label6", "Budget to date");
    QLabel* label7 = label(this, "Label7", "Balance");
    static const char* totalNames[] = {"Label2", "Label3", "Label4"};
    // The index ties the parts together: 0 is the actual, 1 the budget to date, 2 the balance,
    // both in the layout below and in showTotals.
    for (int i = 0; i < 3; ++i) {
        m_totals[i] = label(this, totalNames[i], {});
        m_totals[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals[i]->setFrameShape(QFrame::Panel);
        m_totals[i]->setFrameShadow(QFrame::Sunken);
        ui::fitAmountField(m_totals[i], ui::AmountRange::Total);
    }
    m_sentence = label(this, "Label1", " ");
    QFont bold = m_sentence->font();
    bold.setBold(true);
    m_sentence->setFont(bold);
    makeHelpText();

    const RankingButtons buttons = makeRankingButtons(this);

    auto* choices = new QGridLayout;
    choices->addWidget(m_chkActual, 0, 0);
    choices->addWidget(m_chkBudget, 1, 0);
    choices->addWidget(m_chkVar, 2, 0);
    choices->addWidget(m_chkExp, 0, 1);
    choices->addWidget(m_chkRev, 1, 1);
    choices->addWidget(label5, 0, 2);
    choices->addWidget(m_totals[0], 0, 3);
    choices->addWidget(label6, 1, 2);
    choices->addWidget(m_totals[1], 1, 3);
    choices->addWidget(label7, 2, 2);
    choices->addWidget(m_totals[2], 2, 3);
    choices->setColumnStretch(1, 1);
    QHBoxLayout* middle = rankingArea(m_caption, m_grid, m_navigator, frame1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(middle, 1);
    layout->addWidget(m_sentence);
    layout->addWidget(m_help);
    layout->addLayout(buttons.row);
    resize(1000, 660);
    // Tab starts in the choices above the ranking.
    ui::chainTabOrder({m_chkActual, m_chkBudget, m_chkVar, m_chkExp, m_chkRev, m_grid, m_navigator, frame1});

    // Load.
    m_rankClass = "E";
    m_help->setPlainText(helpText("HF092002"));
    if (session().language == 1 && loadFormTexts("HF092001") == 0) applyFormTexts();
    // Copied only after applyFormTexts, which may replace the expense text and suffix; copied
    // earlier, they would keep the built-in wording.
    m_typeText = m_expenseText;
    m_shareSuffix = m_expenseSuffix;
    m_classTotals = analysis::loadClassTotals();
    showTotals(true);
    fillGrid();
    m_caption->setText("Ranking:  " + m_typeText);
    m_model->setHeaderData(2, Qt::Horizontal, measureCaption());
    // The designed layout, restored by every Run.
    {
        // Taken after the headings are set and the column is hidden, and written again at each
        // opening. A failed save is only logged.
        ui::GridLayout layout = ui::GridLayout::capture(*m_grid);
        QString error;
        if (!layout.save(layoutFile(), &error)) qWarning("FrmTop20: %s", qPrintable(error));
    }
    buildRanking();
    showRankingChart();

    // Check boxes: setting one from a handler runs its handler too, as a click would.
    connect(m_chkActual, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_chkBudget->setChecked(false);
            m_chkVar->setChecked(false);
        } else if (!m_chkVar->isChecked()) {
            m_chkBudget->setChecked(true);
        }
    });
    connect(m_chkBudget, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_chkActual->setChecked(false);
            m_chkVar->setChecked(false);
        } else if (!m_chkVar->isChecked()) {
            m_chkActual->setChecked(true);
        }
    });
    connect(m_chkVar, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            // Deviation is already checked at this point, so the handlers of Actual and Budget see
            // it and do not check each other again.
            m_chkActual->setChecked(false);
            m_chkBudget->setChecked(false);
            m_shareSuffix = m_balanceSuffix;
        } else if (!m_chkActual->isChecked() && !m_chkBudget->isChecked()) {
            // Cleared by itself: back to the actual of the expenses.
            m_chkActual->setChecked(true);
            m_chkExp->setChecked(true);
            // Needed when Expenses was already checked: setChecked then emits nothing, chooseClass
            // does not run, and the balance suffix would stay in the sentence.
            m_shareSuffix = m_expenseSuffix;
            m_chkBudget->setChecked(false);
        } else {
            // Cleared because Actual or Budget was checked: that choice and the class stay.
            m_shareSuffix = m_chkExp->isChecked() ? m_expenseSuffix : m_revenueSuffix;
        }
    });
    // The class boxes work as a pair. Unchecking Expenses checks Revenues, whose handler calls
    // chooseClass(false); then this handler makes the same call. The repeat is harmless, as both
    // pass the same class.
    connect(m_chkExp, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) m_chkRev->setChecked(true);
        else m_chkRev->setChecked(false);
        chooseClass(on);
    });
    connect(m_chkRev, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) m_chkExp->setChecked(true);
        else m_chkExp->setChecked(false);
        chooseClass(!on);
    });
    connectRankingButtons(buttons, [this] { run(); });
}

RankMeasure FrmTop20::measure() const
{
    // Deviation is asked first, then Actual; Budget is what remains when neither is checked.
    if (m_chkVar->isChecked()) return RankMeasure::Deviation;
    return m_chkActual->isChecked() ? RankMeasure::Actual : RankMeasure::Budget;
}

QString FrmTop20::measureCaption() const
{
    // The heading of the amount column comes from here both at opening and in run(), so it follows
    // the same measure() that the rows are fetched by.
    switch (measure()) {
    case RankMeasure::Deviation: return m_deviationCaption;
    case RankMeasure::Actual: return m_actualCaption;
    default: return m_budgetCaption;
    }
}

void FrmTop20::showTotals(bool expenses)
{
    const analysis::ClassTotals& t = m_classTotals;
    // Uses the totals already loaded, so changing the class needs no query. These fields change at
    // the click, while the grid keeps its rows until run().
    m_totals[0]->setText(currencyText((expenses ? t.expActual : t.revActual).toDouble()));
    m_totals[1]->setText(currencyText((expenses ? t.expBudgetToDate : t.revBudgetToDate).toDouble()));
    m_totals[2]->setText(currencyText((expenses ? t.expBalance : t.revBalance).toDouble()));
}

// The class chosen by the two class boxes: the class of the queries, the captions, the suffix of
// the share sentence (unless the deviation keeps its own) and the totals shown.
void FrmTop20::chooseClass(bool expenses)
{
    m_rankClass = expenses ? "E" : "R";
    m_typeText = expenses ? m_expenseText : m_revenueText;
    // With Deviation checked the balance suffix stays; the Deviation handler picks the suffix of
    // the class once that box is cleared.
    if (!m_chkVar->isChecked()) m_shareSuffix = expenses ? m_expenseSuffix : m_revenueSuffix;
    showTotals(expenses);
}

void FrmTop20::fillGrid()
{
    const RankMeasure m = measure();
    const bool expenses = m_chkExp->isChecked();
    // The shares are parts of the total held in m_classTotals, not of the rows listed. With rows
    // of 50 and 30 and a total of 400, the first share is 50 of 400, not 50 of 80.
    const double denominator = m_classTotals.total(expenses, m).toDouble();
    // Fetched before the old rows are removed, so a DbError here leaves the grid as it was.
    const QList<analysis::CorporateRow> rows = analysis::top20Rows(m, m_rankClass);
    m_model->setRowCount(0);
    for (const analysis::CorporateRow& r : rows) {
        const double value = r.amount(m).toDouble();
        // Five cells to a row, in the order of the headings: account, name, the two from
        // amountCells, and the budget for the hidden column.
        m_model->appendRow(QList<QStandardItem*>{new QStandardItem(r.account), new QStandardItem(r.name)}
                           + amountCells(value, analysis::shareText(value, denominator))
                           + QList<QStandardItem*>{new QStandardItem(currencyText(r.ytdBudget.toDouble()))});
    }
}

void FrmTop20::buildRanking()
{
    const RankMeasure m = measure();
    // Fetches the rows itself and does not read the grid, so it can run before or after fillGrid.
    // The class code is turned into the flag that total() takes: "E" gives true, "R" false.
    m_ranking = analysis::rankTop20(analysis::top20Rows(m, m_rankClass), m,
                                    m_classTotals.total(m_rankClass == "E", m));
}

void FrmTop20::showRankingChart()
{
    m_chart->setPoints(m_typeText, m_ranking.entries.chart());
    // Uses the class text and suffix as they stand now. The check boxes may change them at any
    // time, but the sentence and the chart title show it only when this runs.
    m_sentence->setText(analysis::shareSentence(m_ranking, m_typeText, m_representsText, m_shareSuffix));
}

void FrmTop20::run()
{
    // Both calls query and so both can throw. The layout, caption and chart are updated only after
    // both have succeeded, so a failure leaves the earlier ranking on screen.
    try {
        buildRanking();
        fillGrid();
    } catch (const DbError& e) {
        msgBox(e.message("The ranking could not be made.", "The ranking shown is the one made before."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
        return;
    }
    restoreRankingLayout(layoutFile(), measureCaption());
    m_caption->setText("Ranking:  " + m_typeText);
    showRankingChart();
}

void FrmTop20::explainRow(int row)
{
    // The vouchers of the account of the row in every center.
    session().explainAccount = m_model->item(row, 0)->text();
    session().explainMode = "G";
    showExplain();
}

void FrmTop20::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto has = [&t](int k) { return k < t.size(); };
    if (has(0)) setWindowTitle(t.at(0));
    // Takes positions 1 to 5, so the named widgets start at 6.
    applyRankingTexts(t, 1);
    applyNamedTexts(this, t,
                    {{6, "Cmdhelp"}, {7, "Cmdprtranking"}, {8, "cmdprint"}, {9, "Cmrun"}, {10, "Cmdclose"},
                     {11, "Frame1"}, {12, "Chkactual"}, {13, "Chkbudget"}, {14, "Chkexp"}, {15, "Chkrev"},
                     {22, "Chkvar"}, {24, "Label5"}, {25, "Label6"}, {26, "Label7"}});
    // These texts belong to no widget; they are kept for chooseClass, measureCaption and
    // showRankingChart. Where the list is too short, the member keeps the wording it had.
    if (has(16)) m_expenseText = t.at(16);
    if (has(17)) m_revenueText = t.at(17);
    if (has(18)) m_representsText = t.at(18);
    if (has(19)) m_revenueSuffix = t.at(19);
    if (has(20)) m_expenseSuffix = t.at(20);
    if (has(21)) m_deviationCaption = t.at(21);
    if (has(23)) m_balanceSuffix = t.at(23);
}

} // namespace orv
