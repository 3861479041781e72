#include "budget/ui/MonthPercentWindow.h"

#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/TypedText.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/WorkWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

MonthPercentWindow::MonthPercentWindow(MonthPercentModel::Table table, const QString& name, const QString& caption,
    const QString& helpKey, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_model = new MonthPercentModel(table, this);
    m_gridCaption = new QLabel("Change percentual", this);
    m_gridCaption->setObjectName("SSDBGrid1Caption");
    m_grid = new QTableView(this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    auto* delegate = new CellDelegate(m_grid);
    for (int c = 0; c < m_model->totalColumn(); ++c) {
        CellDelegate::ColumnEditor e;
        e.accept = [](QChar ch, const QString&, int) { return ui::numberKey(ch, false); };
        if (c < m_model->firstMonthColumn()) e.maxLength = session().accountSize;
        delegate->setColumn(c, e);
    }
    m_grid->setItemDelegate(delegate);
    m_help = new QPlainTextEdit(this);
    m_help->setObjectName("Text1");
    m_help->setReadOnly(true);
    auto* image = new QLabel(this);
    image->setObjectName("Image1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_gridCaption);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(image);
    bottom->addWidget(m_help, 1);
    layout->addLayout(bottom);
    // Columns as wide as their captions and a percentage with two decimals: the twelve months and
    // the total show side by side.
    ui::fitColumnWidths(m_grid);
    const int percentWidth = m_grid->fontMetrics().horizontalAdvance("000.00") + 16;
    for (int c = m_model->firstMonthColumn(); c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), percentWidth));
    resize(900, 260);

    if (table == MonthPercentModel::Table::Merit && session().language == 1 && loadFormTexts("HF095001") == 0) {
        const QStringList& t = session().formTexts;
        if (t.size() > 0) setWindowTitle(t.at(0));
        if (t.size() > 1) m_gridCaption->setText(t.at(1));
    }
    m_help->setPlainText(helpText(helpKey));

    // A change the database refuses stays in its cell; it is said, and written again when the
    // user next moves to another row and when the window closes.
    // A refusal is said at once, and once per move: a move to another row over a held file meets
    // it as the cell's editor closes (the grid stands on the new row then), and the row's write
    // that follows would be that same write. A refusal met without a move (Enter in the cell) is
    // written again at the next move, as its message promises.
    m_model->onWriteRefused = [this](int row, const DbError& e) {
        m_refusal.refused(e.message("The change to " + percentsOfRow(row) + " was not stored.", refusedEditKept()), e);
        if (m_leaving) return;
        // A move is under way when the cell's editor has lost the focus to it (a key that moves, a
        // click elsewhere) or the grid already stands on another cell; Enter ends the edit in the
        // editor itself, with no move.
        const QWidget* focus = QApplication::focusWidget();
        const bool inEditor = focus && m_grid->viewport()->isAncestorOf(focus);
        m_refusal.setMetByMove(!inEditor || m_grid->currentIndex() != m_seenCurrent);
        msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    };
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current, const QModelIndex& previous) {
            m_seenCurrent = current;
            const bool retry = m_refusal.retryAtMove();
            // The salary review is one row: leaving its cell is leaving the row.
            const bool leftRow = current.row() != previous.row() || m_model->rowCount() == 1;
            if (!leftRow || !m_model->hasPending() || !retry) return;
            if (m_model->storePending())
                m_refusal.clear();
            else
                m_refusal.setMetByMove(false);   // refused again: said by this move, tried at the next
        });
    m_seenCurrent = m_grid->currentIndex();
}

QString MonthPercentWindow::percentsOfRow(int row) const
{
    if (m_model->table() == MonthPercentModel::Table::Merit) return QStringLiteral("the salary review percentages");
    // A bonus row is for the account it names.
    const QString account = m_model->storedAccount(row).trimmed();
    if (account.isEmpty()) return "the bonus percentages of row " + QString::number(row + 1) + ", which names no account";
    return "the bonus percentages of account " + account;
}

ui::Unsaved MonthPercentWindow::unsaved()
{
    m_leaving = true;
    takeTypedCell(m_grid);
    m_leaving = false;
    if (!m_model->hasPending()) return {};
    const QString what = m_model->table() == MonthPercentModel::Table::Merit
                             ? QStringLiteral("The changes to the salary review percentages have not been stored.")
                             : QStringLiteral("The changes to the bonus percentages have not been stored.");
    return {what, m_refusal.now()};
}

QString MonthPercentWindow::storeUnsaved()
{
    m_leaving = true;
    const bool stored = m_model->storePending();
    m_leaving = false;
    if (stored) m_refusal.clear();
    return stored ? QString() : m_refusal.message();
}

void MonthPercentWindow::dropUnsaved()
{
    m_model->dropPending();
    m_refusal.clear();
}

void MonthPercentWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    centreWindow(this);
}

} // namespace orv
