// Times the program through its main window, offscreen, on a large synthetic company: every
// command's window opened from its menu entry, the import of a movement file from the import
// window, a budget generation from the generation window of a revised year, the preview of the
// cost-center report with its PDF and Excel exports, and the year operations from their windows
// (replacing the current year, a new year, the year close). For each it prints the time until the
// event loop is idle again, the floor, their ratio, the longest time the event loop did not run
// and the memory, and whether the operation meets its goal (see windowGoal). Floors: for a
// window and the report and its exports, the raw scan of the accounts table (one aggregate
// statement over its rows, no record set); for opening a year, one full read of the accounts
// table with the engine; for
// the import, loading the same file into a table with the engine; for the generation and the
// year operations, the engine's whole run without a window. These also run without a window
// from the same files, and what each leaves is compared (the digests of import_bench and
// generation_bench): a difference makes the bench exit with 2.
// Run from the build folder:
//     ./window_bench [--report] [working centers ...]     (default: 200; 50 accounts each)
// --report times only the report preview and its exports.
// WINDOW_BENCH_ONLY=ID_a,ID_b times only the windows of those commands, in both years, and
// nothing else: a quick look at a few windows of a large company.
// WINDOW_BENCH_RUNS=n times each operation n times rather than 3 (the middle time is shown).
// WINDOW_BENCH_VENDORS=n keeps every account also under n more vendor numbers (a company of that
// shape). On any company the windows that read their lines a part at a time or as they show
// them (Variances, the rules editor, the contract window, the group views, the accounts trees),
// Cost Center Totals, the payroll and the accounts window's panels of some of its accounts have what they show
// digested beside a digest of the same lines read plainly; a difference makes the bench exit
// with 2, as a missed goal is marked.
#include "BenchDigest.h"
#include "BenchSupport.h"
#include "GenerationCompany.h"
#include "MovementFile.h"
#include "SyntheticCompany.h"

#include "budget/GenerationRun.h"
#include "company/FyOptions.h"
#include "company/NewFiscalYear.h"
#include "company/YearExchange.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/Months.h"
#include "data/Recordset.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "exchange/ClsMovin.h"
#include "exchange/ImportRun.h"
#include "exchange/StagingTable.h"
#include "exchange/TextLineReader.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"
#include "platform/HeadlessDesktop.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/frmExport.h"
#include "platform/ui/GridLayout.h"
#include "reports/ui/ARCCenterBudget.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/MDIbudget.h"
#include "views/ui/AccountPanels.h"

#include <QAbstractEventDispatcher>
#include <QCryptographicHash>
#include <QTableView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <algorithm>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace orv;

namespace {

// Answers every message with its default button and keeps what it was asked, with the time;
// documents, web pages, mail and help are not opened.
class BenchDesktop : public HeadlessDesktop {
public:
    struct Message {
        QString text;
        MsgIcon icon;
    };
    QList<Message> messages;
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString&) override
    {
        messages << Message{text, icon};
        return defaultAnswer(buttons);
    }
    bool openUrl(const QString&) override { return true; }
    bool sendMail(const MailMessage&, QString*) override { return true; }
    void showHelp(const QString&, int) override {}
    void showHelpFinder(const QString&) override {}
    QSize screenSize() override { return {1280, 1024}; }
};

BenchDesktop* desk = nullptr;

void processDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One operation as the user sees it.
struct Measured {
    double ms = -1;          // from the command until the event loop is idle again with the work done
    double freezeMs = 0;     // the longest time the event loop did not run
    bench::CallMemory memory;
    bool timedOut = false;
};

// Notes that the event loop delivered an event other than a timer's (timers such as a cursor's
// blink tick on whether anything happens or not).
class ActivityFilter : public QObject {
public:
    bool active = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Timer) active = true;
        return false;
    }
};

// Starts an operation from the event loop, as a click does, and lets the loop run until done()
// holds and the loop has had nothing to do for a while: the time is that of the moment it went
// idle for good (work the operation left queued, such as a window's deferred fill or a run's
// results shown after its last message, counts). A timer of a few milliseconds on this thread
// tells how long the loop went without running.
Measured measure(const std::function<void()>& start, const std::function<bool()>& done, double timeoutMs = 1800e3)
{
    constexpr double settleMs = 100;
    Measured m;
    ::sync();
    bench::resetPeakMemory();
    QElapsedTimer clock;
    double lastTick = 0, idleSince = 0;
    bool started = false;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        m.freezeMs = qMax(m.freezeMs, now - lastTick);
        lastTick = now;
    });
    ActivityFilter activity;
    QCoreApplication::instance()->installEventFilter(&activity);
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (!started || m.ms >= 0) return;
        const double now = clock.nsecsElapsed() / 1e6;
        if (activity.active) {
            activity.active = false;
            idleSince = now;
        }
        if ((now - idleSince >= settleMs && done()) || now > timeoutMs) {
            m.ms = idleSince;
            m.timedOut = now > timeoutMs;
            loop.quit();
        }
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        ticker.start();
        start();
        started = true;
    });
    loop.exec();
    QObject::disconnect(connection);
    QCoreApplication::instance()->removeEventFilter(&activity);
    m.memory = bench::callMemory();
    return m;
}

// The time of a floor, taken from where measure() starts an operation: the files written
// before it are on disk, so that it does not pay for writing them back, and the freed heap is
// handed back to the system (measure() hands it back to read the operation's memory on its own),
// so that neither side runs on memory the other has not.
double floorMs(const std::function<void()>& f)
{
    ::sync();
    malloc_trim(0);
    return bench::timedMs(f);
}

double bestOf(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = qMin(best, floorMs(f));
    return best;
}

// One full read of the accounts table with the engine: every column of every row.
// bytes is the size of the values read (8 a number, the length of a text), a measure of the
// data a report of every account prints.
double accountsReadMs(qint64* bytes)
{
    return bestOf(3, [bytes] {
        Database db = Database::openApp(session().fyDatabaseFile);
        *bytes = 0;
        for (Recordset rs = db.query("SELECT * FROM accounts"); !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                *bytes += v.typeId() == QMetaType::QString ? v.toString().size() : 8;
            }
    });
}

// The raw scan of the accounts table: one aggregate statement over every row (the account
// numbers' lengths and the twelve months of actual and budget amounts), stepped once on the
// year file opened with its key, without record sets. It reads what the cost-center report
// reads of each account at the engine's own speed: the floor of the report and its exports.
double accountsScanMs()
{
    QString actual, budget;
    for (const char* month : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
        actual += QString(actual.isEmpty() ? "" : "+") + month + "actual";
        budget += QString(budget.isEmpty() ? "" : "+") + month + "bud";
    }
    const QByteArray sql = QString("SELECT count(*), sum(length(accnumber)), sum(%1), sum(%2) FROM accounts")
                               .arg(actual, budget)
                               .toUtf8();
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        Database db = Database::openApp(session().fyDatabaseFile);
        sqlite3_int64 rows = 0;
        best = qMin(best, floorMs([&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK ||
                sqlite3_step(stmt) != SQLITE_ROW) {
                sqlite3_finalize(stmt);
                throw std::runtime_error("the raw scan of accounts failed");
            }
            rows = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
        }));
        if (rows <= 0) throw std::runtime_error("the raw scan of accounts read no rows");
    }
    return best;
}

AccountTypeSettings aprilTypes()
{
    AccountTypeSettings types;
    types.mode = AccountTypeSettings::Mode::Account;
    types.expenseCode = "4";
    types.revenueCode = "3";
    return types;
}

// Loading the movement file into a table with the engine: every line read, split and inserted
// into a staging table of a file of its own, in one transaction.
double fileLoadMs(const QString& file, qint64* loaded)
{
    const Session saved = session();
    // The separator and the type-code position the import window starts with.
    session().fieldSeparator = "\t";
    session().accTypeStart = 1;
    session().accTypeLength = 1;
    const QString scratch = session().appPath + "load_floor.db";
    QString ddl;
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        ddl = fy.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'FLBDTIN'").toString();
    }
    const double ms = bestOf(2, [&] {
        QFile::remove(scratch);
        Database db(scratch, false, Database::Mode::Create);
        db.exec(ddl);
        db.exec("PRAGMA cache_size = -65536");
        AccountTypeSettings types = aprilTypes();
        TextLineReader reader;
        reader.open(file);
        db.exec("BEGIN");
        {
            StagingTable table(db);
            ClsMovin m;
            // the format read once, as the import reads it for a whole file
            const MovementFormat format = MovementFormat::ofSession();
            QString line;
            while (reader.readLine(line)) {
                m.delimitedString(line, format);
                m.StoreNewItem(table, types);
            }
        }
        db.exec("COMMIT");
        *loaded = db.scalar("SELECT count(*) FROM FLBDTIN").toLongLong();
    });
    session() = saved;
    return ms;
}

// The company of the given size: the synthetic year (every account under a rule) with what a
// generation needs, three vouchers per account in the processed months, the roll-up and mask
// tables, as the revised 1992 of company 001; the current 1992 is a copy of it. The company
// list and the company database are set to the synthetic company's sizes, months and mask.
qint64 makeCompany(const QString& folder, int centers)
{
    bench::SyntheticCompanyPlan plan;
    plan.workingCenters = centers;
    plan.ruleLessPercent = 0;
    // The shape of companies that keep many vendor numbers per account.
    plan.moreVendors = qEnvironmentVariableIntValue("WINDOW_BENCH_VENDORS");
    const qint64 rows = bench::makeSyntheticCompany(folder + "/F0011992A.mdb", folder, "F0011992R.mdb", plan);
    bench::addGenerationData();
    Session& s = session();
    {
        Database fy = Database::openApp(s.fyDatabaseFile);
        fy.exec("DELETE FROM voucher");
        fy.exec("INSERT INTO voucher (Mes, Ccusto, Conta, Desconta, valor, Dolares, Docum, Dia, subconta, bud_type,"
                " chave_in, acc_type)"
                " SELECT printf('%02d', 1 + (a.rowid * 3 + k.n) % 6), a.ccenterno, a.accnumber, 'Voucher',"
                " ((a.rowid * 7919 + k.n * 104729) % 1000000) * 100, ((a.rowid * 7919 + k.n * 104729) % 1000000) * 100,"
                " printf('%06d', (a.rowid * 3 + k.n) % 1000000), printf('%02d', 1 + k.n * 9), '001', 'H',"
                " a.ccenterno || a.accnumber, 'E'"
                " FROM accounts a, (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2) k"
                " WHERE a.vendornumber = '001' ORDER BY a.rowid, k.n");
    }
    (void)rebuildRollups(RollupsMessage::Withheld);
    rebuildMaskTotals();
    QFile::remove(folder + "/F0011992A.mdb");
    QFile::copy(folder + "/F0011992R.mdb", folder + "/F0011992A.mdb");

    Database list = Database::openApp(companyListFileName());
    list.exec("UPDATE company SET CoCentersize = 4, CoAccountsize = 6 WHERE CoNumber = '001'");
    list.exec("DELETE FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '1992' AND fystatus = 'A'");
    list.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '1992'"
              " AND fystatus = 'R'");
    list.exec("UPDATE y SET fystatus = 'A', fyfilename = 'F0011992A'");
    list.exec("INSERT INTO fiscalyear SELECT * FROM y");
    list.exec("DROP TABLE y");
    Database company = Database::openApp(s.companyDatabaseFile);
    for (int i = 0; i <= 8; ++i) {
        const auto& seg = s.maskDefinition[size_t(i)];
        company.exec("UPDATE maskdef SET maskuse = ?, maskstart = ?, masksize = ?, maskfiller = ? WHERE maskseq = ?",
                     {seg[0], seg[1], seg[2], seg[3], i});
    }
    return rows;
}

// The goals: a window within 2 times the raw scan, the report preview within 5 (of the raw scan),
// opening a year within 5 times one full read of accounts, the import within 3, the generation
// within 1.3, the report's PDF and Excel exports within 20 (of the raw scan); no freeze of the
// event loop over a second. The memory the report preview adds stays within 4 times the data it
// prints, measured as the values of one full read of the accounts table (the report prints
// every account's amounts once), plus the screen buffer of the preview window itself (4 bytes a
// pixel of its size), which any top-level window of that size holds whatever it shows and which
// does not grow with the company; an export adds no more than the preview may.
constexpr double windowGoal = 2, yearOpenGoal = 5, reportGoal = 5, importGoal = 3, generationGoal = 1.3, freezeGoalMs = 1000;
constexpr double noRatioGoal = 0, reportMemoryGoal = 4, exportGoal = 20;
// A year operation from its window (replacing the current year, a new year, the year close) as
// the generation: within 1.3 times the same operation without a window.
constexpr double yearGoal = 1.3;
int missedGoals = 0;
// A window showed other contents than the plain read of the same lines (contentDigests).
bool contentDiffers = false;

struct Row {
    QString name;
    Measured m;
    double floorMs = 0;
    QString note;
    double goal = windowGoal;      // noRatioGoal: none
    double memoryGoalMb = 0;       // the most memory it may add; 0: no goal
    QString floorName = "accounts read";   // which floor floorMs is, printed beside it
    bool contentDiffers = false;   // what the window showed is not the plain read of its lines
};

// The rows printed at each size, for the growth from the first size to the last.
struct SizeRun {
    int centers = 0;
    QList<Row> rows;
};
QList<SizeRun> sizeRuns;

void printRow(const Row& r)
{
    if (!sizeRuns.isEmpty()) sizeRuns.last().rows << r;
    QStringList missed;
    if (r.m.timedOut || (r.goal != noRatioGoal && r.m.ms > r.goal * r.floorMs)) missed << QString("ratio > %1").arg(r.goal);
    if (r.m.freezeMs > freezeGoalMs) missed << "freeze > 1 s";
    if (r.contentDiffers) missed << "content differs";
    if (r.memoryGoalMb > 0 && r.m.memory.addedMb() > r.memoryGoalMb)
        missed << QString("memory > %1 MB").arg(r.memoryGoalMb, 0, 'f', 1);
    if (!missed.isEmpty()) ++missedGoals;
    const QString goal = missed.isEmpty() ? QString("met") : "MISSED (" + missed.join(", ") + ")";
    const QString time = r.m.timedOut ? QString("TIMEOUT") : QString::number(r.m.ms / 1000, 'f', 3);
    const QString memory = r.m.memory.addedMb() < 0 ? QString("n/a")
                                                    : QString("%1 (+%2)").arg(r.m.memory.peakMb).arg(r.m.memory.addedMb());
    std::printf("  %-34s %9s %8.3f %-13s %8.1f %9.3f %12s  %-32s %s\n", qPrintable(r.name), qPrintable(time),
                r.floorMs / 1000, qPrintable(r.floorName), r.m.ms / r.floorMs, r.m.freezeMs / 1000, qPrintable(memory), qPrintable(goal), qPrintable(r.note));
    std::fflush(stdout);
}

void printHeader()
{
    std::printf("  %-34s %9s %8s %-13s %8s %9s %12s  %-32s %s\n", "operation", "time s", "floor s", "floor", "ratio",
                "freeze s",
                "peak MB (+)", "goal", "note");
}

QWidget* activeWindow(MDIbudget* main)
{
    QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

// Closes every work window and every other shown top-level window but the main window.
void closeWindows(MDIbudget* main)
{
    main->mdiArea()->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && w->objectName() != "frmLogin") w->close();
    processDeletes();
}

// The messages that came since a count, joined for a note.
QString messagesSince(int count)
{
    QStringList texts;
    for (int i = count; i < desk->messages.size(); ++i) texts << desk->messages[i].text.simplified().left(60);
    return texts.join(" / ");
}

// File > Open, the company, the year of that list text, Open: done when the dialog is gone.
Row openYear(MDIbudget* main, const QString& yearText, double floorMs)
{
    QAction* open = main->tool("ID_Open");
    open->trigger();
    processDeletes();
    QWidget* dialog = main->childWindow("openFY1");
    dialog->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(0, 0);
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    const QList<QListWidgetItem*> items = years->findItems(yearText, Qt::MatchExactly);
    if (items.size() == 1) years->setCurrentItem(items.first());
    const int before = desk->messages.size();
    Row r{"open year " + yearText, {}, floorMs, {}, yearOpenGoal};
    auto* button = dialog->findChild<QPushButton*>("Command1");
    r.m = measure([button] { button->click(); }, [main] { return !main->childWindow("openFY1"); });
    r.note = messagesSince(before);
    closeWindows(main);
    return r;
}

// The commands that open windows, in menu order.
QStringList windowCommands()
{
    static const QStringList notWindows = {"ID_Exit", "ID_Open", "ID_Contents", "ID_Howtostart", "ID_Quick",
                                           "ID_UserManual", "ID_Practical", "ID_Web", "ID_doc"};
    QStringList ids;
    for (const CommandDef& c : commandCatalogue())
        if (!c.isSeparator() && !notWindows.contains(c.id)) ids << c.id;
    return ids;
}

// What the variance window shows, compared with one plain read of the year: every line's texts
// and amounts as its account grid shows them (read by their keys as they show, from the end up),
// once the window has read all its lines, digested beside a digest of the same cells from the
// lines read plainly.
// Empty when the window shown is not Variances; "DIFFERS" starts the note when they disagree.
QString varianceDigests(QWidget* shown)
{
    if (!shown || shown->objectName() != "Frmvariance") return {};
    auto* grid = shown->findChild<QTableView*>("SSDBGrid1");
    if (!grid) return "DIFFERS: no account grid";
    QAbstractItemModel* m = grid->model();
    Database fy = Database::openApp(session().fyDatabaseFile);
    const qint64 lines = fy.scalar("SELECT count(*) FROM accounts a WHERE EXISTS (SELECT 1 FROM budgetrules r WHERE"
                                   " r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber) AND EXISTS (SELECT 1"
                                   " FROM costcenter c WHERE c.costcenterno = a.ccenterno)")
                             .toLongLong();
    QElapsedTimer waited;
    waited.start();
    while (m->rowCount() < lines && waited.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QStringList months;
    for (int mo = 1; mo <= 12; ++mo) months << actualColumn(mo) << budgetColumn(mo);
    Recordset rs = fy.query("SELECT a.ccenterno, a.accnumber, r.AccName, a.yeartodateactual, a.yeartodatebudget, a." +
                            months.join(", a.") +
                            " FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber ="
                            " a.accnumber WHERE EXISTS (SELECT 1 FROM costcenter c WHERE c.costcenterno = a.ccenterno)"
                            " ORDER BY a.ccenterno, a.accnumber, a.vendornumber");
    // The grid is read as a person scrolls it from its end (Ctrl+End, then Page Up), a screen of
    // 30 lines at a time: each line's cells hashed, the hashes then digested in line order.
    const int count = m->rowCount();
    QList<QByteArray> shownRows(count);
    for (int top = std::max(0, count - 30);; top = std::max(0, top - 30)) {
        for (int row = top; row < std::min(count, top + 30); ++row) {
            QStringList cells{m->index(row, 0).data().toString(), m->index(row, 1).data().toString()};
            for (int k = 0; k < 26; ++k) {
                const int column = k < 2 ? 2 + k : 4 * ((k - 2) / 2 + 1) + 2 + (k - 2) % 2;
                const QString shownText = m->index(row, column).data().toString();
                cells << QString::number(QLocale::c().toDouble(QString(shownText).remove(',')), 'f', 2) +
                             (shownText.isEmpty() || shownText.at(shownText.size() - 1).isDigit() ? QString() : shownText);
            }
            shownRows[row] = QCryptographicHash::hash(cells.join('|').toUtf8(), QCryptographicHash::Sha1);
        }
        if (top == 0) break;
    }
    QCryptographicHash shownHash(QCryptographicHash::Sha1), plainHash(QCryptographicHash::Sha1);
    for (const QByteArray& h : shownRows) shownHash.addData(h);
    int row = 0;
    for (; !rs.eof(); rs.moveNext(), ++row) {
        // Columns 0, 1 and the amounts: to date (2, 3) and each month's actual and budget.
        QStringList plain{rs.text(0), rs.text(1) + ' ' + rs.text(2)};
        for (int k = 0; k < 26; ++k) plain << QString::number(rs.currency(3 + k).toDouble(), 'f', 2);
        plainHash.addData(QCryptographicHash::hash(plain.join('|').toUtf8(), QCryptographicHash::Sha1));
    }
    const QString a = QString::fromLatin1(shownHash.result().toHex().left(12));
    const QString b = QString::fromLatin1(plainHash.result().toHex().left(12));
    const bool same = a == b && row == m->rowCount();
    return QString("%1lines %2 of %3; digest %4, plain read %5").arg(same ? QString() : QString("DIFFERS: ")).arg(m->rowCount()).arg(row).arg(a, b);
}

// The rows of one plain read of the open year (or of the company's database), each row's texts
// joined by '|'.
QStringList plainLines(const QString& sql, const QVariantList& params = {}, bool company = false)
{
    Database fy = Database::openApp(company ? session().companyDatabaseFile : session().fyDatabaseFile);
    QStringList lines;
    for (Recordset rs = fy.query(sql, params); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << rs.text(c);
        lines << row.join('|');
    }
    return lines;
}

// A digest of lines in their order, shortened for a note.
QString digestOf(const QStringList& lines)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& l : lines) h.addData(QCryptographicHash::hash(l.toUtf8(), QCryptographicHash::Sha1));
    return QString::fromLatin1(h.result().toHex().left(12));
}

// The note of a window's lines compared with the plain read: "DIFFERS" first when they disagree.
QString comparedNote(const QStringList& shown, const QStringList& plain)
{
    const QString a = digestOf(shown), b = digestOf(plain);
    const bool same = a == b && shown.size() == plain.size();
    return QString("%1lines %2 of %3; digest %4, plain read %5")
        .arg(same ? QString() : QString("DIFFERS: "))
        .arg(shown.size())
        .arg(plain.size())
        .arg(a, b);
}

// Waits (at most two minutes) until a window has read every line it is to show.
void waitFor(const std::function<bool()>& filled)
{
    QElapsedTimer waited;
    waited.start();
    while (!filled() && waited.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// What a grid shows, read as a person scrolls it from its end (Ctrl+End, then Page Up), a screen
// of 30 rows at a time: each row's cells of the columns shown, joined by '|'.
QStringList gridLines(QTableView* grid, const std::function<QString(int column, const QString&)>& cellText = {})
{
    QAbstractItemModel* m = grid->model();
    const int count = m->rowCount();
    QStringList rows(count);
    for (int top = std::max(0, count - 30);; top = std::max(0, top - 30)) {
        for (int row = top; row < std::min(count, top + 30); ++row) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) continue;
                const QString t = m->index(row, c).data().toString();
                cells << (cellText ? cellText(c, t) : t);
            }
            rows[row] = cells.join('|');
        }
        if (top == 0) break;
    }
    return rows;
}

// The nodes of an accounts tree, each center opened as a person does: their texts in order.
QStringList treeLines(QTreeWidget* tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* center = tree->topLevelItem(i);
        if (center->childCount() == 0 && center->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
            center->setExpanded(true);
    }
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) texts << (*it)->text(0);
    return texts;
}

// The nodes a plain read gives an accounts tree: each center of the year with an account under a
// rule of the center (of that flag, when given), then those accounts, each once.
QStringList plainTreeLines(const QString& flagCondition)
{
    QStringList lines;
    QString center;
    for (const QString& l : plainLines("SELECT DISTINCT a.ccenterno, c.CostCenterName, a.accnumber, r.AccName"
                                       " FROM accounts a JOIN costcenter c ON c.costcenterno = a.ccenterno JOIN"
                                       " budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber" +
                                       flagCondition + " ORDER BY a.ccenterno, a.accnumber")) {
        const QStringList f = l.split('|');
        if (lines.isEmpty() || f.at(0) != center) lines << f.at(0) + ' ' + f.at(1);
        center = f.at(0);
        lines << f.at(2) + ' ' + f.at(3);
    }
    return lines;
}

// What the panels of the accounts window show for the node chosen, one line each: the account
// named over them, the amounts with their total, the statistics, the rule's values, the history
// with its caption and the key cells of the contracts or subjects listed.
QStringList panelLines(QWidget* w)
{
    QStringList lines{"account " + w->findChild<QLineEdit*>("ID_Account")->text().trimmed()};
    const auto rows = [&](const char* name, const char* title, std::initializer_list<int> columns, bool shown) {
        auto* g = w->findChild<QTableWidget*>(QString::fromLatin1(name));
        for (int r = 0; g && r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c : columns) {
                cells << (shown ? views::shownCell(g, r, c) : views::plainCell(g, r, c));
            }
            lines << QString::fromLatin1(title) + ' ' + cells.join(" | ");
        }
    };
    rows("SSDBGrid1", "amounts", {0, 1, 2}, true);
    rows("SSDBGrid8", "statistics", {1}, true);
    rows("SSDBGrid5", "rule", {1}, true);
    if (auto* caption = w->findChild<QLabel*>("SSDBGrid3Caption")) lines << "history " + caption->text();
    rows("SSDBGrid3", "history", {0, 1, 2}, true);
    rows("SSDBGrid2", "list", {0, 1}, false);
    return lines;
}

// The same lines for one account as plain reads of the year and the company give them: the
// accounts row of vendor "001", the rule, the history before the current year, and the contracts
// the year includes or the subjects of the rule's group.
QStringList plainPanelLines(const QString& center, const QString& account, const QString& nodeText)
{
    const Session& s = session();
    QStringList lines{"account " + center + "  " + nodeText};
    Database fy = Database::openApp(s.fyDatabaseFile);
    Database company = Database::openApp(s.companyDatabaseFile);
    const int first = std::clamp(s.fyBegins.trimmed().toInt(), 1, 12);
    bool manual = false;
    Recordset a = fy.query("SELECT * FROM accounts WHERE ccenterno = ? AND accnumber = ? AND vendornumber = '001'",
                           {center, account});
    if (!a.eof()) {
        Currency actual, budget;
        for (int i = 0; i < 12; ++i) {
            const int m = (first - 1 + i) % 12 + 1;
            lines << QString("amounts %1 | %2 | %3")
                         .arg(m)
                         .arg(currencyText(a.currency(actualColumn(m))), currencyText(a.currency(budgetColumn(m))));
            actual += a.currency(actualColumn(m));
            budget += a.currency(budgetColumn(m));
        }
        lines << "amounts Tot | " + currencyText(actual) + " | " + currencyText(budget);
        const Currency ytdA = a.currency("yeartodateactual"), ytdB = a.currency("yeartodatebudget"),
                       cy = a.currency("budgetcy");
        for (Currency v : {ytdA, ytdB, ytdB - ytdA, cy, cy - ytdA, a.currency("moavgytd")})
            lines << "statistics " + currencyText(v);
        manual = a.boolean("manualflag");
    }
    Recordset r = fy.query("SELECT * FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?", {center, account});
    const QString flag = r.eof() ? QString() : r.text("CalcFlag");
    const QString subject = r.eof() ? QString() : r.text("SubjectId");
    if (!r.eof()) {
        const QHash<QString, QString> flags{{"H", manual ? "History-Manual" : "History"}, {"S", "Salary"},
                                            {"C", "Contracts"}, {"F", "Formula"}, {"K", "Constant"},
                                            {"B", "Budget of another account"}, {"I", "Instances * Usage Table"}};
        const QHash<QString, QString> modes{{"E", "Expense"}, {"R", "Revenue "}, {"C", "Capital"}};
        QString constant = QString::number(r.real("CalcConstant"), 'f', 4);
        while (constant.contains('.') && (constant.endsWith('0') || constant.endsWith('.'))) constant.chop(1);
        if (flag == "I") constant = currencyText(r.real("CalcConstant"));
        lines << "rule " + flags.value(flag) << "rule " + modes.value(r.text("CalcMode"))
              << "rule " + r.text("CorporateGroup") << "rule " + r.text("PersonalGroup") << "rule " + constant
              << "rule " + subject.left(4) + "-000" << "rule " + r.text("VacationLink") << "rule " + r.text("BaseAccount");
    }
    Recordset h = company.query("SELECT hstvendornumber, HSTfiscalyear, hstactual, hstbudget FROM history WHERE"
                                " hstcompany = ? AND hstccenterno = ? AND hstaccnumber = ? ORDER BY HSTfiscalyear",
                                {s.companyNumber, center, account});
    lines << QString("history ") + (h.eof() ? "No History found!" : "History");
    for (; !h.eof(); h.moveNext())
        if (h.text(0) == "001" && h.text(1).toInt() < s.currentFy.toInt())
            lines << "history " + h.text(1) + " | " + currencyText(h.currency(2)) + " | " + currencyText(h.currency(3));
    const QString included = s.fyStatus == "R" ? "ctinrevisedfy" : s.fyStatus == "N" ? "ctinnextfy" : "ctincurrentfy";
    QStringList contracts;
    for (Recordset c = company.query("SELECT ctvendor, Ctcontractno, " + included + " FROM Contracts WHERE ctcompany = ?"
                                     " AND ctcostcenter = ? AND ctaccount = ? ORDER BY ctvendor, Ctcontractno",
                                     {s.companyNumber, center, account});
         !c.eof(); c.moveNext())
        if (!QStringList{"A", "R", "N"}.contains(s.fyStatus) || c.text(2).trimmed().toUpper() == "Y" ||
            c.text(2).trimmed() == "-1")
            contracts << "list " + c.text(0) + " | " + c.text(1);
    const bool contractsRule = flag == "C" || (flag == "H" && s.fyAllowContracts);
    const bool subjectsRule = flag == "K" || (flag == "H" && s.fyAllowSubjects);
    if (subjectsRule && !(contractsRule && !contracts.isEmpty())) {
        if (subject.trimmed() != "0000000" && !subject.trimmed().isEmpty())
            for (Recordset j = fy.query("SELECT subjectid, subjectName FROM subject WHERE substr(subjectid, 1, 4) = ?"
                                        " ORDER BY subjectid",
                                        {subject.left(4)});
                 !j.eof(); j.moveNext())
                lines << "list " + j.text(0) + " | " + j.text(1);
    } else if (contractsRule) {
        lines << contracts;
    }
    return lines;
}

// The accounts window's panels for the first and the last 40 accounts of its tree and for an
// account every twentieth of the way between, each chosen as the current node (as the keys
// choose it), compared with the plain read of the same account.
QString panelDigests(QTreeWidget* tree, QWidget* window)
{
    QList<QTreeWidgetItem*> accounts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent()) accounts << *it;
    QList<int> chosen;
    for (int i = 0; i < accounts.size(); ++i)
        if (i < 40 || i >= accounts.size() - 40 || i % std::max<qsizetype>(1, accounts.size() / 20) == 0) chosen << i;
    QStringList shown, plain;
    for (int i : chosen) {
        QTreeWidgetItem* node = accounts.at(i);
        tree->setCurrentItem(node);
        shown << panelLines(window).join('\n');
        const QString center = node->parent()->data(0, Qt::UserRole).toString().mid(2);
        const QString key = node->data(0, Qt::UserRole).toString();
        plain << plainPanelLines(center, key.mid(2 + center.size()), node->text(0)).join('\n');
    }
    return "panels: " + comparedNote(shown, plain);
}

// What the windows that read their lines a part at a time or as they show them show, compared
// with one plain read of the same lines (Variances by varianceDigests): the rules editor, the
// contract window's accounts, the contract maintenance's contracts, the group views' accounts of
// their first group and the accounts trees. Empty for other windows; "DIFFERS" starts the note when they disagree.
QString contentDigests(QWidget* shown)
{
    if (!shown) return {};
    const QString name = shown->objectName();
    if (name == "Frmvariance") return varianceDigests(shown);
    if (name == "frmBdrules") {
        auto* grid = shown->findChild<QTableView*>("SSDBGrid1");
        const QStringList plain = plainLines(
            "SELECT CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag, CalcMode, '',"
            " CASE WHEN CalcConstant IS NULL THEN '' ELSE printf('%.15g', CalcConstant) END, BaseAccount,"
            " CASE WHEN length(trim(SubjectId)) = 7 AND trim(SubjectId) NOT GLOB '*[^0-9]*'"
            " THEN substr(trim(SubjectId), 1, 4) || '-' || substr(trim(SubjectId), 5) ELSE SubjectId END"
            " FROM budgetrules ORDER BY rowid");
        return comparedNote(gridLines(grid), plain);
    }
    if (name == "frmcontracts") {
        auto* grid = shown->findChild<QTableView*>("SSDBGrid1");
        const QStringList plain = plainLines(QString("SELECT CcenterNo, AccNumber FROM budgetrules WHERE ") +
                                             (session().fyAllowContracts ? "CalcFlag IN ('C', 'H')" : "CalcFlag = 'C'") +
                                             " ORDER BY CcenterNo, AccNumber");
        waitFor([&] { return grid->model()->rowCount() >= plain.size(); });
        return comparedNote(gridLines(grid), plain);
    }
    if (name == "Frmcontmaint") {
        auto* grid = shown->findChild<QTableView*>("SSDBGrid1");
        const QStringList plain = plainLines(
            "SELECT ctcostcenter, ctaccount, ctvendor, Ctcontractno FROM Contracts WHERE ctcompany = ? ORDER BY rowid",
            {session().companyNumber}, true);
        waitFor([&] { return grid->model()->rowCount() >= plain.size(); });
        return comparedNote(gridLines(grid), plain);
    }
    if (name == "frmViewPgroup" || name == "frmViewCgroup") {
        auto* groups = shown->findChild<QTableWidget*>("SSDBGrid4");
        auto* grid = shown->findChild<QTableWidget*>("SSDBGrid5");
        if (!groups || !grid || groups->rowCount() == 0) return "DIFFERS: no group list";
        groups->setCurrentCell(0, 0);
        const bool personal = name == "frmViewPgroup";
        const QStringList plain = plainLines(
            QString("SELECT CcenterNo, AccNumber, CalcMode, AccName FROM budgetrules WHERE ") +
            (personal ? "PersonalGroup = (SELECT GRpersGroup FROM PersonalGroup ORDER BY rowid LIMIT 1)"
                      : "CorporateGroup = (SELECT GRcorpGroup FROM CorpGroup ORDER BY rowid LIMIT 1)") +
            " ORDER BY CcenterNo, AccNumber");
        waitFor([&] { return grid->rowCount() >= plain.size(); });
        return comparedNote(gridLines(grid), plain);
    }
    if (name == "bdtree" || name == "FrmMinput") {
        auto* tree = shown->findChild<QTreeWidget*>("TreeView1");
        if (!tree) return "DIFFERS: no tree";
        const QStringList plain = plainTreeLines(name == "FrmMinput" ? " WHERE r.CalcFlag = 'H'" : "");
        waitFor([&] { return treeLines(tree).size() >= plain.size(); });
        const QString nodes = comparedNote(treeLines(tree), plain);
        return name == "bdtree" ? nodes + "; " + panelDigests(tree, shown) : nodes;
    }
    if (name == "frmViewCenterTots") {
        // Every center's totals by budget type, the amounts in the currency form and the monthly
        // average of the months processed.
        auto* grid = shown->findChild<QTableView*>("SSDBGrid2");
        if (!grid) return "DIFFERS: no totals grid";
        QStringList plain;
        const int months = session().monthsProcessed;
        Database fy = Database::openApp(session().fyDatabaseFile);
        for (Recordset rs = fy.query("SELECT t.costcenterno, ifnull(c.CostCenterType, ''), CASE WHEN c.costcenterno IS"
                                     " NULL THEN ' ' ELSE '  ' || c.CostCenterName END, t.typebudget,"
                                     " t.yeartodateactual, t.yeartodatebudget, t.budgetcy FROM costcentertots t"
                                     " LEFT JOIN costcenter c ON c.costcenterno = t.costcenterno"
                                     " ORDER BY t.costcenterno, t.typebudget");
             !rs.eof(); rs.moveNext()) {
            QStringList cells{rs.text(0), rs.text(1), rs.text(2), rs.text(3)};
            for (int c = 4; c <= 6; ++c) cells << currencyText(rs.currency(c));
            cells << currencyText(months > 0 ? rs.currency(4).toDouble() / months : 0.0);
            QStringList shownCells;
            for (int c = 0; c < cells.size(); ++c)
                if (!grid->isColumnHidden(c)) shownCells << cells.at(c);
            plain << shownCells.join('|');
        }
        return comparedNote(gridLines(grid), plain);
    }
    if (name == "FrmUpdtpay") {
        // Every payroll line, the salaries in the grid's amount form; the grid's last row, for a
        // new line, is no line of the table.
        auto* grid = shown->findChild<QTableView*>("SSDBGrid1");
        if (!grid) return "DIFFERS: no payroll grid";
        QStringList lines = gridLines(grid);
        if (!lines.isEmpty()) lines.removeLast();
        QStringList plain;
        Database fy = Database::openApp(session().fyDatabaseFile);
        for (Recordset rs = fy.query("SELECT PayCostCenter, PayEmployeeID, PayEmployeeName, paybeginpay, payendpay,"
                                     " PayLocalSalary, PayBudgetSalary, PaySalaryType, PayIncrease, PayStartMonth,"
                                     " PayVacationMonth FROM payroll ORDER BY rowid");
             !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                if (rs.value(c).isNull())
                    cells << QString();
                else if (c == 5 || c == 6)
                    cells << formatNumber(rs.currency(c), "##,###,###,##0.00");
                else if (c == 8)
                    cells << QString::number(rs.real(c), 'g', 15);
                else
                    cells << rs.text(c);
            }
            plain << cells.join('|');
        }
        return comparedNote(lines, plain);
    }
    return {};
}

// Each command's window from its menu entry (enabled whatever the year allows), closed before
// the next; the commands that opened no window are returned.
QStringList openWindows(MDIbudget* main, const QStringList& ids, double floorMs, const QString& suffix = {})
{
    QStringList refused;
    for (const QString& id : ids) {
        QAction* a = main->tool(id);
        if (!a) continue;
        a->setEnabled(true);
        const int before = desk->messages.size();
        QPointer<QWidget> shown;
        Row r{id + suffix, {}, floorMs, {}, windowGoal, 0, "raw scan"};
        r.m = measure(
            [&] {
                a->trigger();
                shown = activeWindow(main);
            },
            [] { return true; });
        r.note = (shown ? shown->objectName() : QString("(no window)")) +
                 (desk->messages.size() > before ? "; " + messagesSince(before) : QString());
        const QString digests = contentDigests(shown);
        if (!digests.isEmpty()) r.note += "; " + digests;
        if (digests.contains("DIFFERS")) contentDiffers = r.contentDiffers = true;
        if (!shown) refused << id;
        printRow(r);
        closeWindows(main);
    }
    return refused;
}

template <class W>
W* find(QWidget* w, const char* name)
{
    W* c = w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return c;
}

// The files a run writes, kept before it and put back after, so that the window's run and the
// engine's start from the same files.
class Snapshot {
public:
    // Each name is matched to its file without regard to case, as the program opens it: the
    // session spells the company database "dbct001.mdb", its file is "DBCT001.mdb".
    explicit Snapshot(const QStringList& files)
    {
        for (const QString& f : files) m_files << resolvePath(f);
        for (const QString& f : m_files) {
            QFile::remove(f + ".kept");
            QFile::copy(f, f + ".kept");
        }
        m_session = session();
    }
    void restore() const
    {
        for (const QString& f : m_files) {
            QFile::remove(f);
            QFile::copy(f + ".kept", f);
        }
        session() = m_session;
    }

private:
    QStringList m_files;
    Session m_session;
};

// Whether a run that started with that many messages told its end: the message of a completed
// run, or an error.
bool finishedWith(int before, const QString& completion)
{
    for (int i = before; i < desk->messages.size(); ++i) {
        const BenchDesktop::Message& m = desk->messages[i];
        if (m.text.contains(completion) || m.icon == MsgIcon::Critical) return true;
    }
    return false;
}

// A run from a window (the import, the generation, a year operation) is timed a few times, each
// from the same files and each next to the engine's run without a window: the row gives the
// middle time of either side, the longest freeze and the most memory of the window's runs, so
// that one run slowed by the machine decides neither side. The report and its exports are timed
// so as well, next to the raw scan.
const int timedRuns = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("WINDOW_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 3;
}();

double middle(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Measured middleOf(const QList<Measured>& runs)
{
    Measured m = runs.first();
    QList<double> times;
    for (const Measured& r : runs) {
        times << r.ms;
        m.freezeMs = qMax(m.freezeMs, r.freezeMs);
        m.timedOut = m.timedOut || r.timedOut;
        if (r.memory.addedMb() > m.memory.addedMb()) m.memory = r.memory;
    }
    m.ms = middle(times);
    return m;
}

// The window a command of the main window opens, as its menu entry or tool opens it.
QWidget* openFromTool(MDIbudget* main, const QString& tool, const QString& window)
{
    QAction* a = main->tool(tool);
    a->setEnabled(true);
    a->trigger();
    processDeletes();
    QWidget* w = main->childWindow(window);
    if (!w) throw std::runtime_error("the window " + window.toStdString() + " did not open");
    return w;
}

// The import window with the movement file, April, both account types and the type code's
// place chosen, as a user sets it up.
QWidget* importWindow(MDIbudget* main)
{
    QWidget* w = openFromTool(main, "ID_ImportExpenses", "frmimport");
    auto* files = find<QListWidget>(w, "File1");
    files->setCurrentItem(files->findItems("MOV001-199204.txt", Qt::MatchExactly).value(0));
    auto* months = find<QListWidget>(w, "Lstmonth");
    months->setCurrentItem(months->findItems("04", Qt::MatchExactly).value(0));
    find<QCheckBox>(w, "Check5")->setChecked(true);
    find<QCheckBox>(w, "Check6")->setChecked(true);
    find<QLineEdit>(w, "Text3")->setText("4");
    find<QLineEdit>(w, "Text4")->setText("3");
    return w;
}

// The import of a movement file of 500 lines a center into April, from the import window; the
// same run without a window from the same files gives the reference digest.
void importRows(MDIbudget* main, int centers, bool* same)
{
    Session& s = session();
    const QString file = s.appPath + "MOV001-199204.txt";
    bench::writeMovementFile(file, qint64(centers) * 500);
    qint64 loaded = 0;
    const double floor = fileLoadMs(file, &loaded);
    const Snapshot before({s.appPath + s.fyDatabaseFile, s.appPath + companyListFileName(), s.appPath + s.companyDatabaseFile});

    Row r{QString("import %1 lines (window)").arg(qint64(centers) * 500), {}, floor, {}, importGoal, 0, "file load"};
    QList<Measured> runs;
    QList<double> engineTimes;
    bool differs = false;
    for (int i = 0; i < timedRuns; ++i) {
        if (i > 0) before.restore();
        QWidget* w = importWindow(main);
        // The engine's run, with the settings the window shows.
        ImportSettings st;
        st.file = file;
        st.month = 3;
        st.types = aprilTypes();
        st.expenseTicked = st.revenueTicked = true;
        st.startText = find<QLineEdit>(w, "txtAcStart")->text();
        st.digitsText = find<QLineEdit>(w, "TxtAcTam")->text();
        st.accountNameMode = s.accountNameMode.isEmpty() ? Settings::accountNameMode() : s.accountNameMode;
        // April was imported before: the window's question whether to replace it is answered Yes
        st.replaceYes = true;
        ImportResult engine;
        engineTimes << floorMs([&] { engine = ImportRun().run(st); });
        const QString engineDigest = bench::yearDigest();
        before.restore();

        const int count = desk->messages.size();
        auto* button = find<QPushButton>(w, "Cmdimport");
        runs << measure([button] { button->click(); }, [count] { return finishedWith(count, "Data import completed."); });
        const QString windowDigest = bench::yearDigest();
        r.note = QString("digest %1, engine %2 (engine run %3 s, floor loads %4 rows); %5")
                     .arg(windowDigest, engineDigest)
                     .arg(middle(engineTimes) / 1000, 0, 'f', 2)
                     .arg(loaded)
                     .arg(messagesSince(count));
        differs = differs || windowDigest != engineDigest || engine.status != ImportStatus::Completed;
        closeWindows(main);
    }
    r.m = middleOf(runs);
    if (differs) {
        *same = false;
        r.note = "DIFFERS FROM THE ENGINE: " + r.note;
    }
    printRow(r);
}

// The cost-center report from the report manager, then its PDF and Excel exports; floorMs is
// the raw scan of the accounts table.
void reportRows(MDIbudget* main, double floorMs, double printedMb)
{
    QWidget* manager = openFromTool(main, "ID_ReportManager", "FrmRptmanager");
    find<QListWidget>(manager, "Lstrpts")->setCurrentRow(0);
    ARCCenterBudget& report = ARCCenterBudget::instance();
    auto* run = find<QPushButton>(manager, "Cmdrun");
    Row preview{"report preview (Cost Center)", {}, floorMs, {}, reportGoal, 0, "raw scan"};
    QList<Measured> previews;
    for (int i = 0; i < timedRuns; ++i)
        previews << measure([run] { run->click(); }, [&report] { return report.preview() && report.preview()->isVisible(); });
    preview.m = middleOf(previews);
    const QWidget* window = report.preview();
    const double pixelRatio = window->devicePixelRatioF();
    const double screenMb = window->width() * pixelRatio * window->height() * pixelRatio * 4 / 1048576.0;
    preview.memoryGoalMb = reportMemoryGoal * printedMb + screenMb;
    QStringList each;
    for (const Measured& m : previews) each << QString::number(m.ms / 1000, 'f', 3);
    preview.note = QString("runs %1 s; ").arg(each.join('/')) + QString("%1 pages; memory goal %2 MB (%3 x %4 MB printed + %5 MB the window's screen buffer, %6x%7)")
                       .arg(report.pageCount())
                       .arg(preview.memoryGoalMb, 0, 'f', 1)
                       .arg(reportMemoryGoal)
                       .arg(printedMb, 0, 'f', 1)
                       .arg(screenMb, 0, 'f', 1)
                       .arg(window->width())
                       .arg(window->height());
    printRow(preview);

    for (auto [format, name] : {std::pair{int(frmExport::Pdf), "pdf"}, std::pair{int(frmExport::Excel), "xlsx"}}) {
        const QString path = session().appPath + "report." + name;
        Row r{QString("report export %1").arg(name), {}, floorMs, {}, exportGoal, preview.memoryGoalMb, "raw scan"};
        QList<Measured> exports;
        for (int i = 0; i < timedRuns; ++i) {
            QFile::remove(path);
            QList<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<frmExport*>(w) && w->isVisible()) before << w;
            report.preview()->tool("Export")->trigger();
            processDeletes();
            QPointer<frmExport> dialog;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<frmExport*>(w) && w->isVisible() && !before.contains(w)) dialog = qobject_cast<frmExport*>(w);
            if (!dialog) throw std::runtime_error("no export dialog");
            find<QComboBox>(dialog, "cboExportFormat")->setCurrentIndex(format);
            find<QLineEdit>(dialog, qPrintable("txtFilename_" + QString::number(format)))->setText(path);
            auto* ok = find<QPushButton>(dialog, "btnOK");
            exports << measure([ok] { ok->click(); }, [&dialog, path] { return (!dialog || !dialog->isVisible()) && QFile::exists(path); });
        }
        r.m = middleOf(exports);
        r.note = QString("%1 KB; memory goal %2 MB").arg(QFileInfo(path).size() / 1024).arg(r.memoryGoalMb, 0, 'f', 1);
        printRow(r);
    }
    closeWindows(main);
}

// The generation window of the revised year, then Generate; the engine's whole run without a
// window from the same files is the floor and gives the reference digest. The window's last run
// is left for the year operations that follow.
void generationRows(MDIbudget* main, bool* same)
{
    Session& s = session();
    const Snapshot before({s.appPath + s.fyDatabaseFile, s.appPath + companyListFileName(), s.appPath + s.companyDatabaseFile});
    Row r{"generation (window)", {}, 0, {}, generationGoal, 0, "engine run"};
    QList<Measured> runs;
    QList<double> engineTimes;
    bool differs = false;
    for (int i = 0; i < timedRuns; ++i) {
        if (i > 0) before.restore();
        GenerationResult engine = GenerationResult::Failed;
        engineTimes << floorMs([&] { engine = runBudgetGeneration(nullptr).status; });
        const QString engineDigest = bench::accountsDigest();
        before.restore();

        QWidget* w = openFromTool(main, "ID_BudgetCalc", "FrmbudCalc");
        const int count = desk->messages.size();
        auto* button = find<QPushButton>(w, "Cmdlaunch");
        runs << measure([button] { button->click(); },
                        [count] { return finishedWith(count, "Budget generation successfully completed!"); });
        const QString windowDigest = bench::accountsDigest();
        r.note = QString("digest %1, engine %2; %3").arg(windowDigest, engineDigest, messagesSince(count));
        differs = differs || windowDigest != engineDigest || engine != GenerationResult::Completed;
        closeWindows(main);
    }
    r.m = middleOf(runs);
    r.floorMs = middle(engineTimes);
    if (differs) {
        *same = false;
        r.note = "DIFFERS FROM THE ENGINE: " + r.note;
    }
    printRow(r);
}

// One year operation started from its window by a click, next to the same operation without a
// window from the same files (its floor); what the open year holds after each is compared.
// files names the files either run writes, kept before and put back between the runs; the
// window's last run is left for the operations that follow.
void yearRow(MDIbudget* main, const QString& name, const QStringList& files, const std::function<bool()>& engine,
             const QString& tool, const QString& window, const std::function<void(QWidget*)>& prepare,
             const char* button, bool* same)
{
    // The copies of whole year files leave much to write back: each run starts with it written
    // (floorMs, measure), so that neither pays for the other's files.
    const Snapshot before(files);
    Row r{name, {}, 0, {}, yearGoal, 0, "engine run"};
    QList<Measured> runs;
    QList<double> engineTimes;
    bool differs = false;
    for (int i = 0; i < timedRuns; ++i) {
        if (i > 0) before.restore();
        bool engineDone = false;
        engineTimes << floorMs([&] { engineDone = engine(); });
        const QString engineDigest = bench::yearDigest();
        before.restore();

        QPointer<QWidget> w = openFromTool(main, tool, window);
        if (prepare) prepare(w);
        const int count = desk->messages.size();
        auto* start = find<QPushButton>(w, button);
        // Done when the window closed itself after the run, or the run told an error.
        auto failed = [count] {
            for (int i = count; i < desk->messages.size(); ++i)
                if (desk->messages[i].icon == MsgIcon::Critical) return true;
            return false;
        };
        runs << measure([start] { start->click(); }, [&] { return !w || !w->isVisible() || failed(); });
        const QString windowDigest = bench::yearDigest();
        r.note = QString("digest %1, engine %2").arg(windowDigest.left(12), engineDigest.left(12));
        if (desk->messages.size() > count) r.note += "; " + messagesSince(count);
        differs = differs || windowDigest != engineDigest || !engineDone || (w && w->isVisible());
        closeWindows(main);
    }
    r.m = middleOf(runs);
    r.floorMs = middle(engineTimes);
    if (differs) {
        *same = false;
        r.note = "DIFFERS FROM THE ENGINE: " + r.note;
    }
    printRow(r);
}

// The year operations from their windows, in the revised year left by the generation: the
// revised year replaces the current one, the next year is made from it, and the current year
// is closed into it after its twelve months are marked processed.
void yearRows(MDIbudget* main, bool* same)
{
    Session& s = session();
    const QString folder = s.appPath;
    auto file = [&](const QString& year, const QString& status) { return folder + fiscalYearFileName("001", year, status); };
    const QString list = folder + companyListFileName();
    const QString company = folder + s.companyDatabaseFile;

    yearRow(main, "replace current year (window)", {file("1992", "A"), file("1992", "B"), file("1992", "R"), list, company},
            [] { return replaceCurrentYear().done; }, "ID_ReplaceCFY", "frmReplacefy", {}, "CmdCont", same);

    NewYearRequest next;
    next.companyNumber = "001";
    next.companyName = s.companyName;
    next.year = "1993";
    next.status = "N";
    FyOptionForm form = FyOptionForm::newYearDefaults();
    form.salaryAccount = s.salaryAccount.trimmed();
    next.options = form.fields(false);
    yearRow(main, "new fiscal year (window)", {file("1993", "N"), list},
            [next] { return createFiscalYear(next) == NewYearOutcome::Created; }, "ID_NewFiscalYear", "FrmNewFy",
            [](QWidget* w) {
                auto* type = find<QComboBox>(w, "Cbotype");
                type->setCurrentIndex(1);
                Q_EMIT type->activated(1);
            },
            "Cmdfinish", same);

    {
        Database db = Database::openApp(companyListFileName());
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fyconumber = '001' AND fystatus = 'A'");
    }
    openYear(main, "1992 Current", 0);
    yearRow(main, "close current year (window)",
            {file("1992", "A"), file("1992", "B"), file("1992", "C"), file("1993", "N"), file("1993", "A"), list, company},
            [] { return closeCurrentYear().done; }, "ID_CloseCFY", "FrmCloseFy", {}, "Cmdcontinue", same);
}

// With two sizes or more: for each operation, its time at the first size and at the last, and
// their ratio beside the ratio of its floors; costs that grow linearly give about the ratio of
// the sizes.
void printGrowth()
{
    if (sizeRuns.size() < 2) return;
    const SizeRun& a = sizeRuns.first();
    const SizeRun& b = sizeRuns.last();
    std::printf("\ngrowth from %d to %d working centers (%.1f times the size)\n", a.centers, b.centers,
                double(b.centers) / a.centers);
    std::printf("  %-34s %9s %9s %8s %8s %9s\n", "operation", "time s", "time s", "ratio", "floors", "freezes");
    // An operation by its name without its numbers ("import 4000000 lines" is named by the size).
    const auto operation = [](const Row& r) { return QString(r.name).remove(QRegularExpression("\\d+")); };
    for (const Row& first : a.rows) {
        const auto last = std::find_if(b.rows.begin(), b.rows.end(),
                                       [&](const Row& r) { return operation(r) == operation(first); });
        if (last == b.rows.end()) continue;
        std::printf("  %-34s %9.3f %9.3f %8.2f %8.2f %9.2f\n", qPrintable(first.name), first.m.ms / 1000,
                    last->m.ms / 1000, last->m.ms / first.m.ms, last->floorMs / first.floorMs,
                    first.m.freezeMs > 0 ? last->m.freezeMs / first.m.freezeMs : 0.0);
    }
    std::fflush(stdout);
}

bool reportOnly = false;   // --report: only the report preview and its exports

bool runOne(const QString& shipped, int centers)
{
    sizeRuns << SizeRun{centers, {}};
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const QString& f : QDir(shipped).entryList(QDir::Files)) QFile::copy(shipped + "/" + f, folder + "/" + f);
    resetSession();
    Session& s = session();
    s.appPath = folder + "/";
    s.decimalSep = ".";
    s.thousandsSep = ",";
    QDir::setCurrent(folder);
    bench::logInWithEveryRight();

    QElapsedTimer made;
    made.start();
    const qint64 accounts = makeCompany(folder, centers);
    std::printf("\n%d working centers, %lld accounts rows, made in %.1f s\n", centers, (long long)accounts,
                made.nsecsElapsed() / 1e9);
    s.fyDatabaseFile = "F0011992A.mdb";
    qint64 bytes = 0;
    const double floor = accountsReadMs(&bytes);
    std::printf("  one full read of accounts: %.3f s, %.1f MB of values (the floor of opening a year)\n", floor / 1000,
                bytes / 1048576.0);
    const double scan = accountsScanMs();
    std::printf("  raw scan of accounts: %.3f s (the floor of windows, the report preview and its exports)\n", scan / 1000);
    printHeader();

    auto* main = new MDIbudget;
    main->setGeometry(0, 0, 1280, 1024);
    main->show();
    s.loggedIn = true;
    s.userId = "ADMINIST";
    s.userRights.fill(true);
    main->loginWindow()->hide();
    main->showMaximized();
    processDeletes();

    bool same = true;
    const QStringList only = qEnvironmentVariable("WINDOW_BENCH_ONLY").split(',', Qt::SkipEmptyParts);
    try {
        printRow(openYear(main, "1992 Current", floor));
        if (!only.isEmpty()) {
            openWindows(main, only, scan);
            printRow(openYear(main, "1992 Revised", floor));
            openWindows(main, only, scan, " (revised year)");
        } else if (reportOnly) {
            reportRows(main, scan, bytes / 1048576.0);
        } else {
            const QStringList revisedOnly = openWindows(main, windowCommands(), scan);
            importRows(main, centers, &same);
            reportRows(main, scan, bytes / 1048576.0);
            printRow(openYear(main, "1992 Revised", floor));
            openWindows(main, revisedOnly, scan, " (revised year)");
            generationRows(main, &same);
            yearRows(main, &same);
        }
    } catch (const std::exception& e) {
        std::printf("  stopped: %s\n", e.what());
        same = false;
    }
    std::printf("  the process's peak: %ld MB; %d operations miss a goal\n", bench::peakMemoryMb(), missedGoals);
    missedGoals = 0;
    delete main;
    processDeletes();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty()) delete w;
    processDeletes();
    QDir::setCurrent(shipped);
    if (contentDiffers) same = false;
    contentDiffers = false;
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDesktop quiet;
    desk = &quiet;
    setDesktop(&quiet);
    if (argc > 1 && QByteArray(argv[1]) == "--report") {
        reportOnly = true;
        --argc;
        ++argv;
    }
    const QList<int> sizes = bench::sizeArguments<int>(argc, argv, {200});
    // Working centers are numbered in four digits below the summary centers (9001 on).
    for (int centers : sizes)
        if (centers < 1 || centers > 9000) {
            std::fprintf(stderr, "working centers: from 1 to 9000, not %d\n", centers);
            return 1;
        }
    const QString shipped = QCoreApplication::applicationDirPath() + "/app";
    if (!QFile::exists(shipped + "/F0011992A.mdb")) {
        std::fprintf(stderr, "the shipped databases are missing in %s: build them first\n", qPrintable(shipped));
        return 1;
    }
    QTemporaryDir layouts;
    ui::GridLayout::setFolderOverride(layouts.path());
    bool same = true;
    if (!bench::runReportingDbErrors([&] {
            for (int centers : sizes) same &= runOne(shipped, centers);
        }))
        return 1;
    printGrowth();
    setDesktop(nullptr);
    return same ? 0 : 2;
}
