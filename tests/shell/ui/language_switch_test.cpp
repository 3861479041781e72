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
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableView>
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
        // The login shows once the main window is on the screen, as the events of its showing
        // are handled.
        QElapsedTimer clock;
        clock.start();
        while (!w->isVisible() && clock.elapsed() < 2000) QTest::qWait(10);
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
// English captions, the login window, the year's status word, the import's account types, the
// subject editor's seasonal headings and cycles, the payroll table's frames, labels and buttons,
// the contract windows' cycles, the contract flags and the query manager's lists and decoded words).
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

    // The users' list says whether each is active in the same words.
    main->tool("ID_Security")->trigger();
    QWidget* security = main->childWindow("Dlgsecadmin");
    ASSERT_TRUE(security);
    auto* users = child<QTableWidget>(security, "SSDBGrid1");
    ASSERT_GT(users->rowCount(), 0);
    EXPECT_EQ(users->item(0, 3)->text(), "Verdadeiro");
    security->close();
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

    // The subject editor's seasonal headings and its pay cycles stay English under the
    // translated frame.
    main->tool("ID_Subject")->trigger();
    editor = main->childWindow("FrmNewSubject");
    ASSERT_TRUE(editor);
    auto* seasonal = child<QGroupBox>(editor, "Frame5");
    EXPECT_NE(seasonal->title(), "Seasonal effect %");
    QStringList headings;
    for (QLabel* l : seasonal->findChildren<QLabel*>()) headings << l->text();
    for (const char* heading : {"Instance", "Usage", "Value"}) EXPECT_TRUE(headings.contains(heading)) << heading;
    auto* payCycles = child<QComboBox>(editor, "CboCycletype");
    EXPECT_EQ(payCycles->itemText(0), "00 Monthly");
    EXPECT_EQ(payCycles->itemText(11), "11 Annual");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    // The payroll table translates the captions of its columns but the ID and the last two; its
    // navigator, frames, labels, salary types and buttons stay English.
    main->tool("ID_Payroll")->trigger();
    QWidget* payroll = main->childWindow("FrmUpdtpay");
    ASSERT_TRUE(payroll);
    EXPECT_EQ(child<QTableWidget>(payroll, "SSDBGrid2")->horizontalHeaderItem(1)->text(), "Fev");
    const QAbstractItemModel* payrollLines = child<QTableView>(payroll, "SSDBGrid1")->model();
    EXPECT_EQ(payrollLines->headerData(0, Qt::Horizontal).toString(), "Centro");
    EXPECT_EQ(payrollLines->headerData(1, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(payrollLines->headerData(9, Qt::Horizontal).toString(), "I-Start");
    EXPECT_EQ(payrollLines->headerData(10, Qt::Horizontal).toString(), "V-Month");
    EXPECT_EQ(child<QLabel>(child<QWidget>(payroll, "SSDBData1"), "Caption")->text(), "Employees");
    EXPECT_EQ(child<QCheckBox>(payroll, "Chkmerit")->text(), "Set to be used by the calculation engine");
    EXPECT_EQ(child<QLabel>(payroll, "SSDBGrid2Caption")->text(), "salary review table");
    auto* constants = child<QGroupBox>(payroll, "Frame1");
    EXPECT_EQ(constants->title(), "Constants for manual input");
    QStringList labels;
    for (QLabel* l : constants->findChildren<QLabel*>()) labels << l->text();
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"B-Pay", "Cost Center", "Coversion Rate", "E-Pay", "I-Start", "Increase", "Type"}));
    auto* salaryTypes = child<QComboBox>(payroll, "CboType");
    EXPECT_EQ(salaryTypes->itemText(0), "Monthly");
    EXPECT_EQ(salaryTypes->itemText(1), "Annual");
    EXPECT_EQ(child<QPushButton>(payroll, "cmdprint")->text(), "&Print");
    EXPECT_EQ(child<QPushButton>(payroll, "Cmdhelp")->text(), "&Help");
    EXPECT_EQ(child<QPushButton>(payroll, "Cmdexit")->text(), "&Close");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    // The contract windows keep the words of their cycle lists.
    main->tool("ID_addcontracts")->trigger();
    QWidget* entry = main->childWindow("frmcontracts");
    ASSERT_TRUE(entry);
    EXPECT_EQ(child<QComboBox>(entry, "CboCycletype")->itemText(0), "Monthly");
    EXPECT_EQ(child<QComboBox>(entry, "CboCorrectionCycle")->itemText(11), "Annual");
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    // Budget by Vendor names a contract's flags True and False.
    main->tool("ID_VendorBudget")->trigger();
    QWidget* vendor = main->childWindow("FrmViewVendor");
    ASSERT_TRUE(vendor);
    auto* vendors = child<QTableWidget>(vendor, "SSDBGrid4");
    ASSERT_GT(vendors->rowCount(), 1);
    QTest::mouseClick(vendors->viewport(), Qt::LeftButton, {}, vendors->visualRect(vendors->model()->index(1, 1)).center());
    auto* contracts = child<QTableWidget>(vendor, "SSDBGrid2");
    ASSERT_GT(contracts->rowCount(), 0);
    for (int c = 5; c <= 8; ++c) {
        const QString flag = contracts->item(0, c)->text();
        EXPECT_TRUE(flag == "True" || flag == "False") << c << ' ' << flag.toStdString();
    }
    main->mdiArea()->closeAllSubWindows();
    processDeletes();

    // The query manager's value lists stay English, and so do the words its results decode the
    // stored codes into.
    main->tool("ID_QueryManager")->trigger();
    QWidget* query = main->childWindow("Frmquery1");
    ASSERT_TRUE(query);
    auto* yesNo = child<QComboBox>(query, "Cboyesno");
    EXPECT_EQ(yesNo->placeholderText(), "True");
    EXPECT_EQ(yesNo->itemText(1), "FALSE");
    EXPECT_EQ(child<QComboBox>(query, "Cbotype")->itemText(0), "Expense");
    EXPECT_EQ(child<QComboBox>(query, "CboCycletype")->itemText(2), "Quarterly");
    auto* fields = child<QTableWidget>(query, "SSDBGrid1");
    int renewal = -1;
    for (int r = 0; r < fields->rowCount(); ++r)
        if (fields->item(r, 1)->text().trimmed() == "ctrenewflag") renewal = r;
    ASSERT_GE(renewal, 0);
    QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, fields->visualRect(fields->model()->index(renewal, 0)).center());
    for (const char* name : {"List2", "List3"}) {
        auto* l = child<QListWidget>(query, name);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    }
    yesNo->setCurrentIndex(0);
    Q_EMIT yesNo->activated(0);
    QTest::mouseClick(child<QPushButton>(query, "Cmdrun"), Qt::LeftButton);
    auto* found = child<QTableWidget>(query, "SSDBGrid2");
    ASSERT_GT(found->rowCount(), 0);
    QSet<QString> shown;
    for (int r = 0; r < found->rowCount(); ++r)
        for (int c = 0; c < found->columnCount(); ++c)
            if (found->item(r, c)) shown << found->item(r, c)->text();
    for (const char* word : {"Expense", "True"}) EXPECT_TRUE(shown.contains(word)) << word;
    for (const char* word : {"Despesa", "Verdadeiro", "Falso", "Mensal"}) EXPECT_FALSE(shown.contains(word)) << word;
}
