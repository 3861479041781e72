/*
 * Runs the window that lists subjects and edits one of them, from the boxes on screen to the
 * stored record and back. A row becoming current passes through SSDBGrid1_RowColChange, which
 * fills the boxes, recomputes the budget and loads the subject's detail lines into the session.
 * The way back is recordFromScreen, whose budget comes from Text4, so computeSubjectBudget has to
 * run before a record is stored. Detail lines are shared through the session's two grids and
 * compared with copies kept here to notice changes. A new subject has its own path: Cmdnew_Click
 * empties the window, and an insert followed by closingSteps completes it.
 */
#include "subjects/ui/FrmNewSubject.h"

#include "access/CommandAccess.h"
#include "common/InUseRefusal.h"
#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/UnsavedEntry.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/WrappedField.h"
#include "subjects/ManualInput.h"
#include "subjects/SubjectPreview.h"
#include "subjects/SubjectText.h"
#include "subjects/ui/FrmDetInst.h"
#include "subjects/ui/FrmDetvalue.h"
#include "subjects/ui/SubjectWidgets.h"
#include "platform/ui/GridRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <utility>

namespace orv {

namespace {

const QString EditorTitle = QStringLiteral("Subject Editor");

// Subjects are stored only by a user with the right "Define subjects" (13); others may look.
bool mayDefineSubjects() { return session().userRights[13]; }
// Returns true when the command must stop, after telling the user why; each command that stores or
// deletes calls it first and returns at once on true.
bool refusedWithoutRight()
{
    if (mayDefineSubjects()) return false;
    msgBox("You do not have the right \"" + rightCaption(13) + "\" that this command needs.", MsgButtons::Ok,
           MsgIcon::Exclamation, EditorTitle);
    return true;
}

// Only the displayed text gets the dash: "0012005" is shown as "0012-005". An id of another length
// is shown unchanged. Comparisons and storage use the plain id.
QString shownId(const QString& id) { return id.size() == 7 ? id.left(4) + '-' + id.mid(4) : id; }

// Text that is not a number counts as 0, so a record can be built from the screen at any moment,
// even with a half-typed box.
double numberIn(const QLineEdit* box) { return subjecttext::numberOfText(box->text()).value_or(0); }

// One character at most: a longer session separator is cut to its first character, and an empty
// one falls back to the point.
QString decimalSeparator() { return session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1); }

} // namespace

// The controls must exist before Form_Load, which writes to them at once. With WA_DeleteOnClose
// the object is destroyed after it closes, so no pointer to the editor may be used beyond that.
FrmNewSubject::FrmNewSubject(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmNewSubject"));
    setWindowTitle(QStringLiteral("Subjects editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // The window has no Close of its own: Escape leaves it as its close box does.
    ui::setEscapeCloses(this);
    Form_Load();
}

bool FrmNewSubject::mayEdit() const { return mayDefineSubjects(); }

void FrmNewSubject::Form_Load()
{
    const Session& s = session();
    m_idRule = QStringLiteral("Subject Id is composed of 2 parts:\r\n\r\n"
                              "Group with 4 digits \r\nSubject number with 3 digits \r\n\r\nRestrictions: \r\n\r\n"
                              "Group 0000 is reserved. \r\nSubject Id 000 is reserved. ");
    m_idMessage = QStringLiteral("Error - Subject ID\r\n\r\n") + m_idRule;
    m_duplicateMessage = QStringLiteral("Error - Duplicated Subject ID\r\n");
    // A fiscal year that is not a number gives 0. The scroll bars limit what they are given to
    // their range, and the year boxes are filled from the bars, so box and bar start with the same
    // year.
    const int year = s.openFiscalYear.trimmed().toInt();
    VScroll1->setValue(year);
    VScroll2->setValue(year);
    TxtYstart->setText(QString::number(VScroll1->value()));
    TxtYexpire->setText(QString::number(VScroll2->value()));
    arrangeMonthColumns();
    // The built-in captions stay unless the language is 1 and the texts load; a result of 0 counts
    // as success.
    if (s.language == 1 && loadFormTexts(QStringLiteral("HF097001")) == 0) {
        applyCaptions();
        arrangeMonthColumns();   // the columns follow the captions of the language
    }
    reloadList(QString());
}

namespace {

// A subject's line of the list.
QStringList listCells(const SubjectRecord& r)
{
    return {shownId(r.id), r.name, manual::plainNumber(r.instances), manual::plainNumber(r.usage),
            manual::currencyText(r.value), r.cycle, r.startMonth, r.startYear, r.endMonth, r.endYear};
}

} // namespace

// Reads the list again and makes the subject with currentId current, or the first one when that id
// is not found. Whatever the boxes held is overwritten, so changes worth keeping must be stored
// before the call. With an empty list no row is current and the boxes are left as they are.
void FrmNewSubject::reloadList(const QString& currentId)
{
    m_subjects = subjects::listSubjects();
    // Rebuilding the grid moves its current cell. With signals blocked no row change is handled
    // halfway, and SSDBGrid1_RowColChange is called once at the end, when list and grid agree
    // again.
    SSDBGrid1->blockSignals(true);
    SSDBGrid1->setRowCount(0);
    int current = 0;
    for (int i = 0; i < m_subjects.size(); ++i) {
        const SubjectRecord& r = m_subjects[i];
        ui::addGridRow(SSDBGrid1, listCells(r));
        if (r.id == currentId) current = i;
    }
    // Reset first, so that the old index does not point into the new list if the list is empty.
    m_currentRow = -1;
    if (!m_subjects.isEmpty()) SSDBGrid1->setCurrentCell(current, 0);
    SSDBGrid1->blockSignals(false);
    // The columns fit the subjects now, before the window sizes itself to them as it shows; the
    // names as wide as the longest held (the list shares its width with the budget beside it).
    ui::fitColumnsToContent(SSDBGrid1, 1);
    if (!m_subjects.isEmpty()) SSDBGrid1_RowColChange(current);
}

// Fills the boxes only. The caller sets m_loading around it, otherwise the filling would count as
// typing and mark the subject as changed.
void FrmNewSubject::showRecord(const SubjectRecord& s)
{
    Text1->setText(s.id);
    Txttitle->setText(s.name);
    Txtlongtitle->setText(s.longDescription);
    Txtinst->setText(manual::plainNumber(s.instances));
    Text8->setText(s.instancesDescription);
    Txtusage->setText(manual::plainNumber(s.usage));
    Text11->setText(s.usageDescription);
    Txtvalue->setText(manual::plainAmount(s.value));
    Text12->setText(s.valueDescription);
    Txtfreq->setText(s.cycle);
    // findText gives -1 for a month the box does not offer, which leaves no month selected;
    // missingDates then treats the date as not given.
    CboMstart->setCurrentIndex(CboMstart->findText(s.startMonth));
    TxtYstart->setText(s.startYear);
    CboMexpires->setCurrentIndex(CboMexpires->findText(s.endMonth));
    TxtYexpire->setText(s.endYear);
    // The year boxes already hold the stored text, so the scroll bars follow silently and can not
    // write back into them. For a year below 1940, or one that is not a number, the bar keeps its
    // former position while the box shows the stored text.
    for (auto [scroll, year] : {std::pair{VScroll1, s.startYear}, std::pair{VScroll2, s.endYear}}) {
        scroll->blockSignals(true);
        if (year.trimmed().toInt() >= 1940) scroll->setValue(year.trimmed().toInt());
        scroll->blockSignals(false);
    }
    Chkrenew->setChecked(s.renew);
    Chkcfy->setChecked(s.currentFy);
    Chkrfy->setChecked(s.revisedFy);
    Chknfy->setChecked(s.nextFy);
    for (int m = 1; m <= 12; ++m) {
        m_boxes[m][Instances]->setText(manual::plainNumber(s.instancePercent[m - 1]));
        m_boxes[m][Usage]->setText(manual::plainNumber(s.usagePercent[m - 1]));
        m_boxes[m][Value]->setText(manual::plainNumber(s.valuePercent[m - 1]));
    }
    for (int f = 0; f < 3; ++f) m_cumulativeBoxes[f]->setChecked(s.cumulative[f]);
    Text4->setText(manual::plainAmount(s.budget));
}

// Builds the record from what the window holds now, valid or not; checking the id and the dates is
// up to the callers. The percentages and cumulative switches come from m_seasonal and
// m_cumulative, not from their boxes.
SubjectRecord FrmNewSubject::recordFromScreen() const
{
    SubjectRecord s;
    s.id = Text1->text();
    s.name = Txttitle->text();
    s.longDescription = Txtlongtitle->text();
    s.instances = numberIn(Txtinst);
    s.instancesDescription = Text8->text();
    s.usage = numberIn(Txtusage);
    s.usageDescription = Text11->text();
    s.value = Currency::fromDouble(numberIn(Txtvalue));
    s.valueDescription = Text12->text();
    s.cycle = Txtfreq->text();
    s.startMonth = CboMstart->currentText();
    s.startYear = TxtYstart->text();
    s.endMonth = CboMexpires->currentText();
    s.endYear = TxtYexpire->text();
    s.renew = Chkrenew->isChecked();
    s.currentFy = Chkcfy->isChecked();
    s.revisedFy = Chkrfy->isChecked();
    s.nextFy = Chknfy->isChecked();
    for (int m = 1; m <= 12; ++m) {
        s.instancePercent[m - 1] = m_seasonal[Instances][m];
        s.usagePercent[m - 1] = m_seasonal[Usage][m];
        s.valuePercent[m - 1] = m_seasonal[Value][m];
    }
    for (int f = 0; f < 3; ++f) s.cumulative[f] = m_cumulative[f];
    // Read back from the text computeSubjectBudget wrote. Without a fresh computation, changed
    // factors would be stored beside the budget of the former ones.
    s.budget = manual::amountOfText(Text4->text());
    return s;
}

// Whether the id boxes take typing serves as the mode: Cmdnew_Click unlocks them, and
// closingSteps, dropping the entry or showing a stored subject locks them again. Changing the
// read-only state of Text3 therefore also changes what Save, New and Delete do.
bool FrmNewSubject::isNewMode() const { return !Text3->isReadOnly(); }

void FrmNewSubject::markDirty()
{
    // Boxes filled by code while m_loading is set do not count as a change by the user.
    if (!m_loading) m_dirty = true;
}

void FrmNewSubject::setFramesEnabled(bool enabled)
{
    // The built-in row that stands for no subject is never stored: none of its boxes takes typing.
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame5, Frame4}) f->setEnabled(enabled);
}

// Shows the subject of a list row and makes it the current one. Changes to the subject left behind
// are not stored here, and m_dirty is cleared at the end, so they must be dealt with before this
// runs.
void FrmNewSubject::SSDBGrid1_RowColChange(int row)
{
    // Row -1 arrives when no line is current; the boxes then stay as they are.
    if (row < 0 || row >= m_subjects.size()) return;
    m_currentRow = row;
    // Stays set until the boxes, the cycle and the budget are all filled, since each of these
    // steps writes into boxes.
    m_loading = true;
    const SubjectRecord& s = m_subjects[row];
    showRecord(s);
    // The built-in row can be looked at but neither saved nor deleted; New remains available from
    // it.
    if (s.id == noSubjectId()) {
        setFramesEnabled(false);
        Cmddel->setEnabled(false);
        Cmdsave->setEnabled(false);
        Cmdnew->setEnabled(true);
        Text3->setText(Text1->text().left(4));
        Text2->setText(Text1->text().mid(4, 3));
        computeSubjectBudget();
    } else {
        setFramesEnabled(true);
        Cmdsave->setEnabled(true);
        Cmdnew->setEnabled(true);
        Cmddel->setEnabled(true);
        Text2->setReadOnly(true);
        Text3->setReadOnly(true);
        // The id is split for its two boxes: "0012005" gives group "0012" and number "005".
        Text3->setText(Text1->text().left(4));
        Text2->setText(Text1->text().mid(4, 3));
        bool ok = false;
        const int cycle = Txtfreq->text().trimmed().toInt(&ok);
        // The stored cycle text is used as an index into the list of cycles, so "3" selects entry
        // 3, and the box then shows the first two characters of that entry. Text that is no
        // number, or one outside 0 to 11, leaves the list selection and the text alone.
        if (ok && cycle >= 0 && cycle < 12) {
            CboCycletype->setCurrentIndex(cycle);
            Txtfreq->setText(CboCycletype->itemText(cycle).left(2));
        }
        computeSubjectBudget();
        loadWorkingCopies(s.id);
    }
    m_loading = false;
    m_dirty = false;
}

// The session's grids are the working copies that the detail windows edit; they belong to the
// subject shown and are replaced whenever another stored subject becomes current.
void FrmNewSubject::loadWorkingCopies(const QString& id)
{
    if (id == noSubjectId()) return;
    Session& s = session();
    try {
        s.instanceDetailGrid = subjects::loadDetails(DetailTable::Instances, id);
        s.valueDetailGrid = subjects::loadDetails(DetailTable::Values, id);
    } catch (const std::exception& e) {
        reportError(e, "The details of subject " + id + " can not be read.");
    }
    // These are the copies later comparisons use: as long as the session's grids equal them, the
    // detail lines count as unchanged.
    m_loadedInstances = s.instanceDetailGrid;
    m_loadedValues = s.valueDetailGrid;
}

// Writes both detail grids under the id in Text1 and does nothing without the right or a proper
// id. Errors pass to the caller, which reports them.
void FrmNewSubject::saveDetailTables()
{
    if (!mayDefineSubjects()) return;
    // Detail rows belong to a stored subject: never to a new one without an id, nor to the
    // subject that stands for none.
    const QString id = Text1->text();
    if (id.size() != 7 || id == noSubjectId()) return;
    const Session& s = session();
    subjects::saveDetails(id, s.instanceDetailGrid, s.valueDetailGrid);
    // Taken over only after the write has succeeded. If saveDetails throws, the old copies remain
    // and the lines still count as changed.
    m_loadedInstances = s.instanceDetailGrid;
    m_loadedValues = s.valueDetailGrid;
}

// Tells whether storePendingChanges would have something to write, without writing it. Changes in
// the detail lines count even when no box was touched.
bool FrmNewSubject::shownSubjectHeld() const
{
    if (!mayDefineSubjects() || isNewMode()) return false;   // nothing may be stored: the changes stay unsaved
    if (m_currentRow < 0 || m_currentRow >= m_subjects.size()) return false;
    const QString id = Text1->text();
    // The id on screen must be that of the current list row. While a new subject is entered the
    // two do not match, so it is never taken for a change to a stored one.
    if (id != m_subjects[m_currentRow].id || id == noSubjectId()) return false;
    const Session& s = session();
    return m_dirty || s.instanceDetailGrid != m_loadedInstances || s.valueDetailGrid != m_loadedValues;
}

// Stores the boxes and detail lines of the subject shown. True means the caller may go on, which
// includes the cases where there was nothing to store or nothing may be stored; false means a
// refusal, and the caller has to stay on this subject.
bool FrmNewSubject::storePendingChanges(QString* refusal)
{
    if (!mayDefineSubjects()) return true;   // nothing may be stored: the changes stay unsaved
    if (m_currentRow < 0 || m_currentRow >= m_subjects.size()) return true;
    const QString id = Text1->text();
    if (id != m_subjects[m_currentRow].id || id == noSubjectId()) return true;
    const Session& s = session();
    const bool detailsChanged = s.instanceDetailGrid != m_loadedInstances || s.valueDetailGrid != m_loadedValues;
    // Why nothing was stored: said at once, or handed to the close path, which says it with its question.
    const auto tell = [refusal](const QString& text, MsgIcon icon) {
        if (refusal)
            *refusal = text;
        else
            msgBox(text, MsgButtons::Ok, icon, EditorTitle);
    };
    // The dates are checked only when boxes changed, because a change in the detail lines alone
    // does not write the subject record.
    if (m_dirty) {
        if (const QString missing = missingDates(); !missing.isEmpty()) {
            tell(missing, MsgIcon::Exclamation);
            return false;
        }
    }
    try {
        if (m_dirty) {
            computeSubjectBudget(); // the stored budget is the one of the values stored
            const SubjectRecord r = recordFromScreen();
            subjects::updateSubject(r);
            // List and grid row are updated in place instead of being read again. A reload would
            // make another row current and overwrite the boxes while the caller is still moving
            // on.
            m_subjects[m_currentRow] = r;
            // The list shows what was stored.
            const QStringList cells = listCells(r);
            for (int c = 0; c < qMin(int(cells.size()), SSDBGrid1->columnCount()); ++c)
                if (QTableWidgetItem* item = SSDBGrid1->item(m_currentRow, c)) item->setText(cells[c]);
        }
        // The detail lines follow the subject. If writing them fails, m_dirty is still set, so the
        // next attempt stores both again.
        if (m_dirty || detailsChanged) saveDetailTables();
    } catch (const DbError& e) {
        tell(e.message("The changes to subject " + id + " were not stored.", refusedEditKept()), MsgIcon::Critical);
        return false;
    } catch (const std::exception& e) {
        tell(failureMessage(e, "The changes of subject " + id + " were not stored.", "They stay on the screen."),
             MsgIcon::Critical);
        return false;
    }
    m_dirty = false;
    return true;
}

// Changes to the subject shown are stored first, and a refusal stops the command with that subject
// still on screen. After that the window is emptied; nothing is written until the new subject is
// saved.
void FrmNewSubject::Cmdnew_Click()
{
    if (refusedWithoutRight()) return;
    if (!isNewMode() && !storePendingChanges()) return;
    // The new record is entered like the grid's new-record line: frames and Save on.
    setFramesEnabled(true);
    Cmdsave->setEnabled(true);
    Cmdnew->setEnabled(false);
    Cmddel->setEnabled(false);
    Text3->setReadOnly(false);
    Text3->setFocus();
    Text2->setReadOnly(false);
    Text3->clear();
    Text2->clear();
    m_newSubject = true;

    // A new, empty record.
    m_loading = true;
    // Taking the current line away would otherwise report a row change while the boxes are being
    // emptied.
    SSDBGrid1->blockSignals(true);
    SSDBGrid1->clearSelection();
    SSDBGrid1->setCurrentCell(-1, -1);
    SSDBGrid1->blockSignals(false);
    // With no current row, storePendingChanges and shownSubjectHeld find no stored subject that
    // the emptied boxes could overwrite.
    m_currentRow = -1;
    for (QLineEdit* e : {Text1, Txttitle, Text8, Text11, Text12, Txtinst, Txtusage, Txtvalue, Text4}) e->clear();
    Txtlongtitle->clear();
    CboMstart->setCurrentIndex(-1);
    CboMexpires->setCurrentIndex(-1);
    for (QCheckBox* c : {Chkrenew, Chkcfy, Chkrfy, Chknfy}) c->setChecked(false);
    for (int m = 1; m <= 12; ++m)
        for (int f = 0; f < 3; ++f) m_boxes[m][f]->setText(QStringLiteral("0"));
    for (QCheckBox* c : m_cumulativeBoxes) c->setChecked(false);
    TxtYstart->setText(session().openFiscalYear);
    TxtYexpire->setText(session().openFiscalYear);
    CboCycletype->setCurrentIndex(0);
    Txtfreq->setText(CboCycletype->itemText(0).left(2));
    Session& s = session();
    // The details of the subject shown before must not follow into the new one: closingSteps
    // writes whatever these grids hold under the new id.
    s.instanceDetailGrid = DetailGrid{};
    s.valueDetailGrid = DetailGrid{};
    computeSubjectBudget();
    m_loading = false;
    // An entry not yet saved is tracked by m_newSubject, so even an untouched one is asked about
    // on leaving.
    m_dirty = false;
    Text3->setFocus();
}

// Gives up the entry and shows the first subject of the list again, whose values replace what was
// typed.
void FrmNewSubject::abandonNewSubject()
{
    m_newSubject = false;
    try {
        reloadList(QString());
    } catch (const std::exception& e) {
        reportError(e, "The list of subjects can not be read.");
    }
}

// The start is checked before the end, so with both missing only the start is named. A month
// counts as given when an entry with text is selected, a year when its box is not blank; whether
// the end follows the start is not checked.
QString FrmNewSubject::missingDates() const
{
    const auto given = [](const QComboBox* month, const QLineEdit* year) {
        return month->currentIndex() >= 0 && !month->currentText().trimmed().isEmpty() && !year->text().trimmed().isEmpty();
    };
    // A subject without its start would budget as if it began before the year, one without its
    // end would budget nothing: neither is stored.
    if (!given(CboMstart, TxtYstart)) return QStringLiteral("Please enter the start month and the start year of the subject.");
    if (!given(CboMexpires, TxtYexpire)) return QStringLiteral("Please enter the end month and the end year of the subject.");
    return {};
}

bool FrmNewSubject::datesGiven()
{
    const QString missing = missingDates();
    if (missing.isEmpty()) return true;
    msgBox(missing, MsgButtons::Ok, MsgIcon::Exclamation, EditorTitle);
    return false;
}

// A new subject is inserted by its own path. An existing one needs only its dates checked, as its
// id can not be edited; closingSteps then writes details and record.
void FrmNewSubject::Cmdsave_Click()
{
    if (refusedWithoutRight()) return;
    if (isNewMode()) {
        saveNewSubject();
        return;
    }
    if (!datesGiven()) return;
    closingSteps(true);
}

// Checks id and dates, inserts the record, then lets closingSteps write the details. Kept leaves
// the entry on screen for correction, Abandoned means the user chose Cancel and the list was read
// again, Stored means the insert succeeded.
FrmNewSubject::NewSubjectOutcome FrmNewSubject::saveNewSubject()
{
    if (checkNewSubjectId(Text3->text(), Text2->text()) != SubjectIdCheck::Ok) {
        if (msgBox(m_idMessage, MsgButtons::OkCancel, MsgIcon::None, EditorTitle) == MsgResult::Cancel) {
            abandonNewSubject();
            return NewSubjectOutcome::Abandoned;
        }
        return NewSubjectOutcome::Kept;
    }
    if (!datesGiven()) return NewSubjectOutcome::Kept;
    // From here Text1 carries the id, "0012" and "005" becoming "0012005". Both recordFromScreen
    // and saveDetailTables take it from there, so it has to be set before either runs.
    Text1->setText(Text3->text() + Text2->text());
    computeSubjectBudget();
    try {
        subjects::insertSubject(recordFromScreen());
    } catch (const DbError& e) {
        // The duplicate message is for an id that is taken; any other failure says what it was.
        const bool taken = e.isDuplicateKey();
        const QString text = taken ? m_duplicateMessage
                                   : e.message("The new subject " + Text1->text() + " could not be stored.",
                                               "Nothing of it was written. OK returns to the entry, Cancel abandons it.");
        if (msgBox(text, MsgButtons::OkCancel, taken ? MsgIcon::None : MsgIcon::Critical, EditorTitle) ==
            MsgResult::Cancel) {
            abandonNewSubject();
            return NewSubjectOutcome::Abandoned;
        }
        // The id was not stored, so it must not stay in Text1, where saveDetailTables would accept
        // it as that of a stored subject. The typed parts remain in Text3 and Text2.
        Text1->clear();
        return NewSubjectOutcome::Kept;
    }
    // The record has just been inserted from the same boxes, so no update is asked for; only the
    // detail lines are still to be written.
    closingSteps(false);
    return NewSubjectOutcome::Stored;
}

// Another line was chosen while a new subject was being entered.
void FrmNewSubject::leaveNewSubjectFor(const QString& clickedId)
{
    // The question is no longer due once it is being handled. The line is passed by its id and not
    // its row number, because saving reads the list again: with 0012003 newly stored, a clicked
    // 0012005 stands one row lower than before.
    m_leavingNewSubject = false;
    if (!m_newSubject) return;
    const auto rowOfId = [this](const QString& id) {
        for (int r = 0; r < m_subjects.size(); ++r)
            if (m_subjects[r].id == id) return r;
        return -1;
    };
    switch (leaveNewSubject()) {
    case NewSubjectOutcome::Kept:
        // The new subject stays on screen, no line current.
        SSDBGrid1->blockSignals(true);
        SSDBGrid1->clearSelection();
        SSDBGrid1->setCurrentCell(-1, -1);
        SSDBGrid1->blockSignals(false);
        return;
    // The list was not read again, so the clicked line may already be current in the grid and
    // selecting it would signal no change. The handler is called directly to replace the dropped
    // entry in the boxes.
    case NewSubjectOutcome::Dropped:
        if (rowOfId(clickedId) >= 0) SSDBGrid1_RowColChange(rowOfId(clickedId));
        return;
    // The reload has already shown the first subject. If that is the line chosen, nothing needs to
    // move; if the chosen id is no longer in the list, the first one stays.
    case NewSubjectOutcome::Stored:
    case NewSubjectOutcome::Abandoned:
        // The list was read again: the line chosen becomes current.
        if (rowOfId(clickedId) >= 0) SSDBGrid1->setCurrentCell(rowOfId(clickedId), 0);
        return;
    }
}

// Asked when the user leaves a new subject that is not saved yet (another line, or closing the
// window): Yes saves it, No drops it, Cancel keeps it on screen.
FrmNewSubject::NewSubjectOutcome FrmNewSubject::leaveNewSubject()
{
    const MsgResult answer = msgBox(newSubjectNotSaved() + QStringLiteral("\r\nDo you want to save it?"),
                                    MsgButtons::YesNoCancel, MsgIcon::Question, EditorTitle);
    if (answer == MsgResult::Yes) return saveNewSubject();
    if (answer == MsgResult::No) {
        // Nothing is cleared or read here: the typed text stays in the boxes until the caller
        // shows another subject.
        m_newSubject = false;
        Text3->setReadOnly(true);
        Text2->setReadOnly(true);
        return NewSubjectOutcome::Dropped;
    }
    return NewSubjectOutcome::Kept;
}

QString FrmNewSubject::newSubjectNotSaved() const
{
    return newEntryName(QStringLiteral("subject"), Text3->text() + Text2->text(), Txttitle->text()) +
           QStringLiteral(" has not been saved.");
}

// Finishes a save for new and existing subjects alike, with existing telling whether the record
// itself must still be updated. After an exception the reload is not reached, so the boxes keep
// what was typed.
void FrmNewSubject::closingSteps(bool existing)
{
    try {
        // Must come before the reload: showing a subject loads its details into the session's
        // grids, which would replace the lines waiting to be written.
        saveDetailTables();
        Text3->setReadOnly(true);
        Text2->setReadOnly(true);
        m_newSubject = false;
        Cmddel->setEnabled(true);
        if (existing && Text1->text() != noSubjectId()) {
            // The stored budget is the one of the values stored.
            computeSubjectBudget();
            subjects::updateSubject(recordFromScreen());
        }
        m_dirty = false;
        // No id is handed over, so after a save the first subject of the list becomes current, not
        // the one just saved.
        reloadList(QString());
    } catch (const std::exception& e) {
        reportError(e, "The subject could not be stored.", "The changes stay on the screen.");
    }
}

// Deletes in three steps: look for rows that use the subject, ask the user, then remove record and
// details. If the users can not be read, the subject is kept, as it may be in use.
void FrmNewSubject::Cmddel_Click()
{
    if (refusedWithoutRight()) return;
    // A new subject has nothing stored yet, and without a current row there is nothing to delete.
    if (isNewMode() || m_currentRow < 0) return;
    const QString id = Text1->text();
    // A subject that budget rules or contracts draw on stays.
    try {
        const QStringList users = subjects::subjectUsers(id);
        if (!users.isEmpty()) {
            msgBox(inUseRefusal("Subject " + id, users), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Delete subject"));
            return;
        }
    } catch (const std::exception& e) {
        reportError(e, "Subject " + id + " was not deleted: the rows that use it could not be read.", "It is stored as it was.");
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete this Subject?"), MsgButtons::OkCancel, MsgIcon::None,
               QStringLiteral("Delete subject")) != MsgResult::Ok)
        return;
    try {
        subjects::deleteSubject(id);
        subjects::deleteDetails(id);
        // Cleared here because reloadList shows no record when the last subject is gone, and the
        // mark would then outlive the deleted one.
        m_dirty = false;
        reloadList(QString());
    } catch (const std::exception& e) {
        reportError(e, "The subject " + id + " was not deleted.");
    }
}

// Works from the boxes and not from the stored record, so it previews values not saved yet. The
// amounts go to SSDBGrid3, one row for each month the preview returns, and the total to Text4,
// from where recordFromScreen takes it.
void FrmNewSubject::computeSubjectBudget()
{
    const SubjectPreview p = previewSubject(recordFromScreen(), numberIn(Txtvalue), FiscalYearFrame::fromSession());
    SSDBGrid3->setRowCount(0);
    for (const SubjectPreview::Row& r : p.rows) {
        const int row = ui::addGridRow(SSDBGrid3, {QString::number(r.month), manual::plainAmount(r.amount)});
        SSDBGrid3->item(row, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ui::addGridRow(SSDBGrid3, {QStringLiteral("Tot"), manual::plainAmount(p.total)});
    Text4->setText(manual::plainAmount(p.total));
}

double FrmNewSubject::factorValue(Factor factor) const
{
    switch (factor) {
    case Instances: return numberIn(Txtinst);
    case Usage: return numberIn(Txtusage);
    case Value: return numberIn(Txtvalue);
    }
    // Reached only by a number cast to Factor that is none of its values.
    return 0;
}

// A month outside 1 to 12 is ignored; entry 0 of m_boxes holds no box, so writing there would go
// through a null pointer.
void FrmNewSubject::setSeasonalText(int month, Factor factor, const QString& text)
{
    if (month >= 1 && month <= 12) m_boxes[month][factor]->setText(text);
}

// Keeps m_seasonal in step with a box. Typing "25" stores 25; a text that is no number yet, such
// as a lone sign, stores 0 while the box keeps it, so the typing can continue.
void FrmNewSubject::seasonalChanged(int month, Factor factor)
{
    QLineEdit* box = m_boxes[month][factor];
    const std::optional<double> v = subjecttext::numberOfText(box->text());
    m_seasonal[factor][month] = v.value_or(0);
    markDirty();
    // An emptied box shows 0 at once; a sign or separator being typed waits for the rest.
    if (!v && (box->text().isEmpty() || m_loading)) box->setText(QStringLiteral("0"));
}

// Shows instances times usage times value in Text13. Each unusable box is first set to 0 and the
// method left, as that change of text runs it again; the product is formed once all three hold
// numbers.
void FrmNewSubject::productChanged(QLineEdit* changed)
{
    const QString sep = decimalSeparator();
    const QString value = Txtvalue->text();
    // In the value box a lone sign or separator is replaced by 0 as well, not just an empty text.
    if (value.isEmpty() || value == QLatin1String("-") || value == sep || value == '-' + sep) {
        Txtvalue->setText(QStringLiteral("0"));   // runs this rule again with the new text
        return;
    }
    if (Txtusage->text().isEmpty()) {
        Txtusage->setText(QStringLiteral("0"));
        return;
    }
    if (Txtinst->text().isEmpty()) {
        Txtinst->setText(QStringLiteral("0"));
        return;
    }
    const auto i = subjecttext::numberOfText(Txtinst->text());
    const auto u = subjecttext::numberOfText(Txtusage->text());
    const auto v = subjecttext::numberOfText(value);
    if (!i || !u || !v) {
        // Only the box being edited is reset, so what was entered in the other two is kept.
        changed->setText(QStringLiteral("0"));
        Text13->setText(QStringLiteral("0"));
        return;
    }
    // The product is formed in double and converted to Currency once, at the end: 2 instances,
    // usage 3 and value 4.5 give 27.
    Text13->setText(manual::currencyText(Currency::fromDouble((*i * *u) * *v)));
}

// Left and Right are swallowed for the list, so the current cell does not wander between columns;
// Up, Down and other keys reach the grid as usual.
bool FrmNewSubject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SSDBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The purpose contains this editor's address in hexadecimal, which differs between editors open at
// the same time, so a detail window can be matched to the one it was made for.
void FrmNewSubject::showDetailWindow(bool values)
{
    // A detail window edits the lines of the editor that made it: one left by another editor is
    // asked and closed first, never shown for this one.
    const QString purpose = QStringLiteral("subject editor %1").arg(quintptr(this), 0, 16);
    if (values)
        ui::showWindowFor<FrmDetvalue>(purpose, [this] { return new FrmDetvalue(this); });
    else
        ui::showWindowFor<FrmDetInst>(purpose, [this] { return new FrmDetInst(this); });
}

// If the first window stays open, the second is not asked at all.
bool FrmNewSubject::closeDetailWindows()
{
    return orv::closeWindowNamed(QStringLiteral("FrmDetInst")) && orv::closeWindowNamed(QStringLiteral("FrmDetvalue"));
}

void FrmNewSubject::Cmdprintgrid_Click()
{
    ui::GridPrinter::print(*SSDBGrid1,
                           {ui::GridPrinter::header(QStringLiteral("Subjects ")),
                            ui::GridPrinter::footer(QStringLiteral("Orvanta Copyright (C) Orvanta Printed on "))},
                           this);
}

void FrmNewSubject::reportError(const std::exception& e, const QString& notDone, const QString& kept)
{
    msgBox(failureMessage(e, notDone, kept), MsgButtons::Ok, MsgIcon::Critical, EditorTitle);
}

void FrmNewSubject::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed on the first showing only; a window that is hidden and shown again keeps the position
    // the user gave it.
    if (!m_placed) placeWindow(this, 2300, 300);
    m_placed = true;
}

// A new entry is looked at first, as shownSubjectHeld answers only for a stored subject. An empty
// result means there is nothing to ask about.
ui::Unsaved FrmNewSubject::unsaved()
{
    if (m_newSubject) {
        ui::Unsaved held{newSubjectNotSaved(), {}, true};
        // What Save would refuse, said before the user answers.
        held.checks = checkNewSubjectId(Text3->text(), Text2->text()) != SubjectIdCheck::Ok ? m_idRule : missingDates();
        return held;
    }
    // The changes of the subject shown are stored as moving to another subject stores them.
    if (shownSubjectHeld()) return {"The changes to subject " + Text1->text() + " have not been stored.", {}, false};
    return {};
}

// An empty result means stored, or nothing to store. Passing a place for the refusal keeps
// storePendingChanges from showing its own message, as the close path presents it.
QString FrmNewSubject::storeUnsaved()
{
    if (m_newSubject) return storeNewSubjectQuietly();
    QString refusal;
    if (!storePendingChanges(&refusal)) return refusal;
    return {};
}

// Only the two marks are reset; the boxes and the stored data are not touched.
void FrmNewSubject::dropUnsaved()
{
    m_newSubject = false;
    m_dirty = false;
}

// Takes the same steps in the same order as saveNewSubject, but hands back a refusal as text
// instead of asking. A rule added to one of them is needed in the other too.
QString FrmNewSubject::storeNewSubjectQuietly()
{
    if (checkNewSubjectId(Text3->text(), Text2->text()) != SubjectIdCheck::Ok) return m_idMessage;
    if (const QString missing = missingDates(); !missing.isEmpty()) return missing;
    Text1->setText(Text3->text() + Text2->text());
    computeSubjectBudget();
    try {
        subjects::insertSubject(recordFromScreen());
    } catch (const DbError& e) {
        // Kept aside because Text1 is emptied before the message that names the id is built.
        const QString id = Text1->text();
        Text1->clear();
        if (e.isDuplicateKey()) return m_duplicateMessage;
        return e.message("The new subject " + id + " could not be stored.", "Nothing of it was written; it stays on the screen.");
    }
    closingSteps(false);
    return {};
}

QList<QWidget*> FrmNewSubject::companions() const
{
    // What the detail windows put into the seasonal boxes when their question is answered is
    // part of what this window holds: they are asked first.
    QList<QWidget*> details;
    // The outer loop runs over the names, so FrmDetInst windows come before FrmDetvalue ones
    // whatever order allWidgets returns. Hidden windows are left out.
    for (const char* name : {"FrmDetInst", "FrmDetvalue"})
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) details << w;
    return details;
}
} // namespace orv
