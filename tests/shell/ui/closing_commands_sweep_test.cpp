// Every command that closes the other windows of the program (the commands the program marks as
// leaving or changing the open year or company, and the program's end), Delete in the company
// editor and the import of a movement file, carried out to its last button while another window
// holds a change whose question is answered Cancel. Nothing goes on after that Cancel: the
// databases of the application folder are byte for byte as before, and the same windows are open
// with the same titles (the property windows among them). A command that asks that window nothing leaves it open with its change.
// Carried out with every question answered Yes, each command asks and closes the other windows
// before it changes the open year or company: none of them is open once the session names another
// year or company, and the change held in one is stored (or asked about) while its own year is
// still open, never into the one the command opens.
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/ui/WindowWalk.h"
#include "support/BusyTimeoutScope.h"

#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/Files.h"
#include "shell/CommandCatalogue.h"
#include "shell/ToolEnabling.h"
#include "data/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>
#include <iostream>
#include <memory>

namespace orv::test {

namespace {

// One command carried out: the command of the catalogue and, for a window that offers more than
// one, the button that runs it.
struct ClosingCase {
    std::string command;
    std::string button;   // empty: the window's one way to run the command
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.command << (c.button.empty() ? "" : " " + c.button); }

std::string caseName(const ::testing::TestParamInfo<ClosingCase>& info)
{
    return info.param.command + (info.param.button.empty() ? "" : "_" + info.param.button);
}

// The commands of the catalogue that close the other windows, the program's end, and Delete
// beside Update in the company editor.
std::vector<ClosingCase> closingCases()
{
    std::vector<ClosingCase> out;
    for (const CommandDef& c : commandCatalogue())
        if (!c.isSeparator() && !windowClosingCommand(c.id).isEmpty()) out.push_back({c.id.toStdString(), {}});
    out.push_back({"ID_Exit", {}});
    out.push_back({"ID_updateco", "Cmddel"});
    // An import that completes closes the other windows too (their figures changed).
    out.push_back({"ID_ImportExpenses", {}});
    return out;
}

// The database files of the folder, name and bytes.
QHash<QString, QByteArray> databaseBytes(const QString& folder)
{
    QHash<QString, QByteArray> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({"*.mdb"}, QDir::Files))
        if (QFile f(dir.filePath(name)); f.open(QIODevice::ReadOnly)) out.insert(name, f.readAll());
    return out;
}

QStringList changedFiles(const QHash<QString, QByteArray>& before, const QHash<QString, QByteArray>& after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            out << it.key() + " deleted";
        else if (after.value(it.key()) != it.value())
            out << it.key() + " changed";
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) out << it.key() + " made";
    out.sort();
    return out;
}

// The window of each command and the button that carries it out.
struct Way {
    const char* window;
    const char* button;
};

const QHash<QString, Way>& commandWays()
{
    static const QHash<QString, Way> ways{
        {"ID_Open", {"openFY1", "Command1"}},         {"ID_NewCo", {"FrmNewFy", "Cmdfinish"}},
        {"ID_NewFiscalYear", {"FrmNewFy", "Cmdfinish"}}, {"ID_UpdateFy", {"FrmFyUpdate", "Cmdfinish"}},
        {"ID_updateco", {"Frmeditco", "Cmdchange"}},  {"ID_CloseCFY", {"FrmCloseFy", "Cmdcontinue"}},
        {"ID_ReplaceCFY", {"frmReplacefy", "CmdCont"}}, {"ID_Repair", {"FrmRepair", "Cmdcompact"}},
        {"ID_Upload", {"Dlgupload", "OKButton"}},     {"ID_ImportExpenses", {"frmimport", "Cmdimport"}},
    };
    return ways;
}

class ClosingCommandsSweep : public ::testing::TestWithParam<ClosingCase> {
protected:
    void SetUp() override { walk = std::make_unique<WindowWalk>(); }
    void TearDown() override { walk.reset(); }

    MDIbudget* main() const { return walk->main(); }

    QWidget* window(const QString& name) const
    {
        for (QWidget* w : walk->openWindows())
            if (w->objectName() == name) return w;
        return nullptr;
    }

    // The open windows, name and title, and the main window's caption.
    QStringList windows() const
    {
        QStringList out;
        for (QWidget* w : walk->openWindows()) out << w->objectName() + " \"" + w->windowTitle() + "\"";
        out.sort();
        if (main()) out.prepend("main \"" + main()->windowTitle() + "\"");
        return out;
    }

    bool press(const QString& windowName, const QString& button)
    {
        QWidget* w = window(windowName);
        if (!w) {
            ADD_FAILURE() << windowName.toStdString() << " is not open";
            return false;
        }
        auto* b = w->findChild<QPushButton*>(button);
        if (!b || !b->isEnabled()) {
            ADD_FAILURE() << windowName.toStdString() << "/" << button.toStdString() << " can not be pressed";
            return false;
        }
        b->click();
        WindowWalk::settle();
        return true;
    }

    void runCommand(const QString& id)
    {
        main()->tool(id)->setEnabled(true);
        main()->tool(id)->trigger();
        WindowWalk::settle();
    }

    // A company 009 of its own, made by the new-company wizard and open: one the editor may delete.
    void openCompanyNine()
    {
        runCommand("ID_NewCo");
        QWidget* first = window("frmNewCo1");
        ASSERT_TRUE(first);
        QTest::keyClicks(first->findChild<QLineEdit*>("txtco"), "009");
        QTest::keyClicks(first->findChild<QLineEdit*>("Txtname"), "nine");
        ASSERT_TRUE(press("frmNewCo1", "CmdNext"));
        ASSERT_TRUE(press("FrmNewFy", "Cmdfinish"));
        ASSERT_EQ(session().companyNumber, "009");
        walk->clearWindows();
    }

    // The year after the tutorial's, made beside it (its file and row), so that the close of the
    // year may run.
    void makeNextYear()
    {
        Database db = Database::openApp(companyListFileName());
        db.exec("CREATE TEMP TABLE n AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fystatus = 'A'; "
                "UPDATE n SET fystatus = 'N', fyFiscalyear = '1993', fyfilename = 'F0011993N'; "
                "INSERT INTO fiscalyear SELECT * FROM n; DROP TABLE n;");
        QFile::copy(walk->app().file("F0011992A.mdb"), walk->app().file("F0011993N.mdb"));
    }

    // Shows the command's window and readies it; the press that carries the command out, or an
    // empty function (a failure added) when the sweep does not know the command.
    std::function<bool()> prepare(const QString& command, const QString& button)
    {
        if (command == "ID_Exit")
            return [this] {
                main()->tool("ID_Exit")->trigger();
                WindowWalk::settle();
                return true;
            };
        const QHash<QString, Way>& ways = commandWays();
        if (!ways.contains(command)) {
            ADD_FAILURE() << "the sweep does not know how to carry out " << command.toStdString();
            return {};
        }
        const Way way = ways.value(command);
        session().monthsProcessed = command == "ID_CloseCFY" ? 12 : session().monthsProcessed;
        runCommand(command);
        if (command == "ID_Open") {
            QWidget* dialog = window("openFY1");
            if (!dialog) return {};
            dialog->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(0, 0);
            auto* years = dialog->findChild<QListWidget*>("lstFY");
            const QList<QListWidgetItem*> other = years->findItems("1992 Revised", Qt::MatchExactly);
            if (!other.isEmpty()) years->setCurrentItem(other.first());
        } else if (command == "ID_ImportExpenses") {
            QWidget* import = window("frmimport");
            if (!import) return {};
            for (const auto& [list, entry] : {std::pair{"File1", "MOV001-199204.txt"}, std::pair{"Lstmonth", "04"}}) {
                const QList<QListWidgetItem*> found =
                    import->findChild<QListWidget*>(list)->findItems(entry, Qt::MatchExactly);
                if (found.isEmpty()) return {};
                import->findChild<QListWidget*>(list)->setCurrentItem(found.first());
            }
        } else if (command == "ID_NewCo") {
            QWidget* first = window("frmNewCo1");
            if (!first) return {};
            QTest::keyClicks(first->findChild<QLineEdit*>("txtco"), "008");
            QTest::keyClicks(first->findChild<QLineEdit*>("Txtname"), "eight");
            if (!press("frmNewCo1", "CmdNext")) return {};
        }
        const QString name = way.window;
        const QString pressed = button.isEmpty() ? QString(way.button) : button;
        return [this, name, pressed] { return press(name, pressed); };
    }

    // The case set up for the command, every box answered with its first button, the property
    // windows open and a change held in a window that asks before it stores (holdAChange): the
    // sentence its question starts with.
    QString holdAChangeFor(const QString& command, const QString& button)
    {
        walk->desk().answerAsClosed = false;
        readyFor(command, button);
        runCommand("ID_FiscalYear");
        runCommand("ID_Company");
        return holdAChange(command);
    }

    // Opens the window that holds a change for the command: the year settings' editor with "Allow
    // contracts" turned over, or, when the command is that editor's own, the company editor with
    // its name typed over. The sentence its question starts with.
    QString holdAChange(const QString& command)
    {
        if (command != "ID_UpdateFy") {
            runCommand("ID_UpdateFy");
            QWidget* held = window("FrmFyUpdate");
            if (!held) return {};
            held->findChild<QCheckBox*>("Chkcon")->click();
            return "The changed settings of fiscal year";
        }
        runCommand("ID_updateco");
        QWidget* held = window("Frmeditco");
        if (!held) return {};
        auto* name = held->findChild<QLineEdit*>("Txtname");
        name->end(false);
        QTest::keyClicks(name, "X");
        return "The changes to the settings of company";
    }

    // Sets up the case as the command needs it: a company of its own to delete, the next year to
    // close into, the revised year to replace with.
    void readyFor(const QString& command, const QString& button)
    {
        if (command == "ID_updateco" && button == "Cmddel") openCompanyNine();
        if (command == "ID_CloseCFY") makeNextYear();
        if (command == "ID_ReplaceCFY") walk->useYear(true);
    }

    std::unique_ptr<WindowWalk> walk;
};

// The open company and year as the session names them.
QString openYearKey()
{
    const Session& s = session();
    return s.companyNumber + " " + s.fyDatabaseFile + " " + s.fyStatus;
}

// Watches, while a command is carried out, for a window that was open before it and is still open
// once the session names another company or year (the command's own window aside, which the
// command keeps and closes itself).
class ChangeWatch : public QObject {
public:
    ChangeWatch(const QList<QWidget*>& before, const QString& spared) : m_key(openYearKey())
    {
        for (QWidget* w : before)
            if (w->objectName() != spared) m_before << w;
        qApp->installEventFilter(this);
    }
    ~ChangeWatch() override { qApp->removeEventFilter(this); }

    // Looks now (each event, each message box).
    void look()
    {
        const QString key = openYearKey();
        if (key == m_key) return;
        for (const QPointer<QWidget>& w : m_before)
            if (w && w->isVisible())
                outlived.insert(w->objectName() + " open while " + key + " is open (it was made for " + m_key + ")");
    }
    bool changed() const { return openYearKey() != m_key; }

    QSet<QString> outlived;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        look();
        return false;
    }

private:
    QString m_key;
    QList<QPointer<QWidget>> m_before;
};

} // namespace

TEST_P(ClosingCommandsSweep, CancelInAnotherWindowStopsTheCommand)
{
    const QString command = QString::fromStdString(GetParam().command);
    const QString button = QString::fromStdString(GetParam().button);
    RecordingDesktop& desk = walk->desk();
    // Every box but the held window's question gets its first button (the user goes on with the
    // command); that question gets Cancel.
    const QString heldWhat = holdAChangeFor(command, button);
    ASSERT_FALSE(heldWhat.isEmpty());
    bool asked = false;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (!m.text.startsWith(heldWhat)) return;
        asked = true;
        desk.answers.prepend(MsgResult::Cancel);
    };
    const QHash<QString, QByteArray> filesBefore = databaseBytes(walk->app().path());

    const std::function<bool()> carryOut = prepare(command, button);
    ASSERT_TRUE(carryOut);
    const QStringList windowsBefore = windows();
    desk.messages.clear();
    ASSERT_TRUE(carryOut());
    desk.onMessage = {};

    const QStringList changed = changedFiles(filesBefore, databaseBytes(walk->app().path()));
    const std::string said = desk.messageTexts().join(" | ").toStdString();
    if (asked) {
        EXPECT_TRUE(changed.isEmpty()) << "files changed after Cancel: " << changed.join(", ").toStdString()
                                       << "; said: " << said;
        EXPECT_EQ(windows().join("\n").toStdString(), windowsBefore.join("\n").toStdString())
            << "windows changed after Cancel; said: " << said;
    } else {
        // Asked nothing: the window with the change is still open, the change in it.
        const QString heldWindow = command == "ID_UpdateFy" ? "Frmeditco" : "FrmFyUpdate";
        EXPECT_TRUE(window(heldWindow)) << heldWindow.toStdString() << " closed without a question; said: " << said;
    }
    std::cout << command.toStdString() << (button.isEmpty() ? "" : " " + button.toStdString()) << ": "
              << (asked ? "the held window was asked, Cancel" : "the held window was asked nothing") << ", "
              << windowsBefore.size() - 1 << " windows open\n";
}

// Carried out to its end, every question answered Yes: the windows open before the command are
// asked and closed before the session names another year or company, and the change held in one
// is asked about (and stored) while the year it was made in is still open.
TEST_P(ClosingCommandsSweep, NoWindowStaysOpenAcrossTheChangeOfYear)
{
    const QString command = QString::fromStdString(GetParam().command);
    const QString button = QString::fromStdString(GetParam().button);
    RecordingDesktop& desk = walk->desk();
    const QString heldWhat = holdAChangeFor(command, button);
    ASSERT_FALSE(heldWhat.isEmpty());

    const std::function<bool()> carryOut = prepare(command, button);
    ASSERT_TRUE(carryOut);
    QStringList asked;
    // The command's own window stays for its run and closes itself afterwards.
    auto watch = std::make_unique<ChangeWatch>(walk->openWindows(), QString(commandWays().value(command).window));
    desk.onMessage = [&](const RecordedMessage& m) {
        watch->look();
        if (m.text.startsWith(heldWhat) && m.buttons == MsgButtons::YesNoCancel)
            asked << (watch->changed() ? "asked once " + openYearKey() + " was open: " : "asked: ") + m.text;
    };
    desk.messages.clear();
    ASSERT_TRUE(carryOut());
    desk.onMessage = {};
    const bool changed = watch->changed();
    const QStringList outlived(watch->outlived.begin(), watch->outlived.end());
    watch.reset();

    const std::string said = desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(outlived.isEmpty()) << outlived.join("; ").toStdString() << "; said: " << said;
    for (const QString& question : asked)
        EXPECT_TRUE(question.startsWith("asked: ")) << question.toStdString();
    std::cout << command.toStdString() << (button.isEmpty() ? "" : " " + button.toStdString()) << ": "
              << (changed ? "changed the open year or company" : "kept the open year") << ", the held window "
              << (asked.isEmpty() ? "was asked nothing" : "was asked") << "\n";
}

// File > Exit while the vendor editor holds a change its file refused: the store is tried, the
// refusal asked about, and Cancel keeps the program with every window it showed, the property
// windows among them, and the change still typed.
TEST(ClosingCommands, ExitAnsweredCancelKeepsEveryWindow)
{
    WindowWalk walk;
    RecordingDesktop& desk = walk.desk();
    MDIbudget* main = walk.main();
    for (const char* id : {"ID_FiscalYear", "ID_Company", "ID_EditVendor"}) {
        main->tool(id)->trigger();
        WindowWalk::settle();
    }
    QStringList before;
    QWidget* vendor = nullptr;
    for (QWidget* w : walk.openWindows()) {
        before << w->objectName();
        if (w->objectName() == "FrmEditVendor") vendor = w;
    }
    before.sort();
    ASSERT_EQ(before, (QStringList{"FrmEditVendor", "FrmFiscalYear", "frmCompany"}));
    auto* phone = vendor->findChild<QLineEdit*>("TxtPhone");
    phone->end(false);
    QTest::keyClicks(phone, "7");
    const QString typed = phone->text();

    {
        const BusyTimeoutScope shortWait;
        std::vector<std::unique_ptr<HeldFile>> holds;
        for (const QString& file : QDir(walk.app().path()).entryList({"*.mdb"}, QDir::Files))
            holds.push_back(std::make_unique<HeldFile>(file));
        desk.messages.clear();
        desk.answers << MsgResult::Cancel;
        main->tool("ID_Exit")->trigger();
        WindowWalk::settle();
    }

    ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(desk.lastMessage().text.contains("were not stored")) << desk.lastMessage().text.toStdString();
    ASSERT_TRUE(walk.main() && walk.main()->isVisible());
    QStringList after;
    for (QWidget* w : walk.openWindows()) after << w->objectName();
    after.sort();
    EXPECT_EQ(after.join(", ").toStdString(), before.join(", ").toStdString());
    EXPECT_EQ(phone->text(), typed);
}

// View > Summary or Virtual Cost Centers make the summary view anew, closing the one open: when its
// notes window holds a note being written and its user stays (Cancel), the view stays as it is,
// listing what it listed, and the command does not go on over it.
TEST(ClosingCommands, ASummaryViewKeptByItsNoteStaysAsItWas)
{
    WindowWalk walk;
    MDIbudget* main = walk.main();
    main->tool("ID_ViewSummary")->trigger();
    WindowWalk::settle();
    QPointer<QWidget> view = main->childWindow("frmViewsum");
    ASSERT_TRUE(view);
    const QString filter = session().summaryFilter;
    const QString caption = view->windowTitle();
    auto* tree = view->findChild<QTreeWidget*>("TreeView1");
    const QList<QTreeWidgetItem*> account = tree->findItems("4110 Product sales", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(account.isEmpty());
    tree->setCurrentItem(account.first());
    for (QAction* a : view->findChildren<QAction*>("ID_Notes")) a->trigger();
    WindowWalk::settle();
    QPointer<QWidget> notes = main->childWindow("FrmAccNotes");
    ASSERT_TRUE(notes);
    notes->findChild<QPushButton*>("Cmdnew")->click();
    auto* text = notes->findChild<QPlainTextEdit*>("Txtnote");
    text->setFocus();
    QTest::keyClicks(text, "kept");
    const QString typed = text->toPlainText();

    for (const char* command : {"ID_ViewVirtual", "ID_ViewSummary"}) {
        SCOPED_TRACE(command);
        walk.desk().messages.clear();
        walk.desk().answers << MsgResult::Cancel;
        main->tool(command)->trigger();
        WindowWalk::settle();
        EXPECT_EQ(walk.desk().messages.size(), 1) << walk.desk().messageTexts().join(" | ").toStdString();
        ASSERT_TRUE(view && view->isVisible());
        EXPECT_EQ(main->childWindow("frmViewsum"), view.data());
        EXPECT_EQ(view->windowTitle(), caption);
        EXPECT_EQ(session().summaryFilter, filter);
        ASSERT_TRUE(notes && notes->isVisible());
        EXPECT_EQ(text->toPlainText(), typed);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClosingCommand, ClosingCommandsSweep, ::testing::ValuesIn(closingCases()), caseName);

} // namespace orv::test
