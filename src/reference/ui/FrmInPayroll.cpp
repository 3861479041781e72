#include "reference/ui/FrmInPayroll.h"

#include "access/CommandAccess.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/OpenYear.h"
#include "data/Format.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/AmountFit.h"
#include "reference/PayrollImport.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/FrmUpdtpay.h"
#include "reference/ui/ReferenceWidgets.h"
#include "common/InterfaceTexts.h"
#include "common/MessageText.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/TextBoxHeight.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WrappedCheckBox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// The first line of the message of a run that did not take place or ended early: nothing of
// the file was stored.
QString notImported()
{
    return messageText("HF044002", QStringLiteral("The payroll was not imported; the payroll table is as it was.")) + '\n';
}

// A cell read as a number in the session's format; 0 when it holds none.
double cellNumber(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* it = grid->item(row, column);
    bool ok = false;
    const double v = it ? parseNumber(it->text(), &ok) : 0;
    return ok ? v : 0;
}

} // namespace

FrmInPayroll::FrmInPayroll(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmInPayroll");
    setWindowTitle("Import Payroll");
    setAttribute(Qt::WA_DeleteOnClose);

    Frame3 = new QGroupBox("Select Import File", this);
    Frame3->setObjectName("Frame3");
    File1 = new QListWidget(Frame3);
    File1->setObjectName("File1");
    Lstsep = new QListWidget(Frame3);
    Lstsep->setObjectName("Lstsep");
    Lstsep->addItems({",", ";", ":", "TAB"});
    Lstsep->setMaximumWidth(70);
    m_separatorLabel = label(Frame3, "LabelSeparator", "Field separator");
    auto* fileLayout = new QGridLayout(Frame3);
    fileLayout->addWidget(File1, 0, 0, 2, 1);
    fileLayout->addWidget(m_separatorLabel, 0, 1);
    fileLayout->addWidget(Lstsep, 1, 1);

    Frame1 = new QGroupBox("Set up", this);
    Frame1->setObjectName("Frame1");
    // The captions beside the calendar wrap rather than widen the left column: the salary
    // options and the pay periods beside it keep their width on a small screen.
    Chkreinit = named(new ui::WrappedCheckBox("Reinitialize file", Frame1), "Chkreinit");
    Chkupdt = named(new ui::WrappedCheckBox("Add to file", Frame1), "Chkupdt");
    Chkcurrency = named(new ui::WrappedCheckBox("Translate currency", Frame1), "Chkcurrency");
    Chkrate = checkBox(Frame1, "Chkrate", "Rate");
    Txtrate = lineEdit(Frame1, "Txtrate", {});
    Chkdate = checkBox(Frame1, "Chkdate", "Date");
    Chkavg = checkBox(Frame1, "Chkavg", "Average");
    Fracal = new QGroupBox(Frame1);
    Fracal->setObjectName("Fracal");
    Calendar1 = new QCalendarWidget(Fracal);
    Calendar1->setObjectName("Calendar1");
    (new QVBoxLayout(Fracal))->addWidget(Calendar1);
    Txtyear = lineEdit(Frame1, "Txtyear", "Text1");
    Txtmonth = lineEdit(Frame1, "Txtmonth", "Text1");
    Txtday = lineEdit(Frame1, "Txtday", "Text1");
    auto* setup = new QGridLayout(Frame1);
    setup->addWidget(Chkreinit, 0, 0);
    setup->addWidget(Chkupdt, 0, 1);
    setup->addWidget(Chkcurrency, 1, 0);
    setup->addWidget(Chkrate, 2, 0);
    setup->addWidget(Txtrate, 2, 1);
    setup->addWidget(Chkdate, 3, 0);
    setup->addWidget(Chkavg, 3, 1);
    setup->addWidget(Fracal, 0, 2, 5, 1);
    auto* dateLine = new QHBoxLayout;
    for (QLineEdit* e : {Txtyear, Txtmonth, Txtday}) {
        e->setReadOnly(true);
        e->setMaximumWidth(60);
        dateLine->addWidget(e);
    }
    setup->addLayout(dateLine, 4, 0, 1, 2);

    // Below the set-up, in the left column: Tab reaches it before the salary options.
    FrameRejected = new QGroupBox("Records rejected", this);
    FrameRejected->setObjectName("FrameRejected");
    GridRejected = refui::readOnlyGrid(FrameRejected, "GridRejected", {"Line", "Reason", "Line as read"});
    ui::fitColumnsToContent(GridRejected, 2);
    (new QVBoxLayout(FrameRejected))->addWidget(GridRejected);

    Frame2 = new QGroupBox("Salary", this);
    Frame2->setObjectName("Frame2");
    Chkmonth = checkBox(Frame2, "Chkmonth", "Monthly salary");
    Chkyear = checkBox(Frame2, "Chkyear", "Annual salary");
    // The long captions wrap beside the start month's column rather than widen the window.
    Chkrun = named(new ui::WrappedCheckBox("Set default for this run", Frame2), "Chkrun");
    Txtperc = lineEdit(Frame2, "Txtperc", "0.00");
    Lstmonth = new QListWidget(Frame2);
    Lstmonth->setObjectName("Lstmonth");
    for (int m = 1; m <= 12; ++m) Lstmonth->addItem(QString::number(m).rightJustified(2, '0'));
    // The twelve months asked for whole, no more room than they take: beside the options, not
    // under them, they cost the salary frame no height of its own.
    Lstmonth->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Lstmonth->setSizePolicy(Lstmonth->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    Chkfile = named(new ui::WrappedCheckBox("Use % from input file", Frame2), "Chkfile");
    Chktable = named(new ui::WrappedCheckBox("Use Salary review table", Frame2), "Chktable");
    m_percentLabel = label(Frame2, "LabelPercent", "Percent");
    m_startMonthLabel = label(Frame2, "LabelStartMonth", "Start month");
    auto* salaryLayout = new QHBoxLayout(Frame2);
    auto* salary = new QGridLayout;
    salary->addWidget(Chkmonth, 0, 0);
    salary->addWidget(Chkyear, 0, 1);
    salary->addWidget(Chkrun, 1, 0, 1, 2);
    salary->addWidget(m_percentLabel, 2, 0);
    salary->addWidget(Txtperc, 2, 1);
    salary->addWidget(Chkfile, 3, 0, 1, 2);
    salary->addWidget(Chktable, 4, 0, 1, 2);
    salary->setRowStretch(5, 1);
    // The start month under its caption in a column of its own beside the options, not across
    // their rows: a grid asks no more height of its rows for what spans them.
    auto* startMonth = new QVBoxLayout;
    startMonth->addWidget(m_startMonthLabel);
    startMonth->addWidget(Lstmonth);
    salaryLayout->addLayout(salary, 1);
    salaryLayout->addLayout(startMonth);

    // The file, the set-up and the salary options are those of one run, read as it starts and
    // kept nowhere; the review table beside them is stored data.
    for (QGroupBox* options : {Frame3, Frame1, Frame2}) ui::markNotStored(options);

    FraPay = new QGroupBox("Review && Pay Periods ", this);
    FraPay->setObjectName("FraPay");
    SSDBGrid1 = new QTableWidget(0, 3, FraPay);
    SSDBGrid1->setObjectName("SSDBGrid1");
    SSDBGrid1->setHorizontalHeaderLabels({"Month", "Increase", "Pay weeks"});
    SSDBGrid1->verticalHeader()->hide();
    SSDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The three columns as wide as their captions, all in view.
    {
        int width = 0;
        for (int c = 0; c < 3; ++c) {
            SSDBGrid1->setColumnWidth(c, SSDBGrid1->horizontalHeader()->sectionSizeHint(c) + 8);
            width += SSDBGrid1->columnWidth(c);
        }
        SSDBGrid1->setMinimumWidth(width + SSDBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                   2 * SSDBGrid1->frameWidth());
    }
    // Beside the number of weeks the grid keeps the width of its columns as they widen (the
    // translated captions, a refit): the number gives up its width first.
    connect(SSDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, SSDBGrid1,
            [this] { ui::keepColumnsInView(SSDBGrid1); });
    auto* editors = new refui::CellEditors(SSDBGrid1);
    refui::CellEditors::Column increase;
    increase.keys = [](int, QChar key, const QString&) {
        return ui::numberKey(key) ? KeyVerdict::Accept : KeyVerdict::Discard;
    };
    editors->setColumn(1, increase);
    refui::CellEditors::Column weeks;
    weeks.picks = [](int) { return QStringList{"0", "1", "2", "3"}; };
    weeks.typeable = true;
    editors->setColumn(2, weeks);
    SSDBGrid1->setItemDelegate(editors);
    Label10 = label(FraPay, "Label10", {});
    // The number of weeks beside the months, in the width their three columns leave: under them
    // it would take a line of their height.
    Label10->setWordWrap(true);
    auto* pay = new QHBoxLayout(FraPay);
    pay->addWidget(SSDBGrid1);
    pay->addWidget(Label10, 1, Qt::AlignTop);

    Frame5 = new QGroupBox("Statistics", this);
    Frame5->setObjectName("Frame5");
    auto* stats = new QGridLayout(Frame5);
    const QStringList captions{"Input Records:", "Records Rejected:", "Duplicated Records:", "Input Errors",
                               messageText("HF044010", "Records imported")};
    const char* names[] = {"Lbllidos", "Lblrejec", "Lbldupli", "Lblerror", "Lblimport"};
    QLabel** counts[] = {&Lbllidos, &Lblrejec, &Lbldupli, &Lblerror, &Lblimport};
    for (int i = 0; i < 5; ++i) {
        QLabel* caption = label(Frame5, (QByteArray(names[i]) + "Caption").constData(), captions[i]);
        // Beside the rejected lines a long translated caption takes two lines rather than the
        // width of the window.
        caption->setWordWrap(true);
        *counts[i] = label(Frame5, names[i], "0");
        (*counts[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_statisticsCaptions << caption;
        stats->addWidget(caption, i, 0);
        stats->addWidget(*counts[i], i, 1);
    }

    Cmdimport = button(this, "Cmdimport", "&Import Payroll");
    Cmdexit = button(this, "Cmdexit", "&Finish");
    Cmdcancel = button(this, "Cmdcancel", "&Cancel");
    Cmdhelp = button(this, "Cmdhelp", "&Help");
    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName("Text3");
    Text3->setReadOnly(true);
    ui::fitHeightToText(Text3);
    Txterror = lineEdit(this, "Txterror", {});
    Txterror->hide();

    // The review table and the rejected lines ask for the height of their rows: the twelve months
    // whole where the window has the room, the rejected lines three at least (above the sideways
    // scroll bar of a long line) and more as a run finds them.
    ui::askHeightOfRows(SSDBGrid1, 3, false);
    ui::askHeightOfRows(GridRejected, 3, true);
    // The statistics stand beside the rejected lines, the commands under the pay periods, not in
    // a column of their own: with the translated captions three columns would
    // need more than 1024 px, and under the salary options they would take the months' height.
    auto* left = new QVBoxLayout;
    left->addWidget(Frame3, 1);
    left->addWidget(Frame1);
    auto* results = new QHBoxLayout;
    results->addWidget(FrameRejected, 1);
    results->addWidget(Frame5);
    left->addLayout(results, 2);
    // The help under them: the salary options and the twelve months of the review table beside
    // them have the window's height. Tab reaches it after the rejected lines, before the options.
    left->addWidget(Text3);
    QWidget::setTabOrder(GridRejected, Text3);
    QWidget::setTabOrder(Text3, Chkmonth);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    // The commands one under the other beside the pay periods, whose three columns leave the
    // width: under them they would take the height of the twelve months.
    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {Cmdimport, Cmdexit, Cmdcancel, Cmdhelp}) commands->addWidget(b);
    commands->addStretch();
    auto* payAndCommands = new QHBoxLayout;
    payAndCommands->addWidget(FraPay, 1);
    payAndCommands->addLayout(commands);
    right->addLayout(payAndCommands, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top, 1);
    resize(1100, 700);

    // Key filters.
    for (QLineEdit* box : {Txtperc, Txtrate})
        ui::filterTypedKeys(box, [](QChar key, const QString&) {
            return ui::numberKey(key) ? KeyVerdict::Accept : KeyVerdict::Discard;
        });

    // Handlers.
    for (QCheckBox* box : {Chkreinit, Chkupdt, Chkcurrency, Chkrate, Chkdate, Chkavg, Chkmonth, Chkyear, Chkrun, Chkfile,
                           Chktable})
        connect(box, &QCheckBox::clicked, this, [this, box] { boxChanged(box); });
    connect(Lstsep, &QListWidget::currentTextChanged, this, [](const QString& item) {
        session().fieldSeparator = item == "TAB" ? QStringLiteral("\t") : item;
    });
    // The file and the date are those chosen, by a click or the keys.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* item = File1->currentItem(); item && item->isSelected())
            m_fileToImport = session().appPath + item->text();
    });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = Calendar1->selectedDate();
        Txtmonth->setText(QString::number(d.month()).rightJustified(2, '0'));
        Txtday->setText(QString::number(d.day()).rightJustified(2, '0'));
        Txtyear->setText(" " + QString::number(d.year()));
    });
    connect(SSDBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading) return;
        if (item->column() == 1 && item->text().trimmed().isEmpty()) {
            QSignalBlocker block(SSDBGrid1);
            item->setText("0");
        }
        updateWeeksLabel(true);
    });
    connect(Cmdimport, &QPushButton::clicked, this, [this] { import(); });
    connect(Cmdexit, &QPushButton::clicked, this, [this] { finish(); });
    connect(Cmdcancel, &QPushButton::clicked, this, &QWidget::close);
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    // Escape presses Cancel; once a run has turned Cancel off, it leaves the window as the close
    // box does (Finish stores, which Escape never does).
    ui::setEscapeCloses(this);
    ui::setDialogKeys(this, Cmdimport, Cmdcancel);

    // Load.
    const Session& s = session();
    Text3->setPlainText(helpText("HF010001"));
    if (s.language == 1 && loadFormTexts("HF044001") == 0) applyFormTexts();
    // The calendar names its months and days in the interface language.
    if (s.language == 1) Calendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QDir folder(s.appPath);
    File1->addItems(folder.entryList({"*.txt", "*.csv"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    {
        const QSignalBlocker quiet(Calendar1);   // today is shown, not yet chosen
        Calendar1->setSelectedDate(desktop().now().date());
    }
    Chkreinit->setChecked(true);
    Chkmonth->setChecked(true);
    Chkfile->setChecked(true);
    loadReview();
    Lstsep->setCurrentRow(3);
    for (QWidget* w : std::initializer_list<QWidget*>{Cmdexit, Txtperc, Lstmonth, Txtrate, Chkrate, Chkdate, Chkavg,
                                                      Fracal, FraPay})
        w->setEnabled(false);
    lockColumn(1, true);
    lockColumn(2, true);
    m_fileToImport.clear();
}

void FrmInPayroll::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto text = [&](int i, const std::function<void(const QString&)>& set) {
        if (i < t.size() && !t.at(i).isEmpty()) set(t.at(i));
    };
    auto caption = [](auto* w) { return [w](const QString& s) { w->setText(s); }; };
    auto title = [](QGroupBox* g) { return [g](const QString& s) { g->setTitle(s); }; };
    text(0, [this](const QString& s) { setWindowTitle(s); });
    text(1, title(Frame1));
    text(2, caption(Chkreinit));
    text(3, caption(Chkupdt));
    text(4, caption(Chkcurrency));
    text(5, caption(Chkavg));
    text(6, caption(Chkdate));
    text(7, caption(Chkrate));
    text(8, title(Frame2));
    text(9, caption(Chkmonth));
    text(10, caption(Chkyear));
    text(11, caption(Chktable));
    text(12, caption(Chkfile));
    text(13, caption(Chkrun));
    text(14, caption(m_percentLabel));
    text(15, caption(m_startMonthLabel));
    text(16, title(Frame3));
    text(17, caption(m_separatorLabel));
    text(18, title(FraPay));
    for (int c = 0; c < 3; ++c)
        text(19 + c, [this, c](const QString& s) { SSDBGrid1->horizontalHeaderItem(c)->setText(s); });
    text(22, [this](const QString& s) { m_weeksCaption = s; });
    text(23, caption(Cmdhelp));
    text(24, caption(Cmdcancel));
    text(25, caption(Cmdimport));
    text(26, caption(Cmdexit));
    text(27, title(Frame5));
    for (int i = 0; i < 4; ++i) text(28 + i, caption(m_statisticsCaptions[i]));
    // The rejected lines: the frame takes the statistics' caption without its colon, the grid
    // its own three captions.
    text(29, [this](const QString& s) {
        QString title = s.trimmed();
        if (title.endsWith(':')) title.chop(1);
        FrameRejected->setTitle(title);
    });
    for (int c = 0; c < 3; ++c)
        text(32 + c, [this, c](const QString& s) { GridRejected->horizontalHeaderItem(c)->setText(s); });
}

void FrmInPayroll::loadReview()
{
    m_loading = true;
    SSDBGrid1->setRowCount(0);
    const SalaryReview review = loadSalaryReview();
    for (int m = 0; m < 12; ++m) {
        SSDBGrid1->insertRow(m);
        auto* month = new QTableWidgetItem(QString::number(m + 1));
        month->setFlags(month->flags() & ~Qt::ItemIsEditable);
        SSDBGrid1->setItem(m, 0, month);
        SSDBGrid1->setItem(m, 1, new QTableWidgetItem(TableRowsModel::numberText(review.percent[size_t(m)])));
        SSDBGrid1->setItem(m, 2, new QTableWidgetItem(TableRowsModel::numberText(review.weeks[size_t(m)])));
    }
    m_loading = false;
    m_storedReview = review;
    updateWeeksLabel(false);
}

void FrmInPayroll::updateWeeksLabel(bool afterEdit)
{
    std::array<double, 12> weeks{};
    for (int m = 0; m < 12; ++m) weeks[size_t(m)] = cellNumber(SSDBGrid1, m, 2);
    Label10->setText(m_weeksCaption + QString(afterEdit ? " " : "") + QString::number(weeksTotal(weeks)));
}

void FrmInPayroll::lockColumn(int column, bool locked)
{
    m_locked[column] = locked;
    QSignalBlocker block(SSDBGrid1);
    for (int r = 0; r < SSDBGrid1->rowCount(); ++r)
        if (QTableWidgetItem* it = SSDBGrid1->item(r, column))
            it->setFlags(locked ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
}

void FrmInPayroll::setBox(QCheckBox* box, bool checked)
{
    if (box->isChecked() == checked) return;
    box->setChecked(checked);
    boxChanged(box);
}

void FrmInPayroll::boxChanged(QCheckBox* box)
{
    const bool on = box->isChecked();
    if (box == Chkreinit) {
        setBox(Chkupdt, !on);
    } else if (box == Chkupdt) {
        setBox(Chkreinit, !on);
    } else if (box == Chkcurrency) {
        for (QWidget* w : std::initializer_list<QWidget*>{Chkavg, Chkdate, Chkrate, Fracal}) w->setEnabled(on);
        if (!on) Txtrate->setEnabled(false);
    } else if (box == Chkrate) {
        if (on) {
            setBox(Chkdate, false);
            setBox(Chkavg, false);
            Fracal->setEnabled(false);
        }
        Txtrate->setEnabled(on);
    } else if (box == Chkdate || box == Chkavg) {
        if (on) {
            Fracal->setEnabled(true);
            setBox(box == Chkdate ? Chkavg : Chkdate, false);
            setBox(Chkrate, false);
        }
    } else if (box == Chkmonth) {
        setBox(Chkyear, !on);
        FraPay->setEnabled(!on);
        lockColumn(2, on);
    } else if (box == Chkyear) {
        setBox(Chkmonth, !on);
        lockColumn(2, !on);
    } else if (box == Chkrun || box == Chkfile || box == Chktable) {
        if (!on) return;
        for (QCheckBox* other : {Chkrun, Chkfile, Chktable})
            if (other != box) setBox(other, false);
        Txtperc->setEnabled(box == Chkrun);
        Lstmonth->setEnabled(box == Chkrun);
        if (box == Chkrun) Lstmonth->setCurrentRow(0);
        if (box == Chktable) FraPay->setEnabled(true);
        lockColumn(1, box != Chktable);
    }
}

PayrollOptions FrmInPayroll::options() const
{
    PayrollOptions o;
    o.translate = Chkcurrency->isChecked();
    o.byRate = Chkrate->isChecked();
    o.byDate = Chkdate->isChecked();
    o.byAverage = Chkavg->isChecked();
    o.rateText = Txtrate->text();
    o.year = Txtyear->text();
    o.month = Txtmonth->text();
    o.day = Txtday->text();
    o.monthly = Chkmonth->isChecked();
    o.increase = Chkrun->isChecked()     ? PayrollOptions::Increase::Run
                 : Chkfile->isChecked()  ? PayrollOptions::Increase::File
                 : Chktable->isChecked() ? PayrollOptions::Increase::Table
                                         : PayrollOptions::Increase::None;
    o.runPercent = Txtperc->text();
    o.runStartMonth = Lstmonth->currentItem() ? Lstmonth->currentItem()->text() : QString();
    return o;
}

void FrmInPayroll::import()
{
    // Options that cannot translate the salaries stop the run before anything is read or stored.
    const QString problem = payrollOptionsProblem(options());
    if (!problem.isEmpty()) {
        msgBox(notImported() + problem, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    const QString fileName = QFileInfo(m_fileToImport).fileName();
    const QString what = fileName.isEmpty() ? QStringLiteral("The payroll import") : "The import of " + fileName;
    if (!m_run.mayStart(what)) return;   // one run at a time
    if (const CommandAccess access = commandAccess(QStringLiteral("ID_PayrollImport")); !access.allowed) {
        msgBox(notImported() + access.message, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    const PayrollImportSettings settings{m_fileToImport, options(), Chkreinit->isChecked(), OpenYear::ofSession()};
    QFile probe(m_fileToImport);
    const bool readable = !m_fileToImport.isEmpty() && probe.open(QIODevice::ReadOnly);
    probe.close();
    // The year file is read and written by runs of the window: a file another program holds
    // keeps the window answering (its commands off, its close refused) for as long as it waits.
    // Reinitialize replaces every stored line: the user says so first, knowing how many go.
    if (readable && settings.reinitialise) {
        int stored = 0;
        try {
            m_run.wait(what, [&stored, year = settings.year] { stored = payrollLineCount(year); });
        } catch (const DbError& e) {
            msgBox(e.message(messageText("HF044003", QStringLiteral("The payroll was not imported.")),
                             messageText("HF044004", QStringLiteral("The payroll table is as it was."))),
                   MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
            return;
        }
        // The question names the box as the window shows it.
        const QString box = Chkreinit->text().remove('&');
        const QString question =
            stored == 1 ? messageText("HF044005", QStringLiteral("%1 replaces the 1 line stored in the payroll table with "
                                                                 "the lines of %2.\nReplace it?"))
                              .arg(box, fileName)
                        : messageText("HF044006", QStringLiteral("%1 replaces the %2 lines stored in the payroll table "
                                                                 "with the lines of %3.\nReplace them?"))
                              .arg(box, QString::number(stored), fileName);
        if (stored > 0 && msgBox(question, MsgButtons::YesNo, MsgIcon::Question, windowTitle()) != MsgResult::Yes) return;
    }
    PayrollRunResult run;
    bool ran = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // What the run has to tell is said as it ends, while it still keeps the window.
        m_run.wait(
            what,
            [&run, &ran, settings] {
                run = importPayrollFile(settings);
                ran = true;
            },
            {},
            [this, &run, &ran] {
                QApplication::restoreOverrideCursor();
                if (ran) showRun(run);
            });
    } catch (...) {
        ui::WindowRun::showFailure(std::current_exception(), windowTitle());
        return;
    }
    if (!run.completed || run.storedNothing()) return;
    Cmdcancel->setEnabled(false);
    Cmdexit->setEnabled(true);
    Cmdimport->setEnabled(false);
}

void FrmInPayroll::showRun(const PayrollRunResult& run)
{
    const QString fileName = QFileInfo(m_fileToImport).fileName();
    Txterror->setText(run.lastLineStatus);
    if (!run.completed) {
        msgBox(notImported() + run.failure, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    Lbllidos->setText(QString::number(run.counts.inputRecords));
    Lblrejec->setText(QString::number(run.counts.rejected()));
    Lbldupli->setText(QString::number(run.counts.duplicated));
    Lblerror->setText(QString::number(run.counts.inputErrors));
    Lblimport->setText(QString::number(run.counts.imported()));
    GridRejected->setRowCount(0);
    for (const PayrollRejectedLine& r : run.rejected) {
        ui::addGridRow(GridRejected, {QString::number(r.line), r.reason, r.text}, {0});
        // A long line shows whole under the pointer.
        GridRejected->item(GridRejected->rowCount() - 1, 2)->setToolTip(r.text);
    }
    ui::fitColumnWidths(GridRejected, {0, 1});
    if (run.storedNothing()) {
        // Nothing changed: the user may pick another file or other options and run again.
        const QString why =
            run.counts.inputRecords == 0
                ? messageText("HF044007", QStringLiteral("The file %1 holds no line.")).arg(fileName)
            : run.counts.rejected() == 1
                ? messageText("HF044008", QStringLiteral("No line of %1 could be stored: the line was rejected (see %2)."))
                      .arg(fileName, FrameRejected->title())
                : messageText("HF044009", QStringLiteral("No line of %1 could be stored: all %2 lines were rejected (see %3)."))
                      .arg(fileName, QString::number(run.counts.rejected()), FrameRejected->title());
        msgBox(why + '\n' + messageText("HF044004", QStringLiteral("The payroll table is as it was.")), MsgButtons::Ok,
               MsgIcon::Exclamation, windowTitle());
    }
}

SalaryReview FrmInPayroll::shownReview() const
{
    SalaryReview shown;
    for (int m = 0; m < 12; ++m) {
        shown.percent[size_t(m)] = cellNumber(SSDBGrid1, m, 1);
        shown.weeks[size_t(m)] = cellNumber(SSDBGrid1, m, 2);
    }
    return shown;
}

namespace {

// The table as a refusal keeps it: the percentages when they are stored too, and the pay weeks.
QString reviewText(const SalaryReview& review, bool withPercent)
{
    QStringList values;
    if (withPercent)
        for (double p : review.percent) values << QString::number(p, 'g', 17);
    for (double w : review.weeks) values << QString::number(w, 'g', 17);
    return values.join(' ');
}

} // namespace

ui::Unsaved FrmInPayroll::unsaved()
{
    // A value still in an open cell is the user's as well.
    takeTypedCell(SSDBGrid1);
    const SalaryReview shown = shownReview();
    const bool percentChanged = Chktable->isChecked() && shown.percent != m_storedReview.percent;
    const QString refusal = m_refusal.now(reviewText(shown, Chktable->isChecked()));
    if (!percentChanged && shown.weeks == m_storedReview.weeks && refusal.isEmpty()) return {};
    // The table is stored when its user says so, as with Finish.
    return {QStringLiteral("The changes to the salary review table have not been stored."), refusal, true};
}

QString FrmInPayroll::storeReview()
{
    SalaryReview shown = shownReview();
    try {
        saveSalaryReview(Chktable->isChecked() ? &shown.percent : nullptr, shown.weeks);
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The salary review was not stored.", "The window keeps the table as typed."), e,
            reviewText(shown, Chktable->isChecked()));
        return m_refusal.message();
    }
    if (!Chktable->isChecked()) shown.percent = m_storedReview.percent;
    m_storedReview = shown;
    m_refusal.clear();
    return {};
}

void FrmInPayroll::finish()
{
    if (const QString refusal = storeReview(); !refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        return;
    }
    close();
}

void FrmInPayroll::closeEvent(QCloseEvent* event)
{
    event->accept();
    const int read = Lbllidos->text().toInt();
    if (read > 0 && read > Lblrejec->text().toInt()) FrmUpdtpay::open();
}

} // namespace orv
