#include "company/ui/FrmNewFy.h"

#include "platform/ui/NotStored.h"
#include "access/ui/RequireCommand.h"
#include "company/NewCompany.h"
#include "company/NewFiscalYear.h"
#include "data/OpenYear.h"
#include "company/ui/CompanySettingsPanel.h"
#include "company/ui/CompanyWidgets.h"
#include "company/ui/FyOptionPanel.h"
#include "platform/ui/NamedWidget.h"
#include "company/ui/frmNewCo1.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShowRunMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

namespace orv {

namespace {
QPointer<FrmNewFy> s_instance;
} // namespace

FrmNewFy* FrmNewFy::instance() { return s_instance; }

FrmNewFy::FrmNewFy(QWidget* parent) : QWidget(parent)
{
    s_instance = this;
    setObjectName("FrmNewFy");
    ui::markNotStored(this);   // the options of the run that makes the year
    setWindowTitle(" New Fiscal Year");
    Session& s = session();
    // New-company mode needs the wizard's first page with its pending company; without it the
    // window works for the open company and no half-made wizard state survives.
    frmNewCo1* firstPage = frmNewCo1::instance();
    m_newCompany = s.newFyMode == "NC" && firstPage && firstPage->newCoRecord().has_value();
    if (!m_newCompany && s.newFyMode == "NC") s.newFyMode = "  ";

    Label3 = new QLabel("Company #", this);
    Label3->setObjectName("Label3");
    txtco = new QLineEdit(this);
    txtco->setObjectName("txtco");
    txtco->setReadOnly(true);
    ui::takeNoKeys(txtco, ui::Shortcuts::Act);
    Label9 = new QLabel("Name", this);
    Label9->setObjectName("Label9");
    Txtconame = new QLineEdit(this);
    Txtconame->setObjectName("Txtconame");
    Txtconame->setReadOnly(true);
    fitForName(Txtconame);
    ui::takeNoKeys(Txtconame, ui::Shortcuts::Act);

    m_options = new FyOptionPanel(this, true);
    m_options->form() = FyOptionForm::newYearDefaults();
    m_options->sync();
    connect(m_options, &FyOptionPanel::typeChosen, this, [this](int i) {
        FyOptionPanel& o = *m_options;
        o.txtstatus->setText(o.Cbotype->itemText(i).left(1));
        const int cy = session().currentFy.trimmed().toInt();
        o.Txtyear->setText(QString::number(i == 0 ? cy : cy + 1).left(4));
    });

    frmDefinitions = new QGroupBox("Definitions", this);
    frmDefinitions->setObjectName("frmDefinitions");
    auto keep = [this](const QString& name, const QString& caption, int value, bool enabled) {
        auto* c = new QCheckBox(caption, frmDefinitions);
        c->setObjectName(name);
        setCheckValue(c, value);
        c->setEnabled(enabled);
        return c;
    };
    ChkBD = keep("ChkBD", "Keep budget rules", 1, true);
    Chkwed = keep("Chkwed", "Keep wrong entries rules", 2, false);
    ChkCG = keep("ChkCG", "Keep corporate groups", 1, true);
    ChkPG = keep("ChkPG", "Keep personal groups", 1, true);
    Chkst = keep("Chkst", "Keep subjects table", 1, true);
    Chkcc = keep("Chkcc", "Keep cost centers", 2, false);
    Chkft = keep("Chkft", "Keep formulas", 2, false);
    Chkac = keep("Chkac", "Keep accounts", 2, false);
    Chkpy = keep("Chkpy", "Keep Payroll table", 1, true);
    Chktbonus = keep("Chktbonus", "Keep Bonus table", 2, false);
    auto* gd = new QGridLayout(frmDefinitions);
    const QList<QCheckBox*> keeps{ChkBD, Chkwed, ChkCG, ChkPG, Chkst, Chkcc, Chkft, Chkac, Chkpy, Chktbonus};
    for (int i = 0; i < keeps.size(); ++i) gd->addWidget(keeps[i], i % 5, i / 5);

    Cmdback = new QPushButton("Back", this);
    Cmdback->setObjectName("Cmdback");
    Cmdcancel = new QPushButton("Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    Cmdfinish = new QPushButton("Finish", this);
    Cmdfinish->setObjectName("Cmdfinish");
    Command4 = new QPushButton("Help", this);
    Command4->setObjectName("Command4");
    connect(Cmdback, &QPushButton::clicked, this, [this] { Cmdback_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, [this] { Cmdcancel_Click(); });
    connect(Cmdfinish, &QPushButton::clicked, this, [this] { Cmdfinish_Click(); });
    connect(Command4, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 1500); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label3, 0, 0);
    layout->addWidget(txtco, 0, 1);
    layout->addWidget(Label9, 0, 2);
    layout->addWidget(Txtconame, 0, 3);
    layout->addWidget(m_options->Frame4, 1, 0, 1, 4);
    layout->addWidget(m_options->Frame1, 2, 0, 1, 4);
    layout->addWidget(m_options->Frame2, 3, 0, 1, 4);
    layout->addWidget(frmDefinitions, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command4);
    buttons->addStretch();
    buttons->addWidget(Cmdback);
    buttons->addWidget(Cmdcancel);
    buttons->addWidget(Cmdfinish);
    layout->addLayout(buttons, 5, 0, 1, 4);
    ui::chainTabOrder({Command4, Cmdback, Cmdcancel, Cmdfinish});
    ui::setDialogKeys(this, Cmdfinish, Cmdcancel);

    // Load
    FyOptionPanel& o = *m_options;
    if (!m_newCompany) {
        o.Cbotype->setCurrentIndex(0);
        Q_EMIT o.typeChosen(0);
        o.Txtyear->clear();
        o.form().salaryAccount = s.salaryAccount.trimmed();
        o.txtstatus->hide();
        Cmdback->setEnabled(false);
        o.Cbotype->show();
        txtco->setText(s.companyNumber);
        Txtconame->setText(s.companyName);
        o.Txtyear->setText(s.currentFy);
        o.setAccountLength(s.accountSize);
    } else {
        for (QCheckBox* c : {ChkBD, Chkwed, ChkCG, ChkPG, Chkst, Chkft, Chkcc, Chkac, Chktbonus}) setCheckValue(c, 0);
        for (QCheckBox* c : {Chkwed, ChkBD, ChkCG, ChkPG, Chkst, Chkft}) c->setEnabled(false);
        // The tutorial company's payroll lines name its employees and cost centers, which a new
        // company does not have: they are carried over only when the user asks for them.
        setCheckValue(Chkpy, 0);
        o.Cbotype->setCurrentText("A");
        o.txtstatus->setText("Current");
        showPendingCompany();
    }
    o.sync();
    if (s.language == 1 && loadCaptionBlock("HF030001")) applyCaptions();
}

FrmNewFy::~FrmNewFy() = default;

void FrmNewFy::showPendingCompany()
{
    frmNewCo1* firstPage = frmNewCo1::instance();
    if (!firstPage || !firstPage->newCoRecord()) return;
    const NewCompanySetup& c = *firstPage->newCoRecord();
    m_options->setAccountLength(c.accountSize);
    m_options->Txtyear->setText(c.currentFy);
    txtco->setText(c.number);
    Txtconame->setText(c.name);
}

void FrmNewFy::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again after Back and Next: the pending company may have changed.
    if (m_newCompany) showPendingCompany();
}

void FrmNewFy::applyCaptions()
{
    FyOptionPanel& o = *m_options;
    QList<std::function<void(const QString&)>> set{
        [this](const QString& t) { setWindowTitle(t); },
        [this](const QString& t) { Label3->setText(t); },
        [this](const QString& t) { Label9->setText(t); },
        [&o](const QString& t) { o.Frame4->setTitle(t); },
        [&o](const QString& t) { o.Label1->setText(t); },
        [&o](const QString& t) { o.Label8->setText(t); },
        [&o](const QString& t) { o.Label2->setText(t); },
        [&o](const QString& t) { o.Frame1->setTitle(t); },
        [&o](const QString& t) { o.Label6->setText(t); },
        [&o](const QString& t) { o.Label7->setText(t); },
    };
    for (FyBox b : {FyBox::SCFY, FyBox::Sacfy, FyBox::SALFY, FyBox::Pay, FyBox::Merit, FyBox::SBonus,
                    FyBox::SuseActual, FyBox::SuseBudget})
        set << [&o, b](const QString& t) { o.box(b)->setText(t); };
    set << [&o](const QString& t) { o.Frame2->setTitle(t); };
    set << [&o](const QString& t) { o.box(FyBox::Hcfy)->setText(t); };
    set << [&o](const QString& t) { o.box(FyBox::Hlfy)->setText(t); };
    set << [&o](const QString& t) { o.Label10->setText(t); };
    set << [&o](const QString& t) { o.box(FyBox::Manual)->setText(t); };
    set << [&o](const QString& t) { o.box(FyBox::UseAct)->setText(t); };
    set << [&o](const QString& t) { o.box(FyBox::UseBud)->setText(t); };
    set << [&o](const QString& t) { o.Frmbonus->setTitle(t); };
    set << [&o](const QString& t) { o.Label4->setText(t); };
    set << [&o](const QString& t) { o.Label5->setText(t); };
    set << [this](const QString& t) { frmDefinitions->setTitle(t); };
    for (QCheckBox* c : {ChkBD, ChkCG, ChkPG, Chkst, Chkcc, Chkft, Chkac, Chktbonus, Chkwed, Chkpy})
        set << [c](const QString& t) { c->setText(t); };
    for (QPushButton* b : {Cmdback, Cmdcancel, Cmdfinish, Command4}) set << [b](const QString& t) { b->setText(t); };
    set << [&o](const QString& t) { o.Label11->setText(t); };
    for (int k = 0; k < set.size(); ++k) applyFormText(k, set[k]);
}

void FrmNewFy::Cmdfinish_Click()
{
    const QString what = m_newCompany ? "The creation of company " + txtco->text()
                                      : "The creation of fiscal year " + m_options->Txtyear->text();
    if (!m_run.mayStart(what)) return;   // one run at a time
    // The window may have stayed open across a change of year: the right and status count now.
    if (!requireCommand(m_newCompany ? QStringLiteral("ID_NewCo") : QStringLiteral("ID_NewFiscalYear"))) return;
    // The request and the company it names go to the run's thread together.
    struct Run {
        NewYearRequest request;
        std::optional<NewCompanySetup> company;
        NewYearResult result;
    };
    auto run = std::make_shared<Run>();
    if (m_newCompany) {
        frmNewCo1* firstPage = frmNewCo1::instance();
        if (!firstPage || !firstPage->newCoRecord()) return;
        run->company = firstPage->newCoRecord();
    }
    FyOptionPanel& o = *m_options;
    NewYearRequest& r = run->request;
    r.companyNumber = txtco->text();
    r.companyName = Txtconame->text();
    r.year = o.Txtyear->text();
    r.status = m_newCompany ? QStringLiteral("A") : o.Cbotype->currentText().left(1);
    r.options = o.form().fields(false);
    r.bonusChecked = o.box(FyBox::SBonus)->isChecked();
    r.keep.budgetRules = checkValue(ChkBD) != 0;
    r.keep.wedRules = checkValue(Chkwed) != 0;
    r.keep.corpGroups = checkValue(ChkCG) != 0;
    r.keep.persGroups = checkValue(ChkPG) != 0;
    r.keep.subjects = checkValue(Chkst) != 0;
    r.keep.costCenters = checkValue(Chkcc) != 0;
    r.keep.formulas = checkValue(Chkft) != 0;
    r.keep.accounts = checkValue(Chkac) != 0;
    r.keep.payroll = checkValue(Chkpy) != 0;
    r.company = run->company ? &*run->company : nullptr;
    // The checks, and the questions they need answered, before the run.
    for (;;) {
        const NewYearCheck check = checkFiscalYear(r);
        ui::showRunMessages(check.messages);
        if (check.refused) return;
        if (!check.question) break;
        const RunMessage& q = *check.question;
        if (msgBox(q.text, q.buttons, q.kind, q.title) != MsgResult::Ok) return;
        ++r.overwritesAllowed;
    }
    // The new year is opened once made: the other windows are asked now, before anything is
    // written (a user who stays in one stops the new year here), and closed, so that none stays
    // open across the change of year and nothing typed in one goes into the new year. The
    // property windows come back at the run's end, whatever it was.
    const bool closing = session().fyOpened;
    if (closing && !closeOtherWindows(windowTitle())) return;   // a window kept open has said why
    m_windowsClosed = closing;

    // The run starts first and the commands go off while it works: its end is told through
    // this thread's event loop, so they are off before it is shown.
    // The run takes the open year as a value; the session opens the new year here once the run
    // has ended.
    // What the run has to say is said while it still counts as running.
    m_run.start(
        what, [run, year = OpenYear::ofSession()] { run->result = runNewFiscalYear(run->request, year); },
        [this, run](std::exception_ptr failure) {
            ui::WindowRun::showFailure(failure, windowTitle());
            const bool created = run->result.outcome == NewYearOutcome::Created;
            if (created) ui::showRunMessages(openCreatedYear(run->request));
            runEnded(created);
        },
        [run] { ui::showRunMessages(run->result.messages); });
    setCommandsEnabled(false);
}

void FrmNewFy::setCommandsEnabled(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(Cmdfinish), static_cast<QWidget*>(Cmdcancel),
                       static_cast<QWidget*>(Command4), static_cast<QWidget*>(frmDefinitions),
                       static_cast<QWidget*>(m_options->Frame4), static_cast<QWidget*>(m_options->Frame1),
                       static_cast<QWidget*>(m_options->Frame2)})
        w->setEnabled(enabled);
    // Back leads to the new-company wizard's first page only.
    Cmdback->setEnabled(enabled && m_newCompany);
}

void FrmNewFy::runEnded(bool created)
{
    setCommandsEnabled(true);
    if (!created) {
        // The year open before stays open: the property windows closed for the run show it again.
        if (std::exchange(m_windowsClosed, false)) showPropertyWindows();
        Q_EMIT runFinished();
        return;
    }
    Q_EMIT runFinished();
    frmNewCo1* firstPage = frmNewCo1::instance();
    m_ending = true;
    session().newFyMode = "  ";
    if (m_newCompany && firstPage) firstPage->finished();
    setToolbar(windowTitle());
    showPropertyWindows(true);
    closeWithFrame(this);
}

void FrmNewFy::Cmdback_Click()
{
    frmNewCo1* firstPage = frmNewCo1::instance();
    if (!firstPage) return;
    if (ui::WindowService* main = ui::WindowService::instance())
        main->showChild<frmNewCo1>();
    else
        firstPage->show();
    hide();
}

void FrmNewFy::Cmdcancel_Click() { close(); }

void FrmNewFy::closeEvent(QCloseEvent* event)
{
    if (!m_ending) {
        // Cancel or the close box: nothing is written and the wizard ends. The window made for the
        // open company leaves the mode alone: it may close as the wizard's page is made.
        m_ending = true;
        if (m_newCompany) {
            session().newFyMode = "  ";
            if (frmNewCo1* firstPage = frmNewCo1::instance()) firstPage->abandon();
        }
    }
    QWidget::closeEvent(event);
}

} // namespace orv
