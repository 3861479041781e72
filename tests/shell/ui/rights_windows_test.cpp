// Windows that serve a command of the enabling table open only where the table allows it, however
// they are reached: here through the main window's window service, as another window reaches
// them, not through the tool bar.
#include "access/CommandAccess.h"
#include "company/CompanyFixture.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace orv;

namespace {

class RightsAtTheWindow : public test::CompanyTest {
protected:
    void TearDown() override
    {
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void openMain(const UserRights& rights)
    {
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main = test::openMainWindow(&rights);
    }
    QPointer<MDIbudget> main;
};

const QStringList governedWindows{
    "FrmNewFy",     "frmimport",     "frmaddCcenter", "FrmFyUpdate",   "Frmeditco",       "FrmFiscalYear",
    "frmCompany",   "bdtree",        "frmViewCgroup", "frmViewPgroup", "Frmvariance",     "Frmscoreboard",
    "FrmeditMask",  "frmBdrules",    "frmCgroup",     "frmPgroup",     "FrmNewSubject",   "Frmbonus",
    "FrmMerit",     "frmCurrency",   "FrmCurrRates",  "frmecoIndex",   "Frmecorates1",    "frmcontracts",
    "FrmViewVendor", "Frmquery1",    "FrmbudCalc",    "FrmInPayroll",  "FrmExportBudget", "FrmMinput",
    "Frmwhatif",    "FrmCloseFy",    "frmReplacefy",  "FrmRptmanager"};

} // namespace

TEST_F(RightsAtTheWindow, AWindowOpensExactlyWhereItsCommandMayRun)
{
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("R")), NewYearOutcome::Created);
    UserRights all{};
    all.fill(true);
    struct Case {
        const char* status;
        UserRights rights;
    };
    for (const Case& c : {Case{"A", UserRights{}}, Case{"R", UserRights{}}, Case{"R", all}}) {
        openYear("001", "1992", c.status);
        session().monthsProcessed = 3;
        openMain(c.rights);
        int refused = 0;
        for (const QString& name : governedWindows) {
            SCOPED_TRACE((c.status + QString(" ") + name).toStdString());
            const QString command = commandOfWindow(name);
            ASSERT_FALSE(command.isEmpty());
            const CommandAccess access = commandAccess(command);
            desk.messages.clear();
            QWidget* w = main->showWindow(name);
            EXPECT_EQ(w != nullptr, access.allowed);
            if (!access.allowed) {
                ++refused;
                ASSERT_FALSE(desk.messages.isEmpty());
                EXPECT_EQ(desk.messages.first().text, access.message);
                EXPECT_FALSE(main->childWindow(name));
            }
            if (w) main->closeChild(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // A user without rights is refused something in every status; one with every right only
        // what the year's status rules out.
        EXPECT_GT(refused, 0);
    }
}
