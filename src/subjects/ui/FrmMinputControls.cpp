#include "subjects/ui/FrmMinput.h"

#include "views/ui/AccountTreeNodes.h"

#include "common/InterfaceTexts.h"
#include "common/StoredKeys.h"
#include "data/Session.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridRows.h"
#include "platform/Desktop.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/WrappedEntries.h"
#include "subjects/SubjectText.h"
#include "subjects/ui/SubjectWidgets.h"
#include "views/ui/AccountPanels.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

// The manual input window's controls: how they are built and laid out, the rules of the boxes
// and the tools and buttons they are wired to, the captions of the language.

namespace orv {

namespace {

QLineEdit* metricBox(QWidget* parent, const char* name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    // Room for a year's total of the largest monthly amounts, and more when a larger one shows.
    ui::fitAmountField(e, ui::AmountRange::Total);
    return e;
}

} // namespace

void FrmMinput::buildControls()
{
    auto* root = new QVBoxLayout(this);

    // Tool bar.
    auto* bar = named(new QToolBar(this), "SSActiveToolBars1");
    auto tool = [&](const char* id, const QString& text, const QString& tip, const std::function<void()>& run) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(id));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    ID_Notes = tool("ID_Notes", QStringLiteral("Notes"), QStringLiteral("Add notes"), [this] { showNotes(); });
    ID_Screen = tool("ID_Screen", QStringLiteral("Screen"), QStringLiteral("Print screen image"),
                     [this] { printManualWindow(); });
    ID_Find = tool("ID_Find", QStringLiteral("Find"), QStringLiteral("Find"),
                   [this] { find(views::SearchTool::Find); });
    ID_Previous = tool("ID_Previous", QStringLiteral("Find Previous"), QStringLiteral("Find Previous"),
                       [this] { find(views::SearchTool::Previous); });
    ID_Next = tool("ID_Next", QStringLiteral("Find Next"), QStringLiteral("Find Next"),
                   [this] { find(views::SearchTool::Next); });
    ID_FindWhat = named(new QLineEdit(bar), "ID_FindWhat");
    ID_FindWhat->setMaximumWidth(180);
    bar->addWidget(ID_FindWhat);
    ui::markNotStored(ID_FindWhat);   // a text to find, no stored data
    // Enter in the search box searches, as Find does.
    connect(ID_FindWhat, &QLineEdit::returnPressed, ID_Find, &QAction::trigger);
    ID_Help = tool("ID_Help", QStringLiteral("Help"), QStringLiteral("Help"),
                   [] { desktop().showHelp(session().helpFile, 0); });
    // After a stored change Exit rebuilds the totals before the window closes.
    ID_Exit = tool("ID_Exit", QStringLiteral("Exit"), QStringLiteral("Exit"), [this] { exitWindow(); });
    ui::setEscapeTool(this, ID_Exit);   // Escape exits, as the Exit tool does
    root->addWidget(bar);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Splitter: the tree beside the amounts and history grids.
    auto* split = named(new QSplitter(Qt::Horizontal, this), "SSSplitter1");
    TreeView1 = named(new QTreeWidget(split), "TreeView1");
    m_accountNodes = std::make_unique<views::AccountTreeNodes>(TreeView1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A center or account name longer than the tree is wide wraps onto more lines: the tree gives
    // width to the amounts and the input beside it on a small screen.
    ui::wrapEntries(TreeView1, 12);
    auto* frame6 = named(new QWidget(split), "Frame6");
    auto* f6 = new QVBoxLayout(frame6);
    f6->setContentsMargins(0, 0, 0, 0);
    SSDBGrid1Caption = subjectui::makeGridCaption(frame6, "SSDBGrid1", QStringLiteral("Amounts"));
    SSDBGrid1 = subjectui::makeGrid(frame6, "SSDBGrid1", {"Month", "Actual", "Budget"});
    SSDBGrid3Caption = subjectui::makeGridCaption(frame6, "SSDBGrid3", QStringLiteral("History"));
    SSDBGrid3 = subjectui::makeGrid(frame6, "SSDBGrid3", {"Year", "Actual", "Budget"});
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid3}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The year's total row and the past years: totals of twelve months.
        ui::fitAmountColumns(g, {1, 2}, ui::AmountRange::Total);
        // The month or year as wide as its caption and a four-digit year: the tree beside the
        // grids keeps the width that leaves.
        g->setColumnWidth(0, std::max(g->horizontalHeader()->sectionSizeHint(0), g->fontMetrics().horizontalAdvance("0000") + 12));
        ui::keepColumnsInView(g);   // the tree beside them gives way, its names wrapping
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* d = new subjectui::CellDelegate(g);
        d->setCurrencyColumn(1);
        d->setCurrencyColumn(2);
        g->setItemDelegate(d);
    }
    SSDBGrid1->viewport()->installEventFilter(this);
    f6->addWidget(SSDBGrid1Caption);
    f6->addWidget(SSDBGrid1, 3);
    f6->addWidget(SSDBGrid3Caption);
    f6->addWidget(SSDBGrid3, 1);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    auto* treeSide = new QVBoxLayout;
    treeSide->addWidget(split, 1);
    body->addLayout(treeSide, 1);

    // Input panel, as wide as it asks: the metrics' captions on one line and the instructions
    // under them on fewer, whole in the height the new budget's column takes; the tree and its
    // grids take the rest of the width (the tree's names wrapping), their grids keeping room under
    // their rows.
    auto* right = new QVBoxLayout;
    body->addLayout(right, 0);
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* f4 = new QGridLayout(Frame4);
    Cmdchange = named(new QPushButton(QStringLiteral("Change Budget"), Frame4), "Cmdchange");
    Cmdchange->setEnabled(false);
    Cmdsplit = named(new QPushButton(QStringLiteral("Split back"), Frame4), "Cmdsplit");
    Txttot = named(new QLineEdit(Frame4), "Txttot");
    Txttot->setAlignment(Qt::AlignRight);
    ui::fitAmountField(Txttot, ui::AmountRange::Total);
    ui::filterTypedKeys(Txttot, ui::acceptWhen([](QChar c, const QString&) { return subjecttext::amountKey(c); }),
                        subjectui::subjectKeys(Txttot));

    auto metrics = [&](const char* frameName, const QString& title, std::array<QLabel**, 6> labels,
                       std::array<const char*, 6> labelNames, std::array<QLineEdit**, 6> boxes,
                       std::array<const char*, 6> boxNames) {
        auto* g = named(new QGroupBox(title, Frame4), frameName);
        auto* l = new QGridLayout(g);
        // Close rows: the captions wrap onto several lines on a small screen, and the two panels
        // with the instructions under them fit a desktop's area under its title bar.
        l->setVerticalSpacing(2);
        l->setContentsMargins(6, 2, 6, 2);
        static const QString captions[6] = {"Actual to date:", "Budget to date:", "Budget:", "Actual Monthly average: ",
                                            "Actual to date vs Budget to date", "Actual vs Budget"};
        for (int i = 0; i < 6; ++i) {
            // A long caption takes more lines rather than the window's width.
            *labels[i] = named(new ui::WrappedLabel(captions[i], g), labelNames[i]);
            *boxes[i] = metricBox(g, boxNames[i]);
            l->addWidget(*labels[i], i, 0);
            l->addWidget(*boxes[i], i, 1);
        }
        return g;
    };
    Frame3 = metrics("Frame3", QStringLiteral("Metrics with current budget"),
                     {&Label12, &Label14, &Label16, &Label15, &Label3, &Label4},
                     {"Label12", "Label14", "Label16", "Label15", "Label3", "Label4"},
                     {&Txtactmoavg, &Text1, &Text3, &Text2, &Text4, &txtactbud},
                     {"Txtactmoavg", "Text1", "Text3", "Text2", "Text4", "txtactbud"});
    Frame1 = metrics("Frame1", QStringLiteral("Metrics with new budget"),
                     {&Label1, &Label2, &Label5, &Label6, &Label7, &Label8},
                     {"Label1", "Label2", "Label5", "Label6", "Label7", "Label8"},
                     {&Text5, &Text6, &Text7, &Text8, &Text9, &Text10},
                     {"Text5", "Text6", "Text7", "Text8", "Text9", "Text10"});
    Text8->setReadOnly(false);
    ui::markNotStored(Text8);   // open for typing, only reformatted and never stored

    Text11 = named(new QPlainTextEdit(Frame4), "Text11");
    Text11->setReadOnly(true);
    Text11->setMinimumHeight(40);   // the instructions scroll; the metrics above keep their room

    SSDBGrid2Caption = subjectui::makeGridCaption(Frame4, "SSDBGrid2", QStringLiteral("Enter new budget here"));
    SSDBGrid2 = subjectui::makeGrid(Frame4, "SSDBGrid2", {"Month", "New Budget"});
    ui::fitAmountColumns(SSDBGrid2, {1}, ui::AmountRange::Month);
    {
        auto* d = new subjectui::CellDelegate(SSDBGrid2);
        d->setColumn(1, ui::acceptWhen([](QChar c, const QString&) { return subjecttext::amountKey(c); }),
                     [](const QString& typed) {
                         // A cell left empty, or holding no number, is stored as 0.
                         return subjecttext::numberOfText(typed) ? typed.trimmed() : QStringLiteral("0");
                     });
        d->setCurrencyColumn(1);
        d->setLockedColumn(0);
        SSDBGrid2->setItemDelegate(d);
    }
    // A row is known by its month.
    markStoredKeys(*SSDBGrid2->model(), {0});
    connect(SSDBGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1) SSDBGrid2_AfterUpdate();
    });

    SSDBGrid5Caption = subjectui::makeGridCaption(Frame4, "SSDBGrid5", QStringLiteral("Budget Rules"));
    SSDBGrid5 = subjectui::makeGrid(Frame4, "SSDBGrid5", {"Rule", "Value"});
    SSDBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid5->setMinimumHeight(ui::heightForRows(SSDBGrid5, 8));
    // A rule's value (a group's or a subject's name) wraps in its cell.
    ui::wrapColumns(SSDBGrid5, {1}, 8);
    ui::takeNoKeys(SSDBGrid5);
    lblmanualflag = named(new QLabel(QStringLiteral("MANUAL FLAG  OFF"), Frame4), "lblmanualflag");
    lblmanualflag->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));

    // New budget with its total and buttons, the rule and the flag on the left; the two metrics
    // panels on the right; the instructions below.
    SSDBGrid2->setFixedHeight(ui::heightForRows(SSDBGrid2, 12));
    auto* left = new QVBoxLayout;
    left->addWidget(SSDBGrid2Caption);
    left->addWidget(SSDBGrid2);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Txttot);
    totals->addWidget(Cmdsplit);
    left->addLayout(totals);
    left->addWidget(Cmdchange);
    left->addWidget(SSDBGrid5Caption);
    left->addWidget(SSDBGrid5, 1);
    left->addWidget(lblmanualflag);
    // The instructions under the metrics, beside the taller new-budget column: the panel fits a
    // small screen's height.
    // Close frames: every line the panel does not take is a line of the instructions.
    auto* metricsColumn = new QVBoxLayout;
    metricsColumn->setSpacing(2);
    f4->setContentsMargins(4, 4, 4, 4);
    metricsColumn->addWidget(Frame3);
    metricsColumn->addWidget(Frame1);
    metricsColumn->addWidget(Text11, 1);
    f4->addLayout(left, 0, 0);
    f4->addLayout(metricsColumn, 0, 1);
    // Down the new budget's column (grid, total, rules), then down the metrics beside it.
    ui::chainTabOrder({SSDBGrid2, Txttot, SSDBGrid5, Frame3, Frame1, Text11});
    f4->setRowStretch(0, 1);
    right->addWidget(Frame4, 1);

    // Updating frame and the flag button outside the input panel, under the tree and its grids.
    auto* bottom = new QHBoxLayout;
    Frame5 = named(new QGroupBox(QStringLiteral("Updating"), this), "Frame5");
    Frame5->setMaximumHeight(110);
    auto* f5 = new QVBoxLayout(Frame5);
    ProgressBar2 = named(new QProgressBar(Frame5), "ProgressBar2");
    ProgressBar1 = named(new QProgressBar(Frame5), "ProgressBar1");
    ProgressBar3 = named(new QProgressBar(Frame5), "ProgressBar3");
    for (QProgressBar* p : {ProgressBar2, ProgressBar1, ProgressBar3}) {
        p->setValue(0);
        p->setTextVisible(false);
        f5->addWidget(p);
    }
    Cmdflagoff = named(new QPushButton(QStringLiteral(" Set &Manual Flag Off"), this), "Cmdflagoff");
    Cmdflagoff->setEnabled(false);
    bottom->addWidget(Frame5, 1);
    bottom->addWidget(Cmdflagoff, 0, Qt::AlignBottom);
    treeSide->addLayout(bottom);

    // Text holders: captions shown elsewhere, kept out of sight.
    static const char* ruleTitles[8] = {"Based on", "Type of account", "Corporate group", "Personal group",
                                        "Apply percentual of", "Subject", "Vacation Link", "Uses account"};
    for (int i = 0; i < 8; ++i) {
        m_ruleTitles[i] = new QLabel(QString::fromLatin1(ruleTitles[i]), this);
        m_ruleTitles[i]->setObjectName("Label" + QString::number(30 + i));
        m_ruleTitles[i]->hide();
    }
    Label17 = named(new QLabel(QStringLiteral("History"), this), "Label17");
    Label18 = named(new QLabel(QStringLiteral("No History found!"), this), "Label18");
    Label11 = named(new QLabel(QStringLiteral("New Budget"), this), "Label11");
    Label13 = named(new QLabel(QStringLiteral("Split back"), this), "Label13");
    for (QLabel* l : {Label17, Label18, Label11, Label13}) l->hide();

    // The account shown follows the current node however it moves (click, arrow keys); the find
    // tools select their node and show it themselves.
    views::followCurrentNode(
        TreeView1, &m_searching, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); },
        [this](QTreeWidgetItem* n) { return n == shownNode(); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (!newBudgetPending()) {
            clearManualAccount();
            return;
        }
        const int collapsed = m_accountNodes->indexOf(node);
        leaveAfterQuestion([this] { clearManualAccount(); },
                           [this, collapsed] {
                               if (QTreeWidgetItem* n = m_accountNodes->nodeAt(collapsed)) n->setExpanded(true);
                           });
    });
    connect(Cmdsplit, &QPushButton::clicked, this, [this] { Cmdsplit_Click(); });
    connect(Cmdchange, &QPushButton::clicked, this, [this] { Cmdchange_Click(); });
    connect(Cmdflagoff, &QPushButton::clicked, this, [this] { Cmdflagoff_Click(); });
    resize(1180, 720);
}

void FrmMinput::fitTreeWidth()
{
    // The width that shows every entry on one line at its depth, with every branch open and the
    // scroll bar beside them (the tree starts at it where the window has the room; narrower, the
    // entries wrap). An account's number and name come back under center after center: each
    // distinct text is measured once, an account's entry as its number, a blank and its name.
    const QFontMetrics metrics = TreeView1->fontMetrics();
    const int indentation = TreeView1->indentation();
    const auto width = [&](const QString& text) {
        auto w = m_measured.constFind(text);
        if (w == m_measured.cend()) w = m_measured.insert(text, metrics.horizontalAdvance(text));
        return w.value();
    };
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    m_accountNodes->visitNewTexts(
        [&](const QString& center, int depth) { m_widest = std::max(m_widest, depth * indentation + width(center) + 8); },
        [&](const QString& account, const QString& name) {
            m_widest = std::max(m_widest, 2 * indentation + width(account) + blank + width(name) + 8);
        });
}

void FrmMinput::applyManualCaptions()
{
    const Session& s = session();
    auto column = [](QTableWidget* g, int c) {
        return [g, c](const QString& t) { g->horizontalHeaderItem(c)->setText(t); };
    };
    auto text = [](auto* w) { return [w](const QString& t) { w->setText(t); }; };
    auto title = [](QGroupBox* g) { return [g](const QString& t) { g->setTitle(t); }; };
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(3, text(SSDBGrid5Caption));
    applyFormText(4, text(SSDBGrid2Caption));
    applyFormText(7, [&](const QString& t) { SSDBGrid1Caption->setText(t + ' ' + s.openFiscalYear + s.fyStatus); });
    applyFormText(8, [&](const QString& t) {
        column(SSDBGrid2, 0)(t);
        column(SSDBGrid1, 0)(t);
    });
    applyFormText(9, column(SSDBGrid1, 1));
    applyFormText(10, [&](const QString& t) {
        column(SSDBGrid2, 1)(t);
        column(SSDBGrid1, 2)(t);
    });
    applyFormText(11, text(SSDBGrid3Caption));
    for (int c = 0; c < 3; ++c) applyFormText(12 + c, column(SSDBGrid3, c));
    applyFormText(15, text(Label11));
    applyFormText(17, text(Label13));
    applyFormText(18, title(Frame3));
    const std::array<QLabel*, 6> current{Label12, Label14, Label16, Label15, Label3, Label4};
    for (int i = 0; i < 6; ++i) applyFormText(19 + i, text(current[i]));
    applyFormText(25, title(Frame1));
    const std::array<QLabel*, 6> next{Label1, Label2, Label5, Label6, Label7, Label8};
    for (int i = 0; i < 6; ++i) applyFormText(26 + i, text(next[i]));
    applyFormText(32, title(Frame5));
    applyFormText(36, text(Cmdchange));
    applyFormText(37, text(Cmdflagoff));
    applyFormText(38, text(Label17));
    applyFormText(39, text(Label18));
    for (int i = 0; i < 8; ++i) applyFormText(40 + i, text(m_ruleTitles[i]));
}

} // namespace orv
