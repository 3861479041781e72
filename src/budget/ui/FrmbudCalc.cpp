#include "budget/ui/FrmbudCalc.h"

#include "budget/CalcSupport.h"
#include "budget/ui/ARBudgetRules.h"
#include "budget/ui/ARgera.h"
#include "contracts/ui/ARcontracts.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Months.h"
#include "organisation/ui/ARorgchart.h"
#include "reports/ui/ARCCenterBudget.h"
#include "subjects/ui/ARsubDet.h"
#include "platform/Desktop.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/TextBoxHeight.h"
#include "common/InterfaceTexts.h"
#include "common/YearSettings.h"
#include "company/ui/PropertyGrid.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/TabChain.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString totalsColour = QStringLiteral("#C0FFFF");   // &H00FFFFC0
const QString negativeColour = QStringLiteral("#FF0000"); // &HFF

// A view of the run told from the run's thread, shown on the window's thread in the order told.
class QueuedView : public GenerationView {
public:
    QueuedView(ui::WindowRun& run, GenerationView* view) : m_run(run), m_view(view) { }
    void tickStep(Step step) override
    {
        post([v = m_view, step] { v->tickStep(step); });
    }
    void showTotals(Currency expenses, Currency revenues, Currency capital, Currency netIncome) override
    {
        post([=, v = m_view] { v->showTotals(expenses, revenues, capital, netIncome); });
    }
    void disableGenerate() override
    {
        post([v = m_view] { v->disableGenerate(); });
    }
    void showStamps(const QString& lastUpdated, const QString& lastBudget) override
    {
        post([=, v = m_view] { v->showStamps(lastUpdated, lastBudget); });
    }

private:
    template <class F> void post(F f) { m_run.post(std::move(f)); }
    ui::WindowRun& m_run;
    GenerationView* m_view;
};

// A stored date and time ("yyyy-MM-dd hh:mm:ss") in the system's format.
QString dateTimeText(const QString& stored)
{
    const QString text = stored.trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? QLocale::system().toString(dt, QLocale::ShortFormat) : text;
}

} // namespace

FrmbudCalc::FrmbudCalc(QWidget* parent) : QWidget(parent)
{
    Session& s = session();
    setObjectName("FrmbudCalc");
    setWindowTitle("Budget generation");

    // Property grid and system tables.
    m_propertiesCaption = label(this, "SSDBGrid1Caption", "Properties Fiscal Year");
    m_properties = named(new QTableWidget(0, 2, this), "SSDBGrid1");
    m_properties->setHorizontalHeaderLabels({"properties", "value"});
    m_properties->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_properties->verticalHeader()->hide();
    // The values show whole on one line; the property names take the rest, broken into lines
    // where the grid is too narrow for them, each row as high as its lines.
    m_properties->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_properties->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui::boundContentFitting(m_properties);
    m_properties->setWordWrap(true);
    ui::fitShownRowHeights(m_properties);
    m_tablesCaption = label(this, "SSDBGrid2Caption", "System Tables");
    m_tables = named(new QTableWidget(0, 1, this), "SSDBGrid2");
    m_tables->setHorizontalHeaderLabels({"tables"});
    m_tables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tables->verticalHeader()->hide();
    m_tables->horizontalHeader()->setStretchLastSection(true);
    m_description = named(new QPlainTextEdit(this), "Text1");
    m_description->setReadOnly(true);
    m_help = named(new QPlainTextEdit("Immediate Instructions", this), "Text6");
    m_help->setReadOnly(true);
    auto* image = label(this, "Image1", QString());

    // Month options: every Yes ticked at design.
    auto* options = new QWidget(this);
    m_options = options;
    ui::markNotStored(options);   // the options of the calculation run
    auto* grid = new QGridLayout(options);
    grid->addWidget(label(options, "Label6", "Calculation Options"), 0, 0);
    grid->addWidget(label(options, "Label8", "Yes"), 0, 1);
    grid->addWidget(label(options, "Label9", "No"), 0, 2);
    grid->addWidget(label(options, "Label10", "Act"), 0, 3);
    static const char* const monthLabels[] = {"Label7", "Label11", "Label12", "Label13", "Label14", "Label15",
        "Label16", "Label17", "Label18", "Label19", "Label20", "Label21"};
    for (int m = 1; m <= 12; ++m) {
        grid->addWidget(label(options, monthLabels[m - 1], monthName(m, session().language)), m, 0);
        m_yes[m - 1] = checkBox(options, "Chkyes" + QString::number(m));
        m_no[m - 1] = checkBox(options, (m == 3 ? "chkno" : "Chkno") + QString::number(m));
        m_act[m - 1] = checkBox(options, "Chkact" + QString::number(m));
        m_yes[m - 1]->setChecked(true);
        grid->addWidget(m_yes[m - 1], m, 1);
        grid->addWidget(m_no[m - 1], m, 2);
        grid->addWidget(m_act[m - 1], m, 3);
        // A change of a box, by the user or by another handler, runs its handler at once.
        connect(m_yes[m - 1], &QCheckBox::toggled, this, [this, m](bool on) { yesClicked(m, on); });
        connect(m_no[m - 1], &QCheckBox::toggled, this, [this, m](bool on) { noClicked(m, on); });
        connect(m_act[m - 1], &QCheckBox::toggled, this, [this, m](bool on) { actClicked(m, on); });
    }

    // Steps and progress of a run.
    auto* process = named(new QGroupBox("Process", this), "Frame2");
    auto* pl = new QVBoxLayout(process);
    m_chkP1 = checkBox(process, "ChkP1", "Calculating Budget for accounts based on History");
    m_chkP2 = checkBox(process, "ChkP2", "Calculating Budget for accounts based on Salary");
    m_chkp3 = checkBox(process, "Chkp3", "Calculating Budget for accounts based on Contracts");
    m_chkp5 = checkBox(process, "Chkp5", "Calculating Budget for accounts based on Subject");
    m_chkp6 = checkBox(process, "Chkp6", "Updating accounts database");
    m_chkp7 = checkBox(process, "Chkp7", "Updating summary Cost Centers");
    m_check1 = checkBox(process, "Check1", "Updating Virtual Cost Centers");
    m_check2 = checkBox(process, "Check2", "Updating Corporate Groups");
    m_check3 = checkBox(process, "Check3", "Updating Personal Groups");
    for (QCheckBox* c : {m_chkP1, m_chkP2, m_chkp3, m_chkp5, m_chkp6, m_chkp7, m_check1, m_check2, m_check3}) {
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        pl->addWidget(c);
    }
    m_bar = named(new QProgressBar(process), "ProgressBar1");
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    pl->addWidget(m_bar);
    m_barAdapter = std::make_unique<ui::WindowProgress>(m_bar);

    // Totals.
    auto* totals = named(new QGroupBox("Calculated Budget", this), "Frame3");
    auto* tl = new QGridLayout(totals);
    static const char* const totalLabels[] = {"Label2", "Label3", "Label4", "Label5"};
    static const char* const totalCaptions[] = {"Expenses", "Revenues", "Capital", "Net Income"};
    for (int i = 0; i < 4; ++i) {
        // One total a line, its caption before it: four totals of the widest amounts side by side
        // would need more than the window's third.
        tl->addWidget(label(totals, totalLabels[i], totalCaptions[i]), i, 0);
        m_totals[i] = new QLineEdit(totals);
        m_totals[i]->setObjectName("Text" + QString::number(i + 2));
        m_totals[i]->setReadOnly(true);
        m_totals[i]->setStyleSheet("background-color: " + totalsColour);
        // The budget's totals add every account of every center.
        ui::fitAmountField(m_totals[i], ui::AmountRange::Total);
        tl->addWidget(m_totals[i], i, 1);
    }

    m_lblorca = label(this, "lblorca", "Budget number ");
    m_generate = named(new QPushButton("&Generate", this), "Cmdlaunch");
    m_generate->setToolTip("Generates new budget");
    m_document = named(new QPushButton("&Document", this), "Command3");
    m_helpButton = named(new QPushButton("&Help", this), "Cmdhelp");
    m_helpButton->setToolTip("Displays Help");
    m_close = named(new QPushButton("&Close", this), "Cmdexit");
    connect(m_generate, &QPushButton::clicked, this, [this] { Cmdlaunch_Click(); });
    connect(m_document, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(m_helpButton, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    // The first column: the properties, the system tables and the chosen table's description
    // under them; the grids share the height the description leaves. The run's steps, totals and
    // buttons have the third column to themselves: with the tables under them it would need more
    // than a desktop's area under its title bar (1024x747) in a font of tall lines. The
    // instructions and the description are as high as their texts, so that no room stands empty
    // while a grid scrolls.
    auto* left = new QVBoxLayout;
    left->addWidget(m_propertiesCaption);
    left->addWidget(m_properties, 1);
    left->addWidget(m_tablesCaption);
    left->addWidget(m_tables, 1);
    left->addWidget(m_description);
    // Each grid asks for the height of its rows and takes no more: no room stands empty under
    // its rows while the other scrolls.
    for (QTableWidget* g : {m_properties, m_tables}) {
        ui::askHeightOfRows(g, 3, false);   // three whole rows at least
        g->setSizePolicy(g->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    }
    auto* middle = new QVBoxLayout;
    middle->addWidget(image);
    middle->addWidget(options);
    // The instructions take the height the month options leave, up to that of their text.
    middle->addWidget(m_help, 1);
    ui::fitHeightToText(m_help, 3);
    ui::fitHeightToText(m_description, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(process);
    right->addWidget(totals);
    right->addWidget(m_lblorca);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_generate, m_document, m_helpButton, m_close}) buttons->addWidget(b);
    right->addLayout(buttons);
    right->addStretch(1);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 3);
    top->addLayout(middle, 2);
    top->addLayout(right, 3);
    resize(1000, 640);
    // Column by column from the top: the properties, the system tables and the chosen table's
    // description, the month options and the instructions, then the run's totals and its buttons.
    ui::chainTabOrder({m_properties, m_tables, m_description, options, m_help, totals, m_generate, m_document,
                       m_helpButton, m_close});
    // The two read-only grids are one Tab stop each; Escape closes the window.
    for (QTableWidget* g : {m_properties, m_tables}) g->setTabKeyNavigation(false);
    ui::setDialogKeys(this, nullptr, nullptr, m_close);

    // Load step.
    m_help->setPlainText(helpText("HF001001"));
    for (int i = 1; i <= 12; ++i) m_tableHelpTexts << helpText(QString("HF001%1").arg(i + 1, 3, 10, QChar('0')));
    m_tableHelpTexts << QString() << QString();
    if (s.language == 1 && loadFormTexts("HF036001") == 0) setWindowCaptions();
    m_lblorca->setText(m_lblorca->text() + QString::number(qint64(s.budgetNumber + 1)));
    s.monthOption.fill(1);

    fillPropertyGrid();
    fillSystemTables();
    connect(m_tables, &QTableWidget::currentCellChanged, this,
        [this](int row) { m_description->setPlainText(m_tableHelpTexts.value(row)); });
}

// A window deleted during a run (the program ending) lets the run end first (m_run): the run
// drives the window's bar and shows its messages through the window's thread.
FrmbudCalc::~FrmbudCalc() = default;

void FrmbudCalc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // Centred across the main window's area, 250 twips below its top.
    centreWindowAcross(this, 250 / 15);
}

void FrmbudCalc::setWindowCaptions()
{
    const QStringList& t = session().formTexts;
    auto text = [&](int k, const std::function<void(const QString&)>& set) {
        if (k < t.size()) set(t.at(k));
    };
    text(0, [this](const QString& v) { setWindowTitle(v); });
    static const char* const boxes[]
        = {"Frame2", "ChkP1", "ChkP2", "Chkp3", "Chkp5", "Chkp6", "Chkp7", "Check1", "Check2", "Check3", "Frame3"};
    for (int i = 0; i < 11; ++i)
        text(i + 1, [&](const QString& v) {
            QWidget* w = findChild<QWidget*>(boxes[i]);
            if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(v);
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setText(v);
        });
    static const char* const labels[] = {"Label2", "Label3", "Label4", "Label5"};
    for (int i = 0; i < 4; ++i) text(12 + i, [&](const QString& v) { findChild<QLabel*>(labels[i])->setText(v); });
    text(16, [this](const QString& v) { m_tablesCaption->setText(v); });
    text(17, [this](const QString& v) { findChild<QLabel*>("Label6")->setText(v); });
    text(18, [this](const QString& v) { m_generate->setText(v); });
    text(19, [this](const QString& v) { m_helpButton->setText(v); });
    text(20, [this](const QString& v) { m_document->setText(v); });
    text(21, [this](const QString& v) { m_close->setText(v); });
    text(22, [this](const QString& v) { m_lblorca->setText(v); });
}

void FrmbudCalc::fillPropertyGrid()
{
    const std::optional<FiscalYearRecord> y = readYearSettings();
    if (!y) return; // no record: the grid stays empty

    const bool labelled = loadFormTexts("HF035001") == 0;
    if (labelled) m_propertiesCaption->setText(session().formTexts.value(0));
    const QStringList labels = session().formTexts;
    // the years and counts marked, for the generation report to print them as numbers
    const QList<int> numbers = yearPropertyNumberRows(*y, labelled ? &labels : nullptr);
    int index = 0;
    for (const auto& [label, value] : yearPropertyRows(*y, labelled ? &labels : nullptr)) {
        const int r = m_properties->rowCount();
        m_properties->insertRow(r);
        m_properties->setItem(r, 0, new QTableWidgetItem(label));
        auto* cell = new QTableWidgetItem(value);
        if (numbers.contains(index++)) cell->setData(ARFYproperties::NumberRole, true);
        m_properties->setItem(r, 1, cell);
    }
}

void FrmbudCalc::fillSystemTables()
{
    if (loadFormTexts("HF036003") != 0) return;
    const QStringList t = session().formTexts;
    m_tables->setRowCount(13);
    for (int i = 0; i < 13; ++i) m_tables->setItem(i, 0, new QTableWidgetItem(i < 9 ? t.value(i) : QString()));
    m_description->setPlainText(m_tableHelpTexts.value(0));
}

// The month options. The three boxes of a month work as one choice: ticking a box picks its
// option, unticking the ticked box falls back to the other of Yes and No (Act falls back to No).
// Every month thus shows exactly one ticked box, and it is the option a run uses.
void FrmbudCalc::setMonthOption(int m, int option)
{
    const std::array<QCheckBox*, 3> boxes = {m_no[m - 1], m_yes[m - 1], m_act[m - 1]}; // by option 0, 1, 2
    for (int o = 0; o < 3; ++o) {
        const QSignalBlocker block(boxes[o]);
        boxes[o]->setChecked(o == option);
    }
    m_lastOptionMark = option == 1 ? "Y" : option == 2 ? "A" : "N";
    session().monthOption[m - 1] = option;
}

void FrmbudCalc::yesClicked(int m, bool ticked) { setMonthOption(m, ticked ? 1 : 0); }

void FrmbudCalc::noClicked(int m, bool ticked) { setMonthOption(m, ticked ? 0 : 1); }

void FrmbudCalc::actClicked(int m, bool ticked) { setMonthOption(m, ticked ? 2 : 0); }

void FrmbudCalc::Cmdlaunch_Click()
{
    const QString what = QStringLiteral("The budget generation");
    if (!m_run.mayStart(what)) return;   // one run at a time
    if (const std::optional<GenerationOutcome> refused = refuseBudgetGeneration()) {
        ui::showRunMessages(refused->messages);
        return;
    }
    auto view = std::make_shared<QueuedView>(m_run, static_cast<GenerationView*>(this));
    // The run takes the open year and the month options as they stand now; its totals and the
    // budget's number come into the session once it has ended.
    const GenerationOptions options{view.get(), m_barAdapter.get(), OpenYear::ofSession(), session().monthOption};
    setCommandsEnabled(false);
    if (!startGeneration(what, [options] { return runBudgetGeneration(options); }, options, view))
        setCommandsEnabled(true);
}

bool FrmbudCalc::startGeneration(const QString& what, std::function<GenerationOutcome()> work,
                                 const GenerationOptions& options, std::shared_ptr<GenerationView> view)
{
    auto outcome = std::make_shared<GenerationOutcome>();
    auto answer = std::make_shared<std::optional<MsgResult>>();
    return m_run.start(
        what, [work, view, outcome] { *outcome = work(); },
        [this, what, outcome, answer, view, options](std::exception_ptr failure) {
            // The answer to the rebuild's question: the run goes on from there, with nothing in
            // between (no event is handled before it has started again).
            if (!failure && answer->has_value()) {
                const auto rest = [options, asked = *outcome, a = **answer] {
                    return continueBudgetGeneration(options, asked, a);
                };
                if (startGeneration(what, rest, options, view)) return;
            }
            takeIntoSession(*outcome);
            ui::WindowRun::showFailure(failure, windowTitle());
            // A run that kept nothing leaves none of its steps, totals or progress on the
            // screen.
            if (outcome->status == GenerationResult::Failed) clearRun();
            m_barAdapter->flush();
            setCommandsEnabled(true);
            Q_EMIT runFinished();
        },
        [this, outcome, answer] {
            // What the run says, and its question, while it still counts as running.
            m_barAdapter->flush();
            ui::showRunMessages(outcome->messages);
            if (outcome->rebuildQuestion) *answer = ui::askRunQuestion(*outcome->rebuildQuestion);
        });
}

void FrmbudCalc::clearRun()
{
    for (QCheckBox* c : {m_chkP1, m_chkP2, m_chkp3, m_chkp5, m_chkp6, m_chkp7, m_check1, m_check2, m_check3})
        c->setChecked(false);
    for (QLineEdit* t : m_totals) t->clear();
    m_totals[3]->setStyleSheet("background-color: " + totalsColour);
    m_barAdapter->setValue(0);
}

void FrmbudCalc::setCommandsEnabled(bool enabled)
{
    m_generate->setEnabled(enabled && !m_generated);
    for (QWidget* w : {static_cast<QWidget*>(m_document), static_cast<QWidget*>(m_close), m_options})
        w->setEnabled(enabled);
}

void FrmbudCalc::Command3_Click()
{
    session().rptGreenBar = QString::number(0x80FF80);
    ARCCenterBudget::instance().show(this);
    ARsubDet::instance().show(this);
    ARcontracts::instance().show(this);
    ARBudgetRules::instance().show(this);
    ARorgchart::instance().show(this);
    ARgera::instance().show(this);
}

void FrmbudCalc::tickStep(Step step)
{
    switch (step) {
    case Step::History:
        m_chkP1->setChecked(true);
        break;
    case Step::Salary:
        m_chkP2->setChecked(true);
        break;
    case Step::Contracts:
        m_chkp3->setChecked(true);
        break;
    case Step::Subjects:
        m_chkp5->setChecked(true);
        break;
    case Step::AccountTotals:
        m_chkp6->setChecked(true);
        break;
    case Step::Rollups:
        for (QCheckBox* c : {m_chkp7, m_check1, m_check2, m_check3}) c->setChecked(true);
        break;
    }
}

void FrmbudCalc::showTotals(Currency expenses, Currency revenues, Currency capital, Currency netIncome)
{
    const std::array<Currency, 4> amounts{expenses, revenues, capital, netIncome};
    for (int i = 0; i < 4; ++i) m_totals[i]->setText(currencyText(amounts[i]));
    m_totals[3]->setStyleSheet("background-color: " + (netIncome < Currency() ? negativeColour : totalsColour));
}

void FrmbudCalc::disableGenerate()
{
    m_generated = true;
    m_generate->setEnabled(false);
}

void FrmbudCalc::showStamps(const QString& lastUpdated, const QString& lastBudget)
{
    // Rows 22 and 23 of the property grid: last update and last budget.
    if (m_properties->rowCount() > 23) {
        m_properties->item(22, 1)->setText(dateTimeText(lastUpdated));
        m_properties->item(23, 1)->setText(dateTimeText(lastBudget));
    }
}

} // namespace orv
