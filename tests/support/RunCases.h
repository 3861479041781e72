#pragma once
// Every long run a window starts, with what its start needs: the window made ready, the control
// that starts the run, the files it writes (held by another connection, the run waits for them or
// fails on them; the upload waits on its server instead) and how the messages name it. The tests of the runs as the rest of the program
// sees them (offscreen, and on a real X server with real input) go through this one list, so that
// a run added here is tried by each of them.
#include "company/NewFiscalYear.h"
#include "data/Settings.h"
#include "exchange/FtpTestServer.h"
#include "platform/ui/WindowRun.h"
#include "support/TreeCenters.h"
#include "support/TutorialMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace orv::test {

// The tutorial company's main window, with what the runs' cases use to make their window ready.
class RunDriving : public TutorialMainWindow {
public:
    using TutorialMainWindow::deleteCenter;
    using TutorialMainWindow::openChartEditor;
    using TutorialMainWindow::openYear;
    using TutorialMainWindow::processDeletes;
    using TutorialMainWindow::run;

    QWidget* command(const char* id, const char* window)
    {
        run(id);
        return main->childWindow(window);
    }
    RecordingDesktop& desktop() { return desk; }
    // The state the run's end comes back to, when its window changed it before the run (the
    // chart editor turns the program off while its merge report is shown).
    QStringList stateBeforeTheWindow;
    QString appFile(const QString& name) const { return app.file(name); }

    // For a run that waits on something else than the files held (the upload on its server), set
    // by the case's open: lets what it waits for go on, or has it refused, so that the run fails.
    std::function<void()> letGo;
    std::function<void()> refuse;
    std::shared_ptr<void> kept;   // what the case's window needs while the test lasts (its server)

    // Every menu and tool of the main window and its tool bar, on or off, and the windows in it
    // that are off. (The run's own window sets its commands by what the run did.)
    QStringList state() const
    {
        QStringList out;
        for (QAction* a : main->findChildren<QAction*>())
            if (a->objectName().startsWith("ID_")) out << a->objectName() + (a->isEnabled() ? " on" : " off");
        out << QString("tool bar") + (main->toolBar()->isEnabled() ? " on" : " off");
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->isVisible() && !sub->isEnabled()) out << sub->widget()->objectName() + " off";
        out.sort();
        return out;
    }
};

struct RunCase {
    const char* name;
    const char* what;                                  // how the messages name the run
    std::function<QWidget*(RunDriving&)> open;         // the window, ready to start its run
    // What starts the run: a button of the window, or an action of it ("ID_...").
    const char* start;
    QStringList held;                                  // files another connection holds meanwhile
    QString closing;                                   // the run's closing message, if it has one
    bool waited = false;                               // the start returns when the run has ended
    bool changesYear = false;                          // the run opens another year or company
    // The window that started the run owes work of its own before it may go (a rebuild after a
    // merge): the held quit waits for that work too, saying so, and the program ends after it.
    bool quitAgain = false;
    // How the files are held: against writers (the window's own checks before the run read them,
    // the run waits where it writes), or against readers too for a run that only reads.
    const char* hold = "BEGIN IMMEDIATE";
};

inline void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// The run's start given to the window directly: a click on its button, or its action triggered.
inline void startRun(const RunCase& c, QWidget* window)
{
    if (QString(c.start).startsWith("ID_"))
        child<QAction>(window, c.start)->trigger();
    else
        QTest::mouseClick(child<QAbstractButton>(window, c.start), Qt::LeftButton);
}

// The case's name as a test's name: letters and underscores.
inline std::string runCaseTestName(const RunCase& c)
{
    std::string out = c.name;
    for (char& ch : out)
        if (!std::isalpha(static_cast<unsigned char>(ch))) ch = '_';
    return out;
}

inline void clickButton(QWidget* w, const char* button)
{
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

inline QWidget* openRevisedYear(RunDriving& t, const char* id, const char* window)
{
    t.openYear("1992 Revised");
    return t.command(id, window);
}

// The upload window over an FTP server on this machine that holds each upload until it is let go
// or refused.
inline QWidget* openUpload(RunDriving& t)
{
    auto server = std::make_shared<FtpTestServer>(FtpTestServer::Security::Plain, FtpTestServer::Fault::Gated);
    if (!server->running()) return nullptr;
    server->makeFolder("public_ftp/orvanta");
    Settings::setValue("upload/allowPlainFtp", "true");
    Settings::setValue("upload/server", server->server());
    Settings::setValue("upload/user", FtpTestServer::user());
    Settings::setValue("upload/password", server->password());
    Settings::setValue("upload/folder", "orvanta");
    t.letGo = [s = server.get()] { s->letGo(); };
    t.refuse = [s = server.get()] { s->refuse(); };
    t.kept = server;
    return t.command("ID_Upload", "Dlgupload");
}

inline const RunCase kRunCases[] = {
    {"report",
     "The layout of the report",
     [](RunDriving& t) { return t.command("ID_ReportManager", "FrmRptmanager"); },
     // Run lays the chosen report out (the first, the cost centers' budget), reading the year.
     "Cmdrun",
     {"F0011992A.mdb"},
     {},
     true,
     false,
     false,
     "BEGIN EXCLUSIVE"},
    {"upload",
     "The upload of the databases",
     openUpload,
     // OK copies the databases and sends them; the server holds them until let go or refused.
     "OKButton",
     {},
     {}},
    {"import",
     "The import of MOV001-199204.txt",
     [](RunDriving& t) {
         QWidget* w = t.command("ID_ImportExpenses", "frmimport");
         choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
         choose(child<QListWidget>(w, "Lstmonth"), "04");
         child<QLineEdit>(w, "txtAcStart")->setText("1");
         child<QLineEdit>(w, "TxtAcTam")->setText("1");
         tick(child<QCheckBox>(w, "Check5"));
         child<QLineEdit>(w, "Text3")->setText("5");
         tick(child<QCheckBox>(w, "Check6"));
         child<QLineEdit>(w, "Text4")->setText("4");
         return w;
     },
     "Cmdimport",
     {"F0011992A.mdb", "company.mdb"},
     "Data import completed."},
    {"generation",
     "The budget generation",
     [](RunDriving& t) { return openRevisedYear(t, "ID_BudgetCalc", "FrmbudCalc"); },
     "Cmdlaunch",
     {"F0011992R.mdb"},
     "Budget generation successfully completed!"},
    {"new fiscal year",
     "The creation of fiscal year 1993",
     [](RunDriving& t) {
         QWidget* w = t.command("ID_NewFiscalYear", "FrmNewFy");
         auto* type = child<QComboBox>(w, "Cbotype");   // Next Fiscal Year chosen
         type->setCurrentIndex(1);
         Q_EMIT type->activated(1);
         return w;
     },
     "Cmdfinish",
     {"company.mdb"},
     {},
     false,
     true},
    {"replacement of the current year",
     "The replacement of the current year",
     [](RunDriving& t) { return openRevisedYear(t, "ID_ReplaceCFY", "frmReplacefy"); },
     "CmdCont",
     {"company.mdb"},
     {},
     false,
     true},
    {"close of the year",
     "The close of the current year",
     [](RunDriving& t) {
         // The next year's database is there and the current year has its twelve months.
         NewYearRequest next;
         next.companyNumber = "001";
         next.companyName = "Tutorial Company";
         next.status = "N";
         next.year = "1993";
         FyOptionForm options = FyOptionForm::newYearDefaults();
         options.salaryAccount = "5110";
         next.options = options.fields(false);
         EXPECT_EQ(createFiscalYear(next), NewYearOutcome::Created);
         {
             Database db = Database::openApp("company.mdb");
             db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
         }
         t.openYear("1992 Current");
         return t.command("ID_CloseCFY", "FrmCloseFy");
     },
     "Cmdcontinue",
     {"company.mdb"},
     "Database update successfully completed!",
     false,
     true},
    {"update of the company",
     "The update of the company",
     [](RunDriving& t) {
         QWidget* w = t.command("ID_updateco", "Frmeditco");
         child<QLineEdit>(w, "Txtname")->setText("Tutorial Company Two");
         return w;
     },
     "Cmdchange",
     {"company.mdb"},
     {},
     false,
     true},
    {"compacting of the databases",
     "The compacting of the databases",
     [](RunDriving& t) { return t.command("ID_Repair", "FrmRepair"); },
     "Cmdcompact",
     {"F0011992A.mdb"},
     {}},
    {"rebuild when the chart editor closes",
     "The rebuild of the organisation chart's totals",
     [](RunDriving& t) {
         QWidget* editor = t.openChartEditor();
         t.deleteCenter(editor, "310", MsgResult::Yes);
         // The window closes itself once its rebuild has ended: its own tools go with it.
         t.stateBeforeTheWindow = t.state();
         for (QAction* a : editor->findChildren<QAction*>())
             t.stateBeforeTheWindow.removeOne(a->objectName() + (a->isEnabled() ? " on" : " off"));
         return editor;
     },
     // Close starts the rebuild before the window closes and returns at once.
     "Cmdexit",
     {"F0011992A.mdb"},
     "Database update successfully completed!"},
    {"merge of two cost centers",
     "The merge of the cost centers",
     [](RunDriving& t) -> QWidget* {
         t.openYear("1992 Revised");   // centers merge in a year still budgeted
         QWidget* editor = t.openChartEditor();
         t.stateBeforeTheWindow = t.state();
         const auto pick = [editor](const QString& number) {
             clickEntryStartingWith(child<QListWidget>(editor, "lstWorkCenters"), number);
         };
         pick("300");
         clickButton(editor, "CmdMerCcenter");
         pick("310");
         clickButton(editor, "CmdSubCCenter");
         for (QWidget* w : QApplication::topLevelWidgets())
             if (w->objectName() == "frmMergeRpt" && w->isVisible()) return w;
         ADD_FAILURE() << child<QPlainTextEdit>(editor, "TxtErros")->toPlainText().toStdString();
         return nullptr;
     },
     "cmdexit",
     {"F0011992R.mdb"},
     {},
     true,
     false,
     true},
    {"rebuild when manual input closes",
     "The rebuild of the budget totals",
     [](RunDriving& t) {
         QWidget* w = openRevisedYear(t, "ID_Manual", "FrmMinput");
         auto* tree = child<QTreeWidget>(w, "TreeView1");
         QTreeWidgetItem* node = nullptr;
         orv::test::openCenters(tree);
         for (QTreeWidgetItemIterator it(tree); *it && !node; ++it)
             if ((*it)->text(0) == "5330 Office supplies") node = *it;
         if (!node) return w;
         tree->setCurrentItem(node);
         auto* grid = child<QTableWidget>(w, "SSDBGrid2");
         grid->setCurrentCell(3, 1);
         grid->edit(grid->model()->index(3, 1));
         for (QWidget* editor : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
             if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->isVisible()) {
                 line->selectAll();
                 QTest::keyClicks(line, "1234.5");
                 QTest::keyClick(line, Qt::Key_Return);
             }
         QApplication::processEvents();
         clickButton(w, "Cmdchange");
         // The window closes itself once its rebuild has ended: its own tools go with it.
         t.stateBeforeTheWindow = t.state();
         for (QAction* a : w->findChildren<QAction*>())
             t.stateBeforeTheWindow.removeOne(a->objectName() + (a->isEnabled() ? " on" : " off"));
         return w;
     },
     // Exit starts the rebuild before the window closes and returns at once.
     "ID_Exit",
     {"F0011992R.mdb"},
     "Database update successfully completed!"},
};

} // namespace orv::test
