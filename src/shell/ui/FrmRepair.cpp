/*
 * Lists the databases in a grid with a tick each, and compacts the ticked ones one after another
 * on a worker. The index of a row in m_rows is also its row in the grid, and the run uses it to
 * find the cells to update. Cmdcompact_Click copies what the worker needs, locks the controls and
 * starts the run. The worker hands its changes of the grid, the counter and the lists to
 * m_run.post, and compactEnded reads those results to tell the user how it went.
 */
#include "shell/ui/FrmRepair.h"

#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/TextBoxHeight.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kCaption = QStringLiteral("Databases - Compact and Repair");
// The order matters beyond the names: the header labels, the cells filled from FiscalYear onwards
// and the Portuguese header texts are all matched by position. A new column has to be added in
// each of these places.
enum Column { Sel, FiscalYear, Status, DatabaseName, SizeBefore, SizeAfter, ColumnCount };

// A size in kilobytes as a plain decimal number, unrounded.
QString sizeText(const std::optional<double>& kb) { return kb ? QString::number(*kb, 'g', 15) : QString(); }

} // namespace

FrmRepair::FrmRepair(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmRepair");
    setWindowTitle(kCaption);

    m_help = new QPlainTextEdit(this);
    m_help->setObjectName("Text1");
    m_help->setReadOnly(true);
    ui::fitHeightToText(m_help);
    m_label1 = new QLabel("Select the databases you want to compact and repair", this);
    m_label1->setObjectName("Label1");

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setHorizontalHeaderLabels({"Sel", "Fiscal Year", "Status", "Database name", "Size KB before", "Size KB after"});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui::boundContentFitting(m_grid);
    // The ticks of Sel choose the databases of the compact run; the grid holds no stored data.
    ui::markNotStored(m_grid);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_label2 = new QLabel(this);
    m_label2->setObjectName("Label2");
    m_label2->setStyleSheet("color: red;");
    m_label2->hide();

    m_compact = new QPushButton("Com&pact", this);
    m_compact->setObjectName("Cmdcompact");
    m_cancel = new QPushButton("&Cancel", this);
    m_cancel->setObjectName("CmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_label2, 1);
    buttons->addWidget(m_compact);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_help);
    layout->addWidget(m_label1);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_compact, &QPushButton::clicked, this, &FrmRepair::Cmdcompact_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, m_compact, m_cancel);

    m_bar = std::make_unique<ui::WindowProgress>(m_progress);

    resize(620, 400);
    Form_Load();
}

// Defined here because the header only declares WindowProgress, and the unique_ptr needs the whole
// type to delete it.
FrmRepair::~FrmRepair() = default;

void FrmRepair::Form_Load()
{
    m_compacted = 0;
    try {
        m_help->setPlainText(helpText("HF054001"));
    } catch (const std::exception&) {
        // A help text that can't be read doesn't keep the window from opening.
        m_help->setPlainText(" ");
    }
    if (session().language == 1) applyPortugueseTexts();

    try {
        m_rows = repairRows();
    } catch (const DbError& e) {
        // With no rows the grid stays empty, and the window still opens.
        m_rows.clear();
        msgBox(e.message("The list of files to compact can not be read.", "Nothing can be compacted now."),
               MsgButtons::Ok, MsgIcon::Critical, "Compact and Repair");
    }
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const RepairRow& row = m_rows[r];
        auto* tick = new QTableWidgetItem;
        // ItemIsEditable is left out, so the user can change the tick but can't type into the
        // cell.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
        // A database whose file is missing cannot be compacted.
        if (!row.sizeKb) tick->setFlags(Qt::ItemIsSelectable);
        m_grid->setItem(r, Sel, tick);
        // The size fills both size columns at first; a row that isn't compacted therefore keeps
        // equal figures, and only a successful compact overwrites the second. The five cells go to
        // columns 1 to 5, next to the tick in column 0.
        const QStringList cells = {row.fiscalYear, row.statusWord, row.databaseName, sizeText(row.sizeKb),
                                   sizeText(row.sizeKb)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(r, FiscalYear + c, item);
        }
    }
}

void FrmRepair::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred at its first show only, so one the user has moved stays where it is
    // when shown again.
    if (m_placed) return;
    m_placed = true;
    centreWindow(this);
}

void FrmRepair::applyPortugueseTexts()
{
    // Without the caption block the English texts set in the constructor remain.
    if (!loadCaptionBlock("HF051001")) return;
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, [this](const QString& t) { m_label1->setText(t); });
    // The six headers take texts 2 to 7, column 0 taking text 2 and column 5 text 7.
    for (int c = 0; c < ColumnCount; ++c)
        applyFormText(2 + c, [this, c](const QString& t) { m_grid->horizontalHeaderItem(c)->setText(t); });
    applyFormText(9, [this](const QString& t) { m_cancel->setText(t); });
    applyFormText(10, [this](const QString& t) { m_compact->setText(t); });
    applyFormText(11, [this](const QString& t) { m_label2->setText(t); });
}

void FrmRepair::Cmdcompact_Click()
{
    const QString what = QStringLiteral("The compacting of the databases");
    // Asked before the other windows are closed, so that a start that is refused doesn't cost the
    // user those windows.
    if (!m_run.mayStart(what)) return;
    // No other window may hold one of the databases open: a window that stays open (its user
    // kept it) leaves every database as it is.
    if (!closeOtherWindows(windowTitle())) return;

    // What the worker needs of one ticked row, copied so that it reads neither m_rows nor the grid
    // while it runs.
    struct Compact {
        int row;
        QString path;
        bool keyed;
        QString name;
    };
    // Filled in ascending row order, which the worker depends on when it matches this list against
    // the rows.
    QList<Compact> ticked;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_grid->item(r, Sel)->checkState() == Qt::Checked)
            ticked << Compact{r, m_rows[r].filePath(), m_rows[r].keyed(), m_rows[r].databaseName};

    m_label2->setText("Please wait .......");
    m_label2->show();
    m_cancel->setEnabled(false);
    // compactEnded enables the grid and the Cancel button again but not this one. m_compacted, set
    // to zero only in Form_Load, thus counts a single run.
    m_compact->setEnabled(false);
    m_grid->setEnabled(false);
    m_progress->setValue(0);
    // Each listed row is worth 100 steps, ticked or not: with 4 rows the maximum is 400, and the
    // bar stands at 200 after the second. The lower bound of 1 keeps the maximum above zero when
    // the list is empty.
    m_bar->setMaximum(std::max(1, int(m_rows.size()) * 100));
    m_bar->setValue(0);

    // Each database is compacted on the worker with its own connection; the grid shows the row
    // under way and its new size as the worker reaches it. A database the engine refuses is told
    // afterwards and the others are compacted all the same.
    const int rowCount = int(m_rows.size());
    ui::WindowProgress* bar = m_bar.get();
    // These are set before the start because the posted results add to the lists and compactEnded
    // reads all three.
    m_tickedCount = int(ticked.size());
    m_compactedNames.clear();
    m_refusals.clear();
    // The open year is taken in the capture, before the worker begins, so the whole run uses the
    // year that was open at the click.
    m_run.start(
        what,
        [this, ticked, rowCount, bar, year = OpenYear::ofSession()] {
            int next = 0;
            // Goes through all rows with a second index into the ticked ones. With rows 1 and 3
            // ticked, row 0 matches nothing, row 1 takes the first entry, row 2 is passed over and
            // row 3 takes the second.
            for (int r = 0; r < rowCount; ++r) {
                m_run.post([this, r] { m_grid->setCurrentCell(r, Sel); });
                if (next < ticked.size() && ticked[next].row == r) {
                    const Compact c = ticked[next++];
                    try {
                        // Only a DbError is caught for a single database. Any other exception
                        // leaves the loop, ends the run and reaches compactEnded as its failure.
                        const double kb = compactDatabase(c.path, c.keyed, year);
                        // The values are captured by copy, since c and kb are gone once the worker
                        // moves on.
                        m_run.post([this, r, kb, name = c.name] {
                            m_grid->item(r, SizeAfter)->setText(sizeText(kb));
                            m_compactedNames << name;
                            ++m_compacted;
                        });
                    } catch (const DbError& e) {
                        // The message is made here, while the exception still exists, and only its
                        // text is posted.
                        m_run.post([this, refusal = e.message(c.name + " was not compacted.",
                                                              QStringLiteral("The file is kept as it was."))] {
                            m_refusals << refusal;
                        });
                    }
                }
                bar->setValue((r + 1) * 100.0);
            }
        },
        [this](std::exception_ptr failure) { compactEnded(failure); });
}

void FrmRepair::compactEnded(std::exception_ptr failure)
{
    m_grid->setEnabled(true);
    // The bar and the label show how the compact ended before anything is said.
    m_bar->setValue(m_bar->maximum());
    m_bar->flush();
    QString ended = "Databases compacted and repaired: " + QString::number(m_compacted);
    const bool allDone = !failure && m_refusals.isEmpty();
    // Refused databases and those never reached are counted together: with 5 ticked, 3 compacted,
    // 1 refused and the run then stopped, this says 2.
    if (!allDone) ended += "; not compacted: " + QString::number(m_tickedCount - m_compacted);
    m_label2->setText(ended);
    m_cancel->setText("Close");
    m_cancel->setEnabled(true);
    // A run without refusal or failure is told by the label alone, with no message box.
    if (allDone) return;
    QString text = QStringLiteral("Can not repair all databases at this time.\r\n");
    text += m_compactedNames.isEmpty() ? QStringLiteral("No database was compacted.")
                                       : "Compacted and repaired: " + m_compactedNames.join(", ") + ".";
    for (const QString& refusal : m_refusals) text += "\r\n\r\n" + refusal;
    if (!failure) {
        msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, "Compact and Repair");
        return;
    }
    // A failure other than the engine's stopped the run: the databases after it were not reached.
    const QString notReached = QStringLiteral("The compact stopped before the databases not named here.");
    const QString kept = QStringLiteral("They are kept as they were.");
    try {
        // Thrown again to get at the exception's type: a std::exception adds its own message, and
        // anything else gets only the two fixed sentences.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        text += "\r\n\r\n" + failureMessage(e, notReached, kept);
    } catch (...) {
        text += "\r\n\r\n" + notReached + "\r\n" + kept;
    }
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, "Compact and Repair");
}

} // namespace orv
