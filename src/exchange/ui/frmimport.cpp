#include "exchange/ui/frmimport.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/NotStored.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "exchange/MovementNumbers.h"
#include "exchange/ui/ExchangeWidgets.h"
#include "exchange/ui/FrmWedRules.h"
#include "platform/Desktop.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/GridPrinter.h"
#include "common/InterfaceTexts.h"
#include "company/ui/FrmFiscalYear.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "company/ui/frmCompany.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/OpenWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

using namespace exchange;

namespace {

// The text a caption shows: its mnemonic marks ("&") left out, "&&" written as "&".
QString captionShown(const QString& caption)
{
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

const QString windowCaption = QStringLiteral(" Import Monthly movement");

QListWidget* listBox(QWidget* parent, const char* name, const QStringList& items)
{
    auto* l = named(new QListWidget(parent), name);
    l->addItems(items);
    return l;
}

QLineEdit* counter(QWidget* parent, const char* name)
{
    QLineEdit* e = lineEdit(parent, name, "0");
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    // As wide as a count of millions of lines needs: the lists beside the counters take the rest.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999")) + 16);
    return e;
}

// Fits a list grid's columns to their headings and what they show now; a stretched last column
// takes the rest of the grid's width.
void fitColumns(QTableWidget* grid)
{
    const bool stretched = grid->horizontalHeader()->stretchLastSection();
    QList<int> columns;
    for (int c = 0; c < grid->columnCount() - (stretched ? 1 : 0); ++c) columns << c;
    if (!columns.isEmpty()) ui::fitColumnWidths(grid, columns);
}

// Fills a list grid and fits its columns to what they show; the amount columns stand right-aligned.
template <class Row, class Cells>
void showRows(QTableWidget* grid, const QList<Row>& rows, Cells cells, const QList<int>& amountColumns = {})
{
    setGridRows(grid, rows, cells, amountColumns);
    fitColumns(grid);
}

// An amount as the program's grids and reports show amounts.
QString amountText(Currency amount) { return formatNumber(amount, QStringLiteral("##,###,###,##0.00")); }

// Whether rows differ from the rows a grid shows (shown), which then become them. A result the
// run hands on again shares its lists with the result shown before until the run changes them
// (shown holds them meanwhile), so a list at the same place is the same list: the grid is not
// filled and measured again for it.
template <class Row>
bool replaces(QList<Row>& shown, const QList<Row>& rows)
{
    if (rows.size() == shown.size() && (rows.isEmpty() || rows.constData() == shown.constData())) return false;
    shown = rows;
    return true;
}

// Empties a list grid that shows rows.
template <class Row>
void clearRows(QTableWidget* grid, QList<Row>& shown)
{
    if (shown.isEmpty()) return;
    shown.clear();
    grid->setRowCount(0);
}

QStringList movementColumns() { return {"Center", "Account", "Voucher", "Day", "Amount"}; }

// A listed movement's cells: a posted movement's amount as an amount, a line's as it was read.
QStringList cellsOf(const ListedMovement& m)
{
    return {m.center, m.account, m.voucher, m.day, m.value ? amountText(*m.value) : m.amount};
}

constexpr int movementAmountColumn = 4;

} // namespace

frmimport::frmimport(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmimport");
    ui::markNotStored(this);   // the file and the options of an import run
    setWindowTitle(windowCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    const Session& s = session();
    m_label4->setText(s.companyNumber + "  " + s.companyName);
    m_label20->setText(s.openFiscalYear);
    m_label8->setText(QString());
    // The movement files of the application folder, followed while the window is open (a budget
    // export writes its file there).
    refreshFileList();
    auto* folder = new QFileSystemWatcher({s.appPath}, this);
    connect(folder, &QFileSystemWatcher::directoryChanged, this, [this] { refreshFileList(); });
    m_fyDatabasePath = s.appPath + s.fyDatabaseFile;
    m_check4->setChecked(true);
    setSelectMode(false);
    m_lstsep->setCurrentRow(3);   // "TAB"
    separatorClicked();
    m_criteriaMessage = "Your criteria to define account type does not seem to be correct!\r\n\r\n"
                        "Do you want to continue with the importation?\r\n\r\n"
                        "If you select to YES the criteria will be changed to AUTOMATIC.\r\n";
    if (s.language == 1 && loadFormTexts("HF047001") == 0) applyFormTexts();
    m_currencyCaption = m_grid2Group2->text();

    m_progress = std::make_unique<ui::WindowProgress>(m_progressBar1);
}

// A window deleted during an import (the program ending) lets the run end first (m_run): the
// run drives the window's bar and shows its messages through the window's thread.
frmimport::~frmimport() = default;

void frmimport::buildControls()
{
    auto* header = new QHBoxLayout;
    m_label3 = label(this, "Label3", "Company: ");
    m_label4 = label(this, "Label4", QString());
    m_label15 = label(this, "Label15", "Fiscal Year: ");
    m_label20 = label(this, "Label20", QString());
    m_label5 = label(this, "Label5", "Month:");
    m_label8 = label(this, "Label8", QString());
    for (QLabel* l : {m_label3, m_label4, m_label15, m_label20, m_label5, m_label8}) header->addWidget(l);
    header->addStretch();

    QGroupBox* fileFrame = frame(this, "FrameFile", "Select import file");
    m_file1 = new QListWidget(fileFrame);
    m_file1->setObjectName("File1");
    auto* fileLayout = new QVBoxLayout(fileFrame);
    fileLayout->addWidget(m_file1);
    fileLayout->addStretch();

    QGroupBox* setup = frame(this, "FrameSetup", "Data entry setup");
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m).rightJustified(2, '0');
    QLabel* monthLabel = label(setup, "LabelMonth", "Month you are importing");
    m_lstmonth = listBox(setup, "Lstmonth", months);
    QLabel* sepLabel = label(setup, "LabelSeparator", "Field separator");
    m_lstsep = listBox(setup, "Lstsep", {",", ";", ":", "TAB"});
    m_chkInc = checkBox(setup, "ChkInc", "Incremental  Import");
    m_check1 = checkBox(setup, "Check1", "Identify wrong entries");
    // The set-up lists ask for the height of their entries (the twelve months, the separators, the
    // files: one entry's while there is none) and take no more: no room stands empty in one while
    // another scrolls; the results below take the rest of the height.
    for (QListWidget* l : {m_file1, m_lstmonth, m_lstsep}) {
        ui::askHeightOfRowsHeld(l, 3);
        l->setSizePolicy(l->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    }
    auto* setupLayout = new QGridLayout(setup);
    setupLayout->addWidget(monthLabel, 0, 0);
    setupLayout->addWidget(sepLabel, 0, 1);
    setupLayout->addWidget(m_lstmonth, 1, 0);
    setupLayout->addWidget(m_lstsep, 1, 1);
    setupLayout->addWidget(m_chkInc, 2, 0, 1, 2);
    setupLayout->addWidget(m_check1, 3, 0, 1, 2);

    QGroupBox* types = frame(this, "FrameAccountType", "Define Account Type");
    m_check3 = checkBox(types, "Check3", "Select");
    m_lstAcctype = listBox(types, "LstAcctype", {"Expense", "Revenue", "Capital"});
    // As tall as its three types: the months beside it take the room it would keep.
    ui::askHeightOfRowsHeld(m_lstAcctype, 3);
    // The three kinds, no more room than they take.
    m_lstAcctype->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_lstAcctype->setSizePolicy(m_lstAcctype->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    m_check4 = checkBox(types, "Check4", "Account");
    m_txtAcStart = lineEdit(types, "txtAcStart", "1", "Start position");
    m_txtAcTam = lineEdit(types, "TxtAcTam", "1", "Number of digits");
    m_check5 = checkBox(types, "Check5", "Expense =");
    m_text3 = lineEdit(types, "Text3", "1", "Value in the account number that identifies it as expense.");
    m_check6 = checkBox(types, "Check6", "Revenue =");
    m_text4 = lineEdit(types, "Text4", "1", "Value in the account number that identifies it as revenue.");
    m_check7 = checkBox(types, "Check7", "Capital =");
    m_text5 = lineEdit(types, "Text5", "1", "Value in the account number that identifies it as capital.");
    m_lstAcctype->setMaximumHeight(6 * m_lstAcctype->fontMetrics().height() + 6);
    auto* typeLayout = new QGridLayout(types);
    typeLayout->addWidget(m_check3, 0, 0);
    typeLayout->addWidget(m_lstAcctype, 1, 0, 4, 1);
    typeLayout->addWidget(m_check4, 0, 1);
    typeLayout->addWidget(m_txtAcStart, 0, 2);
    typeLayout->addWidget(m_txtAcTam, 0, 3);
    typeLayout->addWidget(m_check5, 1, 1);
    typeLayout->addWidget(m_text3, 1, 2);
    typeLayout->addWidget(m_check6, 2, 1);
    typeLayout->addWidget(m_text4, 2, 2);
    typeLayout->addWidget(m_check7, 3, 1);
    typeLayout->addWidget(m_text5, 3, 2);

    QGroupBox* stats = frame(this, "FrameStatistics", "Statistics");
    m_txtRecordsRead = counter(stats, "TxtRecordsRead");
    m_txtRecordsImported = counter(stats, "TxtRecordsImported");
    m_txtRecordsDiscarded = counter(stats, "txtRecordsDiscarded");
    m_txtMissingCenter = counter(stats, "Txtmissingcenter");
    m_txtWrongEntries = counter(stats, "TxtWrongEntries");
    QLabel* statLabels[5] = {label(stats, "LabelRead", "Records read:"), label(stats, "LabelImported", "Records Imported:"),
                             label(stats, "LabelDiscarded", "Records Discarded:"),
                             label(stats, "LabelWrong", "Wrong Entries:"),
                             label(stats, "LabelMissing", "Missing Cost Centers:")};
    QLineEdit* statBoxes[5] = {m_txtRecordsRead, m_txtRecordsImported, m_txtRecordsDiscarded, m_txtWrongEntries,
                               m_txtMissingCenter};
    auto* statLayout = new QGridLayout(stats);
    // Close rows: the amounts under the counters show their first rows in a font of tall lines
    // on a small screen.
    statLayout->setVerticalSpacing(2);
    for (int i = 0; i < 5; ++i) {
        statLayout->addWidget(statLabels[i], i, 0);
        statLayout->addWidget(statBoxes[i], i, 1);
    }
    QGroupBox* chart = frame(stats, "FrameChart", "Chart of Accounts");
    QLabel* before = label(chart, "LabelBefore", "Before this run");
    QLabel* added = label(chart, "LabelNew", "New this run");
    m_txtChartAccounts = counter(chart, "TxtChartAccounts");
    m_txtNewAccounts = counter(chart, "TxtNewAccounts");
    auto* chartLayout = new QGridLayout(chart);
    chartLayout->setVerticalSpacing(2);
    chartLayout->addWidget(before, 0, 0);
    chartLayout->addWidget(m_txtChartAccounts, 0, 1);
    chartLayout->addWidget(added, 1, 0);
    chartLayout->addWidget(m_txtNewAccounts, 1, 1);
    // The chart counters under the others: the statistics stay as narrow as their amounts.
    statLayout->addWidget(chart, 5, 0, 1, 2);
    m_grid2Caption = label(stats, "SSDBGrid2Caption", "Amounts");
    m_grid2Group1 = label(stats, "SSDBGrid2Group1", "Cost Center");
    m_grid2Group2 = label(stats, "SSDBGrid2Group2", "Budget Currency");
    m_grid2 = listGrid(stats, "SSDBGrid2", {"Center", "Currency", "amount", "Amount"});
    // The statistics widen with the amounts they show, each column as wide as its figures, always
    // with the room of a vertical scroll bar beside them (keepColumnsInView): a width that followed
    // the bar as it came and went left the columns filling the grid to the pixel, and whether a
    // sideways bar then stood over the third row depended on when the window's refit fell. The
    // amounts show three whole rows in any font once a run put them in (one row's height before),
    // and all of them where the window has the room.
    m_grid2->horizontalHeader()->setStretchLastSection(false);
    ui::askHeightOfRowsHeld(m_grid2, 3);
    auto* groups = new QHBoxLayout;
    groups->addWidget(m_grid2Group1, 3);
    groups->addWidget(m_grid2Group2, 1);
    statLayout->addWidget(m_grid2Caption, 6, 0, 1, 2);
    statLayout->addLayout(groups, 7, 0, 1, 2);
    statLayout->addWidget(m_grid2, 8, 0, 1, 2);
    statLayout->setRowStretch(8, 1);

    QGroupBox* discarded = frame(this, "FrameDiscarded", "Records discarded");
    m_grid5 = listGrid(discarded, "SSDBGrid5", movementColumns());
    (new QVBoxLayout(discarded))->addWidget(m_grid5);
    QGroupBox* wrong = frame(this, "FrameWrong", "Wrong entries this run");
    m_grid3 = listGrid(wrong, "SSDBGrid3", movementColumns());
    (new QVBoxLayout(wrong))->addWidget(m_grid3);
    QGroupBox* newAccounts = frame(this, "FrameNewAccounts", "New accounts included in this run");
    m_grid4 = listGrid(newAccounts, "SSDBGrid4", {"Center", "Account", "Description"});
    (new QVBoxLayout(newAccounts))->addWidget(m_grid4);
    // The captions of the amounts stand over them, on the right.
    const std::pair<QTableWidget*, int> amountColumns[] = {{m_grid2, 2}, {m_grid2, 3}, {m_grid3, movementAmountColumn}};
    for (const auto& [grid, column] : amountColumns)
        grid->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QTableWidget* g : {m_grid2, m_grid3, m_grid4, m_grid5}) fitColumns(g);
    // The results show three whole rows each once they hold them, in any font, as the amounts do;
    // one row's height while a run put nothing in them.
    for (QTableWidget* g : {m_grid3, m_grid4, m_grid5}) ui::askHeightOfRowsHeld(g, 3);
    ui::keepColumnsInView(m_grid2);
    // Columns that widen (a run's figures, the window's refit) widen the grid with them.
    connect(m_grid2->horizontalHeader(), &QHeaderView::sectionResized, m_grid2, [this] { ui::keepColumnsInView(m_grid2); });

    QGroupBox* options = frame(this, "FrameOptions", "Options");
    m_cmdWED = button(options, "CmdWED", "&Define Wrong Entry");
    m_cmdPnew = button(options, "CmdPnew", "Print New &Accounts");
    m_cmdPwrong = button(options, "Cmdpwrong", "Print &Wrong Entries");
    m_cmdHelp = button(options, "Cmdhelp", "&Help");
    m_cmdCancel = button(options, "Cmdcancel", "&Cancel", "Will not update databases");
    m_cmdImport = button(options, "Cmdimport", "&Import");
    m_cmdExit = button(options, "Cmdexit", "E&xit");
    auto* optionLayout = new QVBoxLayout(options);
    for (QPushButton* b : {m_cmdWED, m_cmdPnew, m_cmdPwrong, m_cmdHelp, m_cmdCancel, m_cmdImport, m_cmdExit})
        optionLayout->addWidget(b);
    optionLayout->addStretch();
    m_cmdWED->setEnabled(false);
    m_cmdPnew->setEnabled(false);
    m_cmdPwrong->setEnabled(false);
    m_cmdExit->setEnabled(false);
    m_commands = {fileFrame, setup, types, options};

    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName("ProgressBar1");
    m_progressBar1->setValue(0);

    // The work copy of the wrong-entry rules, kept out of sight.
    m_grid1 = listGrid(this, "SSDBGrid1",
                       {"Ccusto", "Rules1", "conta", "rules2", "dolares", "rules3", "day", "rules4", "voucher", "rules5", "start"});
    m_grid1->hide();

    // The set-up frames in a row above the statistics and the three lists; the statistics as
    // wide as their counters and amounts need, the lists the rest; the options on the right.
    auto* top = new QGridLayout;
    auto* setupRow = new QHBoxLayout;
    setupRow->addWidget(fileFrame, 1);
    setupRow->addWidget(setup, 2);
    setupRow->addWidget(types, 1);
    top->addLayout(setupRow, 0, 0);
    top->addWidget(options, 0, 1, 2, 1);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(stats, 0);
    auto* lists = new QVBoxLayout;
    lists->addWidget(newAccounts);
    lists->addWidget(wrong);
    lists->addWidget(discarded);
    resultRow->addLayout(lists, 1);
    top->addLayout(resultRow, 1, 0);
    top->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(top);
    layout->addWidget(m_progressBar1);
    resize(1000, 680);
    // Tab follows reading order: the top row of frames, the statistics, the three lists beside
    // them, then the commands on the right.
    ui::chainTabOrder({fileFrame, setup, types, m_txtRecordsRead, m_txtRecordsImported, m_txtRecordsDiscarded,
                       m_txtWrongEntries, m_txtMissingCenter, chart, m_grid2, newAccounts, wrong, discarded, options});

    // Handlers.
    connect(m_check3, &QCheckBox::clicked, this, [this](bool ticked) { setSelectMode(ticked); });
    connect(m_check4, &QCheckBox::clicked, this, [this](bool ticked) { setSelectMode(!ticked); });
    // A choice is a selected item (the focus alone makes an item current without choosing it).
    connect(m_lstmonth, &QListWidget::itemSelectionChanged, this, [this] { monthClicked(); });
    connect(m_lstsep, &QListWidget::itemSelectionChanged, this, [this] { separatorClicked(); });
    connect(m_file1, &QListWidget::itemSelectionChanged, this, [this] { fileClicked(); });
    connect(m_check1, &QCheckBox::toggled, m_cmdWED, &QPushButton::setEnabled);
    auto twoDigits = [](QChar key, const QString& text) {
        if (text.size() >= 2) return KeyVerdict::DiscardAndMoveOn;
        return (key.isDigit() && key.unicode() < 128) || key.unicode() == 8 ? KeyVerdict::Accept : KeyVerdict::Discard;
    };
    ui::filterTypedKeys(m_txtAcStart, twoDigits, {kExchangeShortcuts});
    ui::filterTypedKeys(m_txtAcTam, twoDigits, {kExchangeShortcuts});
    connect(m_cmdPnew, &QPushButton::clicked, this, [this] { printGrid(m_grid4, "New accounts included in this run"); });
    connect(m_cmdPwrong, &QPushButton::clicked, this, [this] { printGrid(m_grid3, "Wrong entries this run"); });
    connect(m_cmdWED, &QPushButton::clicked, this, [this] {
        try {
            showShellWindow<FrmWedRules>();
        } catch (const DbError& e) {
            // The criteria can not be read: said, and the editor is not opened.
            msgBox(e.message(m_cmdWED->text().remove('&') + " could not be opened."), MsgButtons::Ok, MsgIcon::Critical,
                   windowTitle());
        }
    });
    connect(m_cmdHelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdImport, &QPushButton::clicked, this, [this] { runImport(); });
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { exitClicked(); });
    // Escape presses Exit once a run has turned Cancel off.
    ui::setDialogKeys(this, m_cmdImport, m_cmdCancel, m_cmdExit);

    m_captionSetters = {
        [this](const QString& t) { setWindowTitle(t); },
        [this](const QString& t) { m_label3->setText(t); },
        [this](const QString& t) { m_label15->setText(t); },
        [this](const QString& t) { m_label5->setText(t); },
        [setup](const QString& t) { setup->setTitle(t); },
        [monthLabel](const QString& t) { monthLabel->setText(t); },
        [fileFrame](const QString& t) { fileFrame->setTitle(t); },
        [this](const QString& t) { m_chkInc->setText(t); },
        [this](const QString& t) { m_check1->setText(t); },
        [sepLabel](const QString& t) { sepLabel->setText(t); },
        [types](const QString& t) { types->setTitle(t); },
        [](const QString&) {},
        [this](const QString& t) { m_check3->setText(t); },
        [stats](const QString& t) { stats->setTitle(t); },
    };
    for (QLabel* l : statLabels) m_captionSetters << [l](const QString& t) { l->setText(t); };
    m_captionSetters << [chart](const QString& t) { chart->setTitle(t); } << [before](const QString& t) { before->setText(t); }
                     << [added](const QString& t) { added->setText(t); }
                     << [this](const QString& t) { m_grid2Caption->setText(t); }
                     << [this](const QString& t) { m_grid2Group1->setText(t); }
                     << [this](const QString& t) { m_grid2Group2->setText(t); };
    auto headings = [this](QTableWidget* grid) {
        for (int c = 0; c < grid->columnCount(); ++c)
            m_captionSetters << [grid, c](const QString& t) { grid->horizontalHeaderItem(c)->setText(t); };
    };
    headings(m_grid2);
    m_captionSetters << [newAccounts](const QString& t) { newAccounts->setTitle(t); };
    headings(m_grid4);
    m_captionSetters << [wrong](const QString& t) { wrong->setTitle(t); };
    headings(m_grid3);
    m_captionSetters << [discarded](const QString& t) { discarded->setTitle(t); };
    headings(m_grid5);
    m_captionSetters << [options](const QString& t) { options->setTitle(t); };
    for (QPushButton* b : {m_cmdWED, m_cmdPnew, m_cmdPwrong, m_cmdHelp, m_cmdCancel, m_cmdImport, m_cmdExit})
        m_captionSetters << [b](const QString& t) { b->setText(t); };
}

QList<QWidget*> frmimport::companions() const { return ui::openWindowsNamed({QStringLiteral("FrmWedRules")}); }

void frmimport::applyFormTexts()
{
    for (int k = 0; k < m_captionSetters.size(); ++k) applyFormText(k, m_captionSetters[k]);
}

void frmimport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // Centred across the main window's area, 400 twips below its top (higher when the window
    // would not fit below).
    centreWindowAcross(this, 400 / 15);
}

void frmimport::setSelectMode(bool select)
{
    m_check3->setChecked(select);
    m_check4->setChecked(!select);
    m_lstAcctype->setCurrentRow(0);
    m_lstAcctype->setEnabled(select);
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtAcTam, m_txtAcStart, m_text3, m_text4, m_text5, m_check5,
                                                      m_check6, m_check7})
        w->setEnabled(!select);
}

namespace {
QListWidgetItem* chosen(QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

void frmimport::monthClicked()
{
    QListWidgetItem* item = chosen(m_lstmonth);
    if (!item) return;
    m_label8->setText(item->text());
    session().importMonth = m_lstmonth->row(item);
}

void frmimport::separatorClicked()
{
    QListWidgetItem* item = chosen(m_lstsep);
    if (!item) return;
    session().fieldSeparator = item->text() == QLatin1String("TAB") ? QStringLiteral("\t") : item->text();
}

void frmimport::fileClicked()
{
    QListWidgetItem* item = chosen(m_file1);
    if (!item) return;
    m_importFile = QDir(session().appPath).filePath(item->text());
}

void frmimport::refreshFileList()
{
    // The list is brought in line with the folder in place: the entries of files that went away
    // are removed and those of new files inserted where their names sort, so the chosen file
    // stays chosen by its name. A chosen file that went away leaves nothing chosen (the list
    // would otherwise move the choice to its neighbour).
    const QStringList files =
        QDir(session().appPath).entryList({"*.txt", "*.csv"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QListWidgetItem* item = chosen(m_file1);
    const bool chosenGone = item && !files.contains(item->text());
    {
        const QSignalBlocker quiet(m_file1);
        for (int row = m_file1->count() - 1; row >= 0; --row)
            if (!files.contains(m_file1->item(row)->text())) delete m_file1->takeItem(row);
        for (int row = 0; row < files.size(); ++row)
            if (row >= m_file1->count() || m_file1->item(row)->text() != files.at(row))
                m_file1->insertItem(row, files.at(row));
        if (chosenGone) {
            m_file1->clearSelection();
            m_file1->setCurrentItem(nullptr);
        }
    }
    if (chosenGone) m_importFile.clear();
}

ImportSettings frmimport::settings() const
{
    ImportSettings st;
    st.file = m_importFile;
    QListWidgetItem* month = chosen(m_lstmonth);
    st.month = month ? m_lstmonth->row(month) : -1;
    st.incremental = m_chkInc->isChecked();
    st.incrementalCaption = captionShown(m_chkInc->text());
    st.identifyWrongEntries = m_check1->isChecked();
    st.types.mode = m_check3->isChecked() ? AccountTypeSettings::Mode::Select : AccountTypeSettings::Mode::Account;
    st.types.listChoice = qMax(0, m_lstAcctype->currentRow());
    st.types.expenseCode = m_text3->text();
    st.types.revenueCode = m_text4->text();
    st.types.capitalCode = m_text5->text();
    st.startText = m_txtAcStart->text();
    st.digitsText = m_txtAcTam->text();
    st.expenseTicked = m_check5->isChecked();
    st.revenueTicked = m_check6->isChecked();
    st.capitalTicked = m_check7->isChecked();
    // Nothing in the program sets the session's name mode; the settings file may.
    st.accountNameMode = session().accountNameMode.isEmpty() ? Settings::accountNameMode() : session().accountNameMode;
    return st;
}

void frmimport::runImport()
{
    ImportSettings st = settings();
    const QString what = "The import of " + QFileInfo(st.file).fileName();
    if (!m_run.mayStart(what)) return;   // one run at a time
    // A completed import closes the other windows, whose figures it changes: they are asked
    // first, and one that stays (its user answered Cancel) stops the import before it begins.
    if (!ui::askToLeave(otherWindows(windowTitle()))) return;
    // The rules window was asked as a window that closes (its No discards and closes it), and the
    // run reads the rules it edits: it goes now rather than stay in front of the import.
    if (!ui::leaveWindows(companions())) return;
    auto run = std::make_shared<ImportRun>();
    // What asks the user, or refuses, is done here before anything is read: a question of the
    // checks is asked, and the checks run again with the answer Yes.
    run->onResult = [this](const ImportResult& partial) { showResult(partial); };
    ImportResult checked;
    while (!run->check(st, checked)) {
        if (checked.status != ImportStatus::NeedsAnswer || !checked.question) {
            restartShown(st);
            finishImport(checked);
            return;
        }
        if (ui::askRunQuestion(checked.question->message) != MsgResult::Yes) {
            // Declined: nothing ran, and the window goes on showing the last run's figures.
            ui::showRunMessages(ImportRun::answerNo(checked).messages);
            Q_EMIT runFinished();
            return;
        }
        ImportRun::answerYes(st, *checked.question);
    }
    restartShown(st);

    // Reading, posting and the rebuild run on a worker with their own connections. What the
    // run shows comes to this thread in the order the run tells it: counters and lists
    // (queued), then the messages (which wait for their answer).
    st.progress = m_progress.get();
    run->onBusy = [this](bool busy) {
        m_run.post([busy] {
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        });
    };
    run->onResult = [this](const ImportResult& partial) { m_run.post([this, partial] { showResult(partial); }); };
    auto outcome = std::make_shared<ImportResult>();
    setCommandsEnabled(false);
    // The run's figures and messages are said while it still counts as running, as they came up
    // during the run; its failure and the commands back follow once it has ended.
    // The run takes the open year as it stands now; the months it marks come into the session
    // once it has ended.
    m_run.start(
        what, [run, st, checked, outcome, year = OpenYear::ofSession()] { *outcome = run->execute(st, checked, year); },
        [this, outcome](std::exception_ptr failure) {
            ui::WindowRun::showFailure(failure, windowTitle());
            finishImport(*outcome);
        },
        [this, outcome] {
            ImportRun::takeIntoSession(*outcome);
            m_progress->flush();
            showResult(*outcome);
            ui::showRunMessages(outcome->messages);
            outcome->messages = {};
        });
}

void frmimport::restartShown(const ImportSettings& st)
{
    // The bar starts from 0 with the run, not at the end of the run before while this one waits
    // for its file or is refused.
    m_progress->restart();
    if (st.month >= 0) {
        m_cmdCancel->setEnabled(false);
        m_cmdExit->setEnabled(true);
    }
}

void frmimport::finishImport(const ImportResult& r)
{
    m_progress->flush();
    m_result = r;
    showResult(r);
    ui::showRunMessages(r.messages);
    setCommandsEnabled(true);
    if (r.status == ImportStatus::Completed || r.status == ImportStatus::RebuildFailed) setToolbar(windowTitle());
    Q_EMIT runFinished();
}

void frmimport::setCommandsEnabled(bool enabled)
{
    for (QWidget* w : m_commands) w->setEnabled(enabled);
}

void frmimport::showResult(const ImportResult& r)
{
    // The account-type settings as the run left them; a run refused before it took them
    // changed none. The codes of the unticked boxes are blank for the run only: the boxes keep
    // what they hold, and the Select mode writes the code it found into the box of the type
    // chosen from the list.
    if (r.status != ImportStatus::NoMonth && r.status != ImportStatus::Refused) {
        if (r.switchedToSelect) setSelectMode(true);
        if (r.types.mode == AccountTypeSettings::Mode::Select) {
            const QString& found = r.types.listChoice == 0 ? r.types.expenseCode : r.types.revenueCode;
            QLineEdit* box = r.types.listChoice == 0 ? m_text3 : r.types.listChoice == 1 ? m_text4 : nullptr;
            if (box && !found.trimmed().isEmpty()) box->setText(found);
        }
    }

    // The window shows this run's figures only: the counts and the discarded lines of the file
    // as far as it was read, and what the run stored. A run that stored nothing (refused,
    // declined, rolled back) leaves no figure of the run before on the screen.
    // The run shows its result several times as it goes on (and once more when it ended): a list
    // grid is filled when its list changed.
    m_txtRecordsRead->setText(QString::number(r.recordsRead));
    m_txtRecordsImported->setText(QString::number(r.recordsImported));
    m_txtRecordsDiscarded->setText(QString::number(r.recordsDiscarded));
    m_txtMissingCenter->setText(QString::number(r.missingCenters));
    if (replaces(m_shownDiscarded, r.discarded)) showRows(m_grid5, r.discarded, cellsOf);
    if (!r.posted) {
        clearPostedFigures();
        return;
    }

    const PostingResult& p = r.posting;
    m_txtChartAccounts->setText(QString::number(p.rulesBefore));
    m_txtNewAccounts->setText(QString::number(p.newAccounts.size()));
    m_txtWrongEntries->setText(QString::number(p.wrongEntries.size()));
    m_cmdPnew->setEnabled(!p.newAccounts.isEmpty());
    m_cmdPwrong->setEnabled(!p.wrongEntries.isEmpty());
    if (replaces(m_shownRules, p.ruleCopy)) setGridRows(m_grid1, p.ruleCopy);
    m_grid2Group2->setText(m_currencyCaption + ": " + session().budgetCurrency);
    if (replaces(m_shownAmounts, p.amounts))
        showRows(
            m_grid2, p.amounts,
            [](const CenterAmounts& a) {
                return QStringList{a.center, a.currency, amountText(a.local), amountText(a.budget)};
            },
            {2, 3});
    if (replaces(m_shownNew, p.newAccounts))
        showRows(m_grid4, p.newAccounts, [](const NewAccount& a) { return QStringList{a.center, a.account, a.name}; });
    if (replaces(m_shownWrong, p.wrongEntries)) showRows(m_grid3, p.wrongEntries, cellsOf, {movementAmountColumn});
}

// Clears what only a posting shows: the chart counters, the wrong entries, the amounts, the
// lists of new accounts and wrong entries, and their print commands.
void frmimport::clearPostedFigures()
{
    for (QLineEdit* box : {m_txtChartAccounts, m_txtNewAccounts, m_txtWrongEntries}) box->setText("0");
    m_grid2Group2->setText(m_currencyCaption);
    clearRows(m_grid1, m_shownRules);
    clearRows(m_grid2, m_shownAmounts);
    clearRows(m_grid3, m_shownWrong);
    clearRows(m_grid4, m_shownNew);
    m_cmdPnew->setEnabled(false);
    m_cmdPwrong->setEnabled(false);
}

void frmimport::printGrid(QTableWidget* grid, const QString& title)
{
    const Session& s = session();
    ui::GridPrintInfo info;
    info.pageHeader = title + QString(20, ' ') + "Fiscal year: " + s.openFiscalYear + " " + s.fyStatusText +
                      "   Month: " + m_label8->text();
    // The product name and its copyright line, then the print date, time and page.
    info.pageFooter = ui::GridPrinter::footer("Orvanta Copyright (C) Orvanta Printed on ");
    ui::GridPrinter::print(*grid, info, this);
}

void frmimport::exitClicked()
{
    // The company and fiscal-year windows show the months processed as the import left them.
    showShellWindow<frmCompany>();
    showShellWindow<FrmFiscalYear>();
    close();
}

} // namespace orv
