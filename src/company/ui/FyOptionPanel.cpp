/*
 * Builds the option controls of a fiscal year and keeps them in step with an FyOptionForm, which
 * holds the values and the rules between them. A change by the user goes to the form first; after
 * a check box or the first month, sync() then copies the form's state back into the controls.
 * While sync() writes, m_syncing is set so that the signals it causes are not taken for user
 * input. Code that changes the form through form() has to call sync() itself for the controls to
 * follow.
 */
#include "company/ui/FyOptionPanel.h"

#include "company/ui/CompanyWidgets.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/TabChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace orv {

namespace {

QComboBox* list(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* c = named(new QComboBox(parent), name);
    ui::fitPopupToEntries(c);
    c->addItems(items);
    ui::takeNoKeys(c, ui::Shortcuts::Act);
    return c;
}

} // namespace

// Makes one check box, files it under its FyBox value and ties it to the form. A click runs
// setChecked and then sync(), which may tick or clear further boxes; their toggled signals arrive
// here with m_syncing set and stop, so the handlers do not call each other without end.
QCheckBox* FyOptionPanel::makeBox(FyBox b, const QString& name, const QString& caption, QWidget* parent)
{
    auto* c = named(new QCheckBox(caption, parent), name);
    boxes[int(b)] = c;
    connect(c, &QCheckBox::toggled, this, [this, b](bool on) {
        if (m_syncing) return;
        m_form.setChecked(b, on);
        sync();
    });
    return c;
}

FyOptionPanel::FyOptionPanel(QWidget* parent, bool withType) : QObject(parent)
{
    const QStringList months = FyOptionForm::monthList();

    // Frame4: the year, its type and its months.
    Frame4 = frame(parent, "Frame4", "Fiscal Year ");
    // sync() leaves this box and txtstatus alone, so a text the owning window puts there stays
    // through a refresh.
    Txtyear = lineEdit(Frame4, "Txtyear");
    Txtyear->setReadOnly(true);
    ui::takeNoKeys(Txtyear, ui::Shortcuts::Act);
    // Its text stays black on the grey when the frame is off (during a run): a disabled grey
    // text would vanish on it.
    Txtyear->setStyleSheet("QLineEdit { background: #c0c0c0; color: black; }");
    Label1 = label(Frame4, "Label1", "Type");
    txtstatus = lineEdit(Frame4, "txtstatus");
    txtstatus->setText("Current");
    txtstatus->setReadOnly(true);
    ui::takeNoKeys(txtstatus, ui::Shortcuts::Act);
    if (withType) {
        Cbotype = list("Cbotype", {"Revised Current", "Next Fiscal Year"}, Frame4);
        // addItems on an empty combo selects its first entry; -1 takes that back, so no type
        // counts as chosen until the user picks one or code sets it.
        Cbotype->setCurrentIndex(-1);
        Cbotype->hide();
        connect(Cbotype, &QComboBox::activated, this, &FyOptionPanel::typeChosen);
    }
    Label8 = label(Frame4, "Label8", "First month");
    Cbofirstmo = list("Cbofirstmo", months, Frame4);
    Label2 = label(Frame4, "Label2", "Last month");
    Txtlastmo = lineEdit(Frame4, "Txtlastmo");
    Txtlastmo->setReadOnly(true);
    ui::takeNoKeys(Txtlastmo, ui::Shortcuts::Act);
    // Kept hidden and out of the grid. sync() gives it the first month's index as its row, so the
    // lists of first and last months must run in parallel: a first month at index 6 makes row 6
    // current.
    LstLastmonth = new QListWidget(Frame4);
    LstLastmonth->setObjectName("LstLastmonth");
    LstLastmonth->addItems(FyOptionForm::lastMonthList());
    LstLastmonth->hide();
    // activated comes from a choice by the user, not from setCurrentIndex, so sync() can set the
    // combos without starting this again. The refresh here is what renews the last month.
    connect(Cbofirstmo, &QComboBox::activated, this, [this](int i) {
        m_form.setFirstMonth(i);
        sync();
    });
    auto* g4 = new QGridLayout(Frame4);
    g4->addWidget(Txtyear, 0, 0);
    g4->addWidget(Label1, 0, 1);
    if (Cbotype) g4->addWidget(Cbotype, 0, 2);
    g4->addWidget(txtstatus, 0, 3);
    g4->addWidget(Label8, 1, 0);
    g4->addWidget(Cbofirstmo, 1, 1);
    g4->addWidget(Label2, 1, 2);
    g4->addWidget(Txtlastmo, 1, 3);

    // Frame1: salary setup, with the bonus frame.
    Frame1 = frame(parent, "Frame1", "Salary setup");
    Label6 = label(Frame1, "Label6", "Account #");
    Txtsal = lineEdit(Frame1, "Txtsal");
    Label7 = label(Frame1, "Label7", "Base Month");
    Cbobasemo = list("Cbobasemo", months, Frame1);
    // No sync() follows this choice: a form rule that let the base month change another control
    // would not show until the next refresh.
    connect(Cbobasemo, &QComboBox::activated, this, [this](int i) { m_form.setBaseMonth(i); });
    makeBox(FyBox::Pay, "Chkpay", "Use Payroll data", Frame1);
    makeBox(FyBox::Sacfy, "ChkSacfy", withType ? "Avg. Current FY" : "Avg. current FY", Frame1);
    makeBox(FyBox::SALFY, "ChkSALFY", "Avg. Last FY", Frame1);
    makeBox(FyBox::SCFY, "ChkSCFY", "Current FY", Frame1);
    makeBox(FyBox::SuseActual, "ChkSuseactual", "Use actual", Frame1);
    makeBox(FyBox::SuseBudget, "ChkSusebudget", "Use budget", Frame1);
    makeBox(FyBox::Merit, "Chkmerit", "Salary review table", Frame1);
    makeBox(FyBox::SBonus, "ChkSBonus", "Bonus accounts", Frame1);
    Frmbonus = frame(Frame1, "Frmbonus", "Bonus accounts");
    Label4 = label(Frmbonus, "Label4", "Account 1 #");
    Txtbonus1 = lineEdit(Frmbonus, "Txtbonus1");
    Label5 = label(Frmbonus, "Label5", "Account 2 #");
    Txtbonus2 = lineEdit(Frmbonus, "Txtbonus2");
    auto* gb = new QGridLayout(Frmbonus);
    gb->addWidget(Label4, 0, 0);
    gb->addWidget(Txtbonus1, 0, 1);
    gb->addWidget(Label5, 1, 0);
    gb->addWidget(Txtbonus2, 1, 1);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(Label6, 0, 0);
    g1->addWidget(Txtsal, 0, 1);
    g1->addWidget(Label7, 0, 2);
    g1->addWidget(Cbobasemo, 0, 3);
    g1->addWidget(box(FyBox::SCFY), 1, 0);
    g1->addWidget(box(FyBox::Sacfy), 1, 1);
    g1->addWidget(box(FyBox::SALFY), 1, 2);
    g1->addWidget(box(FyBox::Pay), 1, 3);
    g1->addWidget(box(FyBox::SuseActual), 2, 0);
    g1->addWidget(box(FyBox::SuseBudget), 2, 1);
    g1->addWidget(box(FyBox::Merit), 2, 2);
    g1->addWidget(box(FyBox::SBonus), 2, 3);
    // The bonus accounts beside the options, so that the window fits a small screen.
    g1->addWidget(Frmbonus, 0, 4, 3, 1);
    // The check boxes were made in another order than they are laid out in.
    ui::chainTabOrder({Cbobasemo, box(FyBox::SCFY), box(FyBox::Sacfy), box(FyBox::SALFY), box(FyBox::Pay),
                       box(FyBox::SuseActual)});

    for (QLineEdit* e : {Txtsal, Txtbonus1, Txtbonus2})
        ui::filterTypedKeys(e, ui::acceptWhen([](QChar c, const QString&) { return FyOptionForm::acceptAccountChar(c); }),
                            kCompanyKeys);
    // The account texts go to the form as typed, without a refresh of the other controls. The
    // guard keeps the setText of a refresh from being written back.
    connect(Txtsal, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_syncing) m_form.salaryAccount = t;
    });
    connect(Txtbonus1, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_syncing) m_form.bonus1 = t;
    });
    connect(Txtbonus2, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_syncing) m_form.bonus2 = t;
    });

    // Frame2: history setup.
    Frame2 = frame(parent, "Frame2", "History Setup");
    makeBox(FyBox::Hcfy, "ChkHcfy", "Average Current FY", Frame2);
    Label11 = label(Frame2, "Label11", "Start (month)");
    Cbohstmes = list("Cbohstmes", months, Frame2);
    connect(Cbohstmes, &QComboBox::activated, this, [this](int i) { m_form.setHistoryStart(i); });
    makeBox(FyBox::Hlfy, "ChkHlfy", "Average past FY", Frame2);
    Label10 = label(Frame2, "Label10", "Past FYs");
    Cbohyears = list("Cbohyears", FyOptionForm::pastYearsList(), Frame2);
    connect(Cbohyears, &QComboBox::activated, this, [this](int i) { m_form.setPastYears(i); });
    makeBox(FyBox::UseAct, "ChkuseAct", "Use actual", Frame2);
    makeBox(FyBox::UseBud, "ChkuseBud", "Use Budget", Frame2);
    makeBox(FyBox::Manual, "Chkmanual", "Respect manual entry", Frame2);
    makeBox(FyBox::Con, "Chkcon", "Allow contracts", Frame2);
    makeBox(FyBox::Sub, "Chksub", "Allow subjects", Frame2);
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(box(FyBox::Hcfy), 0, 0);
    g2->addWidget(Label11, 0, 1);
    g2->addWidget(Cbohstmes, 0, 2);
    g2->addWidget(box(FyBox::Hlfy), 1, 0);
    g2->addWidget(Label10, 1, 1);
    g2->addWidget(Cbohyears, 1, 2);
    g2->addWidget(box(FyBox::UseAct), 2, 0);
    g2->addWidget(box(FyBox::UseBud), 2, 1);
    g2->addWidget(box(FyBox::Manual), 2, 2);
    g2->addWidget(box(FyBox::Con), 3, 0);
    g2->addWidget(box(FyBox::Sub), 3, 1);

    // The year, the months and the account numbers take a few digits: their fields stay that
    // wide when the window is wider.
    for (QLineEdit* e : {Txtyear, Txtlastmo, Txtsal, Txtbonus1, Txtbonus2})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(12, '0')) + 16);

    // The first refresh comes last: sync() uses the boxes and combos made above, and a pointer not
    // yet set would crash it. It also replaces the first entries that addItems selected with the
    // form's own values.
    sync();
}

// A length of zero or less is ignored and the limit in force stays. Text longer than the new limit
// is cut by the box itself: with length 4, "12345" becomes "1234".
void FyOptionPanel::setAccountLength(int length)
{
    if (length <= 0) return;
    for (QLineEdit* e : {Txtsal, Txtbonus1, Txtbonus2}) e->setMaxLength(length);
}

void FyOptionPanel::sync()
{
    // No return may be added before the flag is cleared at the end, or the check boxes and account
    // fields would stop reaching the form.
    m_syncing = true;
    // Each FyBox value needs its makeBox call in the constructor; one left out is a null pointer
    // here.
    for (int i = 0; i < fyBoxCount; ++i) boxes[i]->setChecked(m_form.checked(FyBox(i)));
    Cbofirstmo->setCurrentIndex(m_form.firstMonth());
    LstLastmonth->setCurrentRow(m_form.firstMonth());
    Txtlastmo->setText(m_form.lastMonthText());
    Cbobasemo->setCurrentIndex(m_form.baseMonth());
    Cbohstmes->setCurrentIndex(m_form.historyStart());
    Cbohyears->setEnabled(m_form.pastYearsEnabled());
    Cbohyears->setCurrentIndex(m_form.pastYears());
    if (m_form.pastYears() < 0) {
        // An empty or blanked list shows its text without a selection.
        Cbohyears->setPlaceholderText(m_form.pastYearsText());
    }
    Frmbonus->setEnabled(m_form.bonusEnabled());
    // Text is set only when it differs: setText moves the cursor to the end, which would disturb
    // someone typing in the field.
    if (Txtsal->text() != m_form.salaryAccount) Txtsal->setText(m_form.salaryAccount);
    if (Txtbonus1->text() != m_form.bonus1) Txtbonus1->setText(m_form.bonus1);
    if (Txtbonus2->text() != m_form.bonus2) Txtbonus2->setText(m_form.bonus2);
    m_syncing = false;
}

} // namespace orv
