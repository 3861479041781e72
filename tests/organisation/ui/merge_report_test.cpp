// The merge report: nothing of a merge is stored until the user confirms it, however the
// report ends, a killed program included.
#include "../OrgFixture.h"

#include "data/Files.h"
#include "data/Settings.h"
#include "exchange/ExchangeTestSupport.h"
#include "organisation/ui/frmMergeRpt.h"
#include "organisation/ui/frmaddCcenter.h"
#include "platform/ui/PrinterService.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

// The variable that hands the application folder to the second run of the test program.
const char* const kFolderVariable = "ORVANTA_MERGE_REPORT_FOLDER";
// The file that second run writes once its merge report is shown.
const char* const kShownFile = "merge-report-shown";

void processDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(QWidget* window, const char* button)
{
    auto* b = child<QPushButton>(window, button);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << button << " is off";
    QTest::mouseClick(b, Qt::LeftButton);
}

void pick(QWidget* window, const char* list, const QString& prefix)
{
    auto* l = child<QListWidget>(window, list);
    ASSERT_TRUE(l);
    ASSERT_TRUE(test::clickEntryStartingWith(l, prefix)) << list << ": no entry " << prefix.toStdString();
}

QWidget* shownReport()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmMergeRpt" && w->isVisible()) return w;
    return nullptr;
}

// In the editor: the target, Merge, the other member, Submit.
void mergeInEditor(QWidget* editor, const QString& target, const QString& member)
{
    pick(editor, "lstWorkCenters", target);
    click(editor, "CmdMerCcenter");
    pick(editor, "lstWorkCenters", member);
    click(editor, "CmdSubCCenter");
}

// Two working centers 010 and 020 under 000, each with a January actual on account 100.
void twoCenters()
{
    OrgYear::center("000", "M");
    OrgYear::center("010", "W");
    OrgYear::center("020", "W");
    OrgYear::account("010", "100", {{1, units(1)}}, {});
    OrgYear::account("020", "100", {{1, units(2)}}, {});
}

// The chart editor, shown, merging 020 into 010: the merge report is in front.
frmaddCcenter* editorMerging()
{
    auto* editor = new frmaddCcenter;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    mergeInEditor(editor, "010", "020");
    return editor;
}

// The tables a merge changes, and the names of every table, of a year file and the company
// database, one row a line.
std::string yearAndContracts(const QString& yearFile)
{
    QStringList out;
    const auto tables = [](Database& db) {
        return "tables: " + db.scalar("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = "
                                      "'table' ORDER BY name)")
                                .toString();
    };
    Database fy = Database::openApp(yearFile);
    for (const char* t : {"accounts", "budgetrules", "costcenter", "payroll", "Accnotes"})
        out << t << OrgYear::dump(fy, t, true);
    out << tables(fy);
    Database co = Database::openApp(session().companyDatabaseFile);
    for (const char* t : {"Contracts", "CTnotes"}) out << t << OrgYear::dump(co, t, true);
    out << tables(co);
    return out.join('\n').toStdString();
}

// The tutorial company with its year 1992 revised, as the session holds it when that year is
// open.
void openRevisedTutorialYear(const QString& folder)
{
    openTutorialYear();
    Session& s = session();
    s.appPath = folder;
    s.fyDatabaseFile = "F0011992R.mdb";
    s.fyStatus = "R";
    s.fyStatusText = "Revised";
}

// A revised 1992 made from the tutorial year, listed in the company list.
void makeRevisedYear(const TestAppFolder& app)
{
    ASSERT_TRUE(QFile::copy(app.file("F0011992A.mdb"), app.file("F0011992R.mdb")));
    Database list = Database::openApp(companyListFileName());
    list.exec("CREATE TEMP TABLE fy AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fystatus = 'A'");
    list.exec("UPDATE fy SET fystatus = 'R', fyfilename = 'F0011992R'");
    list.exec("INSERT INTO fiscalyear SELECT * FROM fy");
}

} // namespace

// The ways out of the report: only Confirm stores the merge; while the report is shown the
// databases hold what they held before, and no work table is left behind.
TEST(MergeReport, OnlyConfirmStoresTheMerge)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* report, frmaddCcenter* editor, const TestAppFolder& app)> leave;
        bool merged;
        QString message;   // the start of the one message shown; empty: none
        QString buttons;   // the editor's option buttons afterwards; empty: the editor is gone
        int pendingWork;
    };
    const std::vector<Case> cases{
        {"Undo", [](QWidget* report, frmaddCcenter*, const TestAppFolder&) { click(report, "Cmdundo"); }, false, {},
         "1000101", 0},
        // The report's close box gives the merge up as Undo does, and gives the editor back.
        {"the report's close box", [](QWidget* report, frmaddCcenter*, const TestAppFolder&) { report->close(); },
         false, {}, "1000101", 0},
        {"Confirm", [](QWidget* report, frmaddCcenter*, const TestAppFolder&) { click(report, "cmdexit"); }, true, {},
         "1000101", 1},
        {"Confirm while the company database can not be opened, then Undo",
         [](QWidget* report, frmaddCcenter*, const TestAppFolder& app) {
             ASSERT_TRUE(QFile::rename(app.file("DBCT001.mdb"), app.file("away.mdb")));
             click(report, "cmdexit");
             processDeletes();
             ASSERT_EQ(shownReport(), report);   // still there to choose again
             ASSERT_TRUE(QFile::rename(app.file("away.mdb"), app.file("DBCT001.mdb")));
             click(report, "Cmdundo");
         },
         false, "The merge could not be stored.\r\nThe file dbct001.mdb is missing: it was moved or deleted.\r\nNothing was changed.",
         "1000101", 0},
        {"the editor closed on the report",
         [](QWidget*, frmaddCcenter* editor, const TestAppFolder&) { editor->close(); }, false, {}, {}, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        OrgYear year;
        RecordingDesktop desk;
        session().fyStatus = "N";
        twoCenters();
        OrgYear::rule("010", "100", "Own", "001", "001", "S", "E");
        const std::string before = yearAndContracts(session().fyDatabaseFile);

        QPointer<frmaddCcenter> editor = editorMerging();
        QPointer<QWidget> report = shownReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(child<QLineEdit>(report, "TxtCentersMerged")->text(), "2");
        EXPECT_EQ(child<QLineEdit>(report, "TxtAccountsMerged")->text(), "1");
        EXPECT_EQ(child<QTableWidget>(report, "SSDBGrid1")->rowCount(), 1);
        EXPECT_EQ(yearAndContracts(session().fyDatabaseFile), before);   // nothing stored yet

        tc.leave(report, editor, year.app);
        processDeletes();
        EXPECT_TRUE(report.isNull());
        if (tc.message.isEmpty())
            EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join("|").toStdString();
        else {
            ASSERT_EQ(desk.messages.size(), 1);
            EXPECT_TRUE(desk.lastMessage().text.startsWith(tc.message)) << desk.lastMessage().text.toStdString();
        }
        Database fy = OrgYear::fy();
        if (tc.merged) {
            EXPECT_EQ(fy.scalar("SELECT janactual FROM accounts WHERE ccenterno = '010'").toLongLong(), units(3));
            EXPECT_EQ(fy.scalar("SELECT count(*) FROM costcenter WHERE costcenterno = '020'").toInt(), 0);
            EXPECT_FALSE(fy.hasTable("BudBkp"));
            EXPECT_FALSE(OrgYear::company().hasTable("CTWKC"));
        } else {
            EXPECT_EQ(yearAndContracts(session().fyDatabaseFile), before);
        }
        if (tc.buttons.isEmpty()) {
            EXPECT_TRUE(editor.isNull());
            continue;
        }
        ASSERT_FALSE(editor.isNull());
        QString buttons;
        for (const char* b : {"CmdaddCcenter", "CmdchgCCenter", "CmdDelCcenter", "CmdMerCcenter", "CmdfndCcenter",
                              "CmdSubCCenter", "CmdCnlCcenter"})
            buttons += child<QPushButton>(editor, b)->isEnabled() ? '1' : '0';
        EXPECT_EQ(buttons, tc.buttons);
        EXPECT_EQ(editor->editMode(), "F");   // out of the merge
        EXPECT_EQ(child<QListWidget>(editor, "Lstmergecenters")->count(), 0);
        EXPECT_EQ(editor->pendingWork(), tc.pendingWork);
        delete editor.data();
        processDeletes();
    }
}

// Confirm stores the merge off the report's thread: while the merge waits for the year file (held
// by another connection) the report is there and paints, takes no command and stays when asked
// to close; then the merge is stored and the report goes.
TEST(MergeReport, ConfirmStoresTheMergeWhileTheReportPaints)
{
    OrgYear year;
    RecordingDesktop desk;
    session().fyStatus = "N";
    twoCenters();
    QPointer<frmaddCcenter> editor = editorMerging();
    QPointer<frmMergeRpt> report = qobject_cast<frmMergeRpt*>(shownReport());
    ASSERT_TRUE(report);

    Database holder = OrgYear::fy();
    holder.exec("BEGIN IMMEDIATE");
    struct Seen {
        bool fired = false, running = false, visible = false, commandsOff = false, stayed = false;
        qint64 centers = 0;
    } seen;
    QTimer::singleShot(100, [&] {
        seen.fired = true;
        seen.running = report->running();
        seen.visible = report->isVisible();
        seen.commandsOff = !child<QPushButton>(report, "cmdexit")->isEnabled() &&
                           !child<QPushButton>(report, "Cmdundo")->isEnabled() &&
                           !child<QPushButton>(report, "Command2")->isEnabled();
        seen.stayed = !report->close() && report->isVisible();
        seen.centers = holder.scalar("SELECT count(*) FROM costcenter").toLongLong();
        holder.exec("ROLLBACK");
    });
    click(report, "cmdexit");
    processDeletes();
    EXPECT_TRUE(seen.fired);
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.commandsOff);
    EXPECT_TRUE(seen.stayed);
    EXPECT_EQ(seen.centers, 3);   // nothing stored yet
    // The close during the store says why the report stays.
    EXPECT_EQ(desk.messageTexts(),
              QStringList({"The merge of the cost centers is running. Close the window when it has ended."}));
    EXPECT_TRUE(report.isNull());
    Database fy = OrgYear::fy();
    EXPECT_EQ(fy.scalar("SELECT janactual FROM accounts WHERE ccenterno = '010'").toLongLong(), units(3));
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM costcenter WHERE costcenterno = '020'").toInt(), 0);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->pendingWork(), 1);
    delete editor.data();
    processDeletes();
}

// The program killed while its merge report is shown: the next session opens the year through
// the main window and finds it as it was before the merge, with no table of the merge left and
// nothing to answer.
TEST(MergeReport, KilledOnTheReportLeavesTheYearAsItWas)
{
    TestAppFolder app;
    RecordingDesktop desktop;
    ASSERT_NO_FATAL_FAILURE(makeRevisedYear(app));
    openRevisedTutorialYear(app.path());
    const std::string before = yearAndContracts("F0011992R.mdb");

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolderVariable, app.path());
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=MergeReportRun.DISABLED_StopsOnTheReport"});
    ASSERT_TRUE(run.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(app.file(kShownFile)) && run.state() == QProcess::Running && waited.elapsed() < 60000)
        run.waitForFinished(100);
    const bool shown = QFileInfo::exists(app.file(kShownFile));
    run.kill();
    run.waitForFinished(10000);
    ASSERT_TRUE(shown) << run.readAll().toStdString();

    resetSession();
    session().appPath = app.path();
    session().decimalSep = ".";
    session().thousandsSep = ",";
    MDIbudget* main = openMainWindow();
    main->tool("ID_Open")->trigger();
    QWidget* dialog = main->childWindow("openFY1");
    ASSERT_TRUE(dialog);
    child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
    choose(child<QListWidget>(dialog, "lstFY"), "1992 Revised");
    click(dialog, "Command1");
    processDeletes();
    EXPECT_EQ(session().fyDatabaseFile, "F0011992R.mdb");
    EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(yearAndContracts("F0011992R.mdb"), before);
    closeMainWindow(main);
}

// The second run of KilledOnTheReportLeavesTheYearAsItWas: in the folder it is handed, it
// merges centers 100 and 110 of the revised year, says so once the report is shown, and waits
// on that screen until it is killed. It does not run with the other tests.
TEST(MergeReportRun, DISABLED_StopsOnTheReport)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    resetSession();
    Settings::setFilePathOverride({});
    openRevisedTutorialYear(folder);
    session().userRights.fill(true);
    session().decimalSep = ".";
    session().thousandsSep = ",";
    RecordingDesktop desktop;
    auto* editor = new frmaddCcenter;
    editor->show();
    ASSERT_NO_FATAL_FAILURE(mergeInEditor(editor, "100", "110"));
    ASSERT_TRUE(shownReport()) << desktop.messageTexts().join("|").toStdString();
    QFile shown(folder + kShownFile);
    ASSERT_TRUE(shown.open(QIODevice::WriteOnly));
    shown.close();
    for (;;) QTest::qWait(1000);
}

// Print prints the rules, then the contracts not converted: both print-outs bear the report's
// name, which the print dialog suggests for a file printed to.
TEST(MergeReport, BothPrintOutsBearTheReportsName)
{
    OrgYear year;
    RecordingDesktop desk;
    session().openFiscalYear = "1992";
    session().fyStatusText = "Current";
    twoCenters();
    QPointer<frmaddCcenter> editor = editorMerging();
    QPointer<QWidget> report = shownReport();
    ASSERT_TRUE(report);

    const QString pdf = year.app.file("merge-print.pdf");
    ui::PrinterService& printer = ui::PrinterService::instance();
    printer.setPrintToFile(pdf);
    const int jobs = printer.jobsPrinted();
    click(report, "Command2");
    printer.setPrintToFile({});
    EXPECT_EQ(printer.jobsPrinted(), jobs + 2);
    // The second print-out is the one left in the file.
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString shown = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QRegularExpression("Title:\\s+Merge Report 1992 Current\\n"))) << shown.toStdString();
    click(report, "Cmdundo");
    processDeletes();
    if (editor) editor->close();
    processDeletes();
}
