// A newcomer's first session, end to end through the main window: start-up, login, open the
// tutorial year, then the main roads (new revised year and generation, import of April, every
// window of the menus, the cost-center editor), each as a user clicks it.
#include "data/Database.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "budget/ui/FrmbudCalc.h"
#include "company/ui/FrmNewFy.h"
#include "exchange/ui/frmimport.h"
#include "shell/CommandCatalogue.h"
#include "shell/ToolEnabling.h"
#include "shell/ui/MDIbudget.h"
#include "shell/ui/frmSplash1.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "organisation/ui/frmaddCcenter.h"
#include "support/RunWaiting.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;
using test::child;
using test::choose;
using test::tick;
using test::waitForRun;

namespace {

class Walkthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program started in the application folder: a click on the start-up window's
        // picture hands over to the main window, with the login window on top.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(app.path());
        QPointer<frmSplash1> splash = new frmSplash1;
        splash->show();
        QTest::mouseClick(child<QLabel>(splash, "Picture2"), Qt::LeftButton);
        processDeletes();
        ASSERT_TRUE(splash.isNull()) << desktop.messageTexts().join("|").toStdString();
        main = MDIbudget::instance();
        ASSERT_TRUE(main);
        ASSERT_TRUE(main->isVisible());
        login();
        openYear("1992 Current");
    }
    void TearDown() override
    {
        test::closeMainWindow(main.data());
        QDir::setCurrent(m_previousFolder);
    }

    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void login()
    {
        QWidget* w = main->loginWindow();
        ASSERT_TRUE(w);
        // The login shows once the main window is on the screen, as the events of its showing
        // are handled.
        QElapsedTimer clock;
        clock.start();
        while (!w->isVisible() && clock.elapsed() < 2000) QTest::qWait(10);
        ASSERT_TRUE(w->isVisible());
        QTest::keyClicks(child<QLineEdit>(w, "txtUserName"), "ADMINIST");
        QTest::keyClicks(child<QLineEdit>(w, "txtPassword"), Settings::initialAdminPassword());
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        ASSERT_TRUE(session().loggedIn) << desktop.messageTexts().join("|").toStdString();
        EXPECT_FALSE(w->isVisible());
    }

    // File > Open, the tutorial company, the year of that list text, Open.
    void openYear(const QString& yearText)
    {
        run("ID_Open");
        QWidget* dialog = main->childWindow("openFY1");
        ASSERT_TRUE(dialog);
        auto* companies = child<QTableWidget>(dialog, "SSDBGrid1");
        ASSERT_GE(companies->rowCount(), 1);
        companies->setCurrentCell(0, 0);
        choose(child<QListWidget>(dialog, "lstFY"), yearText);
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
        ASSERT_FALSE(main->childWindow("openFY1")) << desktop.messageTexts().join("|").toStdString();
    }

    // A click on a menu entry or tool.
    void run(const char* id)
    {
        QAction* a = main->tool(id);
        ASSERT_TRUE(a) << id;
        ASSERT_TRUE(a->isEnabled()) << id << " is disabled";
        a->trigger();
    }

    bool enabled(const QString& id) const { return main->tool(id)->isEnabled(); }

    // The tools of the reset that are enabled now, with the IDs the tool bar defines.
    QSet<QString> enabledResetTools() const
    {
        QSet<QString> on;
        for (const QString& id : resetTools())
            if (main->tool(id)->isEnabled()) on << main->tool(id)->objectName();
        return on;
    }
    static QSet<QString> allResetToolsBut(const QStringList& off)
    {
        QSet<QString> on;
        for (const QString& id : resetTools()) on << id.toLower();
        for (const QString& id : off) on.remove(id.toLower());
        return on;
    }
    QSet<QString> lower(const QSet<QString>& ids) const
    {
        QSet<QString> out;
        for (const QString& id : ids) out << id.toLower();
        return out;
    }

    // Clicks every enabled menu entry that shows a window, one after the other: each shows its
    // window (or its pre-check's refusal) without a critical message, and each window closes
    // again without a word. Returns the windows shown.
    QStringList openAndCloseEveryWindow()
    {
        // The commands that end the run or only reach outside (help, web pages) show no window.
        const QSet<QString> notWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                       "ID_Practical", "ID_Web", "ID_doc"};
        QStringList opened;
        for (const CommandDef& c : commandCatalogue()) {
            if (c.isSeparator() || notWindows.contains(c.id) || !main->tool(c.id)->isEnabled()) continue;
            SCOPED_TRACE(c.id.toStdString());
            desktop.messages.clear();
            main->tool(c.id)->trigger();
            processDeletes();
            if (!main) {
                ADD_FAILURE() << "the main window closed";
                return opened;
            }
            EXPECT_TRUE(criticalMessages().isEmpty()) << criticalMessages().join("|").toStdString();
            QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
            if (active && active->isVisible() && active->widget())
                opened << active->widget()->objectName();
            else   // only a pre-check that finds no data keeps a window from showing, and says so
                EXPECT_TRUE(!desktop.messages.isEmpty() && desktop.lastMessage().icon == MsgIcon::Exclamation)
                    << "no window and no reason given";

            desktop.messages.clear();
            main->mdiArea()->closeAllSubWindows();
            processDeletes();
            EXPECT_TRUE(openChildren().isEmpty()) << "still open: " << openChildren().join(" ").toStdString();
            EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messageTexts().join("|").toStdString();
            for (QWidget* w : QApplication::topLevelWidgets())   // a report or top-level dialog
                if (w != main && w->isVisible() && w->objectName() != "frmLogin") w->close();
            processDeletes();
        }
        return opened;
    }

    QStringList criticalMessages() const
    {
        QStringList out;
        for (const test::RecordedMessage& m : desktop.messages)
            if (m.icon == MsgIcon::Critical) out << m.title + ": " + m.text;
        return out;
    }

    QStringList openChildren() const
    {
        QStringList names;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->isVisible()) names << sub->widget()->objectName();
        names.sort();
        return names;
    }

    static QVariant fyScalar(const QString& file, const QString& sql, const QVariantList& params = {})
    {
        Database db = Database::openApp(file);
        return db.scalar(sql, params);
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
    QString m_previousFolder;
};

// The Budget-menu tools, which only a revised or next year offers.
const QStringList kBudgetTools{"ID_Budget", "ID_BudgetCalc", "ID_PayrollImport", "ID_Export", "ID_Manual", "ID_WhatIf"};

// The cost-center totals of the working centers alone (the table holds the summary and virtual
// centers' totals too).
const QString kWorking = "WHERE costcenterno IN (SELECT costcenterno FROM costcenter WHERE CostCenterType = 'W')";

} // namespace

TEST_F(Walkthrough, OpensTheTutorialYearWithTheToolsOfACurrentYear)
{
    // The frame takes the screen, so that the work windows, which place themselves on the
    // screen's size, fit inside it.
    EXPECT_EQ(main->frameGeometry().size(), main->screen()->availableGeometry().size());
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Current)");
    EXPECT_EQ(openChildren(), QStringList({"FrmFiscalYear", "frmCompany"}));
    EXPECT_EQ(session().monthsProcessed, 3);
    EXPECT_TRUE(criticalMessages().isEmpty()) << criticalMessages().join("|").toStdString();

    // A current year with three months processed, for a user holding every right: all of the
    // reset's tools but the Budget menu, the close (12 months needed) and the replace (revised).
    QStringList off = kBudgetTools;
    off << "ID_CloseCFY" << "ID_ReplaceCFY";
    EXPECT_EQ(lower(enabledResetTools()), allResetToolsBut(off));
    for (const char* id : {"ID_NewCo", "ID_Finance", "ID_Currency", "ID_CurrencyRates", "ID_EconomicIndexes",
                           "ID_IndexRates", "ID_mnuFile", "ID_Open", "ID_Help", "ID_Security"})
        EXPECT_TRUE(enabled(id)) << id;
}

TEST_F(Walkthrough, RevisedYearIsCreatedOpenedAndGenerated)
{
    run("ID_NewFiscalYear");
    QWidget* newFy = main->childWindow("FrmNewFy");
    ASSERT_TRUE(newFy);
    auto* type = child<QComboBox>(newFy, "Cbotype");
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->currentText().startsWith("R")) << type->currentText().toStdString();
    QTest::mouseClick(child<QPushButton>(newFy, "Cmdfinish"), Qt::LeftButton);
    ASSERT_TRUE(waitForRun(QPointer<FrmNewFy>(qobject_cast<FrmNewFy*>(newFy))));
    processDeletes();
    ASSERT_TRUE(criticalMessages().isEmpty()) << criticalMessages().join("|").toStdString();
    EXPECT_TRUE(QFile::exists(app.file("F0011992R.mdb")));
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Revised)");
    for (const QString& id : kBudgetTools) EXPECT_TRUE(enabled(id)) << id.toStdString();
    // The new year took the processed months of the year it was made from: generation can run.
    EXPECT_EQ(session().monthsProcessed, 3);

    // Opened again from the list, as the next session would.
    openYear("1992 Revised");
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Revised)");
    EXPECT_EQ(session().fyDatabaseFile, "F0011992R.mdb");
    for (const QString& id : kBudgetTools) EXPECT_TRUE(enabled(id)) << id.toStdString();
    EXPECT_TRUE(enabled("ID_ReplaceCFY"));
    for (const char* id : {"ID_NewFiscalYear", "ID_ImportExpenses", "ID_CloseCFY"}) EXPECT_FALSE(enabled(id)) << id;

    // Budget > Generate.
    desktop.messages.clear();
    run("ID_BudgetCalc");
    QWidget* calc = main->childWindow("FrmbudCalc");
    ASSERT_TRUE(calc);
    QTest::mouseClick(child<QPushButton>(calc, "Cmdlaunch"), Qt::LeftButton);
    ASSERT_TRUE(waitForRun(qobject_cast<FrmbudCalc*>(calc)));
    ASSERT_FALSE(desktop.messages.isEmpty());
    EXPECT_EQ(desktop.lastMessage().text, "Budget generation successfully completed!")
        << desktop.messageTexts().join("|").toStdString();
    EXPECT_TRUE(criticalMessages().isEmpty()) << criticalMessages().join("|").toStdString();
    for (const char* total : {"Text2", "Text3", "Text4", "Text5"})
        EXPECT_FALSE(child<QLineEdit>(calc, total)->text().trimmed().isEmpty()) << total;

    // The generated budgets reached the accounts and the roll-ups.
    const QString fy = "F0011992R.mdb";
    const qint64 budget = fyScalar(fy, "SELECT sum(budgetcy) FROM accounts").toLongLong();
    EXPECT_GT(budget, 0);
    EXPECT_EQ(fyScalar(fy, "SELECT sum(budgetcy) FROM corporate").toLongLong(), budget);
    EXPECT_EQ(fyScalar(fy, "SELECT sum(budgetcy) FROM costcentertots " + kWorking).toLongLong(), budget);
    EXPECT_EQ(fyScalar(fy, "SELECT sum(aprbud) FROM costcentertots " + kWorking).toLongLong(),
              fyScalar(fy, "SELECT sum(aprbud) FROM accounts").toLongLong());

    // The windows of the revised year, the Budget menu's among them, open on the new budget.
    const QStringList opened = openAndCloseEveryWindow();
    for (const char* w : {"FrmbudCalc", "FrmInPayroll", "FrmExportBudget", "FrmMinput", "Frmwhatif", "frmReplacefy"})
        EXPECT_TRUE(opened.contains(w)) << w;
}

TEST_F(Walkthrough, ImportsTheAprilMovementFile)
{
    // The amounts of the file (hundredths in the ninth field), by account: the debit account of
    // an expense, the credit account of a revenue.
    QFile file(app.file("MOV001-199204.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QHash<QString, qint64> byAccount;   // ten-thousandths
    qint64 fileTotal = 0;
    int lines = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QList<QByteArray> f = raw.trimmed().split('\t');
        if (f.size() < 9) continue;
        ++lines;
        byAccount[QString::fromLatin1(f[2].startsWith('5') ? f[2] : f[4])] += f[8].toLongLong() * 100;
        fileTotal += f[8].toLongLong() * 100;
    }
    ASSERT_EQ(lines, 44);

    run("ID_ImportExpenses");
    QWidget* w = main->childWindow("frmimport");
    ASSERT_TRUE(w);
    choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    EXPECT_TRUE(child<QCheckBox>(w, "Check4")->isChecked());   // Account mode
    child<QLineEdit>(w, "txtAcStart")->setText("1");
    child<QLineEdit>(w, "TxtAcTam")->setText("1");
    tick(child<QCheckBox>(w, "Check5"));
    child<QLineEdit>(w, "Text3")->setText("5");
    tick(child<QCheckBox>(w, "Check6"));
    child<QLineEdit>(w, "Text4")->setText("4");
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(waitForRun(qobject_cast<frmimport*>(w)));

    EXPECT_TRUE(criticalMessages().isEmpty()) << criticalMessages().join("|").toStdString();
    ASSERT_FALSE(desktop.messages.isEmpty());
    EXPECT_EQ(desktop.lastMessage().text, "Data import completed.") << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(child<QLineEdit>(w, "TxtRecordsImported")->text(), "44");
    EXPECT_TRUE(session().monthProcessed[3]);
    EXPECT_EQ(session().monthsProcessed, 4);
    // The import window kept itself open through its own tool-state call.
    ASSERT_EQ(main->childWindow("frmimport"), w);

    const QString fy = "F0011992A.mdb";
    EXPECT_EQ(fyScalar("company.mdb", "SELECT fymonthsprocessed FROM fiscalyear WHERE fyconumber = '001' AND "
                                      "fyFiscalyear = '1992' AND fystatus = 'A'")
                  .toInt(),
              4);
    EXPECT_EQ(fyScalar(fy, "SELECT sum(apractual) FROM accounts").toLongLong(), fileTotal);
    for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it)
        EXPECT_EQ(fyScalar(fy, "SELECT apractual FROM corporate WHERE accnumber = ?", {it.key()}).toLongLong(),
                  it.value())
            << it.key().toStdString();
    EXPECT_EQ(fyScalar(fy, "SELECT sum(apractual) FROM costcentertots " + kWorking).toLongLong(), fileTotal);
    // Summary centers 800/850 and the virtual center 900 carry their members' April amounts.
    EXPECT_EQ(fyScalar(fy, "SELECT sum(apractual) FROM summary").toLongLong(),
              fyScalar(fy, "SELECT sum(a.apractual) FROM accounts a JOIN costcenter c ON c.costcenterno = a.ccenterno "
                           "WHERE c.SumCcenter IN ('800', '850')")
                  .toLongLong());
    EXPECT_EQ(fyScalar(fy, "SELECT sum(apractual) FROM virtual").toLongLong(),
              fyScalar(fy, "SELECT sum(a.apractual) FROM accounts a JOIN costcenter c ON c.costcenterno = a.ccenterno "
                           "WHERE c.SumCCvirtual = '900'")
                  .toLongLong());
    // The mask totals follow (the tutorial company uses masks).
    EXPECT_EQ(fyScalar(fy, "SELECT sum(apractual) FROM mask WHERE accnumber = '5000'").toLongLong(),
              fyScalar(fy, "SELECT sum(apractual) FROM accounts WHERE substr(accnumber, 1, 1) = '5'").toLongLong());

    // Exit brings the property windows back.
    QTest::mouseClick(child<QPushButton>(w, "Cmdexit"), Qt::LeftButton);
    processDeletes();
    EXPECT_FALSE(main->childWindow("frmimport"));
    EXPECT_EQ(openChildren(), QStringList({"FrmFiscalYear", "frmCompany"}));
}

TEST_F(Walkthrough, EveryWindowOfTheMenusOpensOnTheCurrentYear)
{
    const QStringList opened = openAndCloseEveryWindow();
    EXPECT_TRUE(opened.contains("frmimport"));
    EXPECT_TRUE(opened.contains("FrmViewCorp2"));
    EXPECT_TRUE(opened.contains("frmCgroup"));
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Current)");
}

TEST_F(Walkthrough, CostCenterEditorAddsAWorkingCenter)
{
    run("ID_CostCenter");
    QWidget* editor = main->childWindow("frmaddCcenter");
    ASSERT_TRUE(editor);
    auto pick = [&](const char* list, const QString& prefix) {
        QListWidget* l = child<QListWidget>(editor, list);
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < l->count() && !item; ++i)
            if (l->item(i)->text().startsWith(prefix)) item = l->item(i);
        ASSERT_TRUE(item) << list << ": no " << prefix.toStdString();
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    };
    QTest::mouseClick(child<QPushButton>(editor, "CmdaddCcenter"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(editor, "txtCenter"), "120");
    QTest::keyClicks(child<QLineEdit>(editor, "Txtname"), "Marketing");
    pick("LstCcenterType", "Working");
    pick("LstSumCenters", "800");
    pick("LstVirtualCenters", "900");
    QTest::mouseClick(child<QPushButton>(editor, "CmdSubCCenter"), Qt::LeftButton);
    EXPECT_TRUE(child<QPlainTextEdit>(editor, "TxtErros")->toPlainText().trimmed().isEmpty())
        << child<QPlainTextEdit>(editor, "TxtErros")->toPlainText().toStdString();
    EXPECT_EQ(fyScalar("F0011992A.mdb",
                       "SELECT CostCenterType || SumCcenter || SumCCvirtual FROM costcenter WHERE costcenterno = '120'")
                  .toString(),
              "W800900");

    desktop.messages.clear();
    QTest::mouseClick(child<QPushButton>(editor, "Cmdexit"), Qt::LeftButton);
    // Close runs the rebuild the new center owes, then the editor closes itself.
    EXPECT_TRUE(waitForRun(QPointer<frmaddCcenter>(qobject_cast<frmaddCcenter*>(editor))));
    processDeletes();
    EXPECT_TRUE(criticalMessages().isEmpty()) << criticalMessages().join("|").toStdString();
    ASSERT_FALSE(desktop.messages.isEmpty());
    EXPECT_EQ(desktop.lastMessage().text, "Database update successfully completed!");
    EXPECT_FALSE(main->childWindow("frmaddCcenter"));
    // The roll-ups were rebuilt over the whole chart.
    EXPECT_EQ(fyScalar("F0011992A.mdb", "SELECT sum(yeartodateactual) FROM corporate").toLongLong(),
              fyScalar("F0011992A.mdb", "SELECT sum(yeartodateactual) FROM accounts").toLongLong());
}
