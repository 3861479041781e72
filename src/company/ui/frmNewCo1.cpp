/*
 * Takes the entries for a new company, has them checked and leads on to the fiscal year page.
 * CmdNext_Click gathers the entries, and when prepareNewCompany returns a setup it keeps that in
 * m_pending and hides this window, which stays alive behind the FrmNewFy page. The session's
 * newFyMode is set to "NC" before that page is made. The wizard ends through closeEvent: after
 * finished() it only closes, otherwise it also drops the setup, resets the mode and closes the
 * page. m_ending keeps those steps from running twice.
 */
#include "company/ui/frmNewCo1.h"

#include "platform/ui/NotStored.h"
#include "company/ui/CompanySettingsPanel.h"
#include "company/ui/CompanyWidgets.h"
#include "company/ui/FrmNewFy.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/TabChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <utility>

namespace orv {

namespace {

// A QPointer turns null by itself when the window is deleted, so instance() does not return a
// dangling pointer. A second window would take the first one's place here.
QPointer<frmNewCo1> s_instance;

// Nothing is pasted into the company number.
class NoPaste : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press before the field sees it. Shift+Insert is tested by
    // itself because the platform's paste shortcuts need not include it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->matches(QKeySequence::Paste) || (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

frmNewCo1* frmNewCo1::instance() { return s_instance; }

frmNewCo1::frmNewCo1(QWidget* parent) : QWidget(parent)
{
    s_instance = this;
    setObjectName("frmNewCo1");
    ui::markNotStored(this);   // the options of the run that makes the company
    setWindowTitle(" New Company");
    m_panel = new CompanySettingsPanel(this, true);
    CompanySettingsPanel& p = *m_panel;

    Label2 = new QLabel("Unique ID #:", this);
    Label2->setObjectName("Label2");
    txtco = new QLineEdit(this);
    txtco->setObjectName("txtco");
    txtco->setMaxLength(3);
    // The field's own context menu offers Paste, which the key filter would not catch.
    txtco->setContextMenuPolicy(Qt::NoContextMenu);
    txtco->installEventFilter(new NoPaste(txtco));
    ui::filterTypedKeys(txtco, ui::acceptWhen([](QChar c, const QString&) { return acceptCompanyNumberChar(c); }), kCompanyKeys);
    // Three characters are the most the field takes, so the number is complete and the focus moves
    // on to the name.
    connect(txtco, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.size() == 3) m_panel->Txtname->setFocus(Qt::TabFocusReason);
    });
    ui::filterTypedKeys(
        p.Txtname,
        [](QChar& c, const QString&) {
            c = companyNameChar(c);
            return KeyVerdict::Accept;
        },
        kCompanyKeys);

    fraFY = new QGroupBox("Fiscal Year", this);
    fraFY->setObjectName("fraFY");
    Label9 = new QLabel("A new company requires a current fiscal year. Please select a current fiscal year.", fraFY);
    Label9->setObjectName("Label9");
    Label9->setWordWrap(true);
    Txtyear = new QLineEdit(fraFY);
    Txtyear->setObjectName("Txtyear");
    Txtyear->setMaxLength(4);
    Txtyear->setReadOnly(true);
    ui::takeNoKeys(Txtyear, ui::Shortcuts::Act);
    VSyear = new QScrollBar(Qt::Vertical, fraFY);
    VSyear->setObjectName("VSyear");
    VSyear->setFocusPolicy(Qt::StrongFocus);   // the year is set with the arrow keys as well: Tab stops at the bar
    VSyear->setRange(1900, 2999);
    connect(VSyear, &QScrollBar::valueChanged, this, [this](int v) { Txtyear->setText(QString::number(v)); });
    // The arrows as high as the year beside them: the frame leaves the mask grid its rows.
    VSyear->setFixedSize(VSyear->sizeHint().width(), Txtyear->sizeHint().height());
    auto* fy = new QGridLayout(fraFY);
    fy->addWidget(Label9, 0, 0, 1, 2);
    fy->addWidget(Txtyear, 1, 0);
    fy->addWidget(VSyear, 1, 1);

    CmdNext = new QPushButton("&Next", this);
    CmdNext->setObjectName("CmdNext");
    Cmdcancel = new QPushButton("&Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    Cmdhelp = new QPushButton("&Help", this);
    Cmdhelp->setObjectName("Cmdhelp");
    connect(CmdNext, &QPushButton::clicked, this, [this] { CmdNext_Click(); });
    connect(Cmdcancel, &QPushButton::clicked, this, [this] { Cmdcancel_Click(); });
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cmdhelp);
    buttons->addWidget(Cmdcancel);
    buttons->addWidget(CmdNext);
    p.arrange(this, Label2, txtco, fraFY, buttons);
    ui::setDialogKeys(this, CmdNext, Cmdcancel);

    // Load
    if (session().language == 1 && loadCaptionBlock("HF053001")) applyCaptions();
    p.mask.loadEmpty();
    p.syncMask();
    const int year = desktop().now().date().year();
    VSyear->setValue(year);
    // valueChanged is sent only for a new value, so the box is also filled directly and does not
    // depend on where the bar stood.
    Txtyear->setText(QString::number(year));
    p.voucher.load("MM/DD/YY", 3, 2);
    p.movement.load("MM/DD/YY", 0, 0);
    p.syncFormats();
}

frmNewCo1::~frmNewCo1() = default;

// Puts the loaded caption block on this window and the panel, each number being a place in that
// block. It touches the frame, labels and buttons, so it can run only once the constructor has
// made them.
void frmNewCo1::applyCaptions()
{
    CompanySettingsPanel& p = *m_panel;
    auto text = [this](int k, auto set) { applyFormText(k, set); };
    text(0, [this](const QString& t) { setWindowTitle(t); });
    text(1, [this](const QString& t) { Label2->setText(t); });
    text(2, [&](const QString& t) { p.Label1->setText(t); });
    text(3, [&](const QString& t) { p.Frame2->setTitle(t); });
    text(4, [&](const QString& t) { p.Label3->setText(t); });
    text(5, [&](const QString& t) { p.Label4->setText(t); });
    text(6, [&](const QString& t) { p.Label5->setText(t); });
    text(7, [&](const QString& t) { p.Frame4->setTitle(t); });
    // Texts 8 to 12 belong to date buttons 0 to 4; button 5 has its text apart, at 24. b is
    // captured by value as the loop changes it.
    for (int b = 0; b < 5; ++b) text(8 + b, [&, b](const QString& t) { p.setDateButtonText(b, t); });
    text(13, [&](const QString& t) { p.Frame1->setTitle(t); });
    text(14, [&](const QString& t) { p.Label6->setText(t); });
    text(15, [&](const QString& t) { p.Label7->setText(t); });
    text(16, [&](const QString& t) { p.Chktrans->setText(t); });
    text(17, [&](const QString& t) { p.Chkavg->setText(t); });
    text(18, [&](const QString& t) { p.Chkdaily->setText(t); });
    text(19, [this](const QString& t) { fraFY->setTitle(t); });
    text(20, [this](const QString& t) { Label9->setText(t); });
    text(21, [this](const QString& t) { Cmdcancel->setText(t); });
    text(22, [this](const QString& t) { Cmdhelp->setText(t); });
    text(23, [this](const QString& t) { CmdNext->setText(t); });
    text(24, [&](const QString& t) { p.setDateButtonText(5, t); });
    text(25, [&](const QString& t) { p.Frame5->setTitle(t); });
    text(27, [&](const QString& t) { p.Cmdlogo->setText(t); });
    text(28, [&](const QString& t) { p.Cmdclearlogo->setText(t); });
    text(29, [&](const QString& t) { p.ChkMask->setText(t); });
    text(30, [&](const QString& t) { p.Label10->setText(t); });
    text(31, [&](const QString& t) { p.setGridCaption(t); });
    // Columns 1 to 4 take texts 32 to 35; column 0 gets none here.
    for (int c = 1; c <= 4; ++c)
        text(31 + c, [&, c](const QString& t) { p.SSDBGrid1->horizontalHeaderItem(c)->setText(t); });
    text(36, [&](const QString& t) { p.Cmdsum->setText(t); });
}

void frmNewCo1::CmdNext_Click()
{
    const CompanySettingsPanel& p = *m_panel;
    // A setup from an earlier press is dropped first, so a refused check can not leave old entries
    // waiting.
    m_pending.reset();
    NewCompanyEntries e;
    e.number = txtco->text();
    e.name = p.Txtname->text();
    e.centerSize = p.Combo1->currentText();
    e.accountSize = p.Combo2->currentText();
    e.voucherSize = p.Combo3->currentText();
    e.budgetCurrency = p.SSDBCombo1->currentText();
    e.countryCurrency = p.SSDBCombo2->currentText();
    e.translation = p.Chktrans->isChecked();
    e.averageRate = p.Chkavg->isChecked();
    e.dailyRate = p.Chkdaily->isChecked();
    e.dateFormat = p.voucher.text();
    e.voucherDayPending = p.voucher.dayEnabled();
    e.voucherDayPos = p.voucher.position();
    e.monthFormat = p.movement.text();
    e.movementMonthPos = p.movement.position();
    e.logoPath = p.hasPicture() ? p.logoFilePath : QString();
    e.year = Txtyear->text();
    e.maskSupport = p.ChkMask->isChecked();
    e.mask = &p.mask;
    const NewCompanyCheck check = prepareNewCompany(e);
    // Messages are shown whether or not a setup came back; without one the window stays open with
    // its entries.
    ui::showRunMessages(check.messages);
    m_pending = check.setup;
    if (!m_pending) return;

    // The second page is the New Fiscal Year window made for the new company: a New Fiscal Year
    // window open for the open company is asked and closed first, never handed the new company.
    // The mode names the command whose right the page needs as it is made.
    const QString modeBefore = std::exchange(session().newFyMode, QStringLiteral("NC"));
    FrmNewFy* page = ui::showWindowFor<FrmNewFy>(FrmNewFy::newCompanyPurpose(), [] { return new FrmNewFy; });
    // The window open for the year stayed (its run goes on, or its user kept it): the wizard stays
    // on this page with what was typed.
    if (!page) {
        // The mode was changed before the page was asked for, so it has to go back for the window
        // that stayed open.
        session().newFyMode = modeBefore;
        m_pending.reset();
        return;
    }
    // Hidden, not closed: close() would run closeEvent, which drops m_pending and closes the page
    // just shown.
    hide();
}

void frmNewCo1::Cmdcancel_Click() { close(); }

// Ends the wizard without a company, as Cancel does. It does nothing once the ending has begun, so
// a call made while closeEvent is closing the page does not close this window again.
void frmNewCo1::abandon()
{
    if (m_ending) return;
    close();
}

// Ends the wizard without the cancel steps: m_ending is set before close(), so that closeEvent
// leaves newFyMode and the page alone.
void frmNewCo1::finished()
{
    m_ending = true;
    m_pending.reset();
    close();
}

void frmNewCo1::closeEvent(QCloseEvent* event)
{
    if (!m_ending) {
        // Cancel or the close box: the wizard ends without a company.
        m_ending = true;
        m_pending.reset();
        session().newFyMode = "  ";
        // This comes last, since closing the page may call back into this window; by then m_ending
        // is set and the setup is gone.
        if (FrmNewFy* page = FrmNewFy::instance()) page->close();
    }
    QWidget::closeEvent(event);
}

} // namespace orv
