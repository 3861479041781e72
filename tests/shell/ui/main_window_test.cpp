#include "data/Database.h"
#include "data/Session.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/PrinterService.h"
#include "shell/Startup.h"
#include "shell/ToolEnabling.h"
#include "shell/ui/MDIbudget.h"
#include "platform/ui/ToolIcons.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session().language = 2;
        session().helpFile = app.file("orvapp.hlp");
    }
    void TearDown() override
    {
        delete main.data();
        processDeletes();
    }

    // The main window as the start-up makes it; with a user already logged in, the login window
    // is put away.
    MDIbudget* open(bool loggedIn = true)
    {
        main = new MDIbudget;
        main->show();
        if (!loggedIn) {
            // The login shows once the main window is on the screen, as the events of its showing
            // are handled.
            QElapsedTimer clock;
            clock.start();
            while (!main->loginWindow()->isVisible() && clock.elapsed() < 2000) QTest::qWait(10);
        }
        if (loggedIn) {
            session().loggedIn = true;
            session().userId = "ADMINIST";
            session().userRights.fill(true);
            main->loginWindow()->hide();
        }
        return main;
    }

    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList openChildren() const
    {
        QStringList names;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->isVisible()) names << sub->widget()->objectName();
        return names;
    }

    QStringList menuTexts(const QString& menuId) const
    {
        QStringList texts;
        for (QAction* a : main->menu(menuId)->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
        return texts;
    }

    // The in-use mark of a company in the company list.
    QString companyUse(const QString& number) const
    {
        Database db = Database::openApp("company.mdb");
        return db.scalar("select CoUse from company where CoNumber = ?", {number}).toString();
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
};

} // namespace

TEST_F(MainWindowTest, MenusAndToolsAsDesigned)
{
    open(false);
    EXPECT_EQ(main->windowTitle(), "Orvanta");
    EXPECT_EQ(menuTexts("ID_mnuFile"),
              QStringList({"&New company", "&Open", "New &Fiscal Year", "-", "Import Accounting Data", "-", "E&xit"}));
    EXPECT_EQ(main->menu("ID_Help")->actions().size(), 12);

    // The tool bar: 35 buttons in their order, separators after 5, 15, 18 and 23.
    QStringList bar;
    for (QAction* a : main->toolBar()->actions()) bar << (a->isSeparator() ? QString("|") : a->objectName());
    EXPECT_EQ(bar.size(), 39);
    EXPECT_EQ(bar.mid(0, 6), QStringList({"ID_Open", "ID_NewCo", "ID_NewFiscalYear", "ID_CostCenter",
                                          "ID_ImportExpenses", "|"}));
    EXPECT_EQ(bar.last(), "ID_doc");
    EXPECT_FALSE(main->tool("ID_doc")->isVisible());

    // Lookup ignores case; the states before a year is opened.
    EXPECT_EQ(main->tool("id_mnutables"), main->tool("ID_mnuTables"));
    for (const char* on : {"ID_mnuFile", "ID_NewCo", "ID_Open", "ID_Exit", "ID_Help", "ID_Web", "ID_Security",
                           "ID_Payroll", "ID_updateco"})
        EXPECT_TRUE(main->tool(on)->isEnabled()) << on;
    for (const char* off : {"ID_mnuEdit", "ID_View", "ID_mnuTables", "ID_Budget", "ID_Tools", "ID_Finance",
                            "ID_NewFiscalYear", "ID_Top20"})
        EXPECT_FALSE(main->tool(off)->isEnabled()) << off;
    EXPECT_EQ(main->tool("ID_Contrib")->toolTip(), "Ranking  and Contribution");
}

// Every tool shows a picture: the icon theme's for its meaning, the letter tile only where the
// theme has none; a menu entry of a tool is the same action, so it shows the same picture.
TEST_F(MainWindowTest, ToolsShowTheIconThemesPictures)
{
    open();
    QStringList lettered;
    for (QAction* a : main->toolBar()->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        if (themeIconName(a->objectName()).isEmpty()) lettered << a->objectName();
    }
    EXPECT_EQ(themeIconName("ID_Open"), "document-open");
    EXPECT_EQ(themeIconName("ID_ImportExpenses"), "document-import");
    EXPECT_EQ(themeIconName("ID_Web"), "applications-internet");
    EXPECT_EQ(lettered, QStringList({"ID_ViewSummary", "ID_ViewVirtual"}));
    EXPECT_TRUE(main->menu("ID_mnuFile")->actions().contains(main->tool("ID_Open")));
    main->toolBar()->grab().save(QDir::temp().filePath("orvanta_toolbar.png"));

    if (!QDir(QString(IconThemeFolder) + '/' + IconThemeName).exists())
        GTEST_SKIP() << "the icon theme is not installed";
    EXPECT_EQ(QIcon::themeName(), IconThemeName);
    for (QAction* a : main->toolBar()->actions()) {
        const QString name = themeIconName(a->objectName());
        if (a->isSeparator() || name.isEmpty()) continue;
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
        EXPECT_EQ(a->icon().name(), name) << a->objectName().toStdString();
    }
    // Menu entries without a tool take a theme icon where one fits.
    EXPECT_EQ(main->tool("ID_Exit")->icon().name(), "application-exit");
    EXPECT_EQ(main->tool("ID_About")->icon().name(), "help-about");
}

TEST_F(MainWindowTest, CommandsWaitForTheLoginAndEndTheProgramAfterItFailed)
{
    open(false);
    QWidget* login = main->loginWindow();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->objectName(), "frmLogin");
    EXPECT_TRUE(login->isVisible());

    // While the login is on screen, commands do nothing.
    main->tool("ID_About")->trigger();
    EXPECT_TRUE(openChildren().isEmpty());
    EXPECT_TRUE(desktop.messages.isEmpty());

    // Three failed attempts: the window goes away without a successful login.
    auto* user = login->findChild<QLineEdit*>("txtUserName");
    auto* ok = login->findChild<QPushButton*>("cmdOK");
    for (int i = 0; i < 3; ++i) {
        user->clear();
        QTest::keyClicks(user, "NOBODY");
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(session().loggedIn);
    const qsizetype before = desktop.messages.size();

    main->tool("ID_About")->trigger();
    ASSERT_EQ(desktop.messages.size(), before + 1);
    EXPECT_EQ(desktop.lastMessage().text, "Login was not successful!\r\n");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(desktop.lastMessage().title, "Login");
    processDeletes();
    EXPECT_TRUE(main.isNull());   // the main window closed: the program ends
}

TEST_F(MainWindowTest, DispatchComparesIdsExactlyAndShowsAWindowOnce)
{
    open();
    main->dispatch("id_about");   // another case: no command
    EXPECT_TRUE(openChildren().isEmpty());

    main->tool("ID_About")->trigger();
    QWidget* about = main->childWindow("frmAbout");
    ASSERT_TRUE(about);
    main->tool("ID_Support")->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), "Dlgsupport");

    // A second click brings the open window to the front.
    main->tool("ID_About")->trigger();
    EXPECT_EQ(main->childWindow("frmAbout"), about);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), about);
    EXPECT_EQ(openChildren().count("frmAbout"), 1);
    // A minimized window stays in the frame and comes back on the next click.
    QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
    frame->showMinimized();
    EXPECT_TRUE(frame->isVisible());
    main->tool("ID_About")->trigger();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_TRUE(about->isVisible());

    // Once closed, the next click makes a new one, even before the old one is deleted.
    about->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(main->childWindow("frmAbout"));
    main->tool("ID_About")->trigger();
    QWidget* again = main->childWindow("frmAbout");
    ASSERT_TRUE(again);
    EXPECT_NE(again, about);
    processDeletes();
    EXPECT_EQ(openChildren(), QStringList({"Dlgsupport", "frmAbout"}));

    // A command without action, and a window that is not in the program: nothing visible happens.
    main->dispatch("ID_doc");
    EXPECT_FALSE(main->showWindow("FrmNotInTheProgram"));
    EXPECT_EQ(openChildren().size(), 2);
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(MainWindowTest, PreChecksRefuseViewsWithoutData)
{
    open();
    Session& s = session();
    s.fyDatabaseFile = "F0011992A.mdb";
    s.companyDatabaseFile = "DBCT001.mdb";
    s.companyNumber = "999";   // no contracts of this company
    s.fyStatus = "A";
    s.monthsProcessed = 3;
    {
        // A year without roll-ups.
        Database db = Database::openApp("F0011992A.mdb");
        db.exec("delete from corporate; delete from summary; delete from virtual; delete from costcentertots;");
    }

    main->dispatch("ID_Top20");
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text, "Top20 screen is not available.!\r\nPossible causes: \r\n"
                                          "1- You did not create a budget for this fiscal year.\r\n\r\n"
                                          "Solution: \r\nGenerate a budget for this fiscal year.\r\n");
    EXPECT_EQ(desktop.lastMessage().title, "Ranking and Contribution");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Exclamation);

    main->dispatch("ID_ViewSummary");
    EXPECT_EQ(desktop.lastMessage().title, "Summary Cost Centers");
    EXPECT_TRUE(desktop.lastMessage().text.contains("2- You did not create a budget for this fiscal year.\r\n"));

    main->dispatch("ID_contmaint");
    EXPECT_EQ(desktop.lastMessage().text, "Contracts data base is empty!\r\n");
    EXPECT_EQ(desktop.lastMessage().title, "Contract Editor");

    // With summary rows the view's filter is set: virtual centers count from 3 rows on.
    Database db = Database::openApp("F0011992A.mdb");
    db.exec("insert into summary (ccenterno) values ('800')");
    db.exec("insert into virtual (ccenterno) values ('900'), ('900'), ('900')");
    main->dispatch("ID_ViewSummary");
    EXPECT_EQ(desktop.messages.size(), 3);
    EXPECT_EQ(s.summaryFilter, "A");

    // A database that can not be opened is reported, not left to crash the program.
    s.fyDatabaseFile = "F0019999A.mdb";
    main->dispatch("ID_ViewCorp");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Critical);
}

TEST_F(MainWindowTest, SetToolbarSetsCaptionToolsAndClosesOtherWindowsFromTheSecondYearOn)
{
    open();
    Session& s = session();
    s.companyName = "Tutorial Company";
    s.openFiscalYear = "1992";
    s.fyStatus = "A";
    s.fyStatusText = "Current";
    s.monthsProcessed = 0;
    main->dispatch("ID_About");
    main->dispatch("ID_Language");

    main->setToolbar("Open Fiscal Year");
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Current)");
    EXPECT_TRUE(main->tool("ID_ImportExpenses")->isEnabled());
    EXPECT_TRUE(main->tool("ID_Finance")->isEnabled());
    EXPECT_FALSE(main->tool("ID_Top20")->isEnabled());
    EXPECT_FALSE(main->tool("ID_Budget")->isEnabled());
    EXPECT_EQ(openChildren(), QStringList({"frmAbout", "DlgLanguage"}));   // the first year closes nothing
    EXPECT_TRUE(s.fyOpened);

    // A later call closes every visible window but the caller's; the hidden login stays.
    s.monthsProcessed = 3;
    main->setToolbar("Language");
    EXPECT_EQ(openChildren(), QStringList({"DlgLanguage"}));
    EXPECT_TRUE(main->loginWindow());
    EXPECT_TRUE(main->tool("ID_Top20")->isEnabled());

    // A backup year: no Edit menu, Finance stays.
    s.fyStatus = "B";
    s.fyStatusText = "Backup";
    main->setToolbar("Language");
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Backup)");
    EXPECT_FALSE(main->tool("ID_mnuEdit")->isEnabled());
    EXPECT_TRUE(main->tool("ID_Finance")->isEnabled());

    // The open company deleted: "Orvanta", the reset tools off, no window closed.
    main->dispatch("ID_About");
    s.fyStatus = "X";
    main->setToolbar("Company editor");
    EXPECT_EQ(main->windowTitle(), "Orvanta");
    EXPECT_FALSE(main->tool("ID_View")->isEnabled());
    EXPECT_TRUE(main->tool("ID_NewCo")->isEnabled());
    EXPECT_EQ(openChildren().size(), 2);
}

TEST_F(MainWindowTest, SetToolbarChangesOnlyTheToolsWhoseStateChanges)
{
    open();
    Session& s = session();
    s.companyName = "Tutorial Company";
    s.openFiscalYear = "1992";
    s.fyStatus = "A";
    s.fyStatusText = "Current";
    s.monthsProcessed = 0;
    main->setToolbar("Open Fiscal Year");

    // The same year again: a tool that stays on is not switched off and on (each switch has
    // every menu and the tool bar update); one that comes on changes once.
    int importChanges = 0, top20Changes = 0;
    QObject::connect(main->tool("ID_ImportExpenses"), &QAction::changed, [&] { ++importChanges; });
    QObject::connect(main->tool("ID_Top20"), &QAction::changed, [&] { ++top20Changes; });
    main->setToolbar("Open Fiscal Year");
    EXPECT_EQ(importChanges, 0);
    s.monthsProcessed = 3;
    main->setToolbar("Open Fiscal Year");
    EXPECT_TRUE(main->tool("ID_Top20")->isEnabled());
    EXPECT_EQ(top20Changes, 1);
    EXPECT_EQ(importChanges, 0);
}

TEST_F(MainWindowTest, HelpAndWebCommands)
{
    open();
    main->dispatch("ID_Howtostart");
    main->dispatch("ID_Quick");
    main->dispatch("ID_Contents");
    ASSERT_EQ(desktop.helpCalls.size(), 3);
    EXPECT_EQ(desktop.helpCalls[0].contextId, 850);
    EXPECT_EQ(desktop.helpCalls[0].helpFile, app.file("orvapp.hlp"));
    EXPECT_EQ(desktop.helpCalls[1].contextId, 550);
    EXPECT_TRUE(desktop.helpCalls[2].finder);

    main->dispatch("ID_Web");
    main->dispatch("ID_UserManual");
    ASSERT_EQ(desktop.openedUrls.size(), 2);
    EXPECT_EQ(desktop.openedUrls[0], "https://www.orvanta.example/");
    EXPECT_TRUE(desktop.openedUrls[1].startsWith("https://www.orvanta.example/"));
    EXPECT_TRUE(desktop.openedUrls[1].endsWith(".pdf"));
}

TEST_F(MainWindowTest, PortugueseMenusFromTheNextStartAfterTheLanguageChoice)
{
    session().language = 1;
    open();
    EXPECT_EQ(menuTexts("ID_mnuFile"), QStringList({"&Nova Companhia", "&Abre Ano Fiscal", "Novo &Ano Fiscal", "-",
                                                    "&Importa dados contabeis", "-", "&Sair"}));
    EXPECT_EQ(menuTexts("ID_Finance"),
              QStringList({"Scoreboard", "-", "&Moeda", "Taxa de &Cambio", "-", "Indices &Economicos",
                           "Taxa de &Indice"}));
    EXPECT_EQ(main->tool("ID_Finance")->text(), "&Financeiro");
    EXPECT_EQ(main->tool("ID_ViewCostCenter")->toolTip(), "Exibe orcamento total por centro de custo ");
    EXPECT_EQ(main->tool("ID_Score")->toolTip(), "Scoreboard");   // not in the list: designed tip

    // The language dialog: Portuguese is current; pick English and change.
    main->dispatch("ID_Language");
    QWidget* dialog = main->childWindow("DlgLanguage");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>("Label2")->text(), "Portuguese");
    auto* grid = dialog->findChild<QTableWidget*>("SSDBGrid1");
    QTest::keyClick(grid, Qt::Key_Right);   // discarded
    EXPECT_EQ(grid->currentRow(), 0);
    grid->setCurrentCell(1, 2);
    EXPECT_EQ(dialog->findChild<QLabel*>("Label4")->text(), "English");
    dialog->findChild<QPushButton*>("Cmdchange")->click();
    EXPECT_FALSE(main->childWindow("DlgLanguage"));
    EXPECT_EQ(session().language, 2);
    {
        Database db = Database::openApp("language.mdb");
        EXPECT_EQ(db.scalar("select syslang from System").toString(), "2");
    }
    EXPECT_EQ(main->tool("ID_mnuFile")->text(), "&Arquivo");   // the menus wait for the next start

    // The next start reads the stored language; its main window has English menus.
    delete main.data();
    processDeletes();
    session().language = 0;
    Startup startup;
    startup.load(app.path());
    ASSERT_EQ(startup.run(), Startup::Outcome::HandOver);
    EXPECT_EQ(session().language, 2);
    open();
    EXPECT_EQ(main->tool("ID_mnuFile")->text(), "&File");
    EXPECT_EQ(main->tool("ID_NewCo")->toolTip(), "New Company");
}

TEST_F(MainWindowTest, ClosingReleasesTheOpenCompany)
{
    open();
    {
        Database db = Database::openApp("company.mdb");
        db.exec("update company set CoUse = 'U' where CoNumber = '001'");
    }
    session().companyNumber = "001";
    main->dispatch("ID_About");
    main->dispatch("ID_Exit");
    processDeletes();
    EXPECT_TRUE(main.isNull());
    EXPECT_EQ(session().companyInUse, "001");
    EXPECT_EQ(companyUse("001"), "A");
}

TEST_F(MainWindowTest, PrintScreenPrintsTheWindowOnALandscapePage)
{
    open();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("screen.pdf");
    ui::PrinterService::instance().setPrintToFile(pdf);
    const bool printed = printScreen(main);
    ui::PrinterService::instance().setPrintToFile({});
    ASSERT_TRUE(printed);
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+1\\n"))) << qPrintable(out);
    EXPECT_TRUE(out.contains("792 x 612")) << qPrintable(out);

    printScreen(nullptr);
    EXPECT_EQ(desktop.lastMessage().text, "Can not print screen on this type of printer!");
    EXPECT_EQ(desktop.lastMessage().title, "Orvanta Print Screen");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Information);
}
