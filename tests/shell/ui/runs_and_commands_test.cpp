// Every long run a window starts, as the rest of the program sees it. While the run goes on
// (slowed by a lock another connection holds on the file it writes): Escape says which run keeps
// the window, whatever has the focus; File > Open and File > New
// company are refused with a message that names the run; File > Exit and the main window's close
// box ask whether to quit when it has ended, and the program quits at its end after its closing
// message. A run waited for turns the menus off meanwhile. When the held quit comes, every
// menu, tool and button is as it was before the run, and each bar showed its end before the
// run's closing message.
#include "support/TreeCenters.h"
#include "company/NewFiscalYear.h"
#include "data/Database.h"
#include "platform/ui/WindowRun.h"
#include "support/BusyTimeoutScope.h"
#include "support/HeldFile.h"
#include "support/NativeInput.h"
#include "support/TutorialMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

class RunsAndCommands;

struct RunCase {
    const char* name;
    const char* what;                                  // how the messages name the run
    std::function<QWidget*(RunsAndCommands&)> open;    // the window, ready to start its run
    std::function<void(QWidget*)> start;               // the click that starts the run
    QStringList held;                                  // files another connection holds meanwhile
    QString closing;                                   // the run's closing message, if it has one
    bool waited = false;                               // the click returns when the run has ended
    bool changesYear = false;                          // the run opens another year or company
    // The window that started the run owes work of its own before it may go (a rebuild after a
    // merge): the held quit waits for that work too, saying so, and the program ends after it.
    bool quitAgain = false;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunsAndCommands : public TutorialMainWindow, public ::testing::WithParamInterface<RunCase> {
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

    // The bars of the window that do not show their end.
    static QStringList barsShort(QWidget* window)
    {
        QStringList out;
        if (window)
            for (QProgressBar* b : window->findChildren<QProgressBar*>())
                if (b->value() != b->maximum())
                    out << QString("%1 %2/%3").arg(b->objectName()).arg(b->value()).arg(b->maximum());
        return out;
    }
};

// Records the state of the tools and the window when the held quit reaches the main window.
class QuitWatch : public QObject {
public:
    QuitWatch(RunsAndCommands& t, QWidget* main) : m_t(t)
    {
        main->installEventFilter(this);
    }
    bool seen = false;
    QStringList state;
    int messagesBefore = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The close box tried during the run is not the quit held for its end.
        if (event->type() == QEvent::Close && !seen && !ui::WindowRun::current()) {
            seen = true;
            state = m_t.state();
            messagesBefore = int(m_t.desktop().messages.size());
        }
        return false;
    }

private:
    RunsAndCommands& m_t;
};

void click(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

QWidget* openRevised(RunsAndCommands& t, const char* id, const char* window)
{
    t.openYear("1992 Revised");
    return t.command(id, window);
}

const RunCase kCases[] = {
    {"import",
     "The import of MOV001-199204.txt",
     [](RunsAndCommands& t) {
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
     [](QWidget* w) { click(w, "Cmdimport"); },
     {"F0011992A.mdb", "company.mdb"},
     "Data import completed."},
    {"generation",
     "The budget generation",
     [](RunsAndCommands& t) { return openRevised(t, "ID_BudgetCalc", "FrmbudCalc"); },
     [](QWidget* w) { click(w, "Cmdlaunch"); },
     {"F0011992R.mdb"},
     "Budget generation successfully completed!"},
    {"new fiscal year",
     "The creation of fiscal year 1993",
     [](RunsAndCommands& t) {
         QWidget* w = t.command("ID_NewFiscalYear", "FrmNewFy");
         auto* type = child<QComboBox>(w, "Cbotype");   // Next Fiscal Year chosen
         type->setCurrentIndex(1);
         Q_EMIT type->activated(1);
         return w;
     },
     [](QWidget* w) { click(w, "Cmdfinish"); },
     {"company.mdb"},
     {},
     false,
     true},
    {"replacement of the current year",
     "The replacement of the current year",
     [](RunsAndCommands& t) { return openRevised(t, "ID_ReplaceCFY", "frmReplacefy"); },
     [](QWidget* w) { click(w, "CmdCont"); },
     {"company.mdb"},
     {},
     false,
     true},
    {"close of the year",
     "The close of the current year",
     [](RunsAndCommands& t) {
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
     [](QWidget* w) { click(w, "Cmdcontinue"); },
     {"company.mdb"},
     "Database update successfully completed!",
     false,
     true},
    {"update of the company",
     "The update of the company",
     [](RunsAndCommands& t) {
         QWidget* w = t.command("ID_updateco", "Frmeditco");
         child<QLineEdit>(w, "Txtname")->setText("Tutorial Company Two");
         return w;
     },
     [](QWidget* w) { click(w, "Cmdchange"); },
     {"company.mdb"},
     {},
     false,
     true},
    {"compacting of the databases",
     "The compacting of the databases",
     [](RunsAndCommands& t) { return t.command("ID_Repair", "FrmRepair"); },
     [](QWidget* w) { click(w, "Cmdcompact"); },
     {"F0011992A.mdb"},
     {}},
    {"rebuild when the chart editor closes",
     "The rebuild of the organisation chart's totals",
     [](RunsAndCommands& t) {
         QWidget* editor = t.openChartEditor();
         t.deleteCenter(editor, "310", MsgResult::Yes);
         // The window closes itself once its rebuild has ended: its own tools go with it.
         t.stateBeforeTheWindow = t.state();
         for (QAction* a : editor->findChildren<QAction*>())
             t.stateBeforeTheWindow.removeOne(a->objectName() + (a->isEnabled() ? " on" : " off"));
         return editor;
     },
     // Close starts the rebuild before the window closes and returns at once.
     [](QWidget* w) { click(w, "Cmdexit"); },
     {"F0011992A.mdb"},
     "Database update successfully completed!"},
    {"merge of two cost centers",
     "The merge of the cost centers",
     [](RunsAndCommands& t) -> QWidget* {
         t.openYear("1992 Revised");   // centers merge in a year still budgeted
         QWidget* editor = t.openChartEditor();
         t.stateBeforeTheWindow = t.state();
         const auto pick = [editor](const QString& number) {
             clickEntryStartingWith(child<QListWidget>(editor, "lstWorkCenters"), number);
         };
         pick("300");
         click(editor, "CmdMerCcenter");
         pick("310");
         click(editor, "CmdSubCCenter");
         for (QWidget* w : QApplication::topLevelWidgets())
             if (w->objectName() == "frmMergeRpt" && w->isVisible()) return w;
         ADD_FAILURE() << child<QPlainTextEdit>(editor, "TxtErros")->toPlainText().toStdString();
         return nullptr;
     },
     [](QWidget* w) { click(w, "cmdexit"); },
     {"F0011992R.mdb"},
     {},
     true,
     false,
     true},
    {"rebuild when manual input closes",
     "The rebuild of the budget totals",
     [](RunsAndCommands& t) {
         QWidget* w = openRevised(t, "ID_Manual", "FrmMinput");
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
         click(w, "Cmdchange");
         // The window closes itself once its rebuild has ended: its own tools go with it.
         t.stateBeforeTheWindow = t.state();
         for (QAction* a : w->findChildren<QAction*>())
             t.stateBeforeTheWindow.removeOne(a->objectName() + (a->isEnabled() ? " on" : " off"));
         return w;
     },
     // Exit starts the rebuild before the window closes and returns at once.
     [](QWidget* w) { child<QAction>(w, "ID_Exit")->trigger(); },
     {"F0011992R.mdb"},
     "Database update successfully completed!"},
};

} // namespace

TEST_P(RunsAndCommands, WhileARunGoesOnNothingIsDroppedWithoutAWord)
{
    const RunCase& c = GetParam();
    QPointer<QWidget> window = c.open(*this);
    ASSERT_TRUE(window) << desk.messageTexts().join(" | ").toStdString();
    processDeletes();
    desk.messages.clear();
    const QStringList before = stateBeforeTheWindow.isEmpty() ? state() : stateBeforeTheWindow;

    std::vector<std::unique_ptr<Database>> holders;
    for (const QString& file : c.held) {
        holders.push_back(std::make_unique<Database>(Database::openApp(file)));
        holders.back()->exec("BEGIN IMMEDIATE");
    }
    QStringList shortAtClosing;
    bool closingSeen = false;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text != c.closing) return;
        closingSeen = true;
        shortAtClosing = barsShort(window);
    };
    QuitWatch quit(*this, main);

    const QString what = c.what;
    QStringList during;
    const auto duringTheRun = [&] {
        const ui::WindowRun* current = ui::WindowRun::current();
        if (!current) {
            during << "no run going on";
            return;
        }
        during << current->what();
        // Escape on the main window's native window, wherever the focus is as the run goes on
        // (a control the run leaves on, the window itself): the close path names the run.
        if (window && window->isVisible()) pressOnWindow(window, Qt::Key_Escape);
        if (c.waited) {
            // The menus and tools are off: nothing can be chosen.
            for (const char* id : {"ID_mnuFile", "ID_Open", "ID_NewCo"})
                if (main->tool(id)->isEnabled() && (QString(id) == "ID_mnuFile" || main->toolBar()->isEnabled()))
                    during << QString(id) + " on";
        } else {
            run("ID_Open");
            run("ID_NewCo");
            desk.answers << MsgResult::No;
            run("ID_Exit");
            if (main->childWindow("openFY1")) during << "the open dialog shown";
            if (main->childWindow("frmNewCo1")) during << "the new company wizard shown";
        }
        desk.answers << MsgResult::Yes;
        if (main->close()) during << "the main window closed";
        for (auto& h : holders) h->exec("ROLLBACK");
    };
    if (c.waited) QTimer::singleShot(0, main, duringTheRun);
    c.start(window);
    if (!c.waited) duringTheRun();
    holders.clear();

    const QDeadlineTimer deadline(60000);
    while (main && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();

    }
    EXPECT_EQ(during.value(0), what);
    if (!during.isEmpty()) during.removeFirst();
    EXPECT_TRUE(during.isEmpty()) << during.join(" | ").toStdString();
    QStringList asked{what + " is running. Close the window when it has ended."};
    if (!c.waited)
        asked << what + " is running. Open another year when it has ended."
              << what + " is running. Create the new company when it has ended."
              << what + " is running. Quit when it has ended?";
    asked << what + " is running. Quit when it has ended?";
    const QStringList texts = desk.messageTexts();
    EXPECT_EQ(texts.filter(" is running. "), asked) << texts.join(" | ").toStdString();
    if (c.quitAgain) {
        EXPECT_FALSE(texts.filter("before the window closes: it closes when the rebuild has ended. The program ends then.").isEmpty())
            << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.filter("choose it again").isEmpty()) << texts.join(" | ").toStdString();
    }
    EXPECT_TRUE(main.isNull()) << "the program did not quit at the end of the run";
    ASSERT_TRUE(quit.seen);
    if (!c.closing.isEmpty()) {
        EXPECT_TRUE(closingSeen) << texts.join(" | ").toStdString();
        EXPECT_LT(texts.indexOf(c.closing), quit.messagesBefore);
        EXPECT_TRUE(shortAtClosing.isEmpty()) << shortAtClosing.join(" | ").toStdString();
    }
    for (const RecordedMessage& m : desk.messages) EXPECT_NE(m.icon, MsgIcon::Critical) << m.text.toStdString();
    if (!c.changesYear)
        EXPECT_EQ(quit.state.join(" | ").toStdString(), before.join(" | ").toStdString());
    else   // the tools are those of the year opened; the tool bar and the windows are on
        EXPECT_TRUE(quit.state.filter(QRegularExpression("^(?!ID_).* off$")).isEmpty())
            << quit.state.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryRun, RunsAndCommands, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression("[^A-Za-z]"), "_");
                             return name.toStdString();
                         });

namespace {

class OwedRebuildAtACommand : public RunsAndCommands {};

} // namespace

// A command that closes every window (the program's end) while manual input owes the rebuild of
// a stored change: every window is asked, then the window says that its rebuild comes first and
// starts it; nothing closes, the property windows included, and the window goes by itself once
// the rebuild has ended, the program still running.
TEST_F(OwedRebuildAtACommand, NothingClosesAndTheWindowGoesOnceItsRebuildHasEnded)
{
    const RunCase& manual = kCases[std::size(kCases) - 1];
    ASSERT_EQ(QString(manual.name), "rebuild when manual input closes");
    QPointer<QWidget> input = manual.open(*this);
    ASSERT_TRUE(input);
    run("ID_FiscalYear");
    run("ID_Company");
    QPointer<QWidget> properties[] = {main->childWindow("FrmFiscalYear"), main->childWindow("frmCompany")};
    ASSERT_TRUE(properties[0] && properties[1]);
    desk.messages.clear();

    EXPECT_FALSE(main->close());
    EXPECT_FALSE(desk.messageTexts().filter("is not done; choose it again").isEmpty())
        << desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(input && input->isVisible());
    for (const QPointer<QWidget>& w : properties) EXPECT_TRUE(w && w->isVisible());

    const QDeadlineTimer deadline(30000);
    while (input && input->isVisible() && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();
    }
    EXPECT_FALSE(input && input->isVisible()) << "manual input did not close after its rebuild";
    ASSERT_TRUE(main);
    for (const QPointer<QWidget>& w : properties) EXPECT_TRUE(w && w->isVisible());
    EXPECT_EQ(desk.messageTexts().filter("Database update successfully completed!").size(), 1)
        << desk.messageTexts().join(" | ").toStdString();
}

namespace {

class QuitAgreedWhenTheRunFails : public RunsAndCommands {};

} // namespace

// The program's end agreed to (Yes) while the run goes on, the files it needs held by another
// connection until it has ended, so that it fails; a question the failure asks (Retry/Cancel)
// answered Cancel. Once nothing runs and nothing is left unasked the program has ended; where it
// can not (a window stays with what it holds) it says so in words, and the next Exit ends it.
TEST_P(QuitAgreedWhenTheRunFails, TheProgramEndsOrSaysWhyNot)
{
    const RunCase& c = GetParam();
    QPointer<QWidget> window = c.open(*this);
    ASSERT_TRUE(window) << desk.messageTexts().join(" | ").toStdString();
    processDeletes();
    desk.messages.clear();
    BusyTimeoutScope shortWait(300);
    std::vector<std::unique_ptr<HeldFile>> holders;
    // Held against writers only: the window's own checks before the run read the files, and the
    // run fails where it writes.
    for (const QString& file : c.held) holders.push_back(std::make_unique<HeldFile>(file, "BEGIN IMMEDIATE"));
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text.endsWith("Quit when it has ended?")) desk.answers.prepend(MsgResult::Yes);
        if (m.buttons == MsgButtons::RetryCancel) desk.answers.prepend(MsgResult::Cancel);
    };
    if (c.waited) QTimer::singleShot(0, main, [this] { main->close(); });
    c.start(window);
    if (!c.waited) main->close();
    QDeadlineTimer deadline(60000);
    while (main && ui::WindowRun::current() && !deadline.hasExpired()) QTest::qWait(2);
    holders.clear();
    deadline = QDeadlineTimer(20000);
    while (main && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();
        // Said why not: Exit again.
        if (main && !ui::WindowRun::current() && messagesOpen() == 0 &&
            !desk.messageTexts().filter("The program was not ended").isEmpty())
            break;
    }
    const QStringList texts = desk.messageTexts();
    EXPECT_FALSE(texts.filter("Quit when it has ended?").isEmpty()) << texts.join(" | ").toStdString();
    if (main) {
        ASSERT_FALSE(texts.filter("The program was not ended").isEmpty())
            << "the program stayed without a word: " << texts.join(" | ").toStdString();
        desk.onMessage = {};
        desk.answers.clear();
        main->close();
        deadline = QDeadlineTimer(20000);
        while (main && !deadline.hasExpired()) {
            QTest::qWait(2);
            processDeletes();
        }
        EXPECT_TRUE(main.isNull()) << "the next Exit did not end the program: " << desk.messageTexts().join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRun, QuitAgreedWhenTheRunFails, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression("[^A-Za-z]"), "_");
                             return name.toStdString();
                         });
