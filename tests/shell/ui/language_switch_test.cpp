// Help > Language > Portuguese in a running session: the windows opened afterwards carry the
// Portuguese texts of their caption blocks; what is given only in English stays English.
#include "data/Session.h"
#include "data/Settings.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/MDIbudget.h"
#include "shell/ui/frmSplash1.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;
using test::child;
using test::choose;

namespace {

class LanguageSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(app.path());
        QPointer<frmSplash1> splash = new frmSplash1;
        splash->show();
        QTest::mouseClick(child<QLabel>(splash, "Picture2"), Qt::LeftButton);
        processDeletes();
        main = MDIbudget::instance();
        ASSERT_TRUE(main);
        QWidget* w = main->loginWindow();
        QTest::keyClicks(child<QLineEdit>(w, "txtUserName"), "ADMINIST");
        QTest::keyClicks(child<QLineEdit>(w, "txtPassword"), Settings::initialAdminPassword());
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        ASSERT_TRUE(session().loggedIn);
        main->tool("ID_Open")->trigger();
        QWidget* dialog = main->childWindow("openFY1");
        ASSERT_TRUE(dialog);
        child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
        choose(child<QListWidget>(dialog, "lstFY"), "1992 Current");
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
        main->mdiArea()->closeAllSubWindows();
        processDeletes();
    }
    void TearDown() override
    {
        test::closeMainWindow(main.data());
        QDir::setCurrent(m_previousFolder);
    }
    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks every menu entry that shows a window, one after the other: the caption of each
    // window shown, by the window's name.
    QMap<QString, QString> everyWindowTitle()
    {
        const QSet<QString> notWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                       "ID_Practical", "ID_Web", "ID_doc", "ID_Language"};
        QMap<QString, QString> titles;
        for (const CommandDef& c : commandCatalogue()) {
            if (c.isSeparator() || notWindows.contains(c.id) || !main->tool(c.id)->isEnabled()) continue;
            main->tool(c.id)->trigger();
            processDeletes();
            for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
                if (sub->widget()) titles[sub->widget()->objectName()] = sub->widget()->windowTitle();
            main->mdiArea()->closeAllSubWindows();
            processDeletes();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main && w->isVisible() && w->objectName() != "frmLogin") {
                    titles[w->objectName()] = w->windowTitle();
                    w->close();
                }
            processDeletes();
        }
        return titles;
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
    QString m_previousFolder;
};

} // namespace

// Help > Language > Portuguese, then every window of the menus: each window with a caption block
// opens in Portuguese; the texts given only in English stay so (the windows that keep their
// English captions, the login window, the year's status word, the import's account types).
TEST_F(LanguageSwitch, WindowsOpenedAfterTheChoiceShowPortuguese)
{
    const QMap<QString, QString> english = everyWindowTitle();
    ASSERT_GT(english.size(), 40);   // the menus' windows of a current year
    main->tool("ID_Language")->trigger();
    QWidget* dialog = main->childWindow("DlgLanguage");
    ASSERT_TRUE(dialog);
    auto* languages = child<QTableWidget>(dialog, "SSDBGrid1");
    QTest::mouseClick(languages->viewport(), Qt::LeftButton, {},
                      languages->visualRect(languages->model()->index(0, 2)).center());   // Portuguese
    QTest::mouseClick(child<QPushButton>(dialog, "Cmdchange"), Qt::LeftButton);
    processDeletes();
    ASSERT_EQ(session().language, 1);

    const QSet<QString> keepEnglish{"frmAbout",     "FrmAuditTrack", "Frmbonus",      "frmCgroup", "frmPgroup",
                                    "frmCurrency",  "FrmCurrRates",  "frmecoIndex",   "Frmecorates1",
                                    "FrmEditVendor", "Frmscoreboard", "Dlgsupport",   "Dlgupload"};
    const QMap<QString, QString> portuguese = everyWindowTitle();
    EXPECT_EQ(portuguese.keys(), english.keys());
    for (auto it = english.begin(); it != english.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (keepEnglish.contains(it.key()))
            EXPECT_EQ(portuguese.value(it.key()), *it);
        else
            EXPECT_NE(portuguese.value(it.key()), *it);
    }
    EXPECT_EQ(portuguese.value("frmimport"), " Importar Movimento Mensal");

    // The open dialog in Portuguese still names the year's status in English.
    main->tool("ID_Open")->trigger();
    QWidget* open = main->childWindow("openFY1");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->windowTitle(), "Abrir Ano Fiscal");
    EXPECT_EQ(child<QListWidget>(open, "lstFY")->item(0)->text(), "1992 Current");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    // The import's account types stay English.
    main->tool("ID_ImportExpenses")->trigger();
    QWidget* import = main->childWindow("frmimport");
    ASSERT_TRUE(import);
    QStringList types;
    auto* list = child<QListWidget>(import, "LstAcctype");
    for (int i = 0; i < list->count(); ++i) types << list->item(i)->text();
    EXPECT_EQ(types, (QStringList{"Expense", "Revenue", "Capital"}));
    EXPECT_EQ(child<QLabel>(main->loginWindow(), "lblLabels_0")->text(), "&User Name:");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    // The words the windows show beside their caption blocks: the fiscal year's status, flags and
    // months, the subject editor's detail buttons and the detail table's months and rows, the
    // payroll review's months.
    main->tool("ID_FiscalYear")->trigger();
    QWidget* year = main->childWindow("FrmFiscalYear");
    ASSERT_TRUE(year);
    QMap<QString, QString> properties;
    auto* rows = child<QTableWidget>(year, "SSDBGrid1");
    for (int r = 0; r < rows->rowCount(); ++r) properties[rows->item(r, 0)->text()] = rows->item(r, 1)->text();
    EXPECT_EQ(properties.value("Situação"), "Corrente");
    EXPECT_EQ(properties.value("Base dos salários"), "Tabela da folha de pagamento");
    EXPECT_EQ(properties.value("Março"), "Verdadeiro");
    EXPECT_EQ(properties.value("Abril"), "Falso");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    main->tool("ID_Subject")->trigger();
    QWidget* editor = main->childWindow("FrmNewSubject");
    ASSERT_TRUE(editor);
    EXPECT_EQ(child<QPushButton>(editor, "Cmddetailvalue")->text(), "Detalhe do valor");
    EXPECT_EQ(child<QPushButton>(editor, "Cmddetalinst")->text(), "Detalhe das ocorrências");
    QTest::mouseClick(child<QPushButton>(editor, "Cmddetailvalue"), Qt::LeftButton);
    processDeletes();
    QWidget* detail = main->childWindow("FrmDetvalue");
    ASSERT_TRUE(detail);
    // The detail tables keep their English captions in either language.
    EXPECT_EQ(detail->windowTitle(), "Detailed Value * Usage Table");
    EXPECT_EQ(child<QTableWidget>(detail, "SSDBGrid2")->item(1, 0)->text(), "Value $");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    main->tool("ID_Payroll")->trigger();
    QWidget* payroll = main->childWindow("FrmUpdtpay");
    ASSERT_TRUE(payroll);
    EXPECT_EQ(child<QTableWidget>(payroll, "SSDBGrid2")->horizontalHeaderItem(1)->text(), "Fev");
}
