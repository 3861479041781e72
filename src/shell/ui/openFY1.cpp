/*
 * Lets the user choose a company and one of its fiscal years, and opens that year. Form_Load reads
 * the companies and selects the first; a change of company refills the year list through
 * fillYearList, and a change of year goes to lstFY_Click, which records the choice. Grid and list
 * rows are tied to m_companyRows and m_yearList by index alone, so they must keep the same order.
 * Command1_Click passes the chosen rows to openFiscalYear and closes the dialog only when the year
 * was opened.
 */
#include "shell/ui/openFY1.h"

#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "shell/OwedRebuildAtOpening.h"
#include "shell/ToolEnabling.h"
#include "company/ui/FrmFiscalYear.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/TextBoxHeight.h"
#include "company/ui/frmCompany.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace orv {

namespace {

const QString kCaption = QStringLiteral("Open Fiscal Year");

// The company list's columns, by position: 0 number, 1 name, then the settings (column 3 repeats
// the center size).
const QStringList kCompanyColumns = {
    "Company ID",   "Company Name",  "CoCentersize", "CoCentersize", "CoAccountsize", "CoVouchersize", "CoVendorSize",
    "CoBudgetCurr", "CoCountryCurr", "CoTransFlag",  "CoCurrentFY",  "Coavgrate",     "Codailyrate",   "CoLanguage",
    "CoDayLoc",     "CoDateFormat",  "CoLogoFile",   "CoUse",        "CoMonthLoc",    "CoMonthFormat"};

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// Gives one text for each heading of kCompanyColumns, in the same order, the center size twice.
// The table gets its column count from the headings, so a value added or moved here needs the same
// change there.
QStringList companyCells(const CompanyRow& c)
{
    return {c.number,
            c.name,
            QString::number(c.centerSize),
            QString::number(c.centerSize),
            QString::number(c.accountSize),
            QString::number(c.voucherSize),
            QString::number(c.vendorSize),
            c.budgetCurrency,
            c.countryCurrency,
            boolText(c.transFlag),
            c.currentFy,
            boolText(c.avgRate),
            boolText(c.dailyRate),
            c.language,
            QString::number(c.dayLoc),
            c.dateFormat,
            c.logoFile,
            c.use,
            QString::number(c.monthLoc),
            c.monthFormat};
}

} // namespace

openFY1::openFY1(QWidget* parent) : QWidget(parent)
{
    setObjectName("openFY1");
    setWindowTitle(kCaption);

    m_companiesCaption = new QLabel("Companies", this);
    m_companiesCaption->setObjectName("SSDBGrid1Caption");
    m_companies = new QTableWidget(0, int(kCompanyColumns.size()), this);
    m_companies->setObjectName("SSDBGrid1");
    m_companies->setHorizontalHeaderLabels(kCompanyColumns);
    // Only the number and the name are visible; the settings are held in the hidden columns from 2
    // on.
    for (int c = 2; c < kCompanyColumns.size(); ++c)
        m_companies->setColumnHidden(c, true);
    m_companies->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_companies->setSelectionMode(QAbstractItemView::SingleSelection);
    m_companies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_companies->setTabKeyNavigation(false);
    m_companies->verticalHeader()->setVisible(false);
    m_companies->horizontalHeader()->setStretchLastSection(true);
    m_companies->installEventFilter(this);

    m_label1 = new QLabel("Fiscal Years", this);
    m_label1->setObjectName("Label1");
    m_years = new QListWidget(this);
    m_years->setObjectName("lstFY");

    m_yearRows = new QTableWidget(0, 6, this);
    m_yearRows->setObjectName("SSDBGrid2");
    // An explicitly hidden child stays hidden when its parent is shown. The table mirrors
    // m_yearList, and its six columns match the six values that fillYearList writes.
    m_yearRows->hide();

    auto display = [this](const QString& name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(name);
        f->setReadOnly(true);   // display only: typed keys are discarded
        return f;
    };
    m_company = display("Txtcompany");
    fitForName(m_company);
    m_label2 = new QLabel("Fiscal Year", this);
    m_label2->setObjectName("Label2");
    m_fy = display("TxtFy");
    m_label3 = new QLabel("Status", this);
    m_label3->setObjectName("Label3");
    m_fyStatus = display("Txtfystatus");

    m_instructions = new QPlainTextEdit(this);
    m_instructions->setObjectName("TxtInstructions");
    m_instructions->setReadOnly(true);
    ui::fitHeightToText(m_instructions);

    m_open = new QPushButton("Open", this);
    m_open->setObjectName("Command1");
    m_open->setToolTip("Open the selected fiscal year");
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("Command2");
    m_help = new QPushButton("Help", this);
    m_help->setObjectName("Command3");

    auto* lists = new QGridLayout;
    lists->addWidget(m_companiesCaption, 0, 0);
    lists->addWidget(m_companies, 1, 0);
    lists->addWidget(m_label1, 0, 1);
    lists->addWidget(m_years, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 1);
    auto* selection = new QHBoxLayout;
    selection->addWidget(m_company, 3);
    selection->addWidget(m_label2);
    selection->addWidget(m_fy, 1);
    selection->addWidget(m_label3);
    selection->addWidget(m_fyStatus, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(selection);
    layout->addWidget(m_instructions);
    layout->addLayout(buttons);

    // The signal comes on a change of row or column, so a step from the number to the name of the
    // same company also reads its years again. The row is -1 when no cell is current.
    connect(m_companies, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { SSDBGrid1_RowColChange(row); });
    // This signal follows the arrow keys as well as the mouse, so the year shown is the current
    // one however it was reached.
    connect(m_years, &QListWidget::currentRowChanged, this, &openFY1::lstFY_Click);
    connect(m_open, &QPushButton::clicked, this, &openFY1::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // The help file is looked up at each click, so a later change in the session takes effect.
    connect(m_help, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    // Enter opens the selected year, Escape cancels.
    ui::setDialogKeys(this, m_open, m_cancel);

    resize(640, 420);
    // Comes last because it needs the widgets and the connections above: selecting the first
    // company fills the year list through currentCellChanged.
    Form_Load();
}

void openFY1::Form_Load()
{
    Session& s = session();
    // Language 0 means none is set yet. The default is written to the shared session, so it holds
    // beyond this window.
    if (s.language == 0) s.language = 2;
    // The two reads share one handler but fail differently. If only the help text fails, the
    // companies are already stored and are still listed; if the companies fail, the help text is
    // not read and the grid stays empty.
    try {
        m_companyRows = listCompanies();
        m_instructions->setPlainText(helpText("HF006001"));
    } catch (const std::exception& e) {
        msgBox(failureMessage(e, "The companies can not be read."),
               MsgButtons::Ok, MsgIcon::Critical, kCaption);
    }
    if (s.language == 1) applyPortugueseTexts();

    {
        // The braces end the blocker before setCurrentCell below. That signal has to get through,
        // or the first company would be selected without its years.
        const QSignalBlocker block(m_companies);
        m_companies->setRowCount(int(m_companyRows.size()));
        for (int r = 0; r < m_companyRows.size(); ++r) {
            const QStringList cells = companyCells(m_companyRows[r]);
            for (int c = 0; c < cells.size(); ++c)
                m_companies->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    // The first company is selected, and its years listed, as the dialog opens.
    if (!m_companyRows.isEmpty()) m_companies->setCurrentCell(0, 0);
}

void openFY1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred once only, so showing the dialog again keeps the position the user gave it.
    if (m_placed) return;
    m_placed = true;
    centreWindow(this);
}

void openFY1::applyPortugueseTexts()
{
    // Without the caption block the English texts set in the constructor stay.
    if (!loadCaptionBlock("HF006002")) return;
    // The numbers are positions in the caption block: 0 is the title, 1 to 3 the buttons, 4 to 6
    // their tool tips, 7 to 9 the company list with its two visible headings, and 10 to 12 the
    // labels. The title matters beyond display, since Command1_Click passes it on as the window's
    // caption.
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, [this](const QString& t) { m_open->setText(t); });
    applyFormText(2, [this](const QString& t) { m_cancel->setText(t); });
    applyFormText(3, [this](const QString& t) { m_help->setText(t); });
    applyFormText(4, [this](const QString& t) { m_open->setToolTip(t); });
    applyFormText(5, [this](const QString& t) { m_cancel->setToolTip(t); });
    applyFormText(6, [this](const QString& t) { m_help->setToolTip(t); });
    applyFormText(7, [this](const QString& t) { m_companiesCaption->setText(t); });
    // The header item exists because the constructor set a label for every column; without one
    // this pointer would be null.
    applyFormText(8, [this](const QString& t) { m_companies->horizontalHeaderItem(0)->setText(t); });
    applyFormText(9, [this](const QString& t) { m_companies->horizontalHeaderItem(1)->setText(t); });
    applyFormText(10, [this](const QString& t) { m_label1->setText(t); });
    applyFormText(11, [this](const QString& t) { m_label2->setText(t); });
    applyFormText(12, [this](const QString& t) { m_label3->setText(t); });
}

void openFY1::SSDBGrid1_RowColChange(int row)
{
    if (row < 0 || row >= m_companyRows.size()) return;
    m_company->setText(m_companyRows[row].name);
    // The old year is forgotten before the new list is read. If the company has no years, or
    // reading them fails, m_selectedYear stays -1 and Command1_Click passes a null year instead of
    // one from the previous company.
    m_fy->clear();
    m_fyStatus->clear();
    m_selectedYear = -1;
    m_yearFile.clear();
    fillYearList(m_companyRows[row].number);
}

void openFY1::fillYearList(const QString& number)
{
    try {
        m_yearList = listYears(number);
    } catch (const DbError& e) {
        // Emptied so that the previous company's years do not remain; the code below then clears
        // the list on screen as well.
        m_yearList.clear();
        msgBox(e.message("The fiscal years of the company could not be read."), MsgButtons::Ok, MsgIcon::Critical,
               kCaption);
    }
    // Holds back currentRowChanged until the function returns, so lstFY_Click does not run while
    // the list is half filled.
    const QSignalBlocker block(m_years);
    m_years->clear();
    m_yearRows->setRowCount(int(m_yearList.size()));
    for (int r = 0; r < m_yearList.size(); ++r) {
        const YearRow& y = m_yearList[r];
        const QStringList values = {y.year, y.fileName, y.status, y.manualFlag, y.salaryAccount,
                                    QString::number(y.monthsProcessed)};
        for (int c = 0; c < values.size(); ++c)
            m_yearRows->setItem(r, c, new QTableWidgetItem(values[c]));
        // lstFY_Click cuts this text apart by position, so the year has to be four characters
        // long, followed by exactly one space.
        m_years->addItem(y.year + " " + statusWord(y.status));
    }
    if (!m_yearList.isEmpty()) {
        m_years->setCurrentRow(0);
        // Called directly because the blocker is still active and setCurrentRow sends no signal.
        lstFY_Click(0);
    }
}

void openFY1::lstFY_Click(int index)
{
    // currentRowChanged reports -1 when no row is current.
    if (index < 0 || index >= m_yearList.size()) return;
    const QString item = m_years->item(index)->text();
    // For the year 2024 the item begins with "2024 ": the first four characters are the year,
    // position 4 is the space, and the status starts at position 5. At most seven characters of
    // the status are shown.
    m_fy->setText(item.left(4));
    m_fyStatus->setText(item.mid(5, 7));
    m_selectedYear = index;
    // Keeps the hidden table on the same row as the visible list.
    m_yearRows->setCurrentCell(index, 0);
    m_yearFile = m_yearList[index].databaseFile();
}

void openFY1::Command1_Click()
{
    // The year open now is left only once no run works in it.
    if (ui::WindowRun::refuseWhileRunning(QStringLiteral("Open another year"), windowTitle())) return;
    // The row is checked again here because the grid has no current row when no company could be
    // listed.
    const int row = m_companies->currentRow();
    if (row < 0 || row >= m_companyRows.size()) {
        msgBox("OY001 - File was not selected or it does not exist. All files must reside in the application path.",
               MsgButtons::Ok, MsgIcon::Critical, kCaption);
        return;
    }
    // Null when no year is selected, which is left to openFiscalYear to answer. Otherwise it
    // points into m_yearList, so it is valid only until that list is filled again.
    const YearRow* year = m_selectedYear >= 0 ? &m_yearList[m_selectedYear] : nullptr;
    // Taken from the window rather than from kCaption, as the title may have been translated. The
    // callbacks copy it, and closeOtherWindows gets it as the caption of this dialog.
    const QString caption = windowTitle();
    // The windows of a year open now close before the session names another year, so that
    // what they finish on closing is done in the year they work in.
    const auto leaveOpenYear = [caption] { return !session().fyOpened || closeOtherWindows(caption); };
    OpenResult result;
    try {
        // the check of the year's file reads all of it: on a worker, the dialog's events going on
        const QString what = "The check of the fiscal year file " + (year ? year->databaseFile() : QString());
        // Each long step handed to this callback runs through m_run, with what as the name of the
        // work.
        const auto runLong = [this, what](const std::function<void()>& step) { m_run.wait(what, step); };
        // The leaveOpenYear callback answers true at once when no year is open; otherwise its
        // answer is that of closeOtherWindows, and a false means that a window stayed open.
        result = openFiscalYear(m_companyRows[row], year, [caption] { setToolbar(caption); }, leaveOpenYear, runLong);
    } catch (const DbError& e) {
        msgBox(e.message("The fiscal year could not be opened."), MsgButtons::Ok, MsgIcon::Critical, kCaption);
        return;
    } catch (const std::exception& e) {
        msgBox(failureMessage(e, "The fiscal year could not be opened."), MsgButtons::Ok, MsgIcon::Critical, kCaption);
        return;
    }
    // Every result but Opened returns from its case, so the dialog stays up with its selection and
    // the user can choose again.
    switch (result) {
    case OpenResult::InUse:
        msgBox("Can not open this company while it is being used by another user.", MsgButtons::Ok,
               MsgIcon::Information, kCaption);
        return;
    case OpenResult::NoFile:
        msgBox("OY001 - File was not selected or it does not exist. All files must reside in the application path.",
               MsgButtons::Ok, MsgIcon::Critical, kCaption);
        return;
    // This case reads year, so it relies on Damaged being returned only for a year that was passed
    // in.
    case OpenResult::Damaged:
        msgBox("The fiscal year file " + year->databaseFile() +
                   " is damaged and can not be opened.\r\nRestore the file from a backup copy.",
               MsgButtons::Ok, MsgIcon::Critical, kCaption);
        return;
    case OpenResult::WindowsOpen:   // the window that stayed open asked its user, who kept it
        return;
    case OpenResult::Opened:
        break;
    }
    // Reached only after Opened. The dialog goes first, then both windows of the new year appear,
    // and the rebuild runs after they have been shown.
    close();
    showShellWindow<frmCompany>();
    showShellWindow<FrmFiscalYear>();
    // A year whose roll-ups missed their rebuild has it now.
    rebuildOwedTables();
}

bool openFY1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_companies && event->type() == QEvent::KeyPress) {
        // The user moves between companies only: Left and Right are discarded. Tab does not move
        // between cells (the list's Tab navigation is off) but on to the years, as in any window.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps the key from the grid. Up, Down and the other keys fall through and
        // move between the companies as usual.
        if (key == Qt::Key_Left || key == Qt::Key_Right) return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
