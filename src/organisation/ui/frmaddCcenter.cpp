/*
 * Lets the user add, change, show, delete, merge and import the cost centers of a fiscal year.
 * m_mode decides what a pick in a list or Submit does, and setFieldStates and setButtons bring the
 * controls in line with it. A pick sets m_currentCenter, and displaycenter fills the fields from
 * the year file; Submit goes the other way, through storeEntry, checkEntry and changersdbcenter,
 * which writes the record built by fieldsToRecord. The vacation figures are held in m_plan, from
 * which grid and totals are redrawn. While m_filling is set, the handlers of the fields do
 * nothing, so that a stored record is shown unaltered.
 */
#include "organisation/ui/frmaddCcenter.h"

#include "common/InterfaceTexts.h"
#include "data/DbError.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/Values.h"
#include "organisation/CenterDeletion.h"
#include "organisation/CenterListImport.h"
#include "organisation/CenterValidation.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/ui/VacationPlanGrid.h"
#include "platform/Desktop.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/WindowProgress.h"
#include "reference/ExchangeRates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace orv {

namespace {

const QString caption = QStringLiteral("Organization Chart Manager");

} // namespace

frmaddCcenter::frmaddCcenter(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmaddCcenter");
    setWindowTitle(caption);
    // Closing the window deletes it, so it must be created with new, and a pointer to it is dead
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls(this);
    TxtErros->installEventFilter(this);
    // Connected before load(), because load() works through the handlers: choosing a row of Lstsep
    // there reaches Lstsep_Click, which sets the field separator of the session.
    connectControls();
    m_bar = std::make_unique<ui::WindowProgress>(Pbar1);
    load();
}

void frmaddCcenter::connectControls()
{
    connect(CmdaddCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdaddCcenter_Click);
    connect(CmdchgCCenter, &QPushButton::clicked, this, &frmaddCcenter::CmdchgCCenter_Click);
    connect(CmdDelCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdDelCcenter_Click);
    connect(CmdMerCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdMerCcenter_Click);
    connect(CmdfndCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdfndCcenter_Click);
    connect(CmdSubCCenter, &QPushButton::clicked, this, &frmaddCcenter::CmdSubCCenter_Click);
    connect(CmdCnlCcenter, &QPushButton::clicked, this, &frmaddCcenter::CmdCnlCcenter_Click);
    connect(Cmdexit, &QPushButton::clicked, this, &frmaddCcenter::Cmdexit_Click);
    connect(Cmdcancel, &QPushButton::clicked, this, &frmaddCcenter::Cmdcancel_Click);
    connect(Cmdimport, &QPushButton::clicked, this, &frmaddCcenter::Cmdimport_Click);
    // A list acts on the entry chosen in it, however it was chosen (a click, the arrows, Home/End,
    // typed letters, Space or Enter on the current entry): a choice is a selected entry, since the
    // focus alone makes an entry current without choosing it.
    const auto onChoice = [this](QListWidget* list, void (frmaddCcenter::*act)(QListWidgetItem*)) {
        // Clearing a selection raises this signal too. The empty selection is passed over, so that
        // a handler runs only for an entry that is chosen.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list, act] {
            const QList<QListWidgetItem*> chosen = list->selectedItems();
            if (!chosen.isEmpty()) (this->*act)(chosen.first());
        });
        // Activating an entry that is current but not selected selects it, which raises the signal
        // connected above. An entry already selected does not change, so its handler does not run
        // a second time.
        connect(list, &QListWidget::itemActivated, list, [](QListWidgetItem* item) { item->setSelected(true); });
    };
    onChoice(lstWorkCenters, &frmaddCcenter::lstWorkCenters_Click);
    // Clicks only: while a merge is prepared each click on a working center adds it, so moving
    // through the list must add nothing; Space or Enter adds the highlighted entry (eventFilter).
    connect(lstWorkCenters, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_mode == CenterEditMode::Merge) addMergeMember(item);
    });
    // Clicks only: a double-click takes a member out of the merge, as Delete or Backspace takes
    // the highlighted one (eventFilter); moving through the members must take nothing out.
    connect(Lstmergecenters, &QListWidget::itemDoubleClicked, this, &frmaddCcenter::removeMergeMember);
    lstWorkCenters->installEventFilter(this);
    Lstmergecenters->installEventFilter(this);
    Lstmergecenters->setToolTip("Delete, Backspace or a double-click takes the selected cost center out of the merge");
    onChoice(LstSumCenters, &frmaddCcenter::LstSumCenters_Click);
    onChoice(LstVirtualCenters, &frmaddCcenter::LstVirtualCenters_Click);
    onChoice(Lstcurrency, &frmaddCcenter::Lstcurrency_Click);
    onChoice(LstCcenterType, &frmaddCcenter::LstCcenterType_Click);
    onChoice(Lstsep, &frmaddCcenter::Lstsep_Click);
    ui::setDialogKeys(this, nullptr, nullptr, Cmdexit);   // Escape closes the window
    // toggled also fires when code calls setChecked, not only on a click. The three handlers
    // therefore test m_filling, and clearFields blocks the signals of the boxes while it unchecks
    // them.
    connect(Chktrans, &QCheckBox::toggled, this, &frmaddCcenter::Chktrans_Click);
    connect(Chkavg, &QCheckBox::toggled, this, &frmaddCcenter::Chkavg_Click);
    connect(Chkdaily, &QCheckBox::toggled, this, &frmaddCcenter::Chkdaily_Click);
    // textChanged, unlike textEdited, also reports setText. resetVacationPlan relies on this to
    // bring its "0" into the plan, and displaycenter has to set m_filling to hold it back.
    connect(txtemployees, &QLineEdit::textChanged, this, &frmaddCcenter::txtemployees_Change);
    connect(SSDBGrid1, &VacationPlanGrid::countCommitted, this, &frmaddCcenter::SSDBGrid1_AfterUpdate);
}

void frmaddCcenter::load()
{
    const Session& s = session();
    try {
        // The help text is optional: if it can not be fetched, the box is left blank and loading
        // goes on.
        Text7->setPlainText(helpText("HF005001"));
    } catch (const std::exception&) {
        Text7->setPlainText(" ");
    }
    if (s.language == 1 && loadCaptionBlock("HF005002")) setEditorCaptions();
    Lstsep->setCurrentRow(3);
    m_pendingWork = 0;
    // Kept in members before the first database access below, since the reads and writes of this
    // window name their file by these members.
    m_yearFile = s.fyDatabaseFile;
    m_companyFile = s.companyDatabaseFile;
    m_companyNumber = s.companyNumber;
    try {
        // At least one character can be typed even if the session gives a center size of 0.
        txtCenter->setMaxLength(qMax(1, s.centerSize));
        fillCurrencyList();
        checkMainCenter();
    } catch (const DbError& e) {
        msgBox(e.message("The organisation chart of the open fiscal year can not be read."),
               MsgButtons::Ok, MsgIcon::Critical, caption);
        // These stay off although CmdfndCcenter_Click runs below: it passes Keep for Add,
        // Properties and Reset and Off for the other four. After a failed read the window is thus
        // open, but none of the seven actions can be started.
        setButtons(Off, Off, Off, Off, Off, Off, Off);
    }
    cleaninput();
    CmdfndCcenter_Click();
    resetVacationPlan();
    // The notice of an added main center stays in view after the fields were cleared.
    if (m_mainCenterAdded)
        TxtErros->setPlainText("A main cost has been added. You can change number and name using the change option.");
}

// ---- lists

void frmaddCcenter::fillCurrencyList()
{
    for (const QStringList& c : rates::currencyList()) Lstcurrency->addItem(c.value(0) + " " + c.value(1));
}

void frmaddCcenter::fillCenterLists()
{
    // Each list gets its entries in one go, so that it measures them once rather than after every center.
    const QString none = QString(session().centerSize, '0') + " None";
    LstSumCenters->addItems(QStringList{none} + costcenters::entriesOfType(m_yearFile, "S"));
    LstVirtualCenters->addItems(QStringList{none} + costcenters::entriesOfType(m_yearFile, "V"));
    lstWorkCenters->addItems(costcenters::entriesOfType(m_yearFile, "W"));
}

// Shows the main center, which ensureMainCenter reports as created if it had to be added. In that
// case the summary and virtual lists get just their "None" entry; otherwise fillCenterLists reads
// all three lists from the year file.
void frmaddCcenter::checkMainCenter()
{
    bool created = false;
    const CostCenterRecord main = costcenters::ensureMainCenter(m_yearFile, session().centerSize, &created);
    TxtmainCenter->setText(costcenters::entry(main));
    m_mainCenterAdded = created;
    if (created) {
        // The zeros are as many as a center number has characters: with a size of 4 the entry is
        // "0000 None". It must stay at row 0 of both lists, because the pick handlers take row 0
        // for "no center".
        const QString none = QString(session().centerSize, '0') + " None";
        LstVirtualCenters->addItem(none);
        LstSumCenters->addItem(none);
    } else {
        fillCenterLists();
    }
    setButtons(On, Off, Off, Off, On, Off, On);
}

// List entries start with the number, padded to the center size. With a size of 4, "0100 Sales"
// gives "0100". An entry built any other way would yield a wrong number here.
QString frmaddCcenter::numberOf(const QString& entry) const { return entry.left(session().centerSize); }

QString frmaddCcenter::pickedKind() const
{
    // Empty when no type is current, which is also the state after forgetChoices has run on the
    // list. Callers that need the kind must ask before cleaninput.
    return LstCcenterType->currentItem() ? LstCcenterType->currentItem()->text() : QString();
}

// txtType holds a single letter after displaycenter ("W") and the full word after a pick in the
// type list ("Working"). Testing the first character covers both.
bool frmaddCcenter::showsWorkingCenter() const { return txtType->text().startsWith('W'); }

// A pick in the summary or virtual centers links the working center added or changed.
bool frmaddCcenter::linksCanBePicked() const
{
    return (m_mode == CenterEditMode::Add && pickedKind() == "Working") ||
           (m_mode == CenterEditMode::Change && showsWorkingCenter());
}

// ---- buttons and field states

void frmaddCcenter::setButtons(Switch add, Switch update, Switch del, Switch merge, Switch properties, Switch submit,
                               Switch reset)
{
    // Both arrays follow the order of the parameters, so a new button has to be put at the same
    // place in each, and the loop bound raised. Keep leaves a button as it is.
    const Switch switches[] = {add, update, del, merge, properties, submit, reset};
    QPushButton* buttons[] = {CmdaddCcenter, CmdchgCCenter, CmdDelCcenter, CmdMerCcenter, CmdfndCcenter, CmdSubCCenter,
                              CmdCnlCcenter};
    for (int i = 0; i < 7; ++i)
        if (switches[i] != Keep) buttons[i]->setEnabled(switches[i] == On);
}

void frmaddCcenter::setFieldStates(CenterEditMode mode)
{
    // Read from txtType, so in Change the center must already be shown when this method is called.
    const bool working = showsWorkingCenter();
    if (mode == CenterEditMode::Add) {
        txtCenter->setReadOnly(false);
        Txtname->setReadOnly(false);
        LstCcenterType->setEnabled(true);
        lstWorkCenters->setEnabled(false);
        Lstcurrency->setEnabled(true);
        txtemployees->setEnabled(true);
        Txtsal->setEnabled(true);
        for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) c->setEnabled(true);
        // Both frames stay off until a type is picked: LstCcenterType_Click turns them on for
        // "Working" and off for the others.
        FraCenters->setEnabled(false);
        Fravac->setEnabled(false);
        SSDBGrid1->setEditable(true);
    } else if (mode == CenterEditMode::Change) {
        // The number identifies the record being updated and so can not be edited here; only the
        // name and the other values can.
        txtCenter->setReadOnly(true);
        Txtname->setReadOnly(false);
        LstCcenterType->setEnabled(false);
        lstWorkCenters->setEnabled(false);
        LstSumCenters->setEnabled(true);
        LstVirtualCenters->setEnabled(true);
        Lstcurrency->setEnabled(true);
        txtemployees->setEnabled(working);
        Txtsal->setEnabled(working);
        for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) c->setEnabled(working);
        // The two rate boxes are open only while Chktrans is checked, the same rule that
        // Chktrans_Click applies when the user toggles it.
        if (!Chktrans->isChecked()) {
            Chkavg->setEnabled(false);
            Chkdaily->setEnabled(false);
        }
        SSDBGrid1->setEditable(working);
    } else {   // Delete, Properties
        txtCenter->setReadOnly(true);
        Txtname->setReadOnly(true);
        LstCcenterType->setEnabled(false);
        lstWorkCenters->setEnabled(true);
        Lstcurrency->setEnabled(false);
        txtemployees->setEnabled(false);
        Txtsal->setEnabled(false);
        for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) c->setEnabled(false);
        SSDBGrid1->setEditable(false);
    }
}

void frmaddCcenter::raisePending(int level)
{
    // The level can rise but not fall. From 0, a call with 1 gives 1 and a later call with 2 gives
    // 2; a further call with 1 leaves it at 2. Only load() sets it back to 0.
    if (level == 2) m_pendingWork = 2;
    else if (m_pendingWork == 0) m_pendingWork = level;
}

void frmaddCcenter::cleaninput()
{
    clearFields();
    forgetChoices({lstWorkCenters, LstSumCenters, LstVirtualCenters, Lstcurrency, LstCcenterType});
}

void frmaddCcenter::clearFields()
{
    for (QLineEdit* e : {txtCenter, Txtname, txtSum, txtVirtual, Txtcurrency, txtType, txtemployees, Txtsal}) e->clear();
    TxtErros->clear();
    for (QCheckBox* c : {Chktrans, Chkavg, Chkdaily}) {
        // Unblocked, the boxes would switch each other back on in Add or Change. Starting with
        // Chkavg checked, unchecking it would check Chkdaily, and unchecking Chkdaily in turn
        // would check Chkavg again.
        const QSignalBlocker block(c);
        c->setChecked(false);
    }
    Label6->setText("Message(s)");
}

void frmaddCcenter::forgetChoices(const QList<QListWidget*>& lists)
{
    // The lists show no entry chosen once the fields no longer show it, so that choosing the
    // same entry again acts again.
    for (QListWidget* list : lists) {
        const QSignalBlocker block(list);
        list->setCurrentItem(nullptr);
        list->clearSelection();
    }
}

// ---- vacation plan

void frmaddCcenter::showVacationTotals()
{
    Txtonvacation->setText(QString::number(m_plan.total()));
    Txtdif->setText(QString::number(m_plan.difference()));
}

// Call this only after m_mode is set, since the mode decides whether the grid can be edited. The
// callers that change the mode do so first.
void frmaddCcenter::resetVacationPlan()
{
    m_plan.reset(session().fyBegins);
    SSDBGrid1->fill(m_plan);
    // The plan can be typed while a center is added and while a working center is changed:
    // those are the two times Submit writes it back.
    const bool editable = m_mode == CenterEditMode::Add || (m_mode == CenterEditMode::Change && showsWorkingCenter());
    SSDBGrid1->setEditable(editable);
    txtemployees->setText("0");
    showVacationTotals();
}

void frmaddCcenter::SSDBGrid1_AfterUpdate(int row, const QString& text)
{
    if (m_filling) return;
    m_plan.commit(row, text);
    // The grid is redrawn from the plan rather than left with the typed text, so that it shows
    // what commit made of the entry.
    SSDBGrid1->refresh(m_plan);
    showVacationTotals();
}

void frmaddCcenter::txtemployees_Change()
{
    // displaycenter fills this field before it hands the new record to the plan. Without this test
    // the employees of the new center would be applied to the plan of the center shown before.
    if (m_filling) return;
    // While a center is changed the percentages follow the employees, as whole numbers.
    m_plan.setEmployees(VacationPlan::numericValue(txtemployees->text()), m_mode == CenterEditMode::Change);
    Txtdif->setText(QString::number(m_plan.difference()));
    if (m_mode == CenterEditMode::Change) SSDBGrid1->refresh(m_plan);
}

// ---- showing and writing a center

void frmaddCcenter::displaycenter()
{
    lstaddlinks->clear();
    Txtname->setVisible(true);
    FraCenters->setEnabled(true);
    Fravac->setEnabled(true);
    std::optional<CostCenterRecord> rec;
    QStringList links;
    try {
        // Everything is read before the first field is filled, so a failing read can not leave the
        // fields half from one center and half from another. Only summary and virtual centers have
        // others linked to them.
        rec = costcenters::read(m_yearFile, m_currentCenter);
        if (rec && (rec->type == "S" || rec->type == "V")) links = costcenters::linkedTo(m_yearFile, rec->type, rec->number);
    } catch (const DbError& e) {
        // Nothing of the center is shown nor acted on; the entry stays chosen in its list.
        clearFields();
        resetVacationPlan();
        setButtons(Keep, Off, Off, Off, Keep, Keep, Keep);
        msgBox(e.message("The cost center can not be read.", "The window shows no cost center."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
        return;
    }
    if (!rec) return;
    // From here to the reset below, the handlers of the employees field and the check boxes return
    // at once. Otherwise checking Chktrans, for instance, would check Chkdaily and uncheck Chkavg,
    // whatever the record says.
    m_filling = true;
    txtCenter->setText(rec->number);
    Txtname->setText(rec->name);
    txtSum->setText(rec->sumCenter);
    txtVirtual->setText(rec->sumVirtual);
    Txtcurrency->setText(rec->currencyId);
    txtemployees->setText(QString::number(rec->employees));
    Txtsal->setText(rec->salaryAccount.isEmpty() ? QStringLiteral(" ") : rec->salaryAccount);
    txtType->setText(rec->type);
    Chktrans->setChecked(rec->translation);   // shown as stored: no click steps
    Chkavg->setChecked(rec->avgRate);
    Chkdaily->setChecked(rec->dailyRate);
    m_plan.show(rec->vacation, rec->employees, session().fyBegins);
    SSDBGrid1->fill(m_plan);
    m_filling = false;
    // Needed here because txtemployees_Change, which otherwise updates the difference, was held
    // back during the filling.
    showVacationTotals();
    SSDBGrid1->setEditable(false);

    lstaddlinks->addItems(links);
    // Merge only for a working center, and not in a current year.
    const QString status = session().fyStatus;
    // Asks txtType, so it must come after the field was filled from the record.
    const bool mergeable = showsWorkingCenter() && status != "A" && status != "B" && status != "C";
    setButtons(On, On, On, mergeable ? On : Off, On, Keep, On);
}

// The one place where the fields become a record. Storing, the key of a refused entry and the
// snapshot of takeEntryBefore all use it, so a field added here reaches all three.
CostCenterRecord frmaddCcenter::fieldsToRecord() const
{
    CostCenterRecord r;
    r.number = txtCenter->text();
    r.name = Txtname->text();
    // "Working", "Summary" or "Virtual" from the type list is cut to its first letter, the form in
    // which displaycenter and the deletion compare it.
    r.type = txtType->text().left(1);
    r.sumCenter = txtSum->text();
    r.sumVirtual = txtVirtual->text();
    r.sumMain = TxtmainCenter->text().left(session().centerSize);
    // A pick in the currency list puts the whole entry into the field, identifier and name; only
    // the first three characters are stored.
    r.currencyId = Txtcurrency->text().left(3);
    // Taken from the plan and not from the text field, so employees and vacation figures come from
    // the same source.
    r.employees = m_plan.employees();
    r.salaryAccount = Txtsal->text();
    r.translation = Chktrans->isChecked();
    r.avgRate = Chkavg->isChecked();
    r.dailyRate = Chkdaily->isChecked();
    r.vacation = m_plan.byCalendarMonth();
    return r;
}

void frmaddCcenter::changersdbcenter()
{
    // Every mode except Add is treated as an update, so callers must not come here while a merge
    // is being prepared. An update raises the pending level only when costcenters::update returns
    // true.
    const CostCenterRecord rec = fieldsToRecord();
    if (m_mode == CenterEditMode::Add) {
        costcenters::add(m_yearFile, rec, session().centerSize);
        if (rec.type == "W") raisePending(1);   // a new link was written
    } else if (costcenters::update(m_yearFile, rec, session().centerSize)) {
        raisePending(1);
    }
}

void frmaddCcenter::storeCheckedEntry()
{
    // Comes first, because it throws DbError if the write fails. Lists, fields and mode are then
    // still untouched, and the user can correct the entry and submit again.
    changersdbcenter();
    if (m_mode == CenterEditMode::Add) {
        // Type, number and name are taken before cleaninput below empties the fields and the type
        // list.
        const QString picked = pickedKind();
        const QString entry = txtCenter->text() + " " + Txtname->text();
        if (picked.startsWith('W')) lstWorkCenters->addItem(entry);
        else if (picked.startsWith('S')) LstSumCenters->addItem(entry);
        else if (picked.startsWith('V')) LstVirtualCenters->addItem(entry);
    } else {
        // The lists show the center under the name just stored.
        // (The zeros of the main center number the lists' "None" entries.)
        const QString number = txtCenter->text();
        if (number != QString(session().centerSize, '0'))
            for (QListWidget* list : {lstWorkCenters, LstSumCenters, LstVirtualCenters})
                for (int i = 0; i < list->count(); ++i)
                    if (numberOf(list->item(i)->text()) == number) list->item(i)->setText(number + " " + Txtname->text());
    }
    m_refusal.clear();
    cleaninput();
    // Stored: the fields take no more typing (Submit is off) and the lists show centers again,
    // as after Properties, until Add or Update begins anew.
    m_mode = CenterEditMode::Properties;
    setFieldStates(CenterEditMode::Properties);
    // Has to follow the change of mode, or the grid would be left editable as it was in Add or
    // Change.
    resetVacationPlan();
    setButtons(On, Off, Off, Off, On, Off, On);
}

QString frmaddCcenter::entryName() const
{
    // m_currentCenter names the center picked before Update was pressed. In Add no center has been
    // picked, so the typed number and name are used.
    if (m_mode != CenterEditMode::Add) return "The changes to cost center " + m_currentCenter;
    return newEntryName(QStringLiteral("cost center"), txtCenter->text(), Txtname->text());
}

// Returns an empty string once the entry is stored, otherwise the message of the refusal.
// byDatabase may be null; it tells a database failure from failed checks, which checkEntry has
// already listed in the window.
QString frmaddCcenter::storeEntry(bool* byDatabase)
{
    if (byDatabase) *byDatabase = false;
    const bool adding = m_mode == CenterEditMode::Add;
    const QString notStored = entryName() + (adding ? " was not stored." : " were not stored.");
    const QString kept = QStringLiteral("The window keeps the entry: Submit stores it, Reset Options gives it up.");
    try {
        // Inside the try because the checks read the year file as well, through the lookup that
        // entryErrors passes on.
        const QStringList errors = checkEntry();
        if (!errors.isEmpty()) {
            m_refusal.refused(notStored + "\r\n" + errors.join("\r\n") + "\r\n" + kept, entryKey());
            return m_refusal.message();
        }
        storeCheckedEntry();
    } catch (const DbError& e) {
        if (byDatabase) *byDatabase = true;
        m_refusal.refused(e.message(notStored, kept), e, entryKey());
        return m_refusal.message();
    }
    return {};
}

QString frmaddCcenter::entryKey() const
{
    const CostCenterRecord r = fieldsToRecord();
    QStringList parts{r.number,      r.name,
                      r.type,        r.sumCenter,
                      r.sumVirtual,  r.sumMain,
                      r.currencyId,  QString::number(r.employees),
                      r.salaryAccount, QString::number(r.translation),
                      QString::number(r.avgRate), QString::number(r.dailyRate)};
    for (qint64 v : r.vacation) parts << QString::number(v);
    // The separator is a control character, which is not normally typed, so neighbouring fields
    // can not run together: number "1" with name "23" and number "12" with name "3" give different
    // keys.
    return parts.join(QChar(0x1f));
}

void frmaddCcenter::takeEntryBefore()
{
    // The state from which the user starts typing. It must be taken after defaults are filled in,
    // so that they belong to the start and not to what was typed.
    m_entryBefore = fieldsToRecord();
    m_refusal.clear();
}

// ---- validation

bool frmaddCcenter::editCcenter() { return checkEntry().isEmpty(); }

QStringList frmaddCcenter::entryErrors() const
{
    const int size = session().centerSize;
    const CenterEntry entry{.number = txtCenter->text(),
                            .type = txtType->text(),
                            .pickedKind = pickedKind(),
                            .name = Txtname->text(),
                            .currency = Txtcurrency->text(),
                            .sumCenter = txtSum->text(),
                            .virtualCenter = txtVirtual->text(),
                            .vacationDifference = m_plan.difference()};
    // The lookup is passed as a function, which lets the rules ask whether a number exists without
    // knowing the year file.
    return centerEntryErrors(entry, m_mode, size, [this](const QString& number) {
        return costcenters::read(m_yearFile, number).has_value();
    });
}

QStringList frmaddCcenter::checkEntry()
{
    // A side effect of checking: a valid typed number becomes the current center, even if other
    // checks then fail. An invalid number leaves m_currentCenter as it was.
    if (const std::optional<QString> number = validCenterNumber(txtCenter->text(), session().centerSize))
        m_currentCenter = *number;
    const QStringList errors = entryErrors();
    if (errors.isEmpty()) return {};
    // Each submit's messages are added under those already listed.
    QString all = TxtErros->toPlainText();
    // The box usually holds a single blank when it has no messages. Dropping it keeps the first
    // message from starting with that blank.
    if (isBlank(all)) all.clear();
    for (const QString& e : errors) all += e + "\n";
    TxtErros->setPlainText(all);
    // Counts the messages of this check only. If one submit gives 2 messages and the next gives 1,
    // the box lists three lines and the label says 1.
    Label6->setText(QString::number(errors.size()) + " Message(s)");
    return errors;
}

// ---- actions

void frmaddCcenter::CmdaddCcenter_Click()
{
    cleaninput();
    m_mode = CenterEditMode::Add;
    resetVacationPlan();
    setFieldStates(CenterEditMode::Add);
    Txtcurrency->setText(session().countryCurrency);
    Txtsal->setText(session().salaryAccount);
    TxtErros->setPlainText(" ");
    setButtons(On, Off, Off, Off, Off, On, On);
    // Taken after currency and salary account were preset from the session, so these two are part
    // of the starting state.
    takeEntryBefore();
    // The new center's number is typed first.
    txtCenter->setFocus(Qt::OtherFocusReason);
}

// Works on the center that is already shown: the fields are not cleared. The button is switched on
// by displaycenter once a record was read, and Submit and Reset are the only ones of the seven
// left on.
void frmaddCcenter::CmdchgCCenter_Click()
{
    TxtErros->setPlainText(" ");
    m_mode = CenterEditMode::Change;
    setFieldStates(CenterEditMode::Change);
    setButtons(Off, Off, Off, Off, Off, On, On);
    takeEntryBefore();
}

// Asks before a center is deleted, naming what a working center takes along.
bool frmaddCcenter::confirmDeletion(const CostCenterRecord& center, const CenterHoldings* holdings)
{
    const QString kind = center.type == "W" ? "working" : center.type == "S" ? "summary" : "virtual";
    QString text = "Delete the " + kind + " cost center " + costcenters::entry(center) + "?";
    // holdings is null for summary and virtual centers, whose question then consists of the first
    // line alone.
    if (holdings) {
        const QString going = describeHoldings(*holdings);
        const QString kept = describeKept(*holdings, center.number);
        if (!going.isEmpty()) text += "\r\nWith it go its " + going + ".";
        if (!kept.isEmpty()) text += "\r\n" + kept;
    }
    return msgBox(text, MsgButtons::YesNo, MsgIcon::Question, caption) == MsgResult::Yes;
}

void frmaddCcenter::CmdDelCcenter_Click()
{
    // A center that would go is deleted only after the user said so; "No" leaves the window as
    // it was, the center still shown. A working center whose holdings can not be read stays.
    if (const std::optional<CostCenterRecord> shown = costcenters::read(m_yearFile, m_currentCenter)) {
        std::optional<CenterHoldings> holdings;
        if (shown->type == "W") {
            try {
                holdings = centerHoldings(m_yearFile, {m_companyFile, m_companyNumber}, shown->number);
            } catch (const DbError& e) {
                msgBox(e.message("The cost center " + costcenters::entry(*shown) +
                                     " was not deleted: what it holds in the company database can not be read."),
                       MsgButtons::Ok, MsgIcon::Critical, caption);
                return;
            }
        }
        // A summary or virtual center with linked centers will be refused further down, so the
        // user is not asked to confirm it. lstaddlinks was filled by displaycenter when the center
        // was picked.
        const bool goes = shown->type == "W" || ((shown->type == "S" || shown->type == "V") && lstaddlinks->count() == 0);
        if (goes && !confirmDeletion(*shown, holdings ? &*holdings : nullptr)) return;
    }
    m_mode = CenterEditMode::Delete;
    TxtErros->setPlainText(" ");
    setButtons(On, Off, Off, Off, On, Off, On);
    setFieldStates(CenterEditMode::Delete);
    const std::optional<CostCenterRecord> rec = costcenters::read(m_yearFile, m_currentCenter);
    if (!rec) return;
    const auto removeEntry = [this](QListWidget* list) -> QString {
        // The list would choose the entry after the one that goes: nothing is chosen by it.
        const QSignalBlocker block(list);
        for (int i = 0; i < list->count(); ++i)
            if (numberOf(list->item(i)->text()) == m_currentCenter) return list->takeItem(i)->text();
        return {};
    };
    try {
        if (rec->type == "S" || rec->type == "V") {
            if (lstaddlinks->count() > 0) {
                TxtErros->setPlainText(QString("Deletion failed. There are other cost centers linked to this cost center.") +
                                       "To delete a summary cost center or a virtual cost center first delete" +
                                       " all cost centers that are linked to it or change the links.");
                return;
            }
            // The database goes first: if the removal throws, the entry stays in its list and the
            // fields keep the center.
            costcenters::remove(m_yearFile, m_currentCenter);
            removeEntry(rec->type == "S" ? LstSumCenters : LstVirtualCenters);
            cleaninput();
            resetVacationPlan();
            raisePending(1);
        } else if (rec->type == "W") {
            deleteWorkingCenter(m_yearFile, {m_companyFile, m_companyNumber}, m_currentCenter);
            const QString entry = removeEntry(lstWorkCenters);
            // If the center was not found in the list, the text for the deleted ones is built from
            // the record that was read before the deletion.
            Lstdeleted->addItem(entry.isEmpty() ? costcenters::entry(*rec) : entry);
            cleaninput();
            resetVacationPlan();
            // Deleting a working center raises the level to 2, above the 1 given for a summary or
            // virtual center and for changed links.
            raisePending(2);
        }
    } catch (const DbError& e) {
        msgBox(e.message("The cost center " + m_currentCenter + " could not be deleted."), MsgButtons::Ok,
               MsgIcon::Critical, caption);
    }
}

void frmaddCcenter::CmdfndCcenter_Click()
{
    cleaninput();
    // Set before resetVacationPlan, which makes the grid read-only in this mode.
    m_mode = CenterEditMode::Properties;
    resetVacationPlan();
    TxtErros->setPlainText(" ");
    // Add, Properties and Reset are kept as they are because load() also comes through here, and
    // must not have them switched on again after a failed read.
    setButtons(Keep, Off, Off, Off, Keep, Off, Keep);
    setFieldStates(CenterEditMode::Properties);
}

void frmaddCcenter::CmdSubCCenter_Click()
{
    // A merge must branch off here, since storeEntry would handle any mode but Add as a change to
    // m_currentCenter.
    if (m_mode == CenterEditMode::Merge) {
        const bool passed = editCcenter();
        if (Lstmergecenters->count() >= 2) {
            mergeCenters();
            return;
        }
        msgBox("You need two or more cost centers for a merge.", MsgButtons::Ok, MsgIcon::None, "Merging cost centers");
        if (passed) {
            cleaninput();
            resetVacationPlan();
            setButtons(On, Off, Off, Off, On, Off, On);
        }
        return;
    }
    // The checks' messages are listed in the window; a refusal by the database is said in a box.
    // Either way the entry stays for correction, and leaving the window asks about it.
    bool byDatabase = false;
    // For failed checks the returned text is not shown, as their messages are already in the list;
    // byDatabase is false then.
    const QString refused = storeEntry(&byDatabase);
    if (byDatabase) msgBox(refused, MsgButtons::Ok, MsgIcon::Critical, caption);
}

void frmaddCcenter::CmdCnlCcenter_Click()
{
    CmdfndCcenter_Click();
    // Update had switched Add and Properties off, and CmdfndCcenter_Click only keeps their state,
    // so they are switched on again here.
    setButtons(On, Keep, Keep, Keep, On, Keep, On);
    lstaddlinks->clear();
    Lstmergecenters->clear();
    LstWorkCopy->clear();
    Combo1->clear();
    Label9->hide();
    Combo1->hide();
}

void frmaddCcenter::Cmdcancel_Click() { desktop().showHelp(session().helpFile, 0); }

void frmaddCcenter::Cmdimport_Click()
{
    if (msgBox(centerListImportQuestion(), MsgButtons::YesNo, MsgIcon::None, centerListImportTitle()) != MsgResult::Yes)
        return;
    // The import runs off the window's thread: a year file another program holds keeps the window
    // answering (its controls off, its close refused) while the run waits for it. What the run
    // has to tell is said as it ends.
    const QString what = "The import of " + centerListFileName();
    if (!m_run.mayStart(what)) return;
    CenterImportResult r;
    try {
        m_run.wait(
            what, [&r, settings = centerImportSettings()] { r = runCenterListImport(settings); }, {},
            [&r] { ui::showRunMessages(r.messages); });
    } catch (...) {
        ui::WindowRun::showFailure(std::current_exception(), centerListImportTitle());
        return;
    }
    if (!r.completed) return;
    lstWorkCenters->addItems(r.added);
    // Reached only after a completed import, so after a failed or broken-off one the button can be
    // used again.
    Cmdimport->setEnabled(false);
}

// ---- picks

void frmaddCcenter::lstWorkCenters_Click(QListWidgetItem* item)
{
    // While a merge is prepared a choice made by the keys only moves the highlight: members are
    // added by a click, Space or Enter (addMergeMember).
    if (!item || (m_mode != CenterEditMode::Properties && m_mode != CenterEditMode::Delete)) return;
    m_currentCenter = numberOf(item->text());
    // One center is shown at a time, so the other two lists drop their choice. That also lets the
    // user return to a center chosen there by picking it again.
    forgetChoices({LstSumCenters, LstVirtualCenters});
    displaycenter();
}

void frmaddCcenter::LstSumCenters_Click(QListWidgetItem* item)
{
    if (!item) return;
    // While a working center is added or changed, a pick sets its link and row 0 counts: with a
    // size of 4, "0000 None" writes "0000", no summary center. In Properties and Delete a pick
    // shows the center itself, and row 0 is passed over because it is none.
    if (linksCanBePicked()) {
        txtSum->setText(numberOf(item->text()));
    } else if ((m_mode == CenterEditMode::Properties || m_mode == CenterEditMode::Delete) && LstSumCenters->row(item) > 0) {
        m_currentCenter = numberOf(item->text());
        forgetChoices({lstWorkCenters, LstVirtualCenters});
        displaycenter();
    }
}

void frmaddCcenter::LstVirtualCenters_Click(QListWidgetItem* item)
{
    if (!item) return;
    // The same two meanings as in the summary list, here for the virtual link.
    if (linksCanBePicked()) {
        txtVirtual->setText(numberOf(item->text()));
    } else if ((m_mode == CenterEditMode::Properties || m_mode == CenterEditMode::Delete) && LstVirtualCenters->row(item) > 0) {
        m_currentCenter = numberOf(item->text());
        forgetChoices({lstWorkCenters, LstSumCenters});
        displaycenter();
    }
}

void frmaddCcenter::Lstcurrency_Click(QListWidgetItem* item)
{
    // In Add the type must have been picked as "Working" first; until then a pick in the list
    // leaves the preset currency in place.
    if (item && (m_mode == CenterEditMode::Add || m_mode == CenterEditMode::Change) && showsWorkingCenter())
        Txtcurrency->setText(item->text());
}

void frmaddCcenter::LstCcenterType_Click(QListWidgetItem* item)
{
    if (!item) return;
    txtType->setText(item->text());
    const bool working = item->text() == "Working";
    FraCenters->setEnabled(working);
    Fravac->setEnabled(working);
    if (!working) {
        // Only working centers carry links. Links picked while the type was still "Working" are
        // overwritten with blanks as wide as a center number, four blanks for a size of 4.
        txtSum->setText(QString(session().centerSize, ' '));
        txtVirtual->setText(QString(session().centerSize, ' '));
    }
}

void frmaddCcenter::Lstsep_Click(QListWidgetItem* item)
{
    if (!item) return;
    // Written to the session, not to this window, so it outlasts the window. The entry "TAB"
    // stands for the character itself; other entries are used as they are shown.
    session().fieldSeparator = item->text() == "TAB" ? QStringLiteral("\t") : item->text();
}

// ---- check boxes

void frmaddCcenter::Chktrans_Click(bool checked)
{
    if (m_mode == CenterEditMode::Properties || m_filling) return;
    Chkavg->setEnabled(checked);
    Chkdaily->setEnabled(checked);
    if (checked) {
        // Daily is the preset choice when translation is switched on. Chkdaily_Click already
        // unchecks Chkavg if this changes the box; the next line covers the case that it was
        // checked before.
        Chkdaily->setChecked(true);
        Chkavg->setChecked(false);
    }
}

void frmaddCcenter::Chkavg_Click(bool checked)
{
    if (m_mode == CenterEditMode::Properties || m_filling) return;
    // The two handlers call each other but stop after one round, because toggled fires only on a
    // real change. Checking Chkavg unchecks Chkdaily, whose handler then sets Chkavg to checked,
    // which it already is.
    Chkdaily->setChecked(!checked);
}

void frmaddCcenter::Chkdaily_Click(bool checked)
{
    if (m_mode == CenterEditMode::Properties || m_filling) return;
    Chkavg->setChecked(!checked);
}

// ---- captions

void frmaddCcenter::setEditorCaptions() { applyCaptions(this, session().formTexts); }

// ---- keys

bool frmaddCcenter::eventFilter(QObject* watched, QEvent* event)
{
    // Messages stay until the focus leaves their box; the blank put there is what checkEntry
    // recognises as empty.
    if (watched == TxtErros && event->type() == QEvent::FocusOut) TxtErros->setPlainText(" ");
    if (m_mode == CenterEditMode::Merge && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == lstWorkCenters && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            addMergeMember(lstWorkCenters->currentItem());
            // The key ends here, so the list does not also treat Space or Enter as selecting or
            // activating the entry.
            return true;
        }
        if (watched == Lstmergecenters && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
            removeMergeMember(Lstmergecenters->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
