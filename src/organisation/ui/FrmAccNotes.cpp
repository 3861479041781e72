#include "organisation/ui/FrmAccNotes.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/ui/OrgWidgets.h"
#include "platform/Desktop.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/RecordChoice.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {
const QString noNotes = QStringLiteral("Could not find notes associated to this account!");
}

FrmAccNotes::FrmAccNotes(const QString& nodeKey, const QString& parentKey, QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmAccNotes");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* root = new QGridLayout(this);
    SSDBGrid1 = new QTableWidget(0, 1, this);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setHorizontalHeaderLabels({"Note started"});
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(SSDBGrid1, 0, 0, 3, 1);
    auto* nav = new ui::GridNavigator(SSDBGrid1, "Notes", this);
    nav->setObjectName("SSDBData1");
    root->addWidget(nav, 3, 0);
    root->addWidget(new QLabel("Date & Time:", this), 0, 1);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    root->addWidget(Text1, 0, 2);
    Txtnote = new QPlainTextEdit(this);
    Txtnote->setObjectName("Txtnote");
    Txtnote->setReadOnly(true);
    Txtnote->setPlainText(noNotes);
    root->addWidget(Txtnote, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    const auto make = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        buttons->addWidget(b);
    };
    make(Cmdnew, "Cmdnew", "New");
    make(Cmdchange, "Cmdchange", "Change");
    make(Cmddel, "Cmddel", "Delete");
    make(Cmdwrite, "Cmdwrite", "Write");
    make(Cmdcancel, "Cmdcancel", "Cancel");
    root->addLayout(buttons, 2, 1, 1, 2);
    for (QPushButton* b : {Cmdchange, Cmddel, Cmdwrite, Cmdcancel}) b->setEnabled(false);
    connect(Cmdnew, &QPushButton::clicked, this, &FrmAccNotes::Cmdnew_Click);
    connect(Cmdchange, &QPushButton::clicked, this, &FrmAccNotes::Cmdchange_Click);
    connect(Cmddel, &QPushButton::clicked, this, &FrmAccNotes::Cmddel_Click);
    connect(Cmdwrite, &QPushButton::clicked, this, &FrmAccNotes::Cmdwrite_Click);
    connect(Cmdcancel, &QPushButton::clicked, this, &FrmAccNotes::Cmdcancel_Click);
    connect(SSDBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow) { noteChosen(row, column, previousRow); });
    // The window has no Close: Escape leaves it by the close path, which asks about a note typed
    // and not written (Cancel gives up the note and stays).
    ui::setEscapeCloses(this);
    // Room for the list of notes and a note of a few lines beside it.
    root->setColumnStretch(2, 1);
    resize(620, 340);

    const Session& s = session();
    accountnotes::accountOfNode(s.notesCaller, nodeKey, parentKey, s.centerSize, &m_center, &m_account);
    setWindowTitle("Account Notes " + m_center + " " + m_account);
    // Notes that can not be read open no window: the failure passes to the opener, which says so.
    m_notes = accountnotes::list(m_center, m_account);
    showList(0);
    stampNow();
    selectionChanged();
}

void FrmAccNotes::reloadList(int current)
{
    try {
        m_notes = accountnotes::list(m_center, m_account);
    } catch (const DbError& e) {
        m_notes.clear();
        msgBox(e.message("The notes can not be read."), MsgButtons::Ok, MsgIcon::Critical, "Account Notes");
    }
    showList(current);
}

void FrmAccNotes::showList(int current)
{
    const QSignalBlocker block(SSDBGrid1);
    SSDBGrid1->setRowCount(int(m_notes.size()));
    for (int i = 0; i < m_notes.size(); ++i) SSDBGrid1->setItem(i, 0, new QTableWidgetItem(m_notes[i].stamp));
    if (!m_notes.isEmpty()) SSDBGrid1->setCurrentCell(qBound(0, current, int(m_notes.size()) - 1), 0);
}

void FrmAccNotes::stampNow()
{
    session().noteWritten = 0;
    m_stamp = accountnotes::stamp(desktop().now());
    Text1->setText(accountnotes::dateText(m_stamp));
}

void FrmAccNotes::showEmpty()
{
    stampNow();
    Txtnote->setPlainText(noNotes);
    Cmddel->setEnabled(false);
    Cmdchange->setEnabled(false);
}

void FrmAccNotes::selectionChanged()
{
    const int row = SSDBGrid1->currentRow();
    if (m_notes.isEmpty() || row < 0) {
        showEmpty();
        return;
    }
    Text1->setText(accountnotes::dateText(m_notes[row].stamp));
    Txtnote->setPlainText(m_notes[row].text);
    Cmddel->setEnabled(true);
    Cmdchange->setEnabled(true);
}

void FrmAccNotes::noteChosen(int row, int column, int previousRow)
{
    // The list moved by the window itself while the note is settled: not asked about again.
    if (ui::choiceHeld(SSDBGrid1)) return;
    if (row == previousRow || previousRow < 0 || !Cmdwrite->isEnabled()) {
        selectionChanged();
        return;
    }
    // A note being written (New or Change) is written or asked about before another note takes its
    // place; the question and the writing concern the note it was typed for, so the list stands on
    // that note meanwhile. Cancel stays on it; a note nothing was typed into is given up.
    ui::settleChoice(
        SSDBGrid1,
        [this, previousRow, column] {
            {
                const QSignalBlocker block(SSDBGrid1);
                SSDBGrid1->setCurrentCell(previousRow, column);
            }
            const bool settled = ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the note chosen"));
            if (settled && Cmdwrite->isEnabled()) Cmdcancel_Click();
            return settled;
        },
        [this, row, previousRow, column](bool settled) {
            const int to = settled ? row : previousRow;
            {
                const QSignalBlocker block(SSDBGrid1);
                SSDBGrid1->setCurrentCell(qMin(to, SSDBGrid1->rowCount() - 1), column);
            }
            if (settled) selectionChanged();
        });
}

void FrmAccNotes::Cmdnew_Click()
{
    stampNow();
    Txtnote->setPlainText(" ");
    Txtnote->setFocus();
    Cmdwrite->setEnabled(true);
    Cmdcancel->setEnabled(true);
    Cmddel->setEnabled(false);
    Cmdchange->setEnabled(false);
    Txtnote->setReadOnly(false);
    m_writeMode = 0;
    m_textBefore = Txtnote->toPlainText();
    m_refusal.clear();
}

void FrmAccNotes::Cmdchange_Click()
{
    Txtnote->setFocus();
    Cmdwrite->setEnabled(true);
    Cmdcancel->setEnabled(true);
    Cmddel->setEnabled(false);
    Cmdnew->setEnabled(false);
    Cmdchange->setEnabled(false);
    Txtnote->setReadOnly(false);
    m_writeMode = 1;
    m_textBefore = Txtnote->toPlainText();
    m_refusal.clear();
}

void FrmAccNotes::Cmdwrite_Click()
{
    const QString refused = writeNote();
    if (!refused.isEmpty()) msgBox(refused, MsgButtons::Ok, MsgIcon::Critical, "Account Notes");
}

QString FrmAccNotes::writeNote()
{
    const QString text = Txtnote->toPlainText();
    try {
        if (m_writeMode == 0) {
            accountnotes::add(m_center, m_account, m_stamp, text);
            reloadList(int(m_notes.size()));   // the new note, the last one, becomes current
        } else {
            const int row = SSDBGrid1->currentRow();
            if (row >= 0 && row < m_notes.size()) accountnotes::changeText(m_notes[row].rowId, text);
            reloadList(row);
        }
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The note could not be stored."), e, text);
        return m_refusal.message();
    }
    m_refusal.clear();
    selectionChanged();
    Cmdwrite->setEnabled(false);
    Cmdcancel->setEnabled(false);
    Cmddel->setEnabled(true);
    Cmdchange->setEnabled(true);
    Cmdnew->setEnabled(true);
    Txtnote->setReadOnly(true);
    return {};
}

void FrmAccNotes::Cmdcancel_Click()
{
    if (m_notes.isEmpty()) {
        Cmddel->setEnabled(false);
        Cmdchange->setEnabled(false);
        Txtnote->setPlainText(noNotes);
    } else {
        {
            // The note given up is not asked about as another one shows.
            const QSignalBlocker block(SSDBGrid1);
            SSDBGrid1->setCurrentCell(0, 0);
        }
        selectionChanged();
    }
    Cmdcancel->setEnabled(false);
    Cmdwrite->setEnabled(false);
    Txtnote->setReadOnly(true);
}

void FrmAccNotes::Cmddel_Click()
{
    const int row = SSDBGrid1->currentRow();
    if (row < 0 || row >= m_notes.size()) return;
    if (msgBox("Are you sure you want to delete this Note?", MsgButtons::YesNo, MsgIcon::Question, "deleting notes..") !=
        MsgResult::Yes)
        return;
    try {
        accountnotes::remove(m_notes[row].rowId);
    } catch (const DbError& e) {
        msgBox(e.message("The note could not be deleted."), MsgButtons::Ok, MsgIcon::Critical,
               "Account Notes");
        return;
    }
    reloadList(row < m_notes.size() - 1 ? row : 0);   // the next note, or the first after the last
    selectionChanged();
}

ui::Unsaved FrmAccNotes::unsaved()
{
    // A note being written (New or Change) whose text was changed: asked about before it goes.
    const QString refusal = m_refusal.now(Txtnote->toPlainText());
    if (!Cmdwrite->isEnabled() || (Txtnote->toPlainText() == m_textBefore && refusal.isEmpty())) return {};
    const QString what = m_writeMode == 0 ? "The new note on " + m_center + " " + m_account + " has not been written."
                                          : "The change to the note of " + Text1->text() + " on " + m_center + " " +
                                                m_account + " has not been written.";
    ui::Unsaved held{what, refusal, true};
    // A note is written, not changed: the question says so.
    held.yes = QStringLiteral("Write the note now");
    return held;
}

QString FrmAccNotes::storeUnsaved() { return writeNote(); }

// Dropped: the notes show as stored, and a later close has nothing to ask.
void FrmAccNotes::dropUnsaved() { Cmdcancel_Click(); }

} // namespace orv
