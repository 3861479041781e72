/*
 * Shows the eight masks of the session's definition for reading only, and below them the accounts
 * of the mask table, whose names can be changed. The constructor fills the upper grid once from
 * the session and binds the lower one, which then writes its own edits. A refused write is told in
 * a message box while the user works, but handed back as text when the close path stores the row
 * through storeUnsaved(); m_closing tells the two apart.
 */
#include "organisation/ui/FrmeditMask.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/ui/OrgWidgets.h"
#include "organisation/ui/RecordGrid.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/GridNavigator.h"
#include "common/StoredKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

// Draws a segment's place in the account number: an X for each position before it, a dot, then a
// zero for each of its own. Start counts from 1, so start 4 and length 2 give "XXX.00", while
// start 1 and length 3 give "000" with no dot. A start of 0 counts as 1, and a negative length
// draws no zeros.
QString FrmeditMask::schemaPicture(int start, int length)
{
    const int before = qMax(0, start - 1);
    return QString(before, 'X') + (before > 0 ? "." : "") + QString(qMax(0, length), '0');
}

FrmeditMask::FrmeditMask(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmeditMask");
    setWindowTitle("Edit accounts created by mask");
    setAttribute(Qt::WA_DeleteOnClose);
    const Session& s = session();

    auto* root = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Check1 = new QCheckBox("Support to summarization by mask", Frame1);
    Check1->setObjectName("Check1");
    // Entry 0 of the definition holds the switch for the whole schema; the masks themselves are
    // entries 1 to 8.
    Check1->setChecked(s.maskDefinition[0][0] == 1);
    Check1->setEnabled(false);   // the definition is kept by the company editor
    (new QVBoxLayout(Frame1))->addWidget(Check1);
    root->addWidget(Frame1);

    m_definitionBox = new QGroupBox("Masking definition ", this);
    SSDBGrid1 = new QTableWidget(8, 6, m_definitionBox);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setHorizontalHeaderLabels({"Mask", "Use", "Start", "Length", "Summarization schema", "Size"});
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid1->verticalHeader()->hide();
    // Masks count from 1 and grid rows from 0, so mask 1 goes to row 0 and mask 8 to row 7.
    for (int i = 1; i <= 8; ++i) {
        const auto& seg = s.maskDefinition[size_t(i)];
        const QString cells[] = {QString::number(i),      QString::number(seg[0]),
                                 QString::number(seg[1]), QString::number(seg[2]),
                                 schemaPicture(seg[1], seg[2]), QString::number(seg[3])};
        for (int c = 0; c < 6; ++c) SSDBGrid1->setItem(i - 1, c, new QTableWidgetItem(cells[c]));
    }
    // Columns as wide as their captions and cells, compact rows: the eight masks show whole.
    ui::fitColumnWidths(SSDBGrid1);
    SSDBGrid1->horizontalHeader()->setStretchLastSection(true);
    SSDBGrid1->verticalHeader()->setDefaultSectionSize(SSDBGrid1->fontMetrics().height() + 8);
    // Header, eight rows and the frame's top and bottom edges: with a font 16 pixels high a row
    // takes 24, the eight together 192.
    SSDBGrid1->setMinimumHeight(SSDBGrid1->horizontalHeader()->sizeHint().height() +
                                8 * SSDBGrid1->verticalHeader()->defaultSectionSize() + 2 * SSDBGrid1->frameWidth());
    (new QVBoxLayout(m_definitionBox))->addWidget(SSDBGrid1);
    root->addWidget(m_definitionBox);

    m_rowsBox = new QGroupBox("Accounts created based on the masking schema", this);
    auto* rows = new QVBoxLayout(m_rowsBox);
    SSDBGrid2 = new org::RecordGrid(m_rowsBox);
    SSDBGrid2->setObjectName("SSDBGrid2");
    rows->addWidget(SSDBGrid2, 1);
    SSDBData1 = new ui::GridNavigator(SSDBGrid2, "Accounts", m_rowsBox);
    SSDBData1->setObjectName("SSDBData1");
    rows->addWidget(SSDBData1);
    root->addWidget(m_rowsBox, 1);

    // The account number is the row's key: only the name can be typed, up to 50 characters.
    SSDBGrid2->onRowLoaded = [this](int row) {
        // setFlags() replaces the whole set, so leaving out ItemIsEditable is what locks the
        // number, while it can still be selected.
        if (QTableWidgetItem* key = SSDBGrid2->item(row, 0)) key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    };
    // Silent while storeUnsaved() commits: that refusal goes back as its return value, and a box
    // here would tell it twice.
    SSDBGrid2->onWriteError = [this](int row, const DbError& error) {
        if (!m_closing) msgBox(refusalText(row, error), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    };
    // Rows that can not be read pass to the caller, which says so and opens nothing: the editor is
    // never shown without its rows and columns.
    SSDBGrid2->bind("mask", {{"AccNumber", "Account #", 0}, {"AccName", "Account name", 50}}, "AccNumber", false);
    markStoredKeys(*SSDBGrid2->model(), {0});

    // Comes after bind(), as the captions are written into header items of both grids. The caption
    // block is loaded for language 1 alone; otherwise the English texts stay.
    if (s.language == 1 && loadCaptionBlock("HF052003")) setMaskCaptions();
    resize(620, 560);
}

void FrmeditMask::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again whenever the window is hidden and shown, so it is placed the first
    // time only and later stays where the user moved it.
    if (m_placed) return;
    m_placed = true;
    centreWindowAcross(this, 11);   // 160 twips below the top of the main window's area
}

void FrmeditMask::setMaskCaptions()
{
    const QStringList& t = session().formTexts;
    // A list that is too short or an empty text leaves the caption as it is.
    const auto has = [&](int n) { return n < t.size() && !t[n].isEmpty(); };
    if (has(0)) setWindowTitle(t[0]);
    if (has(1)) Check1->setText(t[1]);
    if (has(2)) m_definitionBox->setTitle(t[2]);
    // Texts 3 to 6 go to columns 1 to 4, "Use" to "Summarization schema"; the "Mask" and "Size"
    // headers keep their English.
    for (int n = 3; n <= 6; ++n)
        if (has(n)) SSDBGrid1->horizontalHeaderItem(n - 2)->setText(t[n]);
    if (has(7)) m_rowsBox->setTitle(t[7]);
    if (has(8)) SSDBGrid2->horizontalHeaderItem(0)->setText(t[8]);
    if (has(9)) SSDBGrid2->horizontalHeaderItem(1)->setText(t[9]);
    if (has(10))
        if (auto* label = SSDBData1->findChild<QLabel*>()) label->setText(t[10]);
}

// One wording for the message box and the close path, naming the account by the number in column
// 0.
QString FrmeditMask::refusalText(int row, const DbError& error) const
{
    return error.message("The account name of " + SSDBGrid2->text(row, 0).trimmed() + " was not stored.",
                         refusedEditKept());
}

ui::Unsaved FrmeditMask::unsaved()
{
    const int row = SSDBGrid2->unsavedRow();
    if (row < 0) return {};
    // The second text stays empty unless the grid holds a refusal for the row.
    return {"The account name of " + SSDBGrid2->text(row, 0).trimmed() + " has not been stored.",
            SSDBGrid2->refusal() ? refusalText(row, *SSDBGrid2->refusal()) : QString()};
}

// Written as when the user leaves the row; a refusal is told by the close path's question.
QString FrmeditMask::storeUnsaved()
{
    const int row = SSDBGrid2->unsavedRow();
    if (row < 0) return {};
    // Must be set before commit(), which can call onWriteError, and cleared after it so that later
    // refusals show their box again.
    m_closing = true;
    const bool stored = SSDBGrid2->commit();
    m_closing = false;
    if (stored) return {};
    // A commit can fail with no database refusal held; the plain sentence keeps the result from
    // being empty, which would read as stored.
    return SSDBGrid2->refusal() ? refusalText(row, *SSDBGrid2->refusal())
                                : "The account name of " + SSDBGrid2->text(row, 0).trimmed() + " was not stored.";
}

void FrmeditMask::dropUnsaved()
{
    // The row is negative when nothing is waiting, and then there is nothing to discard.
    const int row = SSDBGrid2->unsavedRow();
    if (row >= 0) SSDBGrid2->discardRow(row);
}

} // namespace orv
