#include "contracts/ui/Frmquery1.h"

#include "contracts/ContractQueryResults.h"
#include "data/Session.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/RowsShown.h"
#include "reference/ui/ReferenceWidgets.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/TextBoxHeight.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

using namespace contractquery;

namespace {

QComboBox* list(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    ui::fitPopupToEntries(c);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    // Used with the mouse only.
    ui::dropKeys(c, [](int) { return true; });
    return c;
}

} // namespace

Frmquery1::Frmquery1(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmquery1");
    setWindowTitle("Query manager");
    setAttribute(Qt::WA_DeleteOnClose);
    // A query is composed and run here, never stored: nothing of the window is stored data.
    ui::markNotStored(this);

    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName("Text3");
    Text3->setReadOnly(true);
    ui::fitHeightToText(Text3);
    Frame1 = new QGroupBox("Search criteria", this);
    Frame1->setObjectName("Frame1");

    SSDBGrid1 = new QTableWidget(0, 4, Frame1);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setHorizontalHeaderLabels({"Select a field", "Field name", "type of data", "how to input"});
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid1->verticalHeader()->hide();
    SSDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The fields are read with the arrows, Home and End; Enter or Space adds one (eventFilter);
    // Escape reaches the window, which closes (the list is the first control and has the focus
    // as the window opens).
    ui::dropKeys(SSDBGrid1, [](int key) {
        return key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End &&
               key != Qt::Key_PageUp && key != Qt::Key_PageDown && key != Qt::Key_Escape;
    });
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");

    CmdAnd = button(Frame1, "CmdAnd", "AND");
    CmdOr = button(Frame1, "CmdOr", "OR");
    Cmdleft = button(Frame1, "Cmdleft", "(");
    Cmdright = button(Frame1, "Cmdright", ")");
    Cmddel = button(Frame1, "Cmddel", "Delete");
    Cmdclear = button(Frame1, "Cmdclear", "Clear");
    Cmdrun = button(Frame1, "Cmdrun", "&Run");
    cmdprint = button(Frame1, "cmdprint", "&Print");
    Cmdhelp = button(Frame1, "Cmdhelp", "&Help");
    Command1 = button(Frame1, "Command1", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, Command1);   // Escape closes the window
    Text2 = new QPlainTextEdit(Frame1);
    Text2->setObjectName("Text2");
    Text2->setReadOnly(true);
    ui::fitHeightToText(Text2, 3);

    Frame2 = new QGroupBox("Query options", Frame1);
    Frame2->setObjectName("Frame2");
    List2 = new QListWidget(Frame2);
    List2->setObjectName("List2");
    List2->addItems({"IS", "IS NOT"});
    List3 = new QListWidget(Frame2);
    List3->setObjectName("List3");
    List3->addItems(operatorNames());
    for (QListWidget* l : {List2, List3}) {
        // Their entries whole: every entry shows, as wide as the longest.
        int widest = 0;
        for (int i = 0; i < l->count(); ++i) widest = std::max(widest, l->fontMetrics().horizontalAdvance(l->item(i)->text()));
        l->setFixedWidth(widest + 2 * l->frameWidth() + 12);
        ui::showRows(l, l->count());
    }
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName("Text1");
    Cboyesno = list(Frame2, "Cboyesno", {"TRUE", "FALSE"});
    // No item is chosen until the user picks one; the list shows "True" meanwhile.
    Cboyesno->setPlaceholderText("True");
    Cboyesno->setCurrentIndex(-1);
    TxtYstart = new QLineEdit(Frame2);
    TxtYstart->setObjectName("TxtYstart");
    TxtYstart->setReadOnly(true);
    TxtYstart->setMaximumWidth(60);
    ui::dropKeys(TxtYstart, [](int) { return true; });
    VScroll1 = new QScrollBar(Qt::Vertical, Frame2);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setFocusPolicy(Qt::StrongFocus);   // the year is set with the arrow keys as well: Tab stops at the bar
    VScroll1->setRange(1940, 9000);
    VScroll1->setInvertedAppearance(true);
    VScroll1->setMaximumHeight(40);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m).rightJustified(2, '0');
    CboMstart = list(Frame2, "CboMstart", months);
    CboCycletype = list(Frame2, "CboCycletype", cycleNames());
    Cbotype = list(Frame2, "Cbotype", {"Expense", "Revenue", "Capital"});

    SSDBGrid2 = new QTableWidget(0, contractresults::ColumnCount, this);
    SSDBGrid2->setObjectName("SSDBGrid2");
    SSDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid2->verticalHeader()->setDefaultSectionSize(20);
    auto* resultCaption = label(this, "SSDBGrid2Caption", m_resultTitle);
    for (const auto& c : contractresults::columns()) m_resultCaptions << QString::fromLatin1(c.caption);
    for (const auto& g : contractresults::groups()) m_groupCaptions << QString::fromLatin1(g.caption);

    // Layout.
    // The query options: the negation over the operators, the value inputs beside them.
    auto* options = new QGridLayout(Frame2);
    auto* lists = new QVBoxLayout;
    lists->addWidget(List2, 0, Qt::AlignLeft);
    lists->addWidget(List3, 0, Qt::AlignLeft);
    lists->addStretch();
    options->addLayout(lists, 0, 0, 4, 1);
    options->addWidget(Text1, 0, 1, 1, 2);
    options->addWidget(Cboyesno, 0, 1, 1, 2);
    options->addWidget(TxtYstart, 1, 1);
    options->addWidget(VScroll1, 1, 2);
    options->addWidget(CboMstart, 2, 1);
    options->addWidget(CboCycletype, 0, 1, 1, 2);
    options->addWidget(Cbotype, 0, 1, 1, 2);
    // The inputs beside the lists, at the top; the room the frame has to spare to their right
    // and below them.
    options->setRowStretch(3, 1);
    options->setColumnStretch(3, 1);
    // The value inputs take their room whether shown or not: picking a field changes which one
    // shows, never where the lists and commands stand.
    for (QWidget* w : std::initializer_list<QWidget*>{Cboyesno, CboMstart, Text1, CboCycletype, TxtYstart, VScroll1, Cbotype}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Beside the field list, down the way a query is made: the help, the conditions chosen with
    // the connectives under them, the options of the condition being built, the commands and the
    // query as it was run. The field list takes the whole height of the criteria beside them, so
    // that the window's height goes to the fields first; the results keep the width of the window.
    auto* connectives = new QGridLayout;
    QPushButton* const connectiveButtons[] = {CmdAnd, CmdOr, Cmdleft, Cmdright, Cmddel, Cmdclear};
    for (int i = 0; i < 6; ++i) connectives->addWidget(connectiveButtons[i], i / 2, i % 2);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {Cmdrun, cmdprint, Cmdhelp, Command1}) commands->addWidget(b);
    auto* builder = new QVBoxLayout;
    builder->addWidget(Text3);
    builder->addWidget(List1, 1);
    builder->addLayout(connectives);
    builder->addWidget(Frame2);
    builder->addLayout(commands);
    builder->addWidget(Text2);
    auto* criteria = new QHBoxLayout(Frame1);
    criteria->addWidget(SSDBGrid1);
    criteria->addLayout(builder, 1);
    // Tab reads the fields, then down the column beside them: the help, the conditions, the
    // connectives, the query options, the commands and the query run; the results last.
    ui::chainTabOrder({SSDBGrid1, Text3, List1, CmdAnd, CmdOr, Cmdleft, Cmdright, Cmddel, Cmdclear, Frame2, Cmdrun, cmdprint,
                       Cmdhelp, Command1, Text2, SSDBGrid2});
    // The field list asks for the height of all its fields; the conditions for their entries,
    // three at least (the commands under them stay where they stand as conditions are added);
    // the results for the rows they hold (one while empty, three at least once they have them,
    // above the sideways scroll bar of their many columns), and the fields take the height left
    // over.
    ui::askHeightOfRows(SSDBGrid1, 3, false);
    List1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    List1->setMinimumHeight(3 * List1->fontMetrics().height() + 6 + 2 * List1->frameWidth());
    ui::askHeightOfRowsHeld(SSDBGrid2, 3);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1, 1);
    root->addWidget(resultCaption);
    root->addWidget(SSDBGrid2);
    resize(1000, 720);

    // Handlers.
    // Clicks only: each click on a field adds it to the query, so moving through the fields must
    // add nothing; Enter or Space adds the current field (eventFilter).
    connect(SSDBGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { pickField(row); });
    SSDBGrid1->installEventFilter(this);
    connect(CmdAnd, &QPushButton::clicked, this, [this] { addConnective(Connective::And); });
    connect(CmdOr, &QPushButton::clicked, this, [this] { addConnective(Connective::Or); });
    connect(Cmdleft, &QPushButton::clicked, this, [this] { addConnective(Connective::Open); });
    connect(Cmdright, &QPushButton::clicked, this, [this] { addConnective(Connective::Close); });
    // The negation and the operator are the entries chosen in their lists, by a click or the keys.
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] {
        if (List2->currentItem() && List2->currentItem()->isSelected()) m_conditions.setNegation(List2->currentRow());
    });
    connect(List3, &QListWidget::itemSelectionChanged, this, [this] {
        if (List3->currentItem() && List3->currentItem()->isSelected()) m_conditions.setOperator(List3->currentRow());
    });
    // Each value input stores what it shows, whichever way it changed.
    connect(Text1, &QLineEdit::textChanged, this, [this] { takeShownValue(); });
    for (QComboBox* list : {Cboyesno, CboMstart, Cbotype, CboCycletype})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { takeShownValue(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int year) {
        TxtYstart->setText(QString::number(year));
        takeShownValue();
    });
    connect(Cmddel, &QPushButton::clicked, this, [this] { deleteNewest(); });
    connect(Cmdclear, &QPushButton::clicked, this, [this] { clearAll(); });
    connect(Cmdrun, &QPushButton::clicked, this, [this] { run(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] { print(); });
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    Text3->setPlainText(helpText("HF019001"));
    m_fieldCaptions = englishCaptions();
    if (session().language == 1 && loadFormTexts("HF042001") == 0) setPortugueseCaptions();
    findChild<QLabel*>("SSDBGrid2Caption")->setText(m_resultTitle);
    for (int i = 0; i < FieldCount; ++i) {
        const Field& f = fields()[size_t(i)];
        SSDBGrid1->insertRow(i);
        const QStringList cells{m_fieldCaptions.value(i), QString::fromLatin1(f.column), QString(QChar::fromLatin1(f.dataType)),
                                QString(QChar::fromLatin1(f.inputKind))};
        for (int c = 0; c < 4; ++c) SSDBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    ui::fitColumnWidths(SSDBGrid1);
    // The fields show their four columns whole beside the scroll bar: the query options and
    // commands beside them stand one under the other, and leave them the width.
    SSDBGrid1->setMinimumWidth(SSDBGrid1->horizontalHeader()->length() + 2 * SSDBGrid1->frameWidth() +
                               SSDBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SSDBGrid1));
    VScroll1->setValue(desktop().now().date().year());
    TxtYstart->setText(QString::number(VScroll1->value()));
    Cbotype->setCurrentIndex(0);
    CboCycletype->setCurrentIndex(0);
    m_conditions.clear();
    resetValueInputs();
    showResults(contractresults::search({emptyResultSql(), {}, {}, {}}));
}

bool Frmquery1::refuseWhenFull()
{
    if (m_conditions.size() < ConditionList::Capacity) return false;
    msgBox(QStringLiteral("The search criteria hold at most %1 entries.").arg(ConditionList::Capacity), MsgButtons::Ok,
           MsgIcon::Information, windowTitle());
    return true;
}

bool Frmquery1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Space on a field adds it, as a click on it does.
    if (watched == SSDBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            pickField(SSDBGrid1->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Frmquery1::pickField(int row)
{
    if (row < 0 || row >= FieldCount || refuseWhenFull()) return;
    m_conditions.addField(row);
    List1->addItem(m_fieldCaptions.value(row));
    List1->setCurrentRow(List1->count() - 1);
    showInputFor(fields()[size_t(row)].inputKind);
}

void Frmquery1::showInputFor(char kind)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Cboyesno, CboMstart, Text1, CboCycletype, TxtYstart, VScroll1, Cbotype})
        w->hide();
    m_inputKind = kind;
    switch (kind) {
    case 'V':
        Text1->show();
        Text1->clear();
        break;
    case 'Y': Cboyesno->show(); break;
    case 'D':
        TxtYstart->show();
        VScroll1->show();
        CboMstart->show();
        break;
    case 'M': CboMstart->show(); break;
    case 'P': CboCycletype->show(); break;
    case 'T': Cbotype->show(); break;
    default: break;
    }
    // The entry a list shows when it appears is the value of the condition until another is
    // chosen: the query runs with what the user sees.
    takeShownValue();
}

QString Frmquery1::shownValue() const
{
    // The yes/no list shows "True" (its placeholder) until a choice is made.
    const QString yesNo = Cboyesno->currentIndex() < 0 ? Cboyesno->placeholderText() : Cboyesno->currentText();
    switch (m_inputKind) {
    case 'V': return Text1->text();
    case 'Y': return yesNo;
    case 'D': return TxtYstart->text() + CboMstart->currentText();
    case 'M': return CboMstart->currentText();
    case 'P': return QString::number(CboCycletype->currentIndex() + 1);
    case 'T': return Cbotype->currentText().left(1);
    default: return {};
    }
}

void Frmquery1::takeShownValue()
{
    if (m_inputKind) m_conditions.setValue(shownValue());
}

void Frmquery1::addConnective(Connective c)
{
    if (refuseWhenFull()) return;
    m_conditions.addConnective(c);
    List1->addItem(connectiveCaption(c));
    List1->setCurrentRow(List1->count() - 1);
    resetValueInputs();
}

void Frmquery1::resetValueInputs()
{
    m_inputKind = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Cboyesno, CboMstart, Text1, CboCycletype, TxtYstart, VScroll1, Cbotype})
        w->hide();
    for (QListWidget* l : {List2, List3}) {
        QSignalBlocker block(l);
        l->clearSelection();
        l->setCurrentRow(-1);
    }
}

void Frmquery1::deleteNewest()
{
    if (List1->count() > 0) {
        delete List1->takeItem(List1->count() - 1);
        m_conditions.removeNewest();
    }
    resetValueInputs();
}

void Frmquery1::clearAll()
{
    List1->clear();
    m_conditions.clear();
    resetValueInputs();
    Text2->clear();
}

void Frmquery1::run()
{
    const Query q = build(m_conditions);
    Text2->setPlainText(q.shownText);
    bool rejected = false;
    QString reason;
    showResults(contractresults::search(q, &rejected, &reason));
    if (!rejected) {
        resetValueInputs();
        return;
    }
    // The condition being built stays as it was, its value box shown, for the user to mend.
    msgBox("The query was not run: " + reason, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
}

void Frmquery1::showResults(const QList<QStringList>& rows)
{
    SSDBGrid2->setRowCount(0);
    QStringList headers;
    for (int c = 0; c < contractresults::ColumnCount; ++c) headers << QString();
    // Each group's caption stands above the first column of the group.
    for (int g = 0; g < int(contractresults::groups().size()); ++g) {
        const auto& group = contractresults::groups()[size_t(g)];
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount; ++c)
            headers[c] = (c == group.firstColumn ? m_groupCaptions.value(g) : QString()) + '\n' + m_resultCaptions.value(c);
    }
    SSDBGrid2->setHorizontalHeaderLabels(headers);
    for (const QStringList& row : rows) {
        const int r = SSDBGrid2->rowCount();
        SSDBGrid2->insertRow(r);
        for (int c = 0; c < row.size() && c < contractresults::ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            const auto shown = contractresults::columns()[size_t(c)].shown;
            if (shown == contractresults::Shown::Amount || shown == contractresults::Shown::Number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SSDBGrid2->setItem(r, c, item);
        }
    }
    // The columns as wide as their captions and the contracts found.
    ui::fitColumnWidths(SSDBGrid2);
}

void Frmquery1::setPortugueseCaptions()
{
    const QStringList& t = session().formTexts;
    auto has = [&](int i) { return i < t.size() && !t.at(i).isEmpty(); };
    if (has(0)) setWindowTitle(t.at(0));
    if (has(1)) Frame1->setTitle(t.at(1));
    QPushButton* buttons[] = {Cmdclear, Cmddel, cmdprint, Command1, Cmdhelp, Cmdrun};
    for (int i = 0; i < 6; ++i)
        if (has(2 + i)) buttons[i]->setText(t.at(2 + i));
    if (has(8)) Frame2->setTitle(t.at(8));
    if (has(9)) SSDBGrid1->horizontalHeaderItem(0)->setText(t.at(9));
    // The result grid: group and column captions by their positions, text 40 its caption.
    for (int g = 0; g < int(contractresults::groups().size()); ++g) {
        const int pos = contractresults::groups()[size_t(g)].textPosition;
        if (has(pos)) m_groupCaptions[g] = t.at(pos);
    }
    for (int c = 0; c < contractresults::ColumnCount; ++c) {
        const int pos = contractresults::columns()[size_t(c)].textPosition;
        if (pos >= 0 && has(pos)) m_resultCaptions[c] = t.at(pos);
    }
    if (has(40)) m_resultTitle = t.at(40);
    // Field captions: from text 48 on, English from the first one missing.
    for (int k = 0; k < FieldCount; ++k) {
        if (!has(48 + k)) break;
        m_fieldCaptions[k] = t.at(48 + k);
    }
}

void Frmquery1::print()
{
    const Session& s = session();
    ui::GridPrintInfo info;
    info.pageHeader = "Query Manager - Contracts " + QString(20, ' ') + "Fiscal year: " + s.openFiscalYear + " " +
                      s.fyStatusText;
    info.pageFooter = ui::GridPrinter::footer("Orvanta Printed on ");
    ui::GridPrinter::print(*SSDBGrid2, info, this);
}

} // namespace orv
