#include "subjects/ui/FrmNewSubject.h"

#include "access/CommandAccess.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "subjects/ManualInput.h"
#include "subjects/SubjectPreview.h"
#include "subjects/SubjectText.h"
#include "subjects/ui/FrmDetInst.h"
#include "subjects/ui/FrmDetvalue.h"
#include "subjects/ui/SubjectWidgets.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

using subjectui::addRow;

namespace {

const QString EditorTitle = QStringLiteral("Subject Editor");

// Subjects are stored only by a user with the right "Define subjects" (13); others may look.
bool mayDefineSubjects() { return session().userRights[13]; }
bool refusedWithoutRight()
{
    if (mayDefineSubjects()) return false;
    msgBox("You do not have the right \"" + rightCaption(13) + "\" that this command needs.", MsgButtons::Ok,
           MsgIcon::Exclamation, EditorTitle);
    return true;
}

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

QString shownId(const QString& id) { return id.size() == 7 ? id.left(4) + '-' + id.mid(4) : id; }

double numberIn(const QLineEdit* box) { return subjecttext::numberOfText(box->text()).value_or(0); }

QString decimalSeparator() { return session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1); }

} // namespace

FrmNewSubject::FrmNewSubject(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmNewSubject"));
    setWindowTitle(QStringLiteral("Subjects editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    Form_Load();
}

void FrmNewSubject::buildControls()
{
    auto* root = new QGridLayout(this);

    // Id, name and long description.
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* f1 = new QGridLayout(Frame1);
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
    Txtlongtitle = named(new QLineEdit(Frame1), "Txtlongtitle");
    f1->addWidget(Label1, 0, 0);
    f1->addLayout(idRow, 0, 1);
    f1->addWidget(Label3, 1, 0);
    f1->addWidget(Txttitle, 1, 1);
    f1->addWidget(Label4, 2, 0);
    f1->addWidget(Txtlongtitle, 2, 1);

    // Calculation parameters.
    Frame2 = named(new QGroupBox(QStringLiteral("Calculation parameters"), this), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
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
        for (int c = 0; c < 4; ++c) f2->addWidget(params[r][c], r, c);
    for (QLineEdit* e : {Txtinst, Txtusage, Txtvalue}) {
        e->setMaximumWidth(90);
        e->setAlignment(Qt::AlignRight);
    }

    // Pay / receive.
    Frame3 = named(new QGroupBox(QStringLiteral("Pay / Receive"), this), "Frame3");
    auto* f3 = new QGridLayout(Frame3);
    Label11 = named(new QLabel(QStringLiteral("Cycle Type:"), Frame3), "Label11");
    CboCycletype = named(new QComboBox(Frame3), "CboCycletype");
    CboCycletype->addItems(subjecttext::cycleEntries());
    Txtfreq = named(new QLineEdit(Frame3), "Txtfreq");
    Txtfreq->setReadOnly(true);
    Txtfreq->setMaximumWidth(40);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << twoDigits(m);
    Label9 = named(new QLabel(QStringLiteral("Start:"), Frame3), "Label9");
    CboMstart = named(new QComboBox(Frame3), "CboMstart");
    CboMstart->addItems(months);
    TxtYstart = named(new QLineEdit(Frame3), "TxtYstart");
    VScroll1 = named(new QScrollBar(Qt::Vertical, Frame3), "VScroll1");
    Label8 = named(new QLabel(QStringLiteral("End"), Frame3), "Label8");
    CboMexpires = named(new QComboBox(Frame3), "CboMexpires");
    CboMexpires->addItems(months);
    CboMexpires->setCurrentIndex(11);
    TxtYexpire = named(new QLineEdit(Frame3), "TxtYexpire");
    VScroll2 = named(new QScrollBar(Qt::Vertical, Frame3), "VScroll2");
    for (QScrollBar* s : {VScroll1, VScroll2}) {
        s->setRange(1940, 9000);
        s->setInvertedAppearance(true);   // the upper arrow raises the year
        s->setFixedHeight(24);
    }
    for (QLineEdit* y : {TxtYstart, TxtYexpire}) y->setMaximumWidth(60);
    Chkcfy = named(new QCheckBox(QStringLiteral("Include for current Fiscal year"), Frame3), "Chkcfy");
    Chkrfy = named(new QCheckBox(QStringLiteral("Include for revised Fiscal Year"), Frame3), "Chkrfy");
    Chknfy = named(new QCheckBox(QStringLiteral("Include for next Fiscal Year"), Frame3), "Chknfy");
    Chkrenew = named(new QCheckBox(QStringLiteral("Automatic renew"), Frame3), "Chkrenew");
    f3->addWidget(Label11, 0, 0);
    f3->addWidget(CboCycletype, 0, 1, 1, 2);
    f3->addWidget(Txtfreq, 0, 3);
    f3->addWidget(Label9, 1, 0);
    f3->addWidget(CboMstart, 1, 1);
    f3->addWidget(TxtYstart, 1, 2);
    f3->addWidget(VScroll1, 1, 3);
    f3->addWidget(Label8, 2, 0);
    f3->addWidget(CboMexpires, 2, 1);
    f3->addWidget(TxtYexpire, 2, 2);
    f3->addWidget(VScroll2, 2, 3);
    f3->addWidget(Chkcfy, 3, 0, 1, 4);
    f3->addWidget(Chkrfy, 4, 0, 1, 4);
    f3->addWidget(Chknfy, 5, 0, 1, 4);
    f3->addWidget(Chkrenew, 6, 0, 1, 4);

    Frame5 = buildSeasonalFrame();

    // Calculated budget.
    Frame4 = named(new QGroupBox(QStringLiteral("Calculated budget amout"), this), "Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    Label10 = named(new QLabel(QStringLiteral("Instances * Usage * Value"), Frame4), "Label10");
    Text13 = named(new QLineEdit(Frame4), "Text13");
    Text13->setReadOnly(true);
    Text13->setAlignment(Qt::AlignRight);
    Cmdcompute = named(new QPushButton(QStringLiteral("Compute budget"), Frame4), "Cmdcompute");
    SSDBGrid3Caption = subjectui::makeGridCaption(Frame4, QStringLiteral("SSDBGrid3"), QStringLiteral("Budget"));
    SSDBGrid3 = subjectui::makeGrid(Frame4, QStringLiteral("SSDBGrid3"), {"Month", "Budget FY"});
    SSDBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    {
        auto* d = new subjectui::CellDelegate(SSDBGrid3);
        d->setCurrencyColumn(1);
        SSDBGrid3->setItemDelegate(d);
    }
    Text4 = named(new QLineEdit(Frame4), "Text4");
    Text4->setReadOnly(true);
    Text4->setAlignment(Qt::AlignRight);
    f4->addWidget(Label10);
    f4->addWidget(Text13);
    f4->addWidget(Cmdcompute);
    f4->addWidget(SSDBGrid3Caption);
    f4->addWidget(SSDBGrid3, 1);
    f4->addWidget(Text4);

    // The list of subjects and the buttons.
    SSDBGrid1Caption = subjectui::makeGridCaption(this, QStringLiteral("SSDBGrid1"), QStringLiteral("Subject"));
    SSDBGrid1 = subjectui::makeGrid(this, QStringLiteral("SSDBGrid1"),
                                    {"Subject #", "Subject Name", "# Instances", "Usage", "Value", "PayCycle", "start mo.",
                                     "start year", "End mo.", "End year"});
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid1->installEventFilter(this);
    SSDBGrid1->setColumnWidth(1, 220);
    auto* buttons = new QHBoxLayout;
    Cmdnew = named(new QPushButton(QStringLiteral("New"), this), "Cmdnew");
    Cmdsave = named(new QPushButton(QStringLiteral("Save"), this), "Cmdsave");
    Cmddel = named(new QPushButton(QStringLiteral("Delete"), this), "Cmddel");
    Cmddetailvalue = named(new QPushButton(QStringLiteral("Value detail"), this), "Cmddetailvalue");
    Cmddetailvalue->setToolTip(QStringLiteral("Detailed Value * Usage Table"));
    Cmddetalinst = named(new QPushButton(QStringLiteral("Instance detail"), this), "Cmddetalinst");
    Cmddetalinst->setToolTip(QStringLiteral("Detailed Instance * Usage table"));
    Cmdhelp = named(new QPushButton(QStringLiteral("Help"), this), "Cmdhelp");
    Cmdprintscreen = named(new QPushButton(QStringLiteral("Print screen"), this), "Cmdprintscreen");
    Cmdprintgrid = named(new QPushButton(QStringLiteral("Print grid"), this), "Cmdprintgrid");
    for (QPushButton* b : {Cmdnew, Cmdsave, Cmddel, Cmddetailvalue, Cmddetalinst, Cmdhelp, Cmdprintscreen, Cmdprintgrid})
        buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(Frame3);
    root->addLayout(left, 0, 0);
    root->addWidget(Frame5, 0, 1);
    root->addWidget(Frame4, 0, 2);
    root->addWidget(SSDBGrid1Caption, 1, 0, 1, 3);
    root->addWidget(SSDBGrid1, 2, 0, 1, 3);
    root->addLayout(buttons, 3, 0, 1, 3);
    root->setRowStretch(2, 1);
    // The boxes that only show a value are not on Tab's way; a click still reaches them.
    for (QLineEdit* shown : {Text1, Txtfreq, Text13, Text4}) shown->setFocusPolicy(Qt::ClickFocus);

    // Entry filters.
    subjectui::filterKeys(Text3, [](QChar c, const QString& t) { return subjecttext::idPartKey(c, int(t.size()), 4); });
    subjectui::filterKeys(Text2, [](QChar c, const QString& t) { return subjecttext::idPartKey(c, int(t.size()), 3); });
    subjectui::filterKeys(Txttitle, [](QChar, const QString& t) { return subjecttext::limitedTextKey(int(t.size()), 50); });
    subjectui::filterKeys(Txtlongtitle,
                          [](QChar, const QString& t) { return subjecttext::limitedTextKey(int(t.size()), 255); });
    Txttitle->setMaxLength(50);
    Txtlongtitle->setMaxLength(255);
    for (QLineEdit* e : {Txtinst, Txtusage, Txtvalue})
        subjectui::filterKeys(e, subjectui::acceptWhen([](QChar c, const QString&) { return subjecttext::baseNumberKey(c); }));
    subjectui::swallowKeys(CboMstart);
    subjectui::swallowKeys(CboMexpires);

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
    for (QLineEdit* e : {Txttitle, Txtlongtitle, Txtinst, Text8, Txtusage, Text11, Txtvalue, Text12, Txtfreq, TxtYstart,
                         TxtYexpire, Text4})
        connect(e, &QLineEdit::textChanged, this, [this] { markDirty(); });
    for (QComboBox* c : {CboMstart, CboMexpires}) connect(c, &QComboBox::currentIndexChanged, this, [this] { markDirty(); });
    for (QCheckBox* c : {Chkrenew, Chkcfy, Chkrfy, Chknfy}) connect(c, &QCheckBox::toggled, this, [this] { markDirty(); });

    connect(SSDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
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
        if (previousRow >= 0 && !storePendingChanges()) {
            // The changes could not be stored: stay on the subject that holds them.
            SSDBGrid1->blockSignals(true);
            SSDBGrid1->setCurrentCell(previousRow, 0);
            SSDBGrid1->blockSignals(false);
            return;
        }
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

bool FrmNewSubject::mayEdit() const { return mayDefineSubjects(); }

void FrmNewSubject::showReadOnly()
{
    // A user who may not store subjects gets nothing to type or pick: what is typed would be
    // lost on the next line.
    for (QLineEdit* e : {Text3, Text2, Txttitle, Txtlongtitle, Txtinst, Text8, Txtusage, Text11, Txtvalue, Text12,
                         TxtYstart, TxtYexpire})
        e->setReadOnly(true);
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
    static const char* headings[3] = {"Instance", "Usage", "Value"};
    for (int f = 0; f < 3; ++f) m_factorHeadings[f] = new QLabel(QString::fromLatin1(headings[f]), frame);
    for (int m = 1; m <= 12; ++m) {
        m_monthLabels[m] = named(new QLabel(twoDigits(m), frame), "M" + QString::number(m));
        for (int f = 0; f < 3; ++f) {
            QLineEdit* box = named(new QLineEdit(QStringLiteral("0"), frame), "T" + QString::number(m) + QString::number(f + 1));
            box->setAlignment(Qt::AlignRight);
            m_boxes[m][f] = box;
            const auto factor = Factor(f);
            subjectui::filterKeys(box, subjectui::acceptWhen(subjecttext::signedCellKey));
            connect(box, &QLineEdit::textChanged, this, [this, m, factor] { seasonalChanged(m, factor); });
            connect(box, &QLineEdit::editingFinished, this, [box] {
                // A text left that is no number ("-", a lone separator) counts as 0 and shows it.
                if (!subjecttext::numberOfText(box->text())) box->setText(QStringLiteral("0"));
            });
        }
    }
    Label18 = named(new QLabel(QStringLiteral("Cumulative"), frame), "Label18");
    Label19 = named(new QLabel(QStringLiteral("Clear seasonal effect"), frame), "Label19");
    for (int f = 0; f < 3; ++f) {
        m_cumulativeBoxes[f] = named(new QCheckBox(frame), "Chkcum" + QString::number(f + 1));
        m_clearButtons[f] = named(new QPushButton(QStringLiteral("Clear"), frame), "Cmdclear" + QString::number(f + 1));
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

void FrmNewSubject::arrangeMonthRows()
{
    // The three factor columns are as wide as their widest caption (heading or Clear button),
    // so that the captions show whole in any language and font.
    int column = 66;
    for (int f = 0; f < 3; ++f)
        column = std::max({column, m_clearButtons[f]->sizeHint().width(), m_factorHeadings[f]->sizeHint().width()});
    const int pitch = column + 4;
    const auto left = [pitch](int f) { return 44 + pitch * f; };
    const int below = (1200 + 280 * 12) / 15 + 6;
    for (int f = 0; f < 3; ++f) {
        m_factorHeadings[f]->setGeometry(left(f), 1200 / 15 - 22, column, 18);
        m_cumulativeBoxes[f]->setGeometry(left(f) + 40, below, 24, 18);
        m_clearButtons[f]->setGeometry(left(f), below + 22, column, std::max(24, m_clearButtons[f]->sizeHint().height()));
    }
    Label18->setGeometry(4, below, std::max(76, Label18->sizeHint().width()), 18);
    Label19->setGeometry(4, below + 52, std::max(left(3) - 8, Label19->sizeHint().width()), 18);
    Frame5->setMinimumSize(std::max(left(3) + 4, Label19->sizeHint().width() + 12), below + 52 + 18 + 10);

    int first = session().fyBegins.trimmed().toInt();
    if (first < 1 || first > 12) first = 1;
    for (int m = 1; m <= 12; ++m) {
        const int top = (1200 + 280 * ((m - first + 12) % 12)) / 15;
        m_monthLabels[m]->setGeometry(8, top, 30, 18);
        for (int f = 0; f < 3; ++f) m_boxes[m][f]->setGeometry(left(f), top, column, 18);
    }
}

void FrmNewSubject::Form_Load()
{
    const Session& s = session();
    m_idMessage = QStringLiteral("Error - Subject ID\r\n\r\nSubject Id is composed of 2 parts:\r\n\r\n"
                                 "Group with 4 digits \r\nSubject number with 3 digits \r\n\r\nRestrictions: \r\n\r\n"
                                 "Group 0000 is reserved. \r\nSubject Id 000 is reserved. ");
    m_duplicateMessage = QStringLiteral("Error - Duplicated Subject ID\r\n");
    const int year = s.openFiscalYear.trimmed().toInt();
    VScroll1->setValue(year);
    VScroll2->setValue(year);
    TxtYstart->setText(QString::number(VScroll1->value()));
    TxtYexpire->setText(QString::number(VScroll2->value()));
    arrangeMonthRows();
    if (s.language == 1 && loadFormTexts(QStringLiteral("HF097001")) == 0) {
        applyCaptions();
        arrangeMonthRows();   // the columns follow the captions of the language
    }
    reloadList(QString());
}

void FrmNewSubject::reloadList(const QString& currentId)
{
    m_subjects = subjects::listSubjects();
    SSDBGrid1->blockSignals(true);
    SSDBGrid1->setRowCount(0);
    int current = 0;
    for (int i = 0; i < m_subjects.size(); ++i) {
        const SubjectRecord& r = m_subjects[i];
        addRow(SSDBGrid1, {shownId(r.id), r.name, manual::plainNumber(r.instances), manual::plainNumber(r.usage),
                           manual::currencyText(r.value), r.cycle, r.startMonth, r.startYear, r.endMonth, r.endYear});
        if (r.id == currentId) current = i;
    }
    m_currentRow = -1;
    if (!m_subjects.isEmpty()) SSDBGrid1->setCurrentCell(current, 0);
    SSDBGrid1->blockSignals(false);
    if (!m_subjects.isEmpty()) SSDBGrid1_RowColChange(current);
}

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
    CboMstart->setCurrentIndex(CboMstart->findText(s.startMonth));
    TxtYstart->setText(s.startYear);
    CboMexpires->setCurrentIndex(CboMexpires->findText(s.endMonth));
    TxtYexpire->setText(s.endYear);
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
    s.budget = manual::amountOfText(Text4->text());
    return s;
}

bool FrmNewSubject::isNewMode() const { return !Text3->isReadOnly(); }

void FrmNewSubject::markDirty()
{
    if (!m_loading) m_dirty = true;
}

void FrmNewSubject::setFramesEnabled(bool enabled)
{
    for (QGroupBox* f : {Frame1, Frame2, Frame5, Frame4}) f->setEnabled(enabled);
}

void FrmNewSubject::SSDBGrid1_RowColChange(int row)
{
    if (row < 0 || row >= m_subjects.size()) return;
    m_currentRow = row;
    m_loading = true;
    const SubjectRecord& s = m_subjects[row];
    showRecord(s);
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
        Text3->setText(Text1->text().left(4));
        Text2->setText(Text1->text().mid(4, 3));
        bool ok = false;
        const int cycle = Txtfreq->text().trimmed().toInt(&ok);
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

void FrmNewSubject::loadWorkingCopies(const QString& id)
{
    if (id == noSubjectId()) return;
    Session& s = session();
    try {
        s.instanceDetailGrid = subjects::loadDetails(DetailTable::Instances, id);
        s.valueDetailGrid = subjects::loadDetails(DetailTable::Values, id);
    } catch (const std::exception& e) {
        reportError(e);
    }
    m_loadedInstances = s.instanceDetailGrid;
    m_loadedValues = s.valueDetailGrid;
}

void FrmNewSubject::saveDetailTables()
{
    if (!mayDefineSubjects()) return;
    // Detail rows belong to a stored subject: never to a new one without an id, nor to the
    // subject that stands for none.
    const QString id = Text1->text();
    if (id.size() != 7 || id == noSubjectId()) return;
    const Session& s = session();
    subjects::saveDetails(id, s.instanceDetailGrid, s.valueDetailGrid);
    m_loadedInstances = s.instanceDetailGrid;
    m_loadedValues = s.valueDetailGrid;
}

bool FrmNewSubject::storePendingChanges()
{
    if (!mayDefineSubjects()) return true;   // nothing may be stored: the changes stay unsaved
    if (m_currentRow < 0 || m_currentRow >= m_subjects.size()) return true;
    const QString id = Text1->text();
    if (id != m_subjects[m_currentRow].id || id == noSubjectId()) return true;
    const Session& s = session();
    const bool detailsChanged = s.instanceDetailGrid != m_loadedInstances || s.valueDetailGrid != m_loadedValues;
    if (m_dirty && !datesGiven()) return false;
    try {
        if (m_dirty) {
            computeSubjectBudget(); // the stored budget is the one of the values stored
            const SubjectRecord r = recordFromScreen();
            subjects::updateSubject(r);
            m_subjects[m_currentRow] = r;
        }
        if (m_dirty || detailsChanged) saveDetailTables();
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
    m_dirty = false;
    return true;
}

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
    SSDBGrid1->blockSignals(true);
    SSDBGrid1->clearSelection();
    SSDBGrid1->setCurrentCell(-1, -1);
    SSDBGrid1->blockSignals(false);
    m_currentRow = -1;
    for (QLineEdit* e : {Text1, Txttitle, Txtlongtitle, Text8, Text11, Text12, Txtinst, Txtusage, Txtvalue, Text4})
        e->clear();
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
    s.instanceDetailGrid = DetailGrid{};
    s.valueDetailGrid = DetailGrid{};
    computeSubjectBudget();
    m_loading = false;
    m_dirty = false;
    Text3->setFocus();
}

void FrmNewSubject::abandonNewSubject()
{
    m_newSubject = false;
    try {
        reloadList(QString());
    } catch (const std::exception& e) {
        reportError(e);
    }
}

bool FrmNewSubject::datesGiven()
{
    const auto given = [](const QComboBox* month, const QLineEdit* year) {
        return month->currentIndex() >= 0 && !month->currentText().trimmed().isEmpty() && !year->text().trimmed().isEmpty();
    };
    // A subject without its start would budget as if it began before the year, one without its
    // end would budget nothing: neither is stored.
    if (!given(CboMstart, TxtYstart)) {
        msgBox(QStringLiteral("Please enter the start month and the start year of the subject."), MsgButtons::Ok,
               MsgIcon::Exclamation, EditorTitle);
        return false;
    }
    if (!given(CboMexpires, TxtYexpire)) {
        msgBox(QStringLiteral("Please enter the end month and the end year of the subject."), MsgButtons::Ok,
               MsgIcon::Exclamation, EditorTitle);
        return false;
    }
    return true;
}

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
        Text1->clear();
        return NewSubjectOutcome::Kept;
    }
    closingSteps(false);
    return NewSubjectOutcome::Stored;
}

// Another line was chosen while a new subject was being entered.
void FrmNewSubject::leaveNewSubjectFor(const QString& clickedId)
{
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
    case NewSubjectOutcome::Dropped:
        if (rowOfId(clickedId) >= 0) SSDBGrid1_RowColChange(rowOfId(clickedId));
        return;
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
    const MsgResult answer = msgBox(QStringLiteral("The new subject has not been saved.\r\nDo you want to save it?"),
                                    MsgButtons::YesNoCancel, MsgIcon::Question, EditorTitle);
    if (answer == MsgResult::Yes) return saveNewSubject();
    if (answer == MsgResult::No) {
        m_newSubject = false;
        Text3->setReadOnly(true);
        Text2->setReadOnly(true);
        return NewSubjectOutcome::Dropped;
    }
    return NewSubjectOutcome::Kept;
}

void FrmNewSubject::closingSteps(bool existing)
{
    try {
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
        reloadList(QString());
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void FrmNewSubject::Cmddel_Click()
{
    if (refusedWithoutRight()) return;
    if (isNewMode() || m_currentRow < 0) return;
    if (msgBox(QStringLiteral("Are you sure you want to delete this Subject?"), MsgButtons::OkCancel, MsgIcon::None,
               QStringLiteral("Delete subject")) != MsgResult::Ok)
        return;
    const QString id = Text1->text();
    try {
        subjects::deleteSubject(id);
        subjects::deleteDetails(id);
        m_dirty = false;
        reloadList(QString());
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void FrmNewSubject::computeSubjectBudget()
{
    const SubjectPreview p = previewSubject(recordFromScreen(), numberIn(Txtvalue), FiscalYearFrame::fromSession());
    SSDBGrid3->setRowCount(0);
    for (const SubjectPreview::Row& r : p.rows) {
        const int row = addRow(SSDBGrid3, {QString::number(r.month), manual::plainAmount(r.amount)});
        SSDBGrid3->item(row, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    addRow(SSDBGrid3, {QStringLiteral("Tot"), manual::plainAmount(p.total)});
    Text4->setText(manual::plainAmount(p.total));
}

double FrmNewSubject::factorValue(Factor factor) const
{
    switch (factor) {
    case Instances: return numberIn(Txtinst);
    case Usage: return numberIn(Txtusage);
    case Value: return numberIn(Txtvalue);
    }
    return 0;
}

void FrmNewSubject::setSeasonalText(int month, Factor factor, const QString& text)
{
    if (month >= 1 && month <= 12) m_boxes[month][factor]->setText(text);
}

void FrmNewSubject::seasonalChanged(int month, Factor factor)
{
    QLineEdit* box = m_boxes[month][factor];
    const std::optional<double> v = subjecttext::numberOfText(box->text());
    m_seasonal[factor][month] = v.value_or(0);
    markDirty();
    // An emptied box shows 0 at once; a sign or separator being typed waits for the rest.
    if (!v && (box->text().isEmpty() || m_loading)) box->setText(QStringLiteral("0"));
}

void FrmNewSubject::productChanged(QLineEdit* changed)
{
    const QString sep = decimalSeparator();
    const QString value = Txtvalue->text();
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
        changed->setText(QStringLiteral("0"));
        Text13->setText(QStringLiteral("0"));
        return;
    }
    Text13->setText(manual::currencyText(Currency::fromDouble((*i * *u) * *v)));
}

bool FrmNewSubject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SSDBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmNewSubject::showDetailWindow(bool values)
{
    const QString name = values ? QStringLiteral("FrmDetvalue") : QStringLiteral("FrmDetInst");
    if (ui::WindowService* main = ui::WindowService::instance()) {
        if (values)
            main->showChild<FrmDetvalue>([this] { return new FrmDetvalue(this); });
        else
            main->showChild<FrmDetInst>([this] { return new FrmDetInst(this); });
        return;
    }
    if (QWidget* open = subjectui::openWindowNamed(name)) {
        open->raise();
        return;
    }
    QWidget* w = values ? static_cast<QWidget*>(new FrmDetvalue(this)) : static_cast<QWidget*>(new FrmDetInst(this));
    w->setParent(nullptr, Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void FrmNewSubject::closeDetailWindows()
{
    subjectui::closeWindowNamed(QStringLiteral("FrmDetInst"));
    subjectui::closeWindowNamed(QStringLiteral("FrmDetvalue"));
}

void FrmNewSubject::Cmdprintgrid_Click()
{
    ui::GridPrinter::print(*SSDBGrid1,
                           {ui::GridPrinter::header(QStringLiteral("Subjects ")),
                            ui::GridPrinter::footer(QStringLiteral("Orvanta Copyright (C) Orvanta Printed on "))},
                           this);
}

void FrmNewSubject::reportError(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        msgBox(db->numberAndText(), MsgButtons::Ok, MsgIcon::Critical, EditorTitle);
    else
        msgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Critical, EditorTitle);
}

void FrmNewSubject::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) placeWindow(this, 2300, 300);
    m_placed = true;
}

void FrmNewSubject::closeEvent(QCloseEvent* event)
{
    closeDetailWindows();
    if (m_newSubject) {
        switch (leaveNewSubject()) {
        case NewSubjectOutcome::Kept:
            event->ignore();
            return;
        case NewSubjectOutcome::Stored:
        case NewSubjectOutcome::Abandoned:
        case NewSubjectOutcome::Dropped:
            event->accept();
            return;
        }
    }
    try {
        if (!isNewMode()) storePendingChanges();
        saveDetailTables();
    } catch (const std::exception& e) {
        reportError(e);
    }
    event->accept();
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
    applyFormText(25, text(Label19));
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
