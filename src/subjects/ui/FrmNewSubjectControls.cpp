#include "subjects/ui/FrmNewSubject.h"

#include "common/InterfaceTexts.h"
#include "common/MessageText.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/RecordChoice.h"
#include "platform/ui/ScrollPanel.h"
#include "subjects/SubjectText.h"
#include "subjects/ui/SubjectWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/CaptionLines.h"
#include "platform/ui/WrappedField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// The subject editor's controls: how they are built and laid out, the rules of the boxes and
// the buttons they are wired to, the captions of the language.

namespace orv {

namespace {

// The subjects the list shows at least, below the frames: on a low screen the frames show whole
// first, the list and the budget's months share what is left.
constexpr int kSubjectRowsShown = 4;

QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

} // namespace

void FrmNewSubject::buildControls()
{
    auto* root = new QGridLayout(this);
    // The frames of the subject scroll up and down on a screen too low for them with the list.
    auto* frames = named(new ui::ScrollPanel(this), "Subjectframes");
    QWidget* top = frames->panel();

    // Id, name and long description: the name as wide as a name of the stored length, the long
    // description under its caption across the frame, on as many lines as it needs.
    Frame1 = named(new QGroupBox(top), "Frame1");
    auto* f1 = new QGridLayout(Frame1);
    f1->setVerticalSpacing(2);   // close lines: the budget's months below keep the height
    Label1 = named(new QLabel(QStringLiteral("Group - Subject"), Frame1), "Label1");
    Text3 = named(new QLineEdit(Frame1), "Text3");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text3->setMaximumWidth(60);
    Text2->setMaximumWidth(45);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(Text3);
    idRow->addWidget(new QLabel(QStringLiteral("-"), Frame1));
    idRow->addWidget(Text2);
    idRow->addWidget(Text1);
    Label3 = named(new QLabel(QStringLiteral("Subject name"), Frame1), "Label3");
    Txttitle = named(new QLineEdit(Frame1), "Txttitle");
    Label4 = named(new QLabel(QStringLiteral("Long description"), Frame1), "Label4");
    // The long description wraps over the lines its text needs.
    Txtlongtitle = named(new ui::WrappedField(Frame1), "Txtlongtitle");
    f1->addWidget(Label1, 0, 0);
    f1->addLayout(idRow, 0, 1);
    f1->addWidget(Label3, 1, 0);
    f1->addWidget(Txttitle, 1, 1);
    f1->addWidget(Label4, 2, 0, 1, 2);
    f1->addWidget(Txtlongtitle, 3, 0, 1, 2);
    fitForName(Txttitle);
    Txtlongtitle->setMinimumCharacters(kNameLength);

    // Calculation parameters: each factor's number and its description, as wide as a name of
    // the stored length, each under its caption: the frame is no wider than the name's above.
    Frame2 = named(new QGroupBox(QStringLiteral("Calculation parameters"), top), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
    f2->setVerticalSpacing(2);
    Label5 = named(new QLabel(QStringLiteral("Instances"), Frame2), "Label5");
    Txtinst = named(new QLineEdit(Frame2), "Txtinst");
    Label13 = named(new QLabel(QStringLiteral("Description"), Frame2), "Label13");
    Text8 = named(new QLineEdit(Frame2), "Text8");
    Label6 = named(new QLabel(QStringLiteral("Usage"), Frame2), "Label6");
    Txtusage = named(new QLineEdit(Frame2), "Txtusage");
    Label14 = named(new QLabel(QStringLiteral("Description"), Frame2), "Label14");
    Text11 = named(new QLineEdit(Frame2), "Text11");
    Label7 = named(new QLabel(QStringLiteral("Value $"), Frame2), "Label7");
    Txtvalue = named(new QLineEdit(Frame2), "Txtvalue");
    Label15 = named(new QLabel(QStringLiteral("Description"), Frame2), "Label15");
    Text12 = named(new QLineEdit(Frame2), "Text12");
    const std::array<std::array<QWidget*, 4>, 3> params{{{Label5, Txtinst, Label13, Text8},
                                                          {Label6, Txtusage, Label14, Text11},
                                                          {Label7, Txtvalue, Label15, Text12}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) f2->addWidget(params[r][c], 2 * r + c % 2, c / 2);
    f2->setColumnStretch(1, 1);   // the descriptions take the room the frame has to spare
    for (QLineEdit* e : {Text8, Text11, Text12}) fitForName(e);
    for (QLineEdit* e : {Txtinst, Txtusage, Txtvalue}) e->setAlignment(Qt::AlignRight);
    for (QLineEdit* e : {Txtinst, Txtusage}) e->setMaximumWidth(90);
    // The value of one occurrence is an amount.
    ui::fitAmountField(Txtvalue, ui::AmountRange::Month);

    // Pay / receive.
    Frame3 = named(new QGroupBox(QStringLiteral("Pay / Receive"), this), "Frame3");
    auto* f3 = new QGridLayout(Frame3);
    f3->setVerticalSpacing(2);   // close lines: the budget's months below keep the height
    Label11 = named(new QLabel(QStringLiteral("Cycle Type:"), Frame3), "Label11");
    CboCycletype = named(new QComboBox(Frame3), "CboCycletype");
    ui::fitPopupToEntries(CboCycletype);
    CboCycletype->addItems(subjecttext::cycleEntries());
    Txtfreq = named(new QLineEdit(Frame3), "Txtfreq");
    Txtfreq->setReadOnly(true);
    Txtfreq->setMaximumWidth(40);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << twoDigits(m);
    Label9 = named(new QLabel(QStringLiteral("Start:"), Frame3), "Label9");
    CboMstart = named(new QComboBox(Frame3), "CboMstart");
    ui::fitPopupToEntries(CboMstart);
    CboMstart->addItems(months);
    TxtYstart = named(new QLineEdit(Frame3), "TxtYstart");
    VScroll1 = named(new QScrollBar(Qt::Vertical, Frame3), "VScroll1");
    Label8 = named(new QLabel(QStringLiteral("End"), Frame3), "Label8");
    CboMexpires = named(new QComboBox(Frame3), "CboMexpires");
    ui::fitPopupToEntries(CboMexpires);
    CboMexpires->addItems(months);
    CboMexpires->setCurrentIndex(11);
    TxtYexpire = named(new QLineEdit(Frame3), "TxtYexpire");
    VScroll2 = named(new QScrollBar(Qt::Vertical, Frame3), "VScroll2");
    for (QScrollBar* s : {VScroll1, VScroll2}) {
        s->setRange(1940, 9000);
        s->setFocusPolicy(Qt::StrongFocus);   // the year is set with the arrow keys as well: Tab stops at the bar
        s->setInvertedAppearance(true);   // the upper arrow raises the year
        s->setFixedHeight(24);
    }
    for (QLineEdit* y : {TxtYstart, TxtYexpire}) y->setMaximumWidth(60);
    Chkcfy = named(new QCheckBox(QStringLiteral("Include for current Fiscal year"), Frame3), "Chkcfy");
    Chkrfy = named(new QCheckBox(QStringLiteral("Include for revised Fiscal Year"), Frame3), "Chkrfy");
    Chknfy = named(new QCheckBox(QStringLiteral("Include for next Fiscal Year"), Frame3), "Chknfy");
    Chkrenew = named(new QCheckBox(QStringLiteral("Automatic renew"), Frame3), "Chkrenew");
    // The cycle under its caption, across the start and the end: the frame as narrow as its
    // longest switch.
    f3->addWidget(Label11, 0, 0, 1, 4);
    f3->addWidget(CboCycletype, 1, 0, 1, 3);
    f3->addWidget(Txtfreq, 1, 3);
    f3->addWidget(Label9, 2, 0);
    f3->addWidget(CboMstart, 2, 1);
    f3->addWidget(TxtYstart, 2, 2);
    f3->addWidget(VScroll1, 2, 3);
    f3->addWidget(Label8, 3, 0);
    f3->addWidget(CboMexpires, 3, 1);
    f3->addWidget(TxtYexpire, 3, 2);
    f3->addWidget(VScroll2, 3, 3);
    f3->addWidget(Chkcfy, 4, 0, 1, 4);
    f3->addWidget(Chkrfy, 5, 0, 1, 4);
    f3->addWidget(Chknfy, 6, 0, 1, 4);
    f3->addWidget(Chkrenew, 7, 0, 1, 4);

    Frame5 = buildSeasonalFrame();

    // Calculated budget.
    Frame4 = named(new QGroupBox(QStringLiteral("Calculated budget amout"), this), "Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    Label10 = named(new QLabel(QStringLiteral("Instances * Usage * Value"), Frame4), "Label10");
    Text13 = named(new QLineEdit(Frame4), "Text13");
    Text13->setReadOnly(true);
    Text13->setAlignment(Qt::AlignRight);
    ui::fitAmountField(Text13, ui::AmountRange::Total);
    Cmdcompute = named(new QPushButton(QStringLiteral("Compute budget"), Frame4), "Cmdcompute");
    SSDBGrid3Caption = subjectui::makeGridCaption(Frame4, QStringLiteral("SSDBGrid3"), QStringLiteral("Budget"));
    SSDBGrid3 = subjectui::makeGrid(Frame4, QStringLiteral("SSDBGrid3"), {"Month", "Budget FY"});
    SSDBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::fitAmountColumns(SSDBGrid3, {1}, ui::AmountRange::Month);
    // Both columns whole in the language shown: the frame is as wide as they need.
    ui::fitColumnsToContent(SSDBGrid3);
    // The budget of every month and its total, three at least on a low screen. The frame is as
    // wide as the fields above it ask: a grid that asks for its content's width would ask for the
    // width its stretched column was last given, and take the list's width turn after turn.
    ui::askHeightOfRows(SSDBGrid3, 3, false);
    SSDBGrid3->setSizePolicy(QSizePolicy::Ignored, SSDBGrid3->sizePolicy().verticalPolicy());
    {
        auto* d = new subjectui::CellDelegate(SSDBGrid3);
        d->setCurrencyColumn(1);
        SSDBGrid3->setItemDelegate(d);
    }
    Text4 = named(new QLineEdit(Frame4), "Text4");
    Text4->setReadOnly(true);
    Text4->setAlignment(Qt::AlignRight);
    ui::fitAmountField(Text4, ui::AmountRange::Total);
    // The product under its caption, the months, their total and the button under it: the frame
    // as narrow as the months' table, which takes the height.
    f4->setSpacing(2);
    f4->addWidget(Label10);
    f4->addWidget(Text13);
    f4->addWidget(SSDBGrid3Caption);
    f4->addWidget(SSDBGrid3, 1);
    f4->addWidget(Text4);
    f4->addWidget(Cmdcompute, 0, Qt::AlignRight);
    QWidget::setTabOrder(SSDBGrid3, Cmdcompute);   // down the frame: the months, then the button

    // The list of subjects and the buttons.
    SSDBGrid1Caption = subjectui::makeGridCaption(this, QStringLiteral("SSDBGrid1"), QStringLiteral("Subject"));
    SSDBGrid1 = subjectui::makeGrid(this, QStringLiteral("SSDBGrid1"),
                                    {"Subject #", "Subject Name", "# Instances", "Usage", "Value", "PayCycle", "start mo.",
                                     "start year", "End mo.", "End year"});
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid1->installEventFilter(this);
    ui::fitAmountColumns(SSDBGrid1, {4}, ui::AmountRange::Month);
    // Every column as wide as its caption in the language shown and its cells, the names as wide
    // as the longest held: the list stands beside the budget's months, in the width the frames
    // above it take, where a name of the stored length would scroll its other columns away.
    ui::fitColumnsToContent(SSDBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    Cmdnew = named(new QPushButton(QStringLiteral("New"), this), "Cmdnew");
    Cmdsave = named(new QPushButton(QStringLiteral("Save"), this), "Cmdsave");
    Cmddel = named(new QPushButton(QStringLiteral("Delete"), this), "Cmddel");
    // The two detail buttons' captions and tips are not among the editor's caption block: they
    // are looked up by themselves in the interface language.
    {
        const TextLookupBatch batch;
        Cmddetailvalue = named(new QPushButton(messageText(QStringLiteral("HF097002"), QStringLiteral("Value detail")), this),
                               "Cmddetailvalue");
        Cmddetailvalue->setToolTip(messageText(QStringLiteral("HF097004"), QStringLiteral("Detailed Value * Usage Table")));
        Cmddetalinst = named(new QPushButton(messageText(QStringLiteral("HF097003"), QStringLiteral("Instance detail")), this),
                             "Cmddetalinst");
        Cmddetalinst->setToolTip(messageText(QStringLiteral("HF097005"), QStringLiteral("Detailed Instance * Usage table")));
    }
    Cmdhelp = named(new QPushButton(QStringLiteral("Help"), this), "Cmdhelp");
    Cmdprintscreen = named(new QPushButton(QStringLiteral("Print screen"), this), "Cmdprintscreen");
    Cmdprintgrid = named(new QPushButton(QStringLiteral("Print grid"), this), "Cmdprintgrid");
    for (QPushButton* b : {Cmdnew, Cmdsave, Cmddel, Cmddetailvalue, Cmddetalinst, Cmdhelp, Cmdprintscreen, Cmdprintgrid})
        buttons->addWidget(b);

    // The subject's frames in two columns: on the left the name and description, the factors and
    // their seasonal effect, and under them the list of subjects with the height they leave; on the
    // right, down the window's height, the cycle over the calculated budget, whose months take the
    // height left under it up to their thirteen rows. The list thus takes the room beside the
    // budget's months rather than leave it empty under the seasonal effect, and shows several
    // subjects however low the screen: the frames above it scroll what it leaves them.
    auto* framesGrid = new QVBoxLayout(top);
    framesGrid->setContentsMargins(0, 0, 0, 0);
    framesGrid->setSpacing(2);
    framesGrid->addWidget(Frame1);
    framesGrid->addWidget(Frame2);
    framesGrid->addWidget(Frame5);
    auto* right = new QVBoxLayout;
    right->setSpacing(framesGrid->spacing());
    right->addWidget(Frame3);
    right->addWidget(Frame4);
    right->addStretch(1);   // the months no taller than their rows: the list needs the height more
    root->addWidget(frames, 0, 0);
    root->addWidget(SSDBGrid1Caption, 1, 0);
    root->addWidget(SSDBGrid1, 2, 0);
    root->addLayout(right, 0, 1, 3, 1);
    root->addLayout(buttons, 3, 0, 1, 2);
    root->setRowStretch(2, 1);
    root->setColumnStretch(0, 1);   // the list and the frames over it take the width the budget leaves
    // The list keeps a few subjects whole and takes the height the frames above it leave: the
    // frames have the height they need first, where the window has it.
    SSDBGrid1->setMinimumHeight(ui::heightForRows(SSDBGrid1, kSubjectRowsShown));
    SSDBGrid1->setSizePolicy(SSDBGrid1->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    // Narrow margins inside the frames and around them: the frames and the list share a low screen.
    root->setContentsMargins(4, 4, 4, 4);
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame4, Frame5}) f->layout()->setContentsMargins(4, 2, 4, 2);
    // The left column down to the list, then the right one, then the buttons.
    ui::chainTabOrder({Frame1, Frame2, Frame5, SSDBGrid1, Frame3, Frame4, Cmdnew, Cmdsave, Cmddel, Cmddetailvalue,
                       Cmddetalinst, Cmdhelp, Cmdprintscreen, Cmdprintgrid});
    // The boxes that only show a value are not on Tab's way; a click still reaches them.
    for (QLineEdit* shown : {Text1, Txtfreq, Text13, Text4}) shown->setFocusPolicy(Qt::ClickFocus);

    // Entry filters.
    ui::filterTypedKeys(Text3, [](QChar c, const QString& t) { return subjecttext::idPartKey(c, int(t.size()), 4); },
                        subjectui::subjectKeys(Text3));
    ui::filterTypedKeys(Text2, [](QChar c, const QString& t) { return subjecttext::idPartKey(c, int(t.size()), 3); },
                        subjectui::subjectKeys(Text2));
    ui::filterTypedKeys(Txttitle, [](QChar, const QString& t) { return subjecttext::limitedTextKey(int(t.size()), 50); },
                        subjectui::subjectKeys(Txttitle));
    ui::filterTypedKeys(Txtlongtitle,
                        [](QChar, const QString& t) { return subjecttext::limitedTextKey(int(t.size()), 255); },
                        subjectui::subjectKeys(Txtlongtitle));
    Txttitle->setMaxLength(50);
    Txtlongtitle->setMaxLength(255);
    for (QLineEdit* e : {Txtinst, Txtusage, Txtvalue})
        ui::filterTypedKeys(e, ui::acceptWhen([](QChar c, const QString&) { return subjecttext::baseNumberKey(c); }),
                            subjectui::subjectKeys(e));
    ui::takeNoKeys(CboMstart);
    ui::takeNoKeys(CboMexpires);

    // Rules of the boxes.
    for (QLineEdit* e : {Txtinst, Txtusage, Txtvalue})
        connect(e, &QLineEdit::textChanged, this, [this, e] { productChanged(e); });
    connect(CboCycletype, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) Txtfreq->setText(CboCycletype->itemText(i).left(2));
    });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int y) { TxtYstart->setText(QString::number(y).rightJustified(4, '0')); });
    connect(VScroll2, &QScrollBar::valueChanged, this,
            [this](int y) { TxtYexpire->setText(QString::number(y).rightJustified(4, '0')); });
    // Any change of a bound box from the keyboard or the mouse is a change of the record.
    for (QLineEdit* e : {Txttitle, Txtinst, Text8, Txtusage, Text11, Txtvalue, Text12, Txtfreq, TxtYstart, TxtYexpire, Text4})
        connect(e, &QLineEdit::textChanged, this, [this] { markDirty(); });
    connect(Txtlongtitle, &QPlainTextEdit::textChanged, this, [this] { markDirty(); });
    for (QComboBox* c : {CboMstart, CboMexpires}) connect(c, &QComboBox::currentIndexChanged, this, [this] { markDirty(); });
    for (QCheckBox* c : {Chkrenew, Chkcfy, Chkrfy, Chknfy}) connect(c, &QCheckBox::toggled, this, [this] { markDirty(); });

    connect(SSDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (ui::choiceHeld(SSDBGrid1)) return;   // the list put back by the window itself
        closeDetailWindows();
        if (row < 0 || row == previousRow) return;   // the same subject: nothing to load again
        if (m_newSubject) {
            // A new subject not yet saved is not dropped without a question, asked once the
            // click on the list is over.
            const QString clickedId = row < m_subjects.size() ? m_subjects[row].id : QString();
            if (!m_leavingNewSubject) {
                m_leavingNewSubject = true;
                QMetaObject::invokeMethod(this, [this, clickedId] { leaveNewSubjectFor(clickedId); }, Qt::QueuedConnection);
            }
            return;
        }
        // The changes to the subject shown are stored as another subject takes its place. Refused
        // (which is said), the window stays on the subject that holds them, and the list goes back
        // to it once the click that chose the row has done its own selecting.
        if (previousRow >= 0 && shownSubjectHeld() &&
            !ui::settleChoice(SSDBGrid1, [this] { return storePendingChanges(); }, [this](bool stored) {
                if (!stored) SSDBGrid1->setCurrentCell(m_currentRow, 0);
            }))
            return;
        SSDBGrid1_RowColChange(row);
    });
    connect(Cmdnew, &QPushButton::clicked, this, [this] { Cmdnew_Click(); });
    connect(Cmdsave, &QPushButton::clicked, this, [this] { Cmdsave_Click(); });
    connect(Cmddel, &QPushButton::clicked, this, [this] { Cmddel_Click(); });
    connect(Cmdcompute, &QPushButton::clicked, this, [this] { computeSubjectBudget(); });
    connect(Cmddetailvalue, &QPushButton::clicked, this, [this] { showDetailWindow(true); });
    connect(Cmddetalinst, &QPushButton::clicked, this, [this] { showDetailWindow(false); });
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(Cmdprintscreen, &QPushButton::clicked, this, [this] { printScreen(this); });
    connect(Cmdprintgrid, &QPushButton::clicked, this, [this] { Cmdprintgrid_Click(); });
    resize(11760 / 15 + 330, 8865 / 15 + 120);
    if (!mayEdit()) showReadOnly();
}

void FrmNewSubject::showReadOnly()
{
    // A user who may not store subjects gets nothing to type or pick: what is typed would be
    // lost on the next line.
    for (QLineEdit* e : {Text3, Text2, Txttitle, Txtinst, Text8, Txtusage, Text11, Txtvalue, Text12, TxtYstart, TxtYexpire})
        e->setReadOnly(true);
    Txtlongtitle->setReadOnly(true);
    for (int m = 1; m <= 12; ++m)
        for (QLineEdit* e : m_boxes[m]) e->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CboCycletype, CboMstart, CboMexpires, VScroll1, VScroll2, Chkrenew,
                                                      Chkcfy, Chkrfy, Chknfy})
        w->setEnabled(false);
    for (int f = 0; f < 3; ++f) {
        m_cumulativeBoxes[f]->setEnabled(false);
        m_clearButtons[f]->setEnabled(false);
    }
}

QGroupBox* FrmNewSubject::buildSeasonalFrame()
{
    auto* frame = named(new QGroupBox(QStringLiteral("Seasonal effect %"), this), "Frame5");
    // A grid on its side: a row per factor under the headings of the months in fiscal order, a
    // narrow column per month; the factor's cumulative box and Clear button at the end of its row,
    // under their captions. The months share the width the frame has.
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(2);
    static const char* headings[3] = {"Instance", "Usage", "Value"};
    for (int f = 0; f < 3; ++f) {
        m_factorHeadings[f] = new QLabel(QString::fromLatin1(headings[f]), frame);
        grid->addWidget(m_factorHeadings[f], f + 1, 0);
    }
    for (int m = 1; m <= 12; ++m) {
        m_monthLabels[m] = named(new QLabel(twoDigits(m), frame), "M" + QString::number(m));
        m_monthLabels[m]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        for (int f = 0; f < 3; ++f) {
            QLineEdit* box = named(new QLineEdit(QStringLiteral("0"), frame), "T" + QString::number(m) + QString::number(f + 1));
            box->setAlignment(Qt::AlignRight);
            // As narrow as a percentage with its decimals: twelve of them stand side by side.
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) +
                                 box->minimumSizeHint().width() - box->fontMetrics().maxWidth());
            box->setSizePolicy(QSizePolicy::Ignored, box->sizePolicy().verticalPolicy());
            m_boxes[m][f] = box;
            const auto factor = Factor(f);
            ui::filterTypedKeys(box, ui::acceptWhen(subjecttext::signedCellKey), subjectui::subjectKeys(box));
            connect(box, &QLineEdit::textChanged, this, [this, m, factor] { seasonalChanged(m, factor); });
            connect(box, &QLineEdit::editingFinished, this, [box] {
                // A text left that is no number ("-", a lone separator) counts as 0 and shows it.
                if (!subjecttext::numberOfText(box->text())) box->setText(QStringLiteral("0"));
            });
        }
    }
    for (int c = 1; c <= 12; ++c) grid->setColumnStretch(c, 1);
    Label18 = named(new QLabel(QStringLiteral("Cumulative"), frame), "Label18");
    // On two lines: the Clear buttons under it are narrower, and the frame's twelve months share
    // the window's width.
    Label19 = named(new QLabel(ui::onTwoLines(QStringLiteral("Clear seasonal effect")), frame), "Label19");
    for (QLabel* caption : {Label18, Label19}) {
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        caption->setContentsMargins(3, 0, 3, 0);   // the two captions apart, over narrow columns
    }
    grid->addWidget(Label18, 0, 13);
    grid->addWidget(Label19, 0, 14);
    for (int f = 0; f < 3; ++f) {
        m_cumulativeBoxes[f] = named(new QCheckBox(frame), "Chkcum" + QString::number(f + 1));
        m_clearButtons[f] = named(new QPushButton(QStringLiteral("Clear"), frame), "Cmdclear" + QString::number(f + 1));
        grid->addWidget(m_cumulativeBoxes[f], f + 1, 13);
        grid->addWidget(m_clearButtons[f], f + 1, 14);
        const auto factor = Factor(f);
        connect(m_cumulativeBoxes[f], &QCheckBox::toggled, this, [this, factor](bool on) {
            m_cumulative[factor] = on;
            markDirty();
        });
        connect(m_clearButtons[f], &QPushButton::clicked, this, [this, factor] {
            for (int m = 1; m <= 12; ++m) m_boxes[m][factor]->setText(QStringLiteral("0"));
            m_cumulativeBoxes[factor]->setChecked(false);
        });
    }
    return frame;
}

void FrmNewSubject::arrangeMonthColumns()
{
    // The months in fiscal order: the year's first month in the first column after the factors'
    // headings. Tab walks a factor's row, its months in that order, its cumulative box and its
    // Clear button, then the next factor's.
    auto* grid = static_cast<QGridLayout*>(Frame5->layout());
    int first = session().fyBegins.trimmed().toInt();
    if (first < 1 || first > 12) first = 1;
    std::array<int, 12> fiscal{};
    for (int m = 1; m <= 12; ++m) {
        const int column = 1 + (m - first + 12) % 12;
        fiscal[column - 1] = m;
        grid->removeWidget(m_monthLabels[m]);
        grid->addWidget(m_monthLabels[m], 0, column);
        for (int f = 0; f < 3; ++f) {
            grid->removeWidget(m_boxes[m][f]);
            grid->addWidget(m_boxes[m][f], f + 1, column);
        }
    }
    QList<QWidget*> order;
    for (int f = 0; f < 3; ++f) {
        for (int m : fiscal) order << m_boxes[m][f];
        order << m_cumulativeBoxes[f] << m_clearButtons[f];
    }
    for (qsizetype k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void FrmNewSubject::applyCaptions()
{
    auto text = [](auto* w) { return [w](const QString& t) { w->setText(t); }; };
    auto title = [](QGroupBox* g) { return [g](const QString& t) { g->setTitle(t); }; };
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, text(Label1));
    applyFormText(2, text(Label3));
    applyFormText(3, text(Label4));
    applyFormText(4, title(Frame2));
    applyFormText(5, text(Label5));
    applyFormText(6, text(Label13));
    applyFormText(7, text(Label6));
    applyFormText(8, text(Label14));
    applyFormText(9, text(Label7));
    applyFormText(10, text(Label15));
    applyFormText(11, title(Frame3));
    applyFormText(12, text(Label11));
    applyFormText(13, text(Label9));
    applyFormText(14, text(Label8));
    applyFormText(15, text(Chkcfy));
    applyFormText(16, text(Chkrfy));
    applyFormText(17, text(Chknfy));
    applyFormText(18, text(Chkrenew));
    applyFormText(19, title(Frame5));
    applyFormText(20, text(Label18));
    for (int f = 0; f < 3; ++f) applyFormText(21 + f, text(m_cumulativeBoxes[f]));
    applyFormText(24, [this](const QString& t) {
        for (QPushButton* b : m_clearButtons) b->setText(t);
    });
    applyFormText(25, [this](const QString& t) { Label19->setText(ui::onTwoLines(t)); });
    applyFormText(26, title(Frame4));
    applyFormText(27, text(Label10));
    applyFormText(28, text(SSDBGrid3Caption));
    applyFormText(29, [this](const QString& t) { SSDBGrid3->horizontalHeaderItem(0)->setText(t); });
    applyFormText(30, [this](const QString& t) { SSDBGrid3->horizontalHeaderItem(1)->setText(t); });
    applyFormText(31, text(Cmdcompute));
    applyFormText(32, text(Cmdnew));
    applyFormText(33, text(Cmdsave));
    applyFormText(34, text(Cmddel));
    applyFormText(35, text(Cmdhelp));
    applyFormText(36, text(Cmdprintscreen));
    applyFormText(37, text(Cmdprintgrid));
    applyFormText(38, text(SSDBGrid1Caption));
    for (int c = 0; c < 10; ++c)
        applyFormText(39 + c, [this, c](const QString& t) { SSDBGrid1->horizontalHeaderItem(c)->setText(t); });
}

} // namespace orv
