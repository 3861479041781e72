#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "exchange/ui/frmimport.h"
#include "platform/ui/PrinterService.h"
#include "support/RecordingDesktop.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using test::child;
using test::choose;
using test::tick;

struct ImportWindow : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    frmimport* w = nullptr;
    ImportWindow()
    {
        test::openTutorialYear();
        session().fieldSeparator = ",";
        w = new frmimport;
        w->show();
    }
    ~ImportWindow() override { delete w; }
};

} // namespace

TEST_F(ImportWindow, OpensInAccountModeAndSwitchesModes)
{
    EXPECT_EQ(w->windowTitle(), " Import Monthly movement");
    EXPECT_EQ(child<QLabel>(w, "Label4")->text(), "001  Tutorial Company");
    EXPECT_EQ(session().fieldSeparator, "\t");   // TAB chosen at load
    auto* check3 = child<QCheckBox>(w, "Check3");
    auto* check4 = child<QCheckBox>(w, "Check4");
    auto* list = child<QListWidget>(w, "LstAcctype");
    auto* start = child<QLineEdit>(w, "txtAcStart");
    EXPECT_TRUE(check4->isChecked());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(start->isEnabled());
    for (const char* b : {"Cmdexit", "CmdWED", "CmdPnew", "Cmdpwrong"}) EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_TRUE(w->importFile().isEmpty());
    EXPECT_TRUE(child<QListWidget>(w, "File1")->findItems("MOV001-199204.txt", Qt::MatchExactly).size() == 1);

    tick(check3);
    EXPECT_TRUE(check3->isChecked());
    EXPECT_FALSE(check4->isChecked());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(start->isEnabled());
    tick(check3);   // unticking Select ticks Account
    EXPECT_TRUE(check4->isChecked());

    // Two digits at most, digits only; Backspace and typing over a selection act on a full box.
    start->setFocus();
    start->end(false);
    QTest::keyClicks(start, "2x9");
    EXPECT_EQ(start->text(), "12");
    start->setFocus();
    start->end(false);
    QTest::keyClick(start, Qt::Key_Backspace);
    EXPECT_EQ(start->text(), "1");
    QTest::keyClicks(start, "3");
    start->selectAll();
    QTest::keyClicks(start, "4");
    EXPECT_EQ(start->text(), "4");

    choose(child<QListWidget>(w, "Lstsep"), ";");
    EXPECT_EQ(session().fieldSeparator, ";");
    tick(child<QCheckBox>(w, "Check1"));
    EXPECT_TRUE(child<QPushButton>(w, "CmdWED")->isEnabled());
}

TEST_F(ImportWindow, RefusesWithoutAMonth)
{
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().title, "Importing...");
    EXPECT_TRUE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM FLBDTIN").toInt(), 89);
}

TEST_F(ImportWindow, ImportsTheTutorialAprilFile)
{
    choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
    EXPECT_EQ(w->importFile(), app.file("MOV001-199204.txt"));
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    EXPECT_EQ(child<QLabel>(w, "Label8")->text(), "04");
    EXPECT_EQ(session().importMonth, 3);
    tick(child<QCheckBox>(w, "Check5"));
    tick(child<QCheckBox>(w, "Check6"));
    child<QLineEdit>(w, "Text3")->setText("5");
    child<QLineEdit>(w, "Text4")->setText("4");
    tick(child<QCheckBox>(w, "Check1"));
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);

    EXPECT_EQ(desktop.lastMessage().text, "Data import completed.");
    EXPECT_EQ(child<QLineEdit>(w, "TxtRecordsRead")->text(), "44");
    EXPECT_EQ(child<QLineEdit>(w, "TxtRecordsImported")->text(), "44");
    EXPECT_EQ(child<QLineEdit>(w, "txtRecordsDiscarded")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(w, "Txtmissingcenter")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(w, "TxtWrongEntries")->text(), "3");
    EXPECT_EQ(child<QLineEdit>(w, "TxtChartAccounts")->text(), "73");
    EXPECT_EQ(child<QLineEdit>(w, "TxtNewAccounts")->text(), "0");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid3")->rowCount(), 3);
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid2")->rowCount(), 6);
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid1")->rowCount(), 3);
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid2Group2")->text(), "Budget Currency: 001");
    EXPECT_TRUE(child<QPushButton>(w, "Cmdpwrong")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "CmdPnew")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "Cmdexit")->isEnabled());
    EXPECT_GT(child<QProgressBar>(w, "ProgressBar1")->maximum(), 0);
    EXPECT_TRUE(session().monthProcessed[3]);

    // The wrong entries print with the page header of the list.
    ui::PrinterService::instance().setPrintToFile(app.file("wrong.pdf"));
    QTest::mouseClick(child<QPushButton>(w, "Cmdpwrong"), Qt::LeftButton);
    ui::PrinterService::instance().setPrintToFile({});
    EXPECT_GT(QFileInfo(app.file("wrong.pdf")).size(), 0);

    // Exit shows the company and fiscal-year windows, then closes the import window.
    QPointer<frmimport> window(w);
    QTest::mouseClick(child<QPushButton>(w, "Cmdexit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    w = nullptr;
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown << top->objectName();
    EXPECT_TRUE(shown.contains("frmCompany"));
    EXPECT_TRUE(shown.contains("FrmFiscalYear"));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmCompany" || top->objectName() == "FrmFiscalYear") delete top;
}
