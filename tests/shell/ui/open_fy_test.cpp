#include "platform/ui/WindowService.h"
#include "data/Session.h"
#include "shell/ShellFixture.h"
#include "shell/ui/FrmAuditTrack.h"
#include "company/ui/FrmFiscalYear.h"
#include "company/ui/frmCompany.h"
#include "shell/ui/MDIbudget.h"
#include "shell/ui/openFY1.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAbstractItemModel>
#include <QApplication>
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
#include <gtest/gtest.h>

using namespace orv;

namespace {

class OpenFyWindowTest : public ::testing::Test {
protected:
    void SetUp() override { test::addSecondCompany(app); }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QStringList{"openFY1", "frmCompany", "FrmFiscalYear", "FrmAuditTrack"}.contains(w->objectName())) delete w;
    }

    static QWidget* window(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Value of the property row whose label is given.
    static QString property(QWidget* w, const QString& label)
    {
        auto* grid = w->findChild<QTableWidget*>("SSDBGrid1");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == label) return grid->item(r, 1)->text();
        return "(no row " + label + ")";
    }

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
    ASSERT_TRUE(desktop.messages.isEmpty()) << desktop.lastMessage().text.toStdString();
    EXPECT_EQ(session().companyNumber, "002");
    EXPECT_EQ(session().fyBegins, "04");
    for (const char* name : {"frmCompany", "FrmFiscalYear"})
        delete window(name);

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
    EXPECT_EQ(dialog->selectedYearFile(), "F0011992A.mdb");

    // Another copy of the program has the company open: refused, nothing changes.
    test::setCompanyUse("001", "U");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text, "Can not open this company while it is being used by another user.");
    EXPECT_EQ(desktop.lastMessage().title, "Open Fiscal Year");
    EXPECT_EQ(session().companyNumber, "002");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());

    test::setCompanyUse("001", "A");
    desktop.messages.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    processDeletes();
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_TRUE(dialog.isNull());
    const Session& s = session();
    EXPECT_EQ(s.companyNumber, "001");
    EXPECT_EQ(s.companyName, "Tutorial Company");
    EXPECT_EQ(s.fyDatabaseFile, "F0011992A.mdb");
    EXPECT_EQ(s.companyDatabaseFile, "dbct001.mdb");
    EXPECT_EQ(s.fyStatusText, "Current");
    EXPECT_EQ(s.companyInUse, "002");
    EXPECT_EQ(test::companyUse("001"), "U");
    EXPECT_EQ(test::companyUse("002"), "A");

    // The fiscal-year window loaded the year's settings into the session.
    EXPECT_EQ(s.fyBegins, "01");
    EXPECT_EQ(s.nextYear, "1993");
    EXPECT_TRUE(s.monthProcessed[2]);
    EXPECT_FALSE(s.monthProcessed[3]);
    EXPECT_EQ(s.maskSupport, 1);

    QWidget* company = window("frmCompany");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->windowTitle(), "Properties - Company");
    EXPECT_EQ(property(company, "Company name"), "Tutorial Company");
    EXPECT_EQ(property(company, "Fiscal year database"), "F0011992A.mdb");
    EXPECT_EQ(property(company, "Translate currency"), "False");
    EXPECT_EQ(property(company, "Logo"), " ");
    QWidget* year = window("FrmFiscalYear");
    ASSERT_TRUE(year);
    EXPECT_EQ(year->windowTitle(), "Properties - Fiscal Year");
    EXPECT_EQ(property(year, "Fiscal year"), "1992");
    EXPECT_EQ(property(year, "Status"), "Current");
    EXPECT_EQ(property(year, "Salary base"), "Payroll table");
    EXPECT_EQ(property(year, "Previous fiscal year"), "1991");
    EXPECT_EQ(property(year, QLocale::system().monthName(3)), "True");
    EXPECT_EQ(property(year, QLocale::system().monthName(4)), "False");
    EXPECT_EQ(year->findChild<QTableWidget*>("SSDBGrid1")->rowCount(), 25 + 12);

    // Without a year file the dialog answers OY001 and keeps the session.
    app.remove("F0021992A.mdb");
    auto* again = new openFY1;
    again->setAttribute(Qt::WA_DeleteOnClose);
    again->show();
    again->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(1, 0);
    QTest::mouseClick(again->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.lastMessage().text.startsWith("OY001 - File was not selected or it does not exist."));
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Critical);
    EXPECT_EQ(session().companyNumber, "001");
    EXPECT_EQ(test::companyUse("002"), "A");
}

TEST_F(OpenFyWindowTest, AuditFlagRenamesAreStored)
{
    session().companyNumber = "001";
    session().companyDatabaseFile = "dbct001.mdb";
    FrmAuditTrack flags;
    auto* grid = flags.findChild<QTableView*>("SSDBGrid1");
    QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 12);
    EXPECT_EQ(model->index(0, 0).data().toString(), "01");
    model->setData(model->index(5, 1), "Budget owner signed");
    Database db = Database::openApp("dbct001.mdb");
    EXPECT_EQ(db.scalar("SELECT Auddesc FROM auditflags WHERE AudCo = '001' AND Audseq = '06'").toString(),
              "Budget owner signed");
}

TEST_F(OpenFyWindowTest, OpenInTheMainWindowSetsCaptionToolsAndPropertyWindows)
{
    Session& s = session();
    s.loggedIn = true;
    s.userId = "ADMINIST";
    s.userRights.fill(true);
    QPointer<MDIbudget> main = new MDIbudget;
    main->show();

    auto open = [&] {
        openFY1* dialog = ui::WindowService::instance()->showChild<openFY1>();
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
    QPointer<QWidget> company = main->childWindow("frmCompany");
    QPointer<QWidget> year = main->childWindow("FrmFiscalYear");
    ASSERT_TRUE(company);
    ASSERT_TRUE(year);
    EXPECT_EQ(test::companyUse("001"), "U");

    // Opening again closes the other windows (from the second open of the run on) and shows
    // fresh property windows.
    s.monthsProcessed = 0;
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
