/*
 * Runs the window where the user picks one of twelve reports, sets its options and starts it. The
 * options go into the shared session as soon as a control changes, so a report takes its level,
 * account class, amounts and colour from there and not from arguments. The constructor builds the
 * controls, connects the handlers and then loads the start state, an order that matters because
 * some start values reach the session only through those handlers. A report is known by its row
 * number alone, which ties the list, the descriptions, the translated names and the dispatch in
 * runReport together.
 */
#include "reports/ui/FrmRptmanager.h"

#include "budget/ui/ARBudgetRules.h"
#include "contracts/ui/ARcontracts.h"
#include "contracts/ui/ARcontracts1.h"
#include "data/Session.h"
#include "organisation/ui/ARorgchart.h"
#include "platform/ui/RowsShown.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/TextBoxHeight.h"
#include "reports/ReportFormat.h"
#include "reports/ReportLookups.h"
#include "reports/ui/ARCCenterActBud.h"
#include "reports/ui/ARCCenterBudget.h"
#include "reports/ui/ARCorpActBud.h"
#include "reports/ui/ARCorpBudget.h"
#include "reports/ui/ARForecastCenter.h"
#include "reports/ui/ARGroupBudget.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/ToolIcons.h"
#include "subjects/ui/ARsubjects.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orv {

namespace {

// The position in this table is the report's identity: row i is started by case i of runReport,
// described by entry i of the descriptions and renamed by caption text 13 + i. Moving or inserting
// an entry means changing all of these together, and the loops and the array size that count
// twelve.
const char* const ReportListTexts[12] = {
    "Cost Center - (Actual or Budget)",         "Cost Center - (Actual & Budget)",
    "Corporate - (Actual or Budget)",           "Corporate - (Actual & Budget)",
    "Accounts - Budget Rules",                  "Group - Corporate Group - Monthly Budget",
    "Group - Personal Group - Monthly Budget",  "Projected - Cost center",
    "Contracts - List by account",              "Contracts - List by suppliers",
    "Organization Chart",                       "Subjects"};

constexpr int HelpContext = 8840;

// Packs a colour with red in the lowest byte, then green, then blue, and writes it as decimal
// digits. Pure green (0, 255, 0) gives 255 << 8, so "65280". The largest result is 16777215, which
// fits an int; alpha is dropped.
QString colorDigits(const QColor& c) { return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// The inverse of colorDigits: 65280 gives red 0, green 255, blue 0. Bits above the lowest 24 are
// ignored.
QColor colorOfNumber(int n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

// The selected row of a single-choice list, -1 when none is selected.
int selectedRow(const QListWidget* list)
{
    // The selection is asked for rather than currentRow(), because a list can keep a current row
    // after its item has been deselected with Ctrl and a click.
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

} // namespace

// Builds the controls, lays them out, connects the handlers and only then sets the start state.
// Values set before the connections, such as the checked budget box, raise no handler and need
// their session value written by hand; the list rows selected afterwards write theirs through the
// handlers.
FrmRptmanager::FrmRptmanager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRptmanager"));
    setWindowTitle(QStringLiteral("Report Manager"));
    // The window deletes itself when closed, so it has to be created with new, and a plain pointer
    // to it must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    m_image1 = named(new QLabel(this), "Image1");
    m_image1->setPixmap(programIcon().pixmap(48, 48));
    m_label2 = named(new QLabel(QStringLiteral("Select a report"), this), "Label2");
    m_lstrpts = named(new QListWidget(this), "Lstrpts");
    m_lstrpts->setSelectionMode(QAbstractItemView::SingleSelection);
    m_label3 = named(new QLabel(QStringLiteral("Description"), this), "Label3");
    m_txtdesc = named(new QPlainTextEdit(this), "Txtdesc");
    m_txtdesc->setReadOnly(true);
    m_txtdesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The description as high as the longest report's text, whichever report is chosen: the
    // list of reports takes the rest, and nothing under them moves as the list is stepped through.
    ui::fitHeightToText(m_txtdesc, 3);

    m_frame1 = named(new QGroupBox(QStringLiteral("Options"), this), "Frame1");
    ui::markNotStored(m_frame1);   // the options of the report run
    m_label4 = named(new QLabel(QStringLiteral("Horizontal bar"), m_frame1), "Label4");
    // Serves only as a colour sample: its background is the chosen bar colour, and VScroll1_Change
    // reads that background back to fill the session.
    m_txtgreenbar = named(new QLineEdit(m_frame1), "txtgreenbar");
    m_txtgreenbar->setReadOnly(true);
    m_txtgreenbar->setFocusPolicy(Qt::NoFocus);
    m_txtgreenbar->setFixedWidth(90);
    m_vscroll1 = named(new QScrollBar(Qt::Vertical, m_frame1), "VScroll1");
    // Positions 1 to 5 are the values passed to greenBarColorNumber. Setting the range already
    // lifts the initial 0 to 1, and nothing is connected yet, so neither this nor the setValue
    // below changes the sample.
    m_vscroll1->setRange(1, 5);
    m_vscroll1->setPageStep(1);
    m_vscroll1->setValue(1);
    m_vscroll1->setFixedHeight(40);
    // The colour is chosen with the arrow keys as well: Tab stops at the bar.
    m_vscroll1->setFocusPolicy(Qt::StrongFocus);
    m_label5 = named(new QLabel(QStringLiteral("Type of accounts"), m_frame1), "Label5");
    m_lsttype = named(new QListWidget(m_frame1), "Lsttype");
    m_lsttype->addItems({QStringLiteral("Expenses"), QStringLiteral("Renevues"), QStringLiteral("Capital")});
    m_lsttype->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::showRows(m_lsttype, 1);   // one item high, stepped through with the arrows
    m_label1 = named(new QLabel(QStringLiteral("Cost Center Level"), m_frame1), "Label1");
    m_lstlevel = named(new QListWidget(m_frame1), "Lstlevel");
    m_lstlevel->addItems({QStringLiteral("Working"), QStringLiteral("Summary"), QStringLiteral("Virtual")});
    m_lstlevel->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::showRows(m_lstlevel, 3);
    m_chksupress = named(new QCheckBox(QStringLiteral("Supress Graphics"), m_frame1), "Chksupress");
    m_chkcents = named(new QCheckBox(QStringLiteral("Supress Cents"), m_frame1), "Chkcents");
    m_chkby1000 = named(new QCheckBox(QStringLiteral("Amounts / 1000"), m_frame1), "Chkby1000");
    m_chkbudget = named(new QCheckBox(QStringLiteral("Budget amounts"), m_frame1), "Chkbudget");
    m_chkbudget->setChecked(true);
    m_chkactual = named(new QCheckBox(QStringLiteral("Actual amounts"), m_frame1), "Chkactual");
    m_chkMask = named(new QCheckBox(QStringLiteral("Include masking totals"), m_frame1), "ChkMask");

    m_cmdhelp = named(new QPushButton(QStringLiteral("&Help"), this), "Cmdhelp");
    m_cmdrun = named(new QPushButton(QStringLiteral("&Run"), this), "Cmdrun");
    m_cmdclose = named(new QPushButton(QStringLiteral("&Close"), this), "Cmdclose");
    ui::setDialogKeys(this, nullptr, nullptr, m_cmdclose);   // Escape closes the window

    // the picture at the upper left, the report list and the description to its right
    auto* top = new QGridLayout;
    // The picture spans all four rows, so its height does not stretch the row of the "Select a
    // report" label.
    top->addWidget(m_image1, 0, 0, 4, 1, Qt::AlignTop);
    top->addWidget(m_label2, 0, 1);
    top->addWidget(m_lstrpts, 1, 1);
    top->addWidget(m_label3, 2, 1);
    top->addWidget(m_txtdesc, 3, 1);
    top->setRowStretch(1, 1);
    // the options: colour, class and level on the left, the six boxes in one column on the right
    auto* options = new QGridLayout(m_frame1);
    auto* colour = new QHBoxLayout;
    colour->addWidget(m_txtgreenbar);
    colour->addWidget(m_vscroll1);
    colour->addStretch();
    options->addWidget(m_label4, 0, 0);
    options->addLayout(colour, 0, 1);
    options->addWidget(m_label5, 1, 0);
    options->addWidget(m_lsttype, 1, 1);
    options->addWidget(m_label1, 2, 0, Qt::AlignTop);
    options->addWidget(m_lstlevel, 2, 1);
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* c : {m_chksupress, m_chkcents, m_chkby1000, m_chkbudget, m_chkactual, m_chkMask}) boxes->addWidget(c);
    boxes->addStretch();
    options->addLayout(boxes, 0, 2, 3, 1);
    options->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdhelp);
    buttons->addWidget(m_cmdrun);
    buttons->addWidget(m_cmdclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_frame1);
    layout->addLayout(buttons);

    // a value set from code raises the same handler as the user's change
    connect(m_lstrpts, &QListWidget::itemSelectionChanged, this, [this] { Lstrpts_Click(); });
    connect(m_lstlevel, &QListWidget::itemSelectionChanged, this, [this] { Lstlevel_Click(); });
    connect(m_lsttype, &QListWidget::itemSelectionChanged, this, [this] { Lsttype_Click(); });
    connect(m_vscroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(m_chkactual, &QCheckBox::toggled, this, [this] { Chkactual_Click(); });
    connect(m_chkbudget, &QCheckBox::toggled, this, [this] { Chkbudget_Click(); });
    // This box and the next three stand alone, so they write straight to the session. The toggled
    // signal comes only on a change, which is why the unchecked start state is written separately
    // at the end of the constructor.
    connect(m_chkby1000, &QCheckBox::toggled, this, [](bool on) { session().rptThousands = on ? 1 : 0; });
    connect(m_chkcents, &QCheckBox::toggled, this, [](bool on) { session().rptNoCents = on ? 1 : 0; });
    connect(m_chksupress, &QCheckBox::toggled, this, [](bool on) { session().rptNoGraphics = on ? 1 : 0; });
    connect(m_chkMask, &QCheckBox::toggled, this, [](bool on) { session().rptMask = on ? QStringLiteral("Y") : QStringLiteral("N"); });
    connect(m_cmdrun, &QPushButton::clicked, this, [this] { Cmdrun_Click(); });
    connect(m_cmdhelp, &QPushButton::clicked, this, [this] { Cmdhelp_Click(); });
    connect(m_cmdclose, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    Session& s = session();
    QPalette sample = m_txtgreenbar->palette();
    sample.setColor(QPalette::Base, colorOfNumber(DefaultGreenBar));
    m_txtgreenbar->setPalette(sample);
    // Written directly because the scroll bar does not move here and VScroll1_Change therefore
    // does not run.
    s.rptGreenBar = QString::number(DefaultGreenBar);
    // Selecting the row raises Lstlevel_Click, which stores "W" as the level.
    m_lstlevel->setCurrentRow(0);
    for (const char* t : ReportListTexts) m_reportNames << QString::fromLatin1(t);
    fillReportList();
    loadDescriptions();
    if (s.language == 1) {
        bool found = false;
        try {
            // A result of 0 means the block was loaded into the session's formTexts, which
            // applyFormTexts reads; any other result keeps the English captions.
            found = loadFormTexts(QStringLiteral("HF038001")) == 0;
        } catch (const std::exception&) {
            found = false;   // a block that cannot be read leaves the English captions
        }
        if (found) applyFormTexts();
    }
    // The session outlives this window, so the choices of an earlier opening are reset to match
    // the boxes as they now stand: budget checked, the others clear.
    s.rptMask = QStringLiteral("N");
    s.rptAmounts = QStringLiteral("B");
    s.rptThousands = 0;
    s.rptNoCents = 0;
    s.rptNoGraphics = 0;
    // Done after the last fillReportList, since refilling clears the list and its selection. The
    // handlers show the first description and store "E" as the account class.
    m_lstrpts->setCurrentRow(0);
    m_lsttype->setCurrentRow(0);
    // Also covers the case where no description was read: Lstrpts_Click then leaves the box alone,
    // while value(0) yields an empty text.
    m_txtdesc->setPlainText(m_reportDescriptions.value(0));
}

// Rebuilds the list from m_reportNames, in the same order. The selection is lost, so a caller that
// needs one must set it again.
void FrmRptmanager::fillReportList()
{
    m_lstrpts->clear();
    m_lstrpts->addItems(m_reportNames);
}

void FrmRptmanager::loadDescriptions()
{
    // "HF0110" and the report's number 1 to 12 in two digits, in the interface language's table
    m_reportDescriptions = readReportDescriptions(m_lstrpts->count());
    ui::fitHeightToTexts(m_txtdesc, m_reportDescriptions, 3);
}

// Replaces the English captions with the block loaded last into the session. It has to run right
// after a successful loadFormTexts, as another load would put different texts at the same
// positions.
void FrmRptmanager::applyFormTexts()
{
    const QStringList& texts = session().formTexts;
    // Applies text k only when the block has it and it is not empty, so a short or partly filled
    // block leaves the remaining captions in English.
    auto text = [&](int k, auto set) {
        if (k < texts.size() && !texts.at(k).isEmpty()) set(texts.at(k));
    };
    text(0, [this](const QString& t) { setWindowTitle(t); });
    text(1, [this](const QString& t) { m_label2->setText(t); });
    text(2, [this](const QString& t) { m_label3->setText(t); });
    text(3, [this](const QString& t) { m_frame1->setTitle(t); });
    text(4, [this](const QString& t) { m_label4->setText(t); });
    text(5, [this](const QString& t) { m_label5->setText(t); });
    text(6, [this](const QString& t) { m_label1->setText(t); });
    text(7, [this](const QString& t) { m_chksupress->setText(t); });
    text(8, [this](const QString& t) { m_chkcents->setText(t); });
    text(9, [this](const QString& t) { m_chkby1000->setText(t); });
    text(10, [this](const QString& t) { m_cmdhelp->setText(t); });
    text(11, [this](const QString& t) { m_cmdrun->setText(t); });
    text(12, [this](const QString& t) { m_cmdclose->setText(t); });
    // Texts 13 to 24 rename the reports: text 13 replaces row 0 and text 24 row 11. The names must
    // already hold twelve entries, and the list is refilled afterwards because it keeps its own
    // copies.
    for (int i = 0; i < 12; ++i) text(13 + i, [this, i](const QString& t) { m_reportNames[i] = t; });
    fillReportList();
    text(25, [this](const QString& t) { m_chkbudget->setText(t); });
    text(26, [this](const QString& t) { m_chkactual->setText(t); });
    text(27, [this](const QString& t) { m_chkMask->setText(t); });
}

// With nothing selected, or with no description for the row, the text shown before stays.
void FrmRptmanager::Lstrpts_Click()
{
    const int i = selectedRow(m_lstrpts);
    if (i >= 0 && i < m_reportDescriptions.size()) m_txtdesc->setPlainText(m_reportDescriptions[i]);
}

// Rows 0, 1 and 2 become "W", "S" and "V", the codes that the budget reports turn into a table and
// a footer text. When the selection is cleared the last level stays in force.
void FrmRptmanager::Lstlevel_Click()
{
    const int i = selectedRow(m_lstlevel);
    if (i >= 0 && i <= 2) session().rptLevel = QStringList{"W", "S", "V"}[i];
}

// Stores "E", "R" or "C" by row, the codes from which the budget reports choose their title; a
// cleared selection keeps the last one.
void FrmRptmanager::Lsttype_Click()
{
    const int i = selectedRow(m_lsttype);
    if (i >= 0 && i <= 2) session().rptAccType = QStringList{"E", "R", "C"}[i];
}

void FrmRptmanager::VScroll1_Change()
{
    // A negative number means there is no colour for this position; the sample then keeps its
    // colour.
    const int color = greenBarColorNumber(m_vscroll1->value());
    if (color >= 0) {
        QPalette sample = m_txtgreenbar->palette();
        sample.setColor(QPalette::Base, colorOfNumber(color));
        m_txtgreenbar->setPalette(sample);
    }
    // Taken from the sample rather than from the number, so the session holds the colour on
    // display even when the position gave none.
    session().rptGreenBar = colorDigits(m_txtgreenbar->palette().color(QPalette::Base));
}

// Checking this box unchecks the budget box, which runs Chkbudget_Click; that finds this box
// already checked, so its setChecked raises no further signal, and the exchange ends with both
// handlers having stored "A". Unchecking it checks the budget box in the same way and stores "B".
void FrmRptmanager::Chkactual_Click()
{
    // the two boxes are a pair of which exactly one is checked
    if (m_chkactual->isChecked()) {
        m_chkbudget->setChecked(false);
        session().rptAmounts = QStringLiteral("A");
    } else {
        m_chkbudget->setChecked(true);
        session().rptAmounts = QStringLiteral("B");
    }
}

// The mirror of Chkactual_Click. Both must store the same letter for the same state, because one
// click runs both handlers.
void FrmRptmanager::Chkbudget_Click()
{
    if (m_chkbudget->isChecked()) {
        m_chkactual->setChecked(false);
        session().rptAmounts = QStringLiteral("B");
    } else {
        m_chkactual->setChecked(true);
        session().rptAmounts = QStringLiteral("A");
    }
}

// Shows the report of a list row, with from handed on to its show call. Returns false for any
// index outside 0 to 11, including the -1 of an empty selection; true says only that show was
// called, not that the report had pages.
bool FrmRptmanager::runReport(int index, QWidget* from)
{
    switch (index) {
    case 0: ARCCenterBudget::instance().show(from); return true;
    case 1: ARCCenterActBud::instance().show(from); return true;
    case 2: ARCorpBudget::instance().show(from); return true;
    case 3: ARCorpActBud::instance().show(from); return true;
    case 4: ARBudgetRules::instance().show(from); return true;
    case 5: ARGroupCorpBud::instance().show(from); return true;
    case 6: ARGroupPersBud::instance().show(from); return true;
    case 7: ARForecastCenter::instance().show(from); return true;
    case 8: ARcontracts::instance().show(from); return true;
    case 9: ARcontracts1::instance().show(from); return true;
    case 10: ARorgchart::instance().show(from); return true;
    case 11: ARsubjects::instance().show(from); return true;
    default: return false;
    }
}

// The options are already in the session by now, so only the row is passed. Without a selection
// the row is -1 and nothing happens.
void FrmRptmanager::Cmdrun_Click() { runReport(selectedRow(m_lstrpts), this); }

void FrmRptmanager::Cmdhelp_Click() { desktop().showHelp(session().helpFile, HelpContext); }

} // namespace orv
