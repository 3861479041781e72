/*
 * Drives the dialog that opens a fiscal year with simulated clicks and keys over a temporary
 * application folder, then checks what the session, the company list, the files on disk and the
 * property windows hold. A test picks a row in the company grid, clicks Command1, lets deferred
 * deletions run and only then looks at the outcome. The earlier tests build windows directly, the
 * later ones go through the main window and its menu. The session and the recorded messages are
 * shared by all steps of a test, so messages are cleared before a step whose own messages are to
 * be counted.
 */
#include "platform/ui/WindowRun.h"
#include "platform/ui/WindowService.h"
#include "data/CompanyLock.h"
#include "data/Session.h"
#include "shell/ShellFixture.h"
#include "shell/ui/FrmAuditTrack.h"
#include "company/ui/FrmFiscalYear.h"
#include "company/ui/frmCompany.h"
#include "shell/ui/MDIbudget.h"
#include "shell/ui/openFY1.h"
#include "shell/Startup.h"
#include "support/MainWindowDriving.h"
#include "support/OtherRun.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace orv;

namespace {

// Google Test builds a new fixture for each test, so the folder and the recorded messages start
// afresh. TearDown runs before the members are destroyed, which means leftover windows go while
// the folder and the desktop still exist.
class OpenFyWindowTest : public ::testing::Test {
protected:
    // Gives the fixture's folder a second company: row 0 of the company grid is then 001 and row 1
    // is 002. Tests that make a folder of their own do not get it from here.
    void SetUp() override { test::addSecondCompany(app); }
    void TearDown() override
    {
        // topLevelWidgets() returns a list of its own, so deleting a widget does not upset the
        // loop. Windows inside a main window are not top-level and are not reached here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QStringList{"openFY1", "frmCompany", "FrmFiscalYear", "FrmAuditTrack"}.contains(w->objectName())) delete w;
    }

    // Finds a visible top-level window by object name. Hidden ones are passed over, and the result
    // is null when there is none, which the callers may hand straight to delete.
    static QWidget* window(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    // A window with WA_DeleteOnClose is deleted by a posted event that normally waits for the
    // event loop. No loop runs in the test body, so the events are sent here; the null receiver
    // means those of every object.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Value of the property row whose label is given.
    static QString property(QWidget* w, const QString& label)
    {
        auto* grid = w->findChild<QTableWidget*>("SSDBGrid1");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == label) return grid->item(r, 1)->text();
        // A text instead of an empty string, so that a failed comparison names the missing label
        // and is not mistaken for a property without a value.
        return "(no row " + label + ")";
    }

    // Declared before the desktop, so it is built first and destroyed last.
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
};

} // namespace

TEST_F(OpenFyWindowTest, OpensTheTutorialYearAndShowsThePropertyWindows)
{
    // Company 002 is open first; opening 001 releases it.
    auto* first = new openFY1;
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->show();
    auto* companies = first->findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_EQ(companies->rowCount(), 2);
    companies->setCurrentCell(1, 0);
    EXPECT_EQ(first->findChild<QLineEdit*>("Txtcompany")->text(), "Second Company");
    QTest::mouseClick(first->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    processDeletes();
    // A message here would mean the year did not open, and nothing below would make sense. The
    // text after << is evaluated only on failure, when there is a message to read.
    ASSERT_TRUE(desktop.messages.isEmpty()) << desktop.lastMessage().text.toStdString();
    EXPECT_EQ(session().companyNumber, "002");
    // Company 002 begins its year in "04" and 001 in "01", so the later check for "01" shows that
    // the settings were replaced and not left over.
    EXPECT_EQ(session().fyBegins, "04");
    // Removed so that windows found by these names further down can only come from the second
    // open.
    for (const char* name : {"frmCompany", "FrmFiscalYear"})
        delete window(name);

    // A QPointer turns null when its object is deleted, which is how the test tells a dialog that
    // closed from one that stayed.
    QPointer<openFY1> dialog = new openFY1;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    companies = dialog->findChild<QTableWidget*>("SSDBGrid1");
    companies->setCurrentCell(0, 0);
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    ASSERT_EQ(years->count(), 1);
    EXPECT_EQ(years->item(0)->text(), "1992 Current");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("TxtFy")->text(), "1992");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Txtfystatus")->text(), "Current");
    // The name joins company 001, year 1992 and the letter A, which goes with the status Current;
    // a revised year has R in its place.
    EXPECT_EQ(dialog->selectedYearFile(), "F0011992A.mdb");

    // Another copy of the program has the company open: refused, nothing changes.
    std::optional<test::OtherRun> other(std::in_place, app.path(), "001");
    // Without this hold the click below would simply open the company, and the refusal would not
    // be tested.
    ASSERT_TRUE(other->holdsCompany());
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text, "Can not open this company while it is being used by another user.");
    EXPECT_EQ(desktop.lastMessage().title, "Open Fiscal Year");
    // Still the company opened first: the refusal comes before the session is touched.
    EXPECT_EQ(session().companyNumber, "002");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());

    // Ends the other copy's hold. The same dialog is then clicked again with its selection
    // unchanged, so a refusal must leave it usable.
    other.reset();
    desktop.messages.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_TRUE(dialog.isNull());
    const Session& s = session();
    EXPECT_EQ(s.companyNumber, "001");
    EXPECT_EQ(s.companyName, "Tutorial Company");
    EXPECT_EQ(s.fyDatabaseFile, "F0011992A.mdb");
    EXPECT_EQ(s.companyDatabaseFile, "DBCT001.mdb");   // as on disk
    EXPECT_EQ(s.fyStatusText, "Current");
    EXPECT_EQ(s.companyInUse, "002");
    // The marks swap: opening 001 turns its mark to U, in use, and gives 002 back as A, available.
    EXPECT_EQ(test::companyUse("001"), "U");
    EXPECT_EQ(test::companyUse("002"), "A");

    // The fiscal-year window loaded the year's settings into the session.
    EXPECT_EQ(s.fyBegins, "01");
    EXPECT_EQ(s.nextYear, "1993");
    // The array counts months from 0 while QLocale::monthName counts from 1. Index 2 is March,
    // processed, and index 3 is April, not processed; the property rows for months 3 and 4 below
    // say the same.
    EXPECT_TRUE(s.monthProcessed[2]);
    EXPECT_FALSE(s.monthProcessed[3]);
    EXPECT_EQ(s.maskSupport, 1);

    QWidget* company = window("frmCompany");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->windowTitle(), "Properties - Company");
    EXPECT_EQ(property(company, "Company name"), "Tutorial Company");
    EXPECT_EQ(property(company, "Fiscal year database"), "F0011992A.mdb");
    EXPECT_EQ(property(company, "Translate currency"), "False");
    // A logo that is not set shows as one space, not as an empty text.
    EXPECT_EQ(property(company, "Logo"), " ");
    QWidget* year = window("FrmFiscalYear");
    ASSERT_TRUE(year);
    EXPECT_EQ(year->windowTitle(), "Properties - Fiscal Year");
    EXPECT_EQ(property(year, "Fiscal year"), "1992");
    EXPECT_EQ(property(year, "Status"), "Current");
    EXPECT_EQ(property(year, "Salary base"), "Payroll table");
    EXPECT_EQ(property(year, "Previous fiscal year"), "1991");
    // The label is taken from the system locale, so the row is found whatever language the test
    // runs in.
    EXPECT_EQ(property(year, QLocale::system().monthName(3)), "True");
    EXPECT_EQ(property(year, QLocale::system().monthName(4)), "False");
    // Twelve rows for the months beside 25 other properties.
    EXPECT_EQ(year->findChild<QTableWidget*>("SSDBGrid1")->rowCount(), 25 + 12);

    // Without a year file the dialog answers OY001 and keeps the session.
    app.remove("F0021992A.mdb");
    auto* again = new openFY1;
    again->setAttribute(Qt::WA_DeleteOnClose);
    again->show();
    again->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(1, 0);
    QTest::mouseClick(again->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // The list was empty after the successful open, so this one message belongs to the click just
    // made.
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.lastMessage().text.startsWith("OY001 - File was not selected or it does not exist."));
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Critical);
    EXPECT_EQ(session().companyNumber, "001");
    EXPECT_EQ(test::companyUse("002"), "A");
}

TEST_F(OpenFyWindowTest, TheYearsFileIsCheckedOnAWorkerWhileTheDialogsEventsGoOn)
{
    // The check reads the whole year file (seconds for a large company): the dialog's thread
    // goes on with its events meanwhile, the check counting as the dialog's run.
    QPointer<openFY1> dialog = new openFY1;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(0, 0);
    bool clickReturned = false;
    QString runDuringTheClick;
    // A timer of zero delay fires as soon as events are handled. If the click blocked its thread
    // throughout, the timer would not have fired by the comparison and the text would still be
    // empty.
    QTimer::singleShot(0, [&] {
        if (clickReturned) return;
        const ui::WindowRun* run = ui::WindowRun::current();
        // Keeps "fired, but outside a run" apart from "did not fire", which leaves the text empty.
        runDuringTheClick = run ? run->what() : "(no run)";
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    clickReturned = true;
    processDeletes();
    EXPECT_EQ(runDuringTheClick, "The check of the fiscal year file F0011992A.mdb");
    EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.lastMessage().text.toStdString();
    EXPECT_EQ(session().fyDatabaseFile, "F0011992A.mdb");
    EXPECT_FALSE(dialog) << "the dialog closes once the year is open";
    EXPECT_EQ(ui::WindowRun::current(), nullptr);
    for (const char* name : {"frmCompany", "FrmFiscalYear"})
        delete window(name);
}

TEST_F(OpenFyWindowTest, AuditFlagRenamesAreStored)
{
    // No year is opened in this test, so the session is given its company and database by hand.
    session().companyNumber = "001";
    session().companyDatabaseFile = "dbct001.mdb";
    FrmAuditTrack flags;
    auto* grid = flags.findChild<QTableView*>("SSDBGrid1");
    QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 12);
    EXPECT_EQ(model->index(0, 0).data().toString(), "01");
    // Rows count from 0 and sequences from 01, so row 5 is sequence 06. The edit goes through the
    // model, with no button pressed to store it.
    model->setData(model->index(5, 1), "Budget owner signed");
    // Read back through a database opened here, so the check sees what was stored and not what the
    // model remembers.
    Database db = Database::openApp("dbct001.mdb");
    EXPECT_EQ(db.scalar("SELECT Auddesc FROM auditflags WHERE AudCo = '001' AND Audseq = '06'").toString(),
              "Budget owner signed");
}

TEST_F(OpenFyWindowTest, OpenInTheMainWindowSetsCaptionToolsAndPropertyWindows)
{
    Session& s = session();
    s.loggedIn = true;
    s.userId = "ADMINIST";
    // With every right granted, a tool found disabled below is not disabled for want of a right.
    s.userRights.fill(true);
    QPointer<MDIbudget> main = new MDIbudget;
    main->show();

    auto open = [&] {
        openFY1* dialog = ui::WindowService::instance()->showChild<openFY1>();
        // ASSERT leaves only this lambda, not the test, so the checks after open() still run when
        // it fails.
        ASSERT_TRUE(dialog);
        dialog->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(0, 0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        processDeletes();
    };
    open();
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Current)");
    EXPECT_TRUE(main->tool("ID_ImportExpenses")->isEnabled());
    EXPECT_FALSE(main->tool("ID_BudgetCalc")->isEnabled());
    EXPECT_FALSE(main->childWindow("openFY1"));
    // Kept as QPointers to show after the second open that these very windows were destroyed, not
    // refilled.
    QPointer<QWidget> company = main->childWindow("frmCompany");
    QPointer<QWidget> year = main->childWindow("FrmFiscalYear");
    ASSERT_TRUE(company);
    ASSERT_TRUE(year);
    EXPECT_EQ(test::companyUse("001"), "U");

    // Opening again closes the other windows (from the second open of the run on) and shows
    // fresh property windows.
    s.monthsProcessed = 0;
    // The count was set to 0 just before, so the 3 found afterwards proves that this open loaded
    // the year's settings again.
    open();
    EXPECT_TRUE(company.isNull());
    EXPECT_TRUE(year.isNull());
    ASSERT_TRUE(main->childWindow("FrmFiscalYear"));
    EXPECT_EQ(s.monthsProcessed, 3);
    EXPECT_EQ(test::companyUse("001"), "U");

    // Shut-down marks the company available again.
    main->close();
    processDeletes();
    EXPECT_TRUE(main.isNull());
    EXPECT_EQ(test::companyUse("001"), "A");
}

namespace {

// Every row of a table, one text per row, for comparing a database before and after.
QStringList tableRows(const QString& file, const QString& table)
{
    // The query has no ORDER BY, so rows come in the database's own order, and comparing two
    // results also notices a row that changed place.
    Database db = Database::openApp(file);
    QStringList rows;
    for (Recordset rs = db.query("SELECT * FROM " + table); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.value(c).toString();
        rows << cells.join('|');
    }
    return rows;
}

// File > Open in the main window: the dialog, with the company of the given row and the year of
// the given row chosen by keyboard, then Open clicked.
void openByMenu(MDIbudget* main, int companyRow, int yearRow)
{
    main->tool("ID_Open")->trigger();
    QWidget* dialog = main->childWindow("openFY1");
    ASSERT_TRUE(dialog);
    auto* companies = dialog->findChild<QTableWidget*>("SSDBGrid1");
    companies->setFocus();
    // Ctrl+Home puts the grid on its first row whatever was chosen before, so companyRow presses
    // of Down land on that row: 1 ends on the second company.
    QTest::keyClick(companies, Qt::Key_Home, Qt::ControlModifier);
    for (int r = 0; r < companyRow; ++r) QTest::keyClick(companies, Qt::Key_Down);
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    years->setFocus();
    // No Home is sent here: yearRow counts from the entry the list already stands on once the
    // company is chosen.
    for (int r = 0; r < yearRow; ++r) QTest::keyClick(years, Qt::Key_Down);
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A company is refused only while a running copy of the program, on this computer or another
// one sharing the folder, holds it. A copy that was killed holds nothing, though its mark stays
// in the company list; a starting copy leaves the marks of running copies alone.
TEST_F(OpenFyWindowTest, ACompanyIsRefusedOnlyWhileARunningCopyHoldsIt)
{
    enum class Other { Running, Killed, MarkOnly };
    struct Case {
        const char* what;
        Other other;
        bool startsAfter;   // this copy starts after the other one opened the company
        bool refused;
    };
    // Only the cases with a running copy are refused. The start order changes when a stale mark is
    // met: at start-up, or not until the company is opened.
    const Case cases[] = {
        {"open in a copy that runs, this one starting after it (on another computer)", Other::Running, true, true},
        {"open in a copy that runs, this one running before", Other::Running, false, true},
        {"left by a copy killed while this one ran", Other::Killed, false, false},
        {"left by a copy killed before this one started", Other::Killed, true, false},
        {"marked in use while this one ran, no copy holding it", Other::MarkOnly, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so that no mark or hold of one case reaches the next.
        test::TestAppFolder folder;
        desktop.messages.clear();
        // This copy's start-up; its own temporary folder knows of no other copy.
        const auto startUp = [&] {
            Startup startup;
            startup.load(folder.path());
            ASSERT_EQ(startup.run(), Startup::Outcome::HandOver);
        };
        if (!c.startsAfter) startUp();
        std::optional<test::OtherRun> other;
        if (c.other == Other::MarkOnly) {
            test::setCompanyUse("001", "U");
        } else {
            other.emplace(folder.path(), "001");
            ASSERT_TRUE(other->holdsCompany());
            // A killed copy does no shut-down work, so its U stays in the company list with nobody
            // behind it.
            if (c.other == Other::Killed) other->kill();
        }
        if (c.startsAfter) {
            startUp();
            // Start-up turns the mark of a killed copy from U to A but keeps that of a running
            // one.
            EXPECT_EQ(test::companyUse("001"), c.refused ? "U" : "A");
        }
        // Taken after start-up, which may itself change marks, so that a difference can only come
        // from the attempt to open.
        const QStringList companiesBefore = tableRows("company.mdb", "company");
        QPointer<MDIbudget> main = test::openMainWindow();
        openByMenu(main, 0, 0);

        if (c.refused) {
            EXPECT_EQ(desktop.messageTexts(),
                      QStringList{"Can not open this company while it is being used by another user."});
            EXPECT_TRUE(main->childWindow("openFY1"));
            EXPECT_EQ(session().companyNumber, "");
            EXPECT_EQ(tableRows("company.mdb", "company"), companiesBefore);
            // The optional holds a value here because every refused case has a running copy.
            EXPECT_TRUE(other->holdsCompany());
            test::closeMainWindow(main);
            continue;
        }
        EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.lastMessage().text.toStdString();
        EXPECT_EQ(session().companyNumber, "001");
        EXPECT_EQ(test::companyUse("001"), "U");
        // The temporary copy ends with this statement, so it keeps no hold on the company for the
        // steps after it.
        EXPECT_FALSE(test::OtherRun(folder.path(), "001").holdsCompany()) << "another copy is refused now";

        // The close box ends the run: the company is available to others again.
        main->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(test::companyUse("001"), "A");
        EXPECT_TRUE(test::OtherRun(folder.path(), "001").holdsCompany());
        test::closeMainWindow(main);
    }
}

// Opening a year takes the company's files as runs that died left them, and refuses a year
// file that is damaged with a message naming it.
TEST_F(OpenFyWindowTest, OpeningCleansLeftoversAndRefusesDamagedYears)
{
    // Follows the file name in the expected text. Messages are compared whole, so the line break
    // counts too.
    const QString damaged = "is damaged and can not be opened.\r\nRestore the file from a backup copy.";
    struct Case {
        const char* what;
        std::function<void(const test::TestAppFolder&)> arrange;
        int companyRow, yearRow;   // what the user opens next, with 001 1992 A open
        QString message;           // empty: the year opens
        QStringList gone, kept;    // files afterwards
    };
    const auto write = [](const QString& path, qint64 size) {
        // WriteOnly empties an existing file first, so afterwards it holds nothing but the given
        // number of x bytes.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'x'));
    };
    const Case cases[] = {
        {"a revised year cut in half",
         [](const test::TestAppFolder& app) {
             // Half the file stays as it was, so its beginning still looks like a proper database
             // and only the rest is missing.
             QFile::resize(app.file("F0011992R.mdb"), QFileInfo(app.file("F0011992R.mdb")).size() / 2);
         },
         0, 1, "The fiscal year file F0011992R.mdb " + damaged, {}, {"F0011992R.mdb"}},
        {"another company's year overwritten",
         [&](const test::TestAppFolder& app) { write(app.file("F0021992A.mdb"), 300000); }, 1, 0,
         "The fiscal year file F0021992A.mdb " + damaged, {}, {"F0021992A.mdb"}},
        {"leftovers of a new year and a company copy killed on the way",
         [&](const test::TestAppFolder& app) {
             // The first two names carry company 001, which is opened, and must go, even the one
             // for 1993 although 1992 is opened. The third carries 002 and must stay: opening
             // cleans up after its own company only.
             write(app.file("..F0011993N.mdb.new0.copy0"), 1 << 20);
             write(app.file(".DBCT001.mdb.copy0"), 1000);
             write(app.file("..F0021992R.mdb.new0.copy0"), 1000);
         },
         0, 1, "", {"..F0011993N.mdb.new0.copy0", ".DBCT001.mdb.copy0"}, {"..F0021992R.mdb.new0.copy0"}},
        {"a year set aside by a replacement killed before the new file took its place",
         [](const test::TestAppFolder& app) { QFile::rename(app.file("F0021992A.mdb"), app.file(".F0021992A.mdb.old0")); },
         1, 0, "", {".F0021992A.mdb.old0"}, {"F0021992A.mdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestAppFolder folder;
        test::addSecondCompany(folder);
        {
            // The tutorial company's revised year beside its current one.
            Database db = Database::openApp("company.mdb");
            // Copies the row of 001 through a temporary table, changing only status and file name,
            // so the other columns need no naming. Company 001 then lists two years, Current at
            // row 0 and the revised one at row 1.
            db.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001'; "
                    "UPDATE y SET fystatus = 'R', fyfilename = 'F0011992R'; INSERT INTO fiscalyear SELECT * FROM y;");
            QFile::copy(folder.file("F0011992A.mdb"), folder.file("F0011992R.mdb"));
        }
        // Runs once both year files are in place, since a case may cut or rename one of them, and
        // after the braces above have closed the database.
        c.arrange(folder);
        desktop.messages.clear();
        QPointer<MDIbudget> main = test::openMainWindow();
        openByMenu(main, 0, 0);
        ASSERT_EQ(session().fyDatabaseFile, "F0011992A.mdb");
        // Taken after the first open, which has already marked 001 as in use.
        const QStringList companiesBefore = tableRows("company.mdb", "company");
        const QStringList yearsBefore = tableRows("company.mdb", "fiscalyear");

        openByMenu(main, c.companyRow, c.yearRow);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.lastMessage().text.toStdString();
            EXPECT_EQ(session().fyDatabaseFile, c.companyRow == 0 ? "F0011992R.mdb" : "F0021992A.mdb");
        } else {
            EXPECT_EQ(desktop.messageTexts(), QStringList{c.message});
            EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Critical);
            EXPECT_EQ(desktop.lastMessage().title, "Open Fiscal Year");
            EXPECT_EQ(session().fyDatabaseFile, "F0011992A.mdb");
            EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Current)");
            // Compared only after a refusal, since a successful open may change the marks in this
            // table.
            EXPECT_EQ(tableRows("company.mdb", "company"), companiesBefore);
            // Tells something only where 002 was the company tried; in the other refused case the
            // user stays within 001.
            EXPECT_FALSE(QFile::exists(folder.file(CompanyLock::fileName("002")))) << "a refused company is not held";
        }
        // Holds for both outcomes: neither opening, cleaning up nor refusing may alter the list of
        // years.
        EXPECT_EQ(tableRows("company.mdb", "fiscalyear"), yearsBefore);
        for (const QString& f : c.gone) EXPECT_FALSE(QFile::exists(folder.file(f))) << f.toStdString();
        for (const QString& f : c.kept) EXPECT_TRUE(QFile::exists(folder.file(f))) << f.toStdString();
        test::closeMainWindow(main);
    }
}
