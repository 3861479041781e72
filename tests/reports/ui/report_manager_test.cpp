// The report manager driven from the main window: its load state, the options it writes, the
// actual/budget pair, the colour bar, Run, Help, Portuguese texts; the generation window's
// Document button; a look at a report's preview.
#include "ReportsFixture.h"

#include "budget/ui/FrmbudCalc.h"
#include "data/Database.h"
#include "organisation/ui/ARorgchart.h"
#include "platform/report/ReportPreview.h"
#include "reports/ui/ARCCenterActBud.h"
#include "reports/ui/ARCCenterBudget.h"
#include "reports/ui/ARCorpBudget.h"
#include "reports/ui/FrmRptmanager.h"
#include "common/InterfaceTexts.h"
#include "shell/ui/MDIbudget.h"
#include "platform/report/frmExport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Matching goes by class name through the meta-object, so the name needs its namespaces; a
// misspelt one yields an empty list, not a build error. Hidden windows are left out, which is why
// a closed window stops counting even while its object lives on.
QList<QWidget*> openTopLevels(const char* className)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) out << w;
    return out;
}

// The options live in the one session and the previews in the reports' shared instances, so both
// can outlast a test. SetUp therefore puts the options back and TearDown closes the windows.
class ReportManager : public ReportsTutorialYear {
protected:
    void SetUp() override
    {
        ReportsTutorialYear::SetUp();
        // the options as the program starts
        Session& s = session();
        // The strings start empty so that any value seen after the manager opens must have been
        // written by it.
        s.rptLevel.clear();
        s.rptAccType.clear();
        s.rptAmounts.clear();
        s.rptMask.clear();
        s.rptGreenBar.clear();
        s.monthOption.fill(0);
        s.loggedIn = true;
        s.userId = "ADMINIST";
        s.userRights.fill(true);
    }
    // Previews and export dialogs are top-level windows, so they are closed one by one before the
    // main window goes and the base fixture is torn down. Each loop runs over a finished list,
    // which closing windows does not disturb. Deleting main is harmless in a test that never made
    // one, as it is null then.
    void TearDown() override
    {
        for (QWidget* w : openTopLevels("orv::report::ReportPreview")) w->close();
        for (QWidget* w : openTopLevels("orv::frmExport")) w->close();
        delete main.data();
        ReportsTutorialYear::TearDown();
    }

    // The first call builds the main window and later calls reuse it, so calling twice raises or
    // reopens the manager within the same window. The command goes through dispatch, as the
    // program's own does. The result is null when no such child window exists, so callers assert
    // on it before use.
    FrmRptmanager* openManager()
    {
        if (!main) {
            main = new MDIbudget;
            main->show();
            main->loginWindow()->hide();
        }
        main->dispatch("ID_ReportManager");
        return qobject_cast<FrmRptmanager*>(main->childWindow("FrmRptmanager"));
    }
    // A missing child is recorded as a failure under its name, and null is still returned:
    // ASSERT_TRUE cannot be used in a function that returns a value.
    template <class W> W* get(QWidget* window, const char* name)
    {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // One string for all eight options lets a single comparison show every difference at once. An
    // empty option would leave two spaces in a row, so it cannot pass for a set one.
    static QString options()
    {
        const Session& s = session();
        return QStringList{s.rptLevel, s.rptAccType, s.rptGreenBar, s.rptAmounts, s.rptMask, QString::number(s.rptThousands),
                           QString::number(s.rptNoCents), QString::number(s.rptNoGraphics)}
            .join(' ');
    }
    // Checked state of the pair: "B", "A", "AB" or "".
    QString pair(QWidget* w)
    {
        return QString(get<QCheckBox>(w, "Chkactual")->isChecked() ? "A" : "") +
               QString(get<QCheckBox>(w, "Chkbudget")->isChecked() ? "B" : "");
    }
    // The click lands near the top left corner because the default, the widget's centre, can fall
    // outside the part of a check box that reacts when the box is wider than its text.
    void click(QWidget* w, const char* name) { QTest::mouseClick(get<QAbstractButton>(w, name), Qt::LeftButton, {}, QPoint(4, 4)); }
    // The colour is read from the palette, not from painted pixels, so it does not depend on the
    // window having been drawn.
    static QColor sample(QWidget* w) { return w->findChild<QLineEdit*>("txtgreenbar")->palette().color(QPalette::Base); }

    // Turns null by itself if the window is destroyed elsewhere; openManager then builds a new one
    // and TearDown does not delete it twice.
    QPointer<MDIbudget> main;
};

} // namespace

TEST_F(ReportManager, LoadStateOptionsAndReopen)
{
    FrmRptmanager* w = openManager();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Report Manager");
    auto* list = get<QListWidget>(w, "Lstrpts");
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->item(0)->text(), "Cost Center - (Actual or Budget)");
    EXPECT_EQ(list->item(11)->text(), "Subjects");
    EXPECT_EQ(list->selectedItems().value(0), list->item(0));
    // A text missing from the table becomes "?", so the check fails instead of comparing two empty
    // strings. The ids end in the row plus one: row 0 is HF011001 and row 11 is HF011012.
    EXPECT_EQ(get<QPlainTextEdit>(w, "Txtdesc")->toPlainText(), lookupText("HF011001").value_or("?"));
    EXPECT_EQ(w->reportDescriptions().value(11), lookupText("HF011012").value_or("?"));
    EXPECT_EQ(get<QListWidget>(w, "Lstlevel")->currentRow(), 0);
    EXPECT_EQ(get<QListWidget>(w, "Lsttype")->currentRow(), 0);
    EXPECT_EQ(sample(w), QColor(128, 255, 128));
    EXPECT_EQ(pair(w), "B");
    EXPECT_EQ(options(), "W E 8454016 B N 0 0 0");
    EXPECT_EQ(session().monthOption, (std::array<int, 12>{})); // the generation's options are not its own

    // the description follows the list
    list->setCurrentRow(7);
    EXPECT_EQ(get<QPlainTextEdit>(w, "Txtdesc")->toPlainText(), lookupText("HF011008").value_or("?"));

    // the amounts pair: always exactly one box checked, rptAmounts naming it
    click(w, "Chkactual");
    EXPECT_EQ(pair(w), "A");
    EXPECT_EQ(session().rptAmounts, "A");
    // Clicking the box that is already checked passes the check to the other one: A gives way to B
    // here, and the next click, on the now checked Chkbudget, brings A back.
    click(w, "Chkactual");
    EXPECT_EQ(pair(w), "B");
    EXPECT_EQ(session().rptAmounts, "B");
    click(w, "Chkbudget");
    EXPECT_EQ(pair(w), "A");
    EXPECT_EQ(session().rptAmounts, "A");

    // the colour bar
    auto* bar = get<QScrollBar>(w, "VScroll1");
    // Value 1, whose colour is the one shown at load, comes last: a scroll bar set to the value it
    // already has signals no change, so starting with it would prove nothing.
    const std::pair<int, QColor> colours[] = {{5, QColor(255, 255, 255)}, {2, QColor(255, 192, 192)},
                                              {3, QColor(192, 192, 255)}, {4, QColor(128, 255, 255)},
                                              {1, QColor(128, 255, 128)}};
    for (auto [value, colour] : colours) {
        bar->setValue(value);
        EXPECT_EQ(sample(w), colour) << value;
        EXPECT_EQ(session().rptGreenBar, QString::number(greenBarColorNumber(value))) << value;
    }

    // the other options
    get<QListWidget>(w, "Lstlevel")->setCurrentRow(2);
    get<QListWidget>(w, "Lsttype")->setCurrentRow(1);
    bar->setValue(3);
    for (const char* box : {"Chkby1000", "Chkcents", "Chksupress", "ChkMask"}) click(w, box);
    // The colour is stored as red + 256 * green + 65536 * blue. Bar value 3 shows (192, 192, 255),
    // so 192 + 49152 + 16711680 = 16761024. The "A" is left from the clicks on the pair above.
    EXPECT_EQ(options(), "V R 16761024 A Y 1 1 1");
    get<QListWidget>(w, "Lstlevel")->setCurrentRow(1);
    get<QListWidget>(w, "Lsttype")->setCurrentRow(2);
    // A second click on this one box takes its flag back to 0 while the flags of the other boxes
    // stay at 1.
    click(w, "Chkcents");
    EXPECT_EQ(options(), "S C 16761024 A Y 1 0 1");

    // closing keeps the options; opening again starts from the load state
    QPointer<FrmRptmanager> closed = w;
    // A value that is neither the 0 of SetUp nor left by the manager, so that finding it after the
    // reopening shows the manager kept its hands off the months.
    session().monthOption.fill(2);
    click(w, "Cmdclose");
    // Deferred deletions wait for an event loop, which the test does not run, so they are carried
    // out here. Otherwise the closed window could still exist and the next opening might not start
    // from a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(options(), "S C 16761024 A Y 1 0 1");
    FrmRptmanager* again = openManager();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(options(), "W E 8454016 B N 0 0 0");
    EXPECT_EQ(pair(again), "B");
    EXPECT_FALSE(get<QCheckBox>(again, "ChkMask")->isChecked());
    EXPECT_EQ(session().monthOption[5], 2);
}

// Opening the report manager leaves the month options the generation window shows, so a later
// Generate does what that window shows.
TEST_F(ReportManager, OpeningKeepsTheGenerationMonthOptions)
{
    FrmbudCalc generation;
    generation.show();
    click(&generation, "Chkno4");
    click(&generation, "Chkact5");
    // Months count from 0 in the array: Chkno4 sets index 3 to 0 and Chkact5 sets index 4 to 2.
    // The other ten hold 1, no longer the 0 of SetUp, so a reset by the manager would show.
    std::array<int, 12> shown{};
    shown.fill(1);
    shown[3] = 0;
    shown[4] = 2;
    ASSERT_EQ(session().monthOption, shown);
    for (int pass = 0; pass < 2; ++pass) { // opening it, then raising it again
        ASSERT_NE(openManager(), nullptr);
        EXPECT_EQ(session().monthOption, shown);
    }
    EXPECT_TRUE(generation.findChild<QCheckBox*>("Chkno4")->isChecked());
    EXPECT_TRUE(generation.findChild<QCheckBox*>("Chkact5")->isChecked());
}

TEST_F(ReportManager, RunShowsTheChosenReportAndHelp)
{
    FrmRptmanager* w = openManager();
    ASSERT_NE(w, nullptr);
    auto* list = get<QListWidget>(w, "Lstrpts");
    list->setCurrentRow(2);
    // Ticked before Run, because the mask rows count towards the three pages expected below.
    click(w, "ChkMask");
    click(w, "Cmdrun");
    // Run shows the report's shared instance, so the test reaches the preview through the same
    // instance without asking the manager for it.
    report::ReportPreview* view = ARCorpBudget::instance().preview();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Corporate - Monthly Budget");
    EXPECT_EQ(ARCorpBudget::instance().pageCount(), 3);   // the accounts and the mask rows of the class
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());   // the manager stays open

    // every click on Export opens one more dialog for the report's pages
    QAction* exportTool = view->tool("Export");
    ASSERT_NE(exportTool, nullptr);
    exportTool->trigger();
    exportTool->trigger();
    const QList<QWidget*> dialogs = openTopLevels("orv::frmExport");
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(qobject_cast<frmExport*>(dialogs[0])->pages(), ARCorpBudget::instance().pages());

    list->setCurrentRow(10);
    click(w, "Cmdrun");
    ASSERT_NE(ARorgchart::instance().preview(), nullptr);
    EXPECT_TRUE(ARorgchart::instance().preview()->isVisible());

    // no report selected: Run does nothing
    for (QWidget* p : openTopLevels("orv::report::ReportPreview")) p->close();
    list->clearSelection();
    click(w, "Cmdrun");
    EXPECT_TRUE(openTopLevels("orv::report::ReportPreview").isEmpty());
    // The rows run from 0 to 11, so 12 is the first number past the end.
    EXPECT_FALSE(FrmRptmanager::runReport(12));

    click(w, "Cmdhelp");
    ASSERT_EQ(desk.helpCalls.size(), 1);
    EXPECT_EQ(desk.helpCalls[0].contextId, 8840);
    EXPECT_EQ(desk.helpCalls[0].helpFile, session().helpFile);
}

TEST_F(ReportManager, EveryReportOfTheListRunsOnTheTutorialYear)
{
    FrmRptmanager* w = openManager();
    ASSERT_NE(w, nullptr);
    auto* list = get<QListWidget>(w, "Lstrpts");
    for (int i = 0; i < 12; ++i) {
        list->setCurrentRow(i);
        click(w, "Cmdrun");
        EXPECT_TRUE(desk.messages.isEmpty()) << i << " " << desk.messageTexts().join('\n').toStdString();
        // No preview is closed in the loop, so the count must grow by one with each report. One
        // that fails to open, or takes over another's window, shows at its own index. Messages
        // pile up as well, so the first failing index names the report that raised one.
        EXPECT_EQ(openTopLevels("orv::report::ReportPreview").size(), i + 1) << i;
    }
}

TEST_F(ReportManager, PortugueseTexts)
{
    session().language = 1;
    FrmRptmanager* w = openManager();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Gerenciador de Relatórios");
    auto* list = get<QListWidget>(w, "Lstrpts");
    EXPECT_EQ(list->item(0)->text(), "Centro de Custo - (Realizado ou Orçado)");
    // Translating the captions must not lose the selection, since Run depends on it.
    EXPECT_EQ(list->selectedItems().value(0), list->item(0));
    EXPECT_EQ(get<QCheckBox>(w, "ChkMask")->text(), "Incluir totais por máscara");
    EXPECT_EQ(get<QListWidget>(w, "Lsttype")->item(1)->text(), "Renevues");   // lists are not translated
    EXPECT_EQ(get<QPlainTextEdit>(w, "Txtdesc")->toPlainText(), lookupText("HF011001").value_or("?"));
    click(w, "Cmdclose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // without the caption block: English captions, Portuguese descriptions
    {
        // The inner block ends the database object before the manager is opened again and reads
        // its texts.
        Database lang = Database::openApp("language.mdb");
        lang.exec("DELETE FROM Portuguese WHERE textid = 'HF038001'");
        lang.exec("DELETE FROM Portuguese WHERE textid = 'HF011002'");
    }
    w = openManager();
    EXPECT_EQ(w->windowTitle(), "Report Manager");
    EXPECT_EQ(get<QListWidget>(w, "Lstrpts")->item(0)->text(), "Cost Center - (Actual or Budget)");
    // The fallback goes text by text: losing the caption block does not turn the remaining
    // descriptions into English.
    EXPECT_TRUE(get<QPlainTextEdit>(w, "Txtdesc")->toPlainText().startsWith("Valores mensais"));
    EXPECT_EQ(w->reportDescriptions().value(1), " ");   // a missing description is one blank
}

TEST_F(ReportManager, GenerationDocumentButtonShowsTheCostCenterBudget)
{
    // A starting value different from the one expected shows that the button writes the colour,
    // while the level "S" must come through untouched and choose the report's "Summary cost
    // centers" label.
    session().rptGreenBar = "1";
    session().rptLevel = "S";
    FrmbudCalc window;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("Command3"), Qt::LeftButton);
    EXPECT_EQ(session().rptGreenBar, "8454016");
    ARCCenterBudget& r = ARCCenterBudget::instance();
    ASSERT_NE(r.preview(), nullptr);
    EXPECT_TRUE(r.preview()->isVisible());
    EXPECT_EQ(printed(r, "Label25").value(0), "Summary cost centers");   // the options last set stay
}

TEST_F(ReportManager, PreviewOfTheActualAndBudgetReport)
{
    FrmRptmanager* w = openManager();
    ASSERT_NE(w, nullptr);
    get<QListWidget>(w, "Lstrpts")->setCurrentRow(1);
    main->resize(900, 640);
    // Lets the pending resize and layout events run, so the picture shows the window at its new
    // size.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QDir::temp().filePath("FrmRptmanager.png")));

    click(w, "Cmdrun");
    report::ReportPreview* view = ARCCenterActBud::instance().preview();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Cost Center - Monthly Actual & Budget");
    view->resize(1400, 950);
    view->setZoom(0.75);
    QCoreApplication::processEvents();
    // The pictures are not compared with anything; they are left in the temporary folder to be
    // looked at, and the test checks only that they could be written.
    EXPECT_TRUE(view->grab().save(QDir::temp().filePath("ARCCenterActBud_preview.png")));
}
