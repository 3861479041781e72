/*
 * Holds the fields for the terms of a contract and the behaviour that ties them together, for
 * windows that arrange them in frames and supply the storing. The constructor makes the controls,
 * their key rules and their connections; the group functions only place them. A change in a
 * control runs its handler, which updates dependent fields such as the duration, the first
 * payment's year or the amount translated from the cost center's currency. termsOnScreen and
 * previewInput gather the fields as text for storing and for the budget preview. m_stored holds
 * the contract as last stored, and unsaved compares the screen with it.
 */
#include "contracts/ui/ContractTermsWindow.h"

#include "common/InterfaceTexts.h"
#include "contracts/ContractEntryRules.h"
#include "contracts/ContractLists.h"
#include "contracts/ui/ContractWidgets.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/ScrollPanel.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/WindowFit.h"
#include "platform/ui/WrappedCheckBox.h"
#include "platform/ui/WrappedEntries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// The order carries the meaning: the position plus one is the length of the cycle in months, and
// termsOnScreen and previewInput read it that way. "Quarterly" stands at index 2 and gives 3,
// "Annual" at 11 gives 12. An entry added or moved would change the cycle of the others.
const QStringList& cycleEntries()
{
    static const QStringList entries{"Monthly", "Bimonthly", "Quarterly", "Every 4 months", "Every 5 months",
        "Every 6 months", "Every 7 months", "Every 8 months", "Every 9 months", "Every 10 months", "Every 11 months",
        "Annual"};
    return entries;
}

// Two digits throughout, so that comparing months as text, as Cbofirstmonth_Click does, orders
// them as numbers: "09" comes before "10".
const QStringList& monthEntries()
{
    static const QStringList entries{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    return entries;
}

// Runs a step whenever a control loses the focus.
class FocusOutHook : public QObject {
public:
    // Its parent owns the hook, so it goes away with the control it watches.
    FocusOutHook(QObject* parent, std::function<void()> step) : QObject(parent), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) m_step();
        // The event is passed on, since the control still has to handle its own loss of focus.
        return false;
    }

private:
    std::function<void()> m_step;
};

} // namespace

// Makes the controls first, then the key rules, then most of the connections, so that the starting
// values set on the way do not run the handlers while later controls are still missing. The year
// bars are the exception and are connected as they are made.
ContractTermsWindow::ContractTermsWindow(const QString& durationLabel, QPoint placement, QWidget* parent)
    : QWidget(parent), m_placement(placement)
{
    auto line = [this](const QString& name) { return named(new QLineEdit(this), name); };
    auto label = [this](const QString& name) { return named(new QLabel(this), name); };
    auto check = [this](const QString& name, const QString& text) { return named(new QCheckBox(text, this), name); };
    auto list = [this](const QString& name, const QStringList& items) {
        auto* c = named(new QComboBox(this), name);
        ui::fitPopupToEntries(c);
        c->addItems(items);
        return c;
    };
    auto multiline = [this](const QString& name) {
        auto* p = named(new QPlainTextEdit(this), name);
        p->setTabChangesFocus(true);
        p->setMaximumHeight(60);
        p->setMinimumHeight(44);   // two lines and more where the window has the room
        return p;
    };

    Txttitle = line("Txttitle");
    Txtdesc = line("Txtdesc");
    Lblcenter = label("Lblcenter");
    Lblaccount = label("Lblaccount");
    // A long account or vendor name takes the lines it needs rather than being cut.
    Lblaccname = named(new ui::WrappedLabel({}, this), "Lblaccname");
    Lblvendor = label("Lblvendor");
    Lblname = named(new ui::WrappedLabel({}, this), "Lblname");
    for (QLabel* l : {Lblcenter, Lblaccount, Lblaccname, Lblvendor, Lblname}) l->setFrameShape(QFrame::StyledPanel);

    TxtYstart = line("TxtYstart");
    TxtYexpire = line("TxtYexpire");
    TxtYcancel = line("TxtYcancel");
    txtYcorrection = line("txtYcorrection");
    QLineEdit* yearBoxes[4] = {TxtYstart, TxtYexpire, TxtYcancel, txtYcorrection};
    for (int k = 0; k < 4; ++k) {
        yearBoxes[k]->setText("0000");
        yearBoxes[k]->setMaximumWidth(60);
        VScroll[k] = named(new QScrollBar(Qt::Vertical, this), QString("VScroll%1").arg(k + 1));
        // Set before the bar is connected to its box: the range lifts the bar from 0 to 1940, and
        // a connected box would show 1940 in place of "0000".
        VScroll[k]->setRange(1940, 9000);
        VScroll[k]->setFixedSize(16, 24);
        VScroll[k]->setFocusPolicy(Qt::StrongFocus);   // the year is set with the arrow keys as well: Tab stops at the bar
        QLineEdit* box = yearBoxes[k];
        connect(VScroll[k], &QScrollBar::valueChanged, this, [box](int v) { box->setText(QString::number(v)); });
    }
    // A contract need not have a cancellation or a correction date, so these two years start empty
    // and their months start with nothing chosen.
    TxtYcancel->clear();
    txtYcorrection->clear();
    CboMstart = list("CboMstart", monthEntries());
    CboMexpires = list("CboMexpires", monthEntries());
    CboMexpires->setCurrentIndex(11);
    CboMcancel = list("CboMcancel", monthEntries());
    CboMcancel->setCurrentIndex(-1);
    CboMCorrection = list("CboMCorrection", monthEntries());
    CboMCorrection->setCurrentIndex(-1);
    m_duration = label(durationLabel);

    Txtoriginal = line("Txtoriginal");
    txtamount = line("txtamount");
    CboCycletype = list("CboCycletype", cycleEntries());
    Cbofirstmonth = list("Cbofirstmonth", monthEntries());
    Lblyearfirstmo = label("Lblyearfirstmo");
    Check6 = check("Check6", "Translate amount");
    SSDBCombo2 = named(new QComboBox(this), "SSDBCombo2");
    ui::fitPopupToEntries(SSDBCombo2);
    // Has to come before the focus hook is installed further down: a combo box has a line edit
    // only while it is editable.
    SSDBCombo2->setEditable(true);
    SSDBCombo2->setEnabled(false);

    Chkcfy = check("Chkcfy", "Include for current Fiscal year");
    Chkrfy = check("Chkrfy", "Include for revised Fiscal Year");
    Chknfy = check("Chknfy", "Include for next Fiscal Year");
    Chkrenew = check("Chkrenew", "Automatic renew");
    Chkshared = check("Chkshared", "Shared percent");
    Txtshared = line("Txtshared");
    // Opened by Chkshared_Click once the share is ticked.
    Txtshared->setEnabled(false);
    Chksub = check("Chksub", "Link subject");
    SSDBCombo1 = named(new QComboBox(this), "SSDBCombo1");
    ui::fitPopupToEntries(SSDBCombo1);
    SSDBCombo1->setEditable(true);

    SSDBCombo3 = named(new QComboBox(this), "SSDBCombo3");
    ui::fitPopupToEntries(SSDBCombo3);
    SSDBCombo3->setEditable(true);
    Text2 = line("Text2");
    CboCorrectionCycle = list("CboCorrectionCycle", cycleEntries());
    Txtcorrectionclause = multiline("Txtcorrectionclause");

    Chknoticeflag = check("Chknoticeflag", "Notice clause");
    TxtNoticePeriod = line("TxtNoticePeriod");
    TxtNoticePeriod->setMaximumWidth(50);
    ChkDaysNotice = check("ChkDaysNotice", "Days");
    ChkMonthsNotice = check("ChkMonthsNotice", "Months");
    TxtNoticeClause = multiline("TxtNoticeClause");
    // The audit captions, stored by the user, wrap over a second line rather than widening the
    // window past a small screen.
    for (int k = 0; k < 12; ++k)
        Chkaud[k] = named(new ui::WrappedCheckBox("available", this), QString("Chkaud%1").arg(k + 1, 2, 10, QChar('0')));

    SSDBGrid3 = named(new QTableWidget(13, 2, this), "SSDBGrid3");
    SSDBGrid3->setHorizontalHeaderLabels({"Month", "Budget FY"});
    SSDBGrid3->verticalHeader()->hide();
    // Rows as high as a line of the font with a little air: the thirteen rows show whole in
    // any font.
    ui::fitRowsToFont(SSDBGrid3, 4);
    SSDBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid3->setTabKeyNavigation(false); // Tab moves on to the next field
    SSDBGrid3->setColumnWidth(0, 56);
    ui::dropKeys(SSDBGrid3, ui::sideArrow, ui::Shortcuts::Act);
    SSDBGrid3->horizontalHeader()->setStretchLastSection(true);
    // With both scroll bars off, a row past the fixed height could not be reached, so the height
    // below is measured for thirteen rows after the rows have been fitted to the font.
    SSDBGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SSDBGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SSDBGrid3->setFixedSize(190, ui::heightForRows(SSDBGrid3, 13));

    Cmdcompute = named(new QPushButton("Compute &Budget", this), "Cmdcompute");
    Cmdhelp = named(new QPushButton("&Help", this), "Cmdhelp");

    // Entry rules.
    for (QWidget* w : {static_cast<QWidget*>(CboCycletype), static_cast<QWidget*>(CboCorrectionCycle),
             static_cast<QWidget*>(Cbofirstmonth), static_cast<QWidget*>(CboMstart), static_cast<QWidget*>(CboMexpires),
             static_cast<QWidget*>(SSDBCombo3), static_cast<QWidget*>(TxtYstart), static_cast<QWidget*>(TxtYexpire)})
        installContractKeyRule(w, ContractKeyRule::PickOnly);
    // These boxes belong to the dates that may be missing, so their rule differs from that of the
    // start and the expiration above.
    for (QWidget* w : {static_cast<QWidget*>(CboMcancel), static_cast<QWidget*>(CboMCorrection),
             static_cast<QWidget*>(TxtYcancel), static_cast<QWidget*>(txtYcorrection)})
        installContractKeyRule(w, ContractKeyRule::PickOrDelete);
    installContractKeyRule(Txttitle, ContractKeyRule::TextLimit, 50);
    installContractKeyRule(Txtdesc, ContractKeyRule::TextLimit, 255);
    installContractKeyRule(TxtNoticeClause, ContractKeyRule::TextLimit, 255);
    installContractKeyRule(Txtcorrectionclause, ContractKeyRule::TextLimit, 255);
    installContractKeyRule(TxtNoticePeriod, ContractKeyRule::NoticePeriod);
    installContractKeyRule(Text2, ContractKeyRule::CorrectionPercent);
    installContractKeyRule(Txtoriginal, ContractKeyRule::SignedNumber);
    installContractKeyRule(SSDBCombo2, ContractKeyRule::SignedNumber);
    installContractKeyRule(Txtshared, ContractKeyRule::UnsignedNumber);

    // Dependent controls.
    connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });
    connect(SSDBCombo2, &QComboBox::activated, this, [this] { SSDBCombo2_CloseUp(); });
    // The signal above covers a rate picked from the list; a rate typed into the box is taken when
    // the box loses the focus.
    SSDBCombo2->lineEdit()->installEventFilter(new FocusOutHook(SSDBCombo2, [this] { SSDBCombo2_CloseUp(); }));
    // textChanged also fires when code fills the box, so the amount follows in that case too. The
    // connection after it uses textEdited, which typing alone raises, so that filling the box from
    // code leaves originalInBudgetCurrency as it was set.
    connect(Txtoriginal, &QLineEdit::textChanged, this, [this] { Txtoriginal_Change(); });
    // An amount typed by the user is in the cost center's currency.
    connect(Txtoriginal, &QLineEdit::textEdited, this, [this] { originalInBudgetCurrency = false; });
    connect(Txtoriginal, &QLineEdit::editingFinished, this, [this] { Txtoriginal_Validate(); });
    connect(Chkshared, &QCheckBox::toggled, this, [this] { Chkshared_Click(); });
    connect(Txtshared, &QLineEdit::editingFinished, this, [this] { Txtshared_Validate(); });
    connect(Text2, &QLineEdit::editingFinished, this, [this] { Text2_Validate(); });
    connect(ChkDaysNotice, &QCheckBox::toggled, this, [this] { ChkDaysNotice_Click(); });
    connect(ChkMonthsNotice, &QCheckBox::toggled, this, [this] { ChkMonthsNotice_Click(); });
    connect(Cbofirstmonth, &QComboBox::currentIndexChanged, this, [this] { Cbofirstmonth_Click(); });
    connect(Chksub, &QCheckBox::toggled, this, [this] { Chksub_Click(); });
    // The duration hangs on four fields, and a change in one of them works it out again from all
    // four.
    connect(TxtYstart, &QLineEdit::textChanged, this, [this] { computeDuration(); });
    connect(TxtYexpire, &QLineEdit::textChanged, this, [this] { computeDuration(); });
    connect(CboMstart, &QComboBox::currentIndexChanged, this, [this] { computeDuration(); });
    connect(CboMexpires, &QComboBox::currentIndexChanged, this, [this] { computeDuration(); });
    connect(Cmdcompute, &QPushButton::clicked, this, [this] { Cmdcompute_Click(); });
    connect(Cmdhelp, &QPushButton::clicked, this, [this] { Cmdhelp_Click(); });
}

ContractTermsWindow::~ContractTermsWindow() = default;

// The object name matters beyond the layout: applyCaptionTable addresses controls by name when it
// puts translated texts in.
QLabel* ContractTermsWindow::caption(const QString& name, const QString& text)
{
    return named(new QLabel(text, this), name);
}

QList<QWidget*> ContractTermsWindow::termsFieldsInReadingOrder() const
{
    QList<QWidget*> fields{Txttitle, Txtdesc};
    QComboBox* months[4] = {CboMstart, CboMexpires, CboMcancel, CboMCorrection};
    QLineEdit* years[4] = {TxtYstart, TxtYexpire, TxtYcancel, txtYcorrection};
    for (int k = 0; k < 4; ++k) fields << months[k] << years[k] << VScroll[k];
    fields << Txtoriginal << txtamount << CboCycletype << Cbofirstmonth << Check6 << SSDBCombo2;
    fields << Chkcfy << Chkrfy << Chknfy << Chkrenew << Chkshared << Txtshared << Chksub << SSDBCombo1;
    fields << SSDBCombo3 << Text2 << CboCorrectionCycle << Txtcorrectionclause;
    fields << Chknoticeflag << TxtNoticePeriod << ChkDaysNotice << ChkMonthsNotice << TxtNoticeClause;
    for (QCheckBox* box : Chkaud) fields << box;
    return fields;
}

// Joins the given widgets into one Tab order. A widget that does not take Tab itself, such as a
// frame, is replaced by those of its children that do, in the order findChildren returns them.
void ContractTermsWindow::setTabChain(const QList<QWidget*>& order)
{
    QList<QWidget*> chain;
    for (QWidget* w : order) {
        if (w->focusPolicy() & Qt::TabFocus) {
            chain << w;
            continue;
        }
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->focusPolicy() & Qt::TabFocus) chain << c;
    }
    // Links neighbours: A, B, C become A to B and B to C. With fewer than two widgets there is
    // nothing to link.
    for (int k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

void ContractTermsWindow::clearTerms()
{
    // The Days and Months boxes are missing from this list because they mirror each other:
    // unticking the ticked one would tick the other.
    for (QCheckBox* box : {Chkcfy, Chkrfy, Chknfy, Chkrenew, Chkshared, Chksub, Chknoticeflag}) box->setChecked(false);
    for (QCheckBox* box : Chkaud) box->setChecked(false);
    resetTranslation();
    Check6->setEnabled(false);
    lastCostCenter = QStringLiteral(" "); // the next contract looks its currency up again
    for (QComboBox* list : {CboMstart, CboMexpires, CboMcancel, CboMCorrection, CboCycletype, Cbofirstmonth,
             CboCorrectionCycle})
        list->setCurrentIndex(-1);
    // Comes after the ticks are cleared: unticking Chksub runs Chksub_Click, which writes
    // "0000000" into SSDBCombo1, and that text is removed here.
    for (QComboBox* list : {SSDBCombo1, SSDBCombo3}) list->setEditText(QString());
    for (QLineEdit* box : {Txttitle, Txtdesc, TxtYstart, TxtYexpire, TxtYcancel, txtYcorrection, Txtoriginal, txtamount,
             Txtshared, Text2, TxtNoticePeriod})
        box->clear();
    for (QPlainTextEdit* box : {Txtcorrectionclause, TxtNoticeClause}) box->clear();
    // Last: the boxes above set the duration and the year of the first payment as they change.
    for (QLabel* label : {Lblcenter, Lblaccount, Lblaccname, Lblvendor, Lblname, m_duration, Lblyearfirstmo})
        label->clear();
    fillEmptyPreview();
}

// Arranges the four dates, one to a row, with month, year and year bar. The captions, months,
// years and VScroll share the index 0 start, 1 expiration, 2 cancellation, 3 correction. The names
// come from the caller while the fields are members, so the same frame can be built under other
// control names.
QGroupBox* ContractTermsWindow::datesGroup(const DateCaptions& n)
{
    auto* g = named(new QGroupBox("Dates", this), n.frame);
    auto* l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    const QString captions[4] = {n.start, n.expiry, n.cancel, n.correction};
    const char* texts[4] = {"Start:", "Expiration:", "Cancel", "Correction"};
    QComboBox* months[4] = {CboMstart, CboMexpires, CboMcancel, CboMCorrection};
    QLineEdit* years[4] = {TxtYstart, TxtYexpire, TxtYcancel, txtYcorrection};
    for (int k = 0; k < 4; ++k) {
        l->addWidget(caption(captions[k], texts[k]), k, 0);
        l->addWidget(months[k], k, 1);
        l->addWidget(years[k], k, 2);
        l->addWidget(VScroll[k], k, 3);
    }
    l->addWidget(caption(n.duration, "Duration"), 4, 0);
    l->addWidget(m_duration, 4, 1);
    return g;
}

QGroupBox* ContractTermsWindow::payGroup(const PayCaptions& n)
{
    auto* g = named(new QGroupBox("Pay/Receive", this), n.frame);
    auto* l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    l->addWidget(caption(n.original, n.originalText), 0, 0);
    l->addWidget(Txtoriginal, 0, 1, 1, 2);
    // An empty name leaves the caption out; the amount box keeps its row either way, so the rows
    // below do not move.
    if (!n.amount.isEmpty()) l->addWidget(caption(n.amount, "Amount  B$"), 1, 0);
    l->addWidget(txtamount, 1, 1, 1, 2);
    l->addWidget(caption(n.cycle, "Cycle Type:"), 2, 0);
    l->addWidget(CboCycletype, 2, 1, 1, 2);
    l->addWidget(caption(n.firstMonth, "First month:"), 3, 0);
    l->addWidget(Cbofirstmonth, 3, 1);
    l->addWidget(Lblyearfirstmo, 3, 2);
    l->addWidget(Check6, 4, 0, 1, 3);
    l->addWidget(caption(n.rate, "Select rate"), 5, 0);
    l->addWidget(SSDBCombo2, 5, 1, 1, 2);
    return g;
}

QGroupBox* ContractTermsWindow::rulesGroup()
{
    auto* g = named(new QGroupBox("Budget Rules", this), "Frame2");
    auto* l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    l->addWidget(Chkcfy, 0, 0, 1, 2);
    l->addWidget(Chkrfy, 1, 0, 1, 2);
    l->addWidget(Chknfy, 2, 0, 1, 2);
    l->addWidget(Chkrenew, 3, 0, 1, 2);
    l->addWidget(Chkshared, 4, 0);
    l->addWidget(Txtshared, 4, 1);
    l->addWidget(Chksub, 5, 0);
    l->addWidget(SSDBCombo1, 5, 1);
    return g;
}

QGroupBox* ContractTermsWindow::correctionGroup(const CorrectionCaptions& n)
{
    auto* g = named(new QGroupBox("Correction", this), n.frame);
    auto* l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    l->addWidget(caption(n.index, "Index"), 0, 0);
    l->addWidget(SSDBCombo3, 0, 1);
    l->addWidget(caption(n.percent, "Percent"), 1, 0);
    l->addWidget(Text2, 1, 1);
    l->addWidget(CboCorrectionCycle, 2, 0, 1, 2);
    l->addWidget(Txtcorrectionclause, 3, 0, 1, 2);
    return g;
}

QGroupBox* ContractTermsWindow::noticeGroup(const QString& frameName)
{
    auto* g = named(new QGroupBox("Notice", this), frameName);
    auto* l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    // The flag over its period: side by side, a translated caption widens the frame past a third
    // of a small screen.
    l->addWidget(Chknoticeflag, 0, 0, 1, 4);
    l->addWidget(TxtNoticePeriod, 1, 0);
    l->addWidget(ChkDaysNotice, 1, 1);
    l->addWidget(ChkMonthsNotice, 1, 2);
    // The empty fourth column takes the spare width, which keeps the period and its two unit boxes
    // together at the left.
    l->setColumnStretch(3, 1);
    l->addWidget(TxtNoticeClause, 2, 0, 1, 4);
    return g;
}

// The caller hands in the control for the contract number, so the frame works with whatever widget
// shows it.
QGroupBox* ContractTermsWindow::contractGroup(QWidget* contractNumber)
{
    auto* contract = new QGroupBox("Contract", this);
    contract->setObjectName("Frame5");
    auto* cl = new QGridLayout(contract);
    cl->setVerticalSpacing(2);
    cl->addWidget(caption("Label6", "Cost Center"), 0, 0);
    cl->addWidget(Lblcenter, 0, 1);
    cl->addWidget(caption("Label7", "Account"), 1, 0);
    cl->addWidget(Lblaccount, 1, 1);
    cl->addWidget(Lblaccname, 1, 2);
    Lblaccname->setMinimumWidth(130);
    cl->addWidget(caption("Label13", "Vendor"), 2, 0);
    cl->addWidget(Lblvendor, 2, 1);
    cl->addWidget(Lblname, 2, 2);
    Lblname->setMinimumWidth(130);
    cl->addWidget(caption("Label10", "Contract #"), 3, 0);
    cl->addWidget(contractNumber, 3, 1);
    cl->addWidget(caption("Label11", "Title"), 4, 0);
    cl->addWidget(Txttitle, 4, 1, 1, 2);
    cl->addWidget(caption("Label12", "Description"), 5, 0);
    cl->addWidget(Txtdesc, 5, 1, 1, 2);
    // Spare width goes to the column of the account and vendor names, which then wrap less often.
    cl->setColumnStretch(2, 1);
    cl->setColumnMinimumWidth(1, 96);
    return contract;
}

QGroupBox* ContractTermsWindow::auditGroup(const QString& frameName, int columns)
{
    auto* g = named(new QGroupBox("Audit trail", this), frameName);
    // One flag under the other, in one column or in columns read down one after the other: two
    // columns of captions at their stored length need more than a third of a 1024 px window, and
    // wrap. The flags scroll up and down when the screen is too low for all twelve beside the
    // other frames (a small screen, a font of tall lines).
    auto* flags = named(new ui::ScrollPanel(g), frameName + "Flags");
    auto* l = new QGridLayout(flags->panel());
    l->setContentsMargins(0, 0, 0, 0);
    l->setVerticalSpacing(0);
    // Rounds up so that the twelve flags fit: two columns give 13 / 2 = 6 flags each, and flag k =
    // 7 lands in row 1 of column 1. The number of columns must be at least 1, since it is divided
    // by.
    const int perColumn = (12 + columns - 1) / columns;
    for (int k = 0; k < 12; ++k) l->addWidget(Chkaud[k], k % perColumn, k / perColumn);
    l->setRowStretch(perColumn, 1);   // on a panel taller than the flags, they stand at its top
    // Three flags in view at least.
    flags->setMinimumHeight(3 * Chkaud[0]->sizeHint().height());
    auto* box = new QVBoxLayout(g);
    box->addWidget(flags);
    return g;
}

// ---- procedures

void ContractTermsWindow::fillEmptyPreview() { showPreviewRows(emptyPreviewRows(session().fyBegins)); }

// Replaces the whole preview, month in column 0 and amount in column 1. The table takes ownership
// of the new items and deletes the old ones when it is cleared.
void ContractTermsWindow::showPreviewRows(const QList<ContractPreviewRow>& rows)
{
    SSDBGrid3->clearContents();
    SSDBGrid3->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        SSDBGrid3->setItem(r, 0, new QTableWidgetItem(rows[r].month));
        auto* amount = new QTableWidgetItem(rows[r].amount);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SSDBGrid3->setItem(r, 1, amount);
    }
}

void ContractTermsWindow::setYearsToOpenYear()
{
    // A year that is not a number reads as 0, and the bars hold values to 1940..9000, so the boxes
    // would then show 1940.
    const int year = session().openFiscalYear.trimmed().toInt();
    for (QScrollBar* s : VScroll) {
        s->setValue(year);
        // the year boxes show the year even when the bar already stood there
        Q_EMIT s->valueChanged(s->value());
    }
    // The loop has just written the open year into these boxes as well. Emptying them leaves their
    // bars at the open year, so the first step of a bar lands next to it.
    TxtYcancel->clear();
    txtYcorrection->clear();
}

void ContractTermsWindow::loadAuditCaptions()
{
    try {
        const QStringList names = auditFlagNames(session().companyNumber);
        // Fewer than twelve names leave the remaining boxes as they are captioned, and names past
        // the twelfth are ignored.
        for (int k = 0; k < names.size() && k < 12; ++k) Chkaud[k]->setText(names[k]);
    } catch (const DbError&) {
        // the boxes keep their design captions
    }
}

// Unticking a ticked Check6 runs Check6_Click, which closes the rate box and sets the amount back
// to the original. When the box was not ticked no handler runs, so the rate box is closed here as
// well.
void ContractTermsWindow::resetTranslation()
{
    Check6->setChecked(false);
    SSDBCombo2->setEnabled(false);
    SSDBCombo2->setEditText("1");
}

// Tells whether the rate is to be applied. Check6 is enabled only for a center with a currency
// other than the budget's, and an original already in the budget currency must not be translated a
// second time.
bool ContractTermsWindow::translationApplies() const
{
    return Check6->isEnabled() && isTicked(Check6) && !originalInBudgetCurrency;
}

void ContractTermsWindow::showName(QLabel* label, const QString& name)
{
    label->setText(name);
    // The name may wrap over more or fewer lines than the one before it, so the window is fitted
    // again.
    ui::refitWindowOf(label);
}

void ContractTermsWindow::lookUpCenterCurrency(const QString& center)
{
    // Every account or contract chosen starts untranslated: a tick or a rate of the row shown
    // before never applies to this one.
    resetTranslation();
    // For the same center the currency, the state of Check6 and the list of rates still hold from
    // the earlier lookup.
    if (center == lastCostCenter) return;
    // Noted before the lookup, so a center whose currency can not be read brings its message once,
    // not at each contract chosen in it. clearTerms sets a blank here to force a new lookup.
    lastCostCenter = center;
    const Session& s = session();
    std::optional<QString> currency;
    try {
        currency = costCenterCurrency(center);
    } catch (const DbError& e) {
        msgBox(e.message("The currency of cost center " + center + " can not be read.", "The budget currency is used."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    // Reached after a failed read as well as when the center has no currency: the budget currency
    // is assumed and translation is switched off.
    if (!currency) {
        centerCurrency = s.budgetCurrency;
        Check6->setEnabled(false);
        return;
    }
    centerCurrency = *currency;
    // Compared without surrounding blanks, so that padding in a stored code does not make the same
    // currency look foreign.
    if (centerCurrency.trimmed() != s.budgetCurrency.trimmed()) {
        Check6->setEnabled(true);
        SSDBCombo2->setEditText("1");
        loadRateList();
    } else {
        Check6->setEnabled(false);
    }
}

// Fills the rate box for centerCurrency, which must be set before the call. Averages are listed
// when both session flags ask for them, and the third column is then headed "Days" instead of
// "Day".
void ContractTermsWindow::loadRateList()
{
    const Session& s = session();
    const bool averages = s.transFlag && s.avgRateFlag;
    QList<QStringList> rows;
    try {
        for (const RateRow& r : currencyRates(centerCurrency, averages))
            rows << QStringList{r.year, r.month, r.third, rateListText(r.rate, s.rateDirection)};
    } catch (const DbError& e) {
        // Drops the rows read before the failure; the list is still set below, so rates of the
        // center shown before do not stay in it.
        rows.clear();
        msgBox(e.message("The exchange rates can not be read.", "The list of rates is left empty."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    // Column 3, counted from 0, is the exchange rate; translateOnScreen and SSDBCombo2_CloseUp
    // read the text of this box as a number.
    setListRows(SSDBCombo2, {"Year", "Month", averages ? "Days" : "Day", "Exchange Rate"}, rows, 3);
}

// Writes the translated original into the amount. True also means that there was nothing to
// translate; false means that the original or the rate is not a number or that translateAmount
// gave no result, and the amount then keeps its text.
bool ContractTermsWindow::translateOnScreen()
{
    if (!translationApplies()) return true;
    bool okOriginal = false, okRate = false;
    const double original = parseNumber(Txtoriginal->text(), &okOriginal);
    const double rate = parseNumber(SSDBCombo2->currentText(), &okRate);
    if (!okOriginal || !okRate) return false;
    const std::optional<double> amount = translateAmount(original, rate, session().rateDirection);
    if (!amount) return false;
    txtamount->setText(QString::number(*amount, 'g', 15));
    txtamount->setText(formatNumber(Currency::fromDouble(*amount), "0.00"));
    return true;
}

// A box in the half-ticked state does not count as ticked.
bool ContractTermsWindow::isTicked(const QCheckBox* box) const { return box->checkState() == Qt::Checked; }

// Gathers the terms as the user sees them, without checking them: dates, percentages and the
// amount stay text.
ContractTermsText ContractTermsWindow::termsOnScreen() const
{
    ContractTermsText t;
    // The amount is taken as it stands after translation; the original and the rate are not part
    // of the terms.
    t.amount = txtamount->text();
    t.sharePercent = Txtshared->text();
    t.title = Txttitle->text();
    t.description = Txtdesc->text();
    t.firstMonth = Cbofirstmonth->currentText();
    // With nothing chosen the index is -1, so the cycle is 0; the correction cycle below is read
    // in the same way.
    t.paymentCycle = CboCycletype->currentIndex() + 1;
    t.ecoIndex = SSDBCombo3->currentText();
    if (t.ecoIndex.trimmed().isEmpty()) t.ecoIndex = QStringLiteral("000"); // no index chosen
    t.duration = m_duration->text();
    t.startYear = TxtYstart->text();
    t.startMonth = CboMstart->currentText();
    t.expiryYear = TxtYexpire->text();
    t.expiryMonth = CboMexpires->currentText();
    t.cancelYear = TxtYcancel->text();
    t.cancelMonth = CboMcancel->currentText();
    t.correctionYear = txtYcorrection->text();
    t.correctionMonth = CboMCorrection->currentText();
    t.renew = isTicked(Chkrenew);
    t.shared = isTicked(Chkshared);
    t.inCurrentFy = isTicked(Chkcfy);
    t.inRevisedFy = isTicked(Chkrfy);
    t.inNextFy = isTicked(Chknfy);
    // A half-ticked box counts as linked here, in step with Chksub_Click, which locks the subject
    // list only when the box is fully unticked.
    t.linkSubject = Chksub->checkState() != Qt::Unchecked;
    t.subject = SSDBCombo1->currentText();
    if (t.subject.trimmed().isEmpty()) t.subject = QStringLiteral("0000000"); // no subject chosen
    t.type = accountCalcMode;
    t.noticeFlag = isTicked(Chknoticeflag);
    t.noticePeriod = TxtNoticePeriod->text();
    // One flag stands for the pair, since ChkMonthsNotice is kept opposite to this box.
    t.noticeInDays = isTicked(ChkDaysNotice);
    t.noticeClause = TxtNoticeClause->toPlainText();
    t.correctionCycle = CboCorrectionCycle->currentIndex() + 1;
    t.correctionPercent = Text2->text();
    t.correctionClause = Txtcorrectionclause->toPlainText();
    for (int k = 0; k < 12; ++k) t.audit[k] = isTicked(Chkaud[k]);
    return t;
}

// Gathers what the budget preview works from. Unlike termsOnScreen it hands on an empty index or
// subject as it is, and it adds the original, the rate and whether to translate, so the preview
// can do the translation itself.
ContractPreviewInput ContractTermsWindow::previewInput() const
{
    ContractPreviewInput in;
    in.paymentCycle = CboCycletype->currentIndex() + 1;
    in.firstMonth = Cbofirstmonth->currentText();
    in.startYear = TxtYstart->text();
    in.startMonth = CboMstart->currentText();
    in.expiryYear = TxtYexpire->text();
    in.expiryMonth = CboMexpires->currentText();
    in.cancelYear = TxtYcancel->text();
    in.cancelMonth = CboMcancel->currentText();
    in.correctionYear = txtYcorrection->text();
    in.correctionMonth = CboMCorrection->currentText();
    in.correctionCycle = CboCorrectionCycle->currentIndex() + 1;
    in.correctionPercent = Text2->text();
    in.ecoIndex = SSDBCombo3->currentText();
    in.shared = isTicked(Chkshared);
    in.sharePercent = Txtshared->text();
    in.translate = translationApplies();
    in.rate = SSDBCombo2->currentText();
    in.original = Txtoriginal->text();
    in.amount = txtamount->text();
    in.subject = SSDBCombo1->currentText();
    return in;
}

void ContractTermsWindow::loadCaptionsAndYears(const QString& formTextsKey)
{
    // The texts are loaded for language 1 alone and applied when the load returns 0; otherwise the
    // captions given in the constructor and the group functions stay.
    if (session().language == 1 && loadFormTexts(formTextsKey) == 0) applyFormTexts();
    setYearsToOpenYear();
    loadAuditCaptions();
}

void ContractTermsWindow::listSubjectsAndIndexes(const QStringList& subjectColumns)
{
    setListRows(SSDBCombo1, subjectColumns, contractSubjects(), 0);
    setListRows(SSDBCombo3, {"ID", "Index", "Description"}, economicIndexes(), 0);
}

// Puts the loaded texts on the controls. An entry with its own setter is given the text directly,
// which serves captions that are not a control of their own, such as those made by headerCaption;
// other entries are found by control name.
void ContractTermsWindow::applyCaptionTable(const QList<CaptionEntry>& table)
{
    const QStringList& texts = session().formTexts;
    for (const CaptionEntry& entry : table) {
        // A text that is absent or empty leaves the present caption, so a short list of texts does
        // not blank the window.
        if (entry.element >= texts.size() || texts[entry.element].isEmpty()) continue;
        if (entry.set)
            entry.set(texts[entry.element]);
        else
            setControlText(this, QString::fromLatin1(entry.controlName), texts[entry.element]);
    }
}

std::function<void(const QString&)> ContractTermsWindow::headerCaption(QTableView* grid, int column)
{
    // The step keeps the bare pointer, so it must not be run after the grid is gone.
    return [grid, column](const QString& t) { grid->model()->setHeaderData(column, Qt::Horizontal, t); };
}

// ---- window events

void ContractTermsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is placed at its first showing only; when it is hidden and shown again it stays
    // where the user moved it.
    if (m_placed) return;
    m_placed = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(m_placement);
}

// ---- what the window holds

QStringList ContractTermsWindow::termsTexts(const ContractTermsText& t)
{
    // Flattens the terms into 21 texts, 8 flags and 12 audit ticks, 41 entries in a fixed order,
    // so that two sets can be compared entry by entry. The duration is left out because it follows
    // from the start and expiration, and the type because it is no field of the screen.
    QStringList texts{t.amount, t.sharePercent, t.title, t.description, t.firstMonth,
        QString::number(t.paymentCycle), t.ecoIndex, t.startYear, t.startMonth, t.expiryYear, t.expiryMonth,
        t.cancelYear, t.cancelMonth, t.correctionYear, t.correctionMonth, t.subject, t.noticePeriod, t.noticeClause,
        QString::number(t.correctionCycle), t.correctionPercent, t.correctionClause};
    for (bool tick : {t.renew, t.shared, t.inCurrentFy, t.inRevisedFy, t.inNextFy, t.linkSubject, t.noticeFlag,
                      t.noticeInDays})
        texts << QString::number(tick);
    for (bool tick : t.audit) texts << QString::number(tick);
    return texts;
}

// Takes the contract on screen as the stored state. From here on unsaved reports nothing until
// shownContract gives something else.
void ContractTermsWindow::markContractStored()
{
    m_stored = shownContract();
    m_refusal.clear();
}

bool ContractTermsWindow::storeAndSay()
{
    m_refusal.clear();
    const RunMessage refusal = storeContract();
    // storeContract may have noted a refusal of its own, which is kept; otherwise the message is
    // noted together with the terms it was given for.
    if (!refusal.text.isEmpty() && m_refusal.isEmpty()) m_refusal.refused(refusal.text, shownTerms());
    if (refusal.text.isEmpty()) {
        // The stored state moves on after success alone, so a refused contract still counts as
        // unsaved.
        m_stored = shownContract();
        return true;
    }
    msgBox(refusal.text, MsgButtons::Ok, refusal.kind, refusal.title);
    return false;
}

ui::Unsaved ContractTermsWindow::unsaved()
{
    ui::Unsaved held;
    // Without a contract, or with one equal to the stored state, the empty result says that there
    // is nothing to save.
    if (!holdsContract() || shownContract() == m_stored) return held;
    held.what = heldContract();
    // Asked with the terms on screen now, while the refusal was noted with those of its own time.
    held.refusal = m_refusal.now(shownTerms());
    // A contract is stored only when its user says so, as with the window's own store button.
    held.askFirst = true;
    return held;
}

// Stores as storeAndSay does but shows no message: the text goes back to the caller, and an empty
// one means that the contract was stored.
QString ContractTermsWindow::storeUnsaved()
{
    m_refusal.clear();
    const RunMessage refusal = storeContract();
    if (!refusal.text.isEmpty() && m_refusal.isEmpty()) m_refusal.refused(refusal.text, shownTerms());
    if (refusal.text.isEmpty()) m_stored = shownContract();
    return refusal.text;
}

// Forgets the noted refusal; the fields and m_stored stay as they are.
void ContractTermsWindow::dropUnsaved() { m_refusal.clear(); }

// ---- handlers

void ContractTermsWindow::Cmdcompute_Click()
{
    try {
        // Made inside the try, so that a database error raised while the rates are opened or read
        // ends in the message below.
        EcoRatesFile rates;
        const ContractPreview p = previewContract(previewInput(), FiscalYearFrame::fromSession(), rates);
        // On a problem the function leaves before the grid is touched, so the earlier preview
        // stays in view.
        if (!p.problem.isEmpty()) {
            msgBox(p.problem, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
            return;
        }
        if (p.translatedAmount) txtamount->setText(*p.translatedAmount);
        showPreviewRows(p.rows);
    } catch (const DbError& e) {
        msgBox(e.message("The preview could not be made."), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
}

void ContractTermsWindow::Check6_Click()
{
    if (isTicked(Check6)) {
        SSDBCombo2->setEnabled(true);
        // The result is not needed: when a number can not be read, the amount simply stays as it
        // is until a usable rate or original is given.
        translateOnScreen();
    } else if (Check6->checkState() == Qt::Unchecked) {
        SSDBCombo2->setEnabled(false);
        txtamount->setText(Txtoriginal->text());
    }
}

// Runs after a rate is picked and when the box loses the focus. The rate is repaired even if
// translation does not apply; the amount changes only if it does.
void ContractTermsWindow::SSDBCombo2_CloseUp()
{
    bool ok = false;
    const double rate = parseNumber(SSDBCombo2->currentText(), &ok);
    // An unreadable or zero rate becomes 1, so the box is read a second time below to work with
    // the repaired value.
    if (!ok || rate == 0) SSDBCombo2->setEditText("1");
    if (!translationApplies()) return;
    bool okOriginal = false;
    const double original = parseNumber(Txtoriginal->text(), &okOriginal);
    const double r = parseNumber(SSDBCombo2->currentText(), &ok);
    if (!okOriginal || !ok) return;
    if (const std::optional<double> amount = translateAmount(original, r, session().rateDirection))
        txtamount->setText(formatNumber(Currency::fromDouble(*amount), "0.00"));
}

void ContractTermsWindow::Txtoriginal_Change()
{
    // An emptied box leaves the amount alone while the user is still typing. When the edit ends,
    // Txtoriginal_Validate writes a zero, and that change comes back here and sets the amount to
    // zero too.
    if (!Txtoriginal->text().trimmed().isEmpty()) txtamount->setText(Txtoriginal->text());
}

void ContractTermsWindow::Txtoriginal_Validate()
{
    if (Txtoriginal->text().trimmed().isEmpty()) {
        // The zero is written with the separator of the session, of which the first character
        // counts: "," gives "0,00", and an empty setting gives "0.00".
        const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1);
        Txtoriginal->setText("0" + sep + "00");
    }
}

// Locking the box does not empty it, so a percentage typed earlier is there again when the share
// is ticked once more. termsOnScreen passes the text along with the flag in both cases.
void ContractTermsWindow::Chkshared_Click() { Txtshared->setEnabled(Chkshared->checkState() != Qt::Unchecked); }

void ContractTermsWindow::Txtshared_Validate()
{
    const PercentRepair r = repairSharedPercent(Txtshared->text());
    // The box is written only when the repair changed something, and before the message opens, so
    // the user sees the corrected percentage behind it.
    if (r.text != Txtshared->text()) Txtshared->setText(r.text);
    if (r.tooHigh) msgBox(sharedPercentMessage(), MsgButtons::Ok, MsgIcon::Information, SharedPercentTitle);
}

void ContractTermsWindow::Text2_Validate()
{
    const PercentRepair r = repairCorrectionPercent(Text2->text());
    if (r.text != Text2->text()) Text2->setText(r.text);
    if (r.tooHigh) msgBox(correctionPercentMessage(), MsgButtons::Ok, MsgIcon::Information, CorrectionPercentTitle);
}

// The two unit boxes are kept opposite. Ticking Days unticks Months, whose handler then sets Days
// to the state it already has; no further signal follows, and the exchange ends there.
void ContractTermsWindow::ChkDaysNotice_Click() { ChkMonthsNotice->setChecked(!isTicked(ChkDaysNotice)); }

void ContractTermsWindow::ChkMonthsNotice_Click() { ChkDaysNotice->setChecked(!isTicked(ChkMonthsNotice)); }

void ContractTermsWindow::Cbofirstmonth_Click()
{
    const Session& s = session();
    // A month before the beginning of the fiscal year falls in the next year. With a year that
    // begins in "07", "03" shows nextYear and "09" shows openFiscalYear. No month chosen is an
    // empty text, which sorts first and shows nextYear.
    Lblyearfirstmo->setText(Cbofirstmonth->currentText() < s.fyBegins ? s.nextYear : s.openFiscalYear);
}

void ContractTermsWindow::Chksub_Click()
{
    if (Chksub->checkState() == Qt::Unchecked) {
        SSDBCombo1->setEnabled(false);
        // The same text that termsOnScreen gives for a blank subject, so an unlinked contract and
        // one without a chosen subject read alike.
        SSDBCombo1->setEditText("0000000");
    } else {
        SSDBCombo1->setEnabled(true);
    }
}

void ContractTermsWindow::computeDuration()
{
    // The texts go over as they stand, so contractDuration also meets half-typed years and months
    // that are not chosen.
    m_duration->setText(contractDuration(TxtYstart->text(), CboMstart->currentText(), TxtYexpire->text(),
        CboMexpires->currentText()));
}

void ContractTermsWindow::Cmdhelp_Click() { desktop().showHelp(session().helpFile, 0); }

} // namespace orv
