/*
 * Shows the stored notes of one contract one at a time and lets the current one be deleted.
 * Form_Load() reads them into m_notes and gives the hidden grid one row for each; the grid's
 * current row then picks the note on display. The navigator works on that grid and hands deletion
 * to deleteCurrentNote(), which removes the note from the database first, then from the list and
 * the grid.
 */
#include "contracts/ui/FrmctnotesW.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/ui/OrgWidgets.h"
#include "platform/Desktop.h"
#include "platform/ui/GridNavigator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace orv {

namespace {

const QString NoNotes = QStringLiteral("Could not find notes associated to this contract!\r\n");

} // namespace

FrmctnotesW::FrmctnotesW(const ContractKey& contract, std::function<void(int)> counted, QWidget* parent)
    : QWidget(parent), m_contract(contract), m_counted(std::move(counted))
{
    setObjectName("FrmctnotesW");
    setWindowTitle("Contract Notes");
    auto* label1 = new QLabel("Date & Time:", this);
    label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Txtnote = new QPlainTextEdit(this);
    Txtnote->setObjectName("Txtnote");
    Txtnote->setReadOnly(true);
    Txtnote->setStyleSheet("QPlainTextEdit { background-color: rgb(255,192,255); }");
    // Stands from the start, since an empty or failed read selects no row and so never replaces
    // it.
    Txtnote->setPlainText(NoNotes);
    // The grid only follows the current note; it is not shown.
    SSDBGrid1 = new QTableWidget(0, 1, this);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setHorizontalHeaderLabels({"ctdate"});
    SSDBGrid1->hide();
    SSDBData1 = new ui::GridNavigator(SSDBGrid1, "Browse Notes", this);
    SSDBData1->setObjectName("SSDBData1");
    SSDBData1->setDeleteAction([this] { deleteCurrentNote(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(Txtnote, 1, 0, 1, 2);
    layout->addWidget(SSDBData1, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(420, 300);
    // Connected before Form_Load(), whose setCurrentCell(0, 0) fills the date and text through
    // this signal.
    connect(SSDBGrid1, &QTableWidget::currentCellChanged, this, [this] { SSDBGrid1_RowColChange(); });
    Form_Load();
}

FrmctnotesW::~FrmctnotesW() = default;

void FrmctnotesW::Form_Load()
{
    try {
        m_notes = contractNotes(m_contract);
    } catch (const DbError& e) {
        m_notes.clear();
        msgBox(e.message("The notes of the contract can not be read.", "The list is left empty."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    session().noteWritten = 0;
    SSDBGrid1->setRowCount(int(m_notes.size()));
    // Grid row r stands for m_notes[r]; the handlers index the list by the current row, so both
    // must lose the same row on a delete.
    for (int r = 0; r < m_notes.size(); ++r) SSDBGrid1->setItem(r, 0, new QTableWidgetItem(m_notes[r].stamp));
    if (!m_notes.isEmpty()) SSDBGrid1->setCurrentCell(0, 0);
}

void FrmctnotesW::SSDBGrid1_RowColChange()
{
    const int row = SSDBGrid1->currentRow();
    if (row < 0 || row >= m_notes.size()) return;
    Text1->setText(noteStampText(m_notes[row].stamp));
    Txtnote->setPlainText(m_notes[row].text);
}

void FrmctnotesW::deleteCurrentNote()
{
    const int row = SSDBGrid1->currentRow();
    if (row < 0 || row >= m_notes.size()) return;
    if (msgBox("Are you sure you want to delete the note of " + noteStampText(m_notes[row].stamp) + " of contract "
                + m_contract.number + "?",
            MsgButtons::YesNo, MsgIcon::Question, windowTitle())
        != MsgResult::Yes)
        return;
    // The count goes down only for a note that was really deleted, on the contract listed here.
    try {
        std::optional<int> count;
        // On false the row stays listed and the opener is told nothing.
        if (!deleteContractNote(m_contract, m_notes[row].stamp, count)) return;
        if (count && m_counted) m_counted(*count);
    } catch (const DbError& e) {
        msgBox(e.message("The note was not deleted.", "It is still stored."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return;
    }
    m_notes.removeAt(row);
    // This can move the current cell and run SSDBGrid1_RowColChange() midway, with the list
    // already one shorter; its range check and the refresh below cover that.
    SSDBGrid1->removeRow(row);
    if (m_notes.isEmpty()) {
        Text1->clear();
        Txtnote->setPlainText(NoNotes);
    } else {
        // Keeps the position, or takes the new last row: with three notes, deleting row 2 leaves
        // two, and qMin(2, 1) gives row 1. Deleting row 0 gives row 0, now the following note.
        SSDBGrid1->setCurrentCell(qMin(row, int(m_notes.size()) - 1), 0);
        // Called directly, because currentCellChanged is not emitted when that cell is already the
        // current one.
        SSDBGrid1_RowColChange();
    }
}

} // namespace orv
