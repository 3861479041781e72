#include "support/ui/WindowWalk.h"

#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/ui/PrinterService.h"
#include "platform/ui/WindowRun.h"
#include "shell/CommandCatalogue.h"
#include "shell/Users.h"
#include "support/MainWindowDriving.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace orv::test {

namespace {

const char* kDoubleClick = "@doubleclick";
// The user who is not the administrator (WalkUser::Clerk).
const char* kClerk = "CLERKONE";
const char* kClerkPassword = "OLDPASSW";
const char* kRightClick = "@rightclick";
// A list of at most this many entries whose chosen entry decides which window a press opens (the
// reports of the report manager) is walked entry by entry.
constexpr int kEntriesWalked = 16;
// The step of a way that chooses the last entry of each list (down to the last leaf of a tree).
const QString kLastEntries = QStringLiteral("(last entries)");

// Buttons that leave a window or reach outside the program: pressing them finds no window of it.
bool leavesOrReachesOut(const QString& text)
{
    static const QStringList words{"close", "cancel", "exit", "help", "print", "fechar", "cancelar", "sair", "ajuda",
                                   "imprimir", "quit"};
    const QString plain = QString(text).remove('&').trimmed().toLower();
    for (const QString& w : words)
        if (plain.startsWith(w)) return true;
    return false;
}

QWidget* byName(QWidget* window, const QString& name)
{
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->window() == window->window()) return w;
    return nullptr;
}

} // namespace

QString WindowWay::describe() const
{
    QStringList parts{QString(revised ? "1992 Revised: " : "1992 Current: ") + command};
    parts << presses << window;
    return parts.join(" > ");
}

bool showsNoWindow(const QString& commandId)
{
    static const QSet<QString> ids{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                   "ID_Practical", "ID_Web", "ID_doc"};
    return ids.contains(commandId);
}

namespace {

// Calls act with each list, tree and grid of the window that is shown and takes input, those with
// at least minRows entries. Acting may rebuild the window's controls: each is reached only while
// it lives. Drop-down lists have views of their own, in their popups: they are left out.
void forEachView(QWidget* window, int minRows, const std::function<void(QAbstractItemView*)>& act)
{
    const QPointer<QWidget> alive = window;
    QList<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) views << v;
    for (const QPointer<QAbstractItemView>& view : views) {
        if (!alive || !view) continue;
        if (view->window() != window->window() || !view->isVisible() || !view->isEnabled() || !view->model()) continue;
        if (qobject_cast<QComboBox*>(view->parentWidget()) || view->model()->rowCount() < minRows) continue;
        act(view);
        QApplication::processEvents();
    }
}

} // namespace

void chooseFirstEntries(QWidget* window)
{
    forEachView(window, 1, [](QAbstractItemView* view) {
        QAbstractItemModel* model = view->model();
        QModelIndex index = model->index(0, 0);
        auto* tree = qobject_cast<QTreeView*>(view);
        while (tree && model->hasChildren(index)) {
            tree->expand(index);
            if (model->canFetchMore(index)) model->fetchMore(index);
            if (model->rowCount(index) == 0) break;
            index = model->index(0, 0, index);
        }
        view->setCurrentIndex(index);
    });
}

namespace {

// The lists of the window whose entries the walk chooses one by one before a press that opened
// a window: flat lists of a few entries (not drop-downs).
QList<QAbstractItemView*> entryLists(QWidget* window)
{
    QList<QAbstractItemView*> lists;
    for (QListView* list : window->findChildren<QListView*>()) {
        if (list->window() != window->window() || !list->isVisible() || !list->isEnabled() || !list->model()) continue;
        if (list->objectName().isEmpty() || qobject_cast<QComboBox*>(list->parentWidget())) continue;
        const int rows = list->model()->rowCount(list->rootIndex());
        if (rows >= 2 && rows <= kEntriesWalked) lists << list;
    }
    return lists;
}

// Chooses the entry a way's step names ("list#row") in a list of the window.
void chooseEntry(QWidget* window, const QString& choice)
{
    auto* view = qobject_cast<QAbstractItemView*>(byName(window, choice.section('#', 0, 0)));
    if (!view || !view->model()) return;
    const int column = qobject_cast<QListView*>(view) ? static_cast<QListView*>(view)->modelColumn() : 0;
    const QModelIndex entry = view->model()->index(choice.section('#', 1).toInt(), column, view->rootIndex());
    view->scrollTo(entry);
    view->setCurrentIndex(entry);
    QApplication::processEvents();
}

} // namespace

void chooseLastEntries(QWidget* window)
{
    forEachView(window, 1, [](QAbstractItemView* view) {
        QAbstractItemModel* model = view->model();
        QModelIndex index = model->index(model->rowCount(view->rootIndex()) - 1, 0, view->rootIndex());
        auto* tree = qobject_cast<QTreeView*>(view);
        while (tree && model->hasChildren(index)) {
            tree->expand(index);
            if (model->canFetchMore(index)) model->fetchMore(index);
            if (model->rowCount(index) == 0) break;
            index = model->index(model->rowCount(index) - 1, 0, index);
        }
        view->scrollTo(index);
        view->setCurrentIndex(index);
    });
}

void clickSecondEntries(QWidget* window)
{
    forEachView(window, 2, [](QAbstractItemView* view) {
        const QModelIndex second = view->model()->index(1, 0);
        view->scrollTo(second);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    });
}

WindowWalk::WindowWalk(QSize screen, int language, const std::function<void()>& prepare, WalkUser user)
    : m_user(user)
{
    if (language != 0) session().language = language;
    m_desk.screen = screen;
    {
        Database db = Database::openApp(companyListFileName());
        db.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001'; "
                "UPDATE y SET fystatus = 'R', fyfilename = 'F0011992R'; "
                "INSERT INTO fiscalyear SELECT * FROM y; DROP TABLE y;");
    }
    QFile::copy(m_app.file("F0011992A.mdb"), m_app.file("F0011992R.mdb"));
    if (prepare) prepare();
    if (user == WalkUser::Clerk && !findUser(kClerk)) {
        UserRecord clerk;
        clerk.userId = kClerk;
        clerk.userName = "Clerk One";
        clerk.active = true;
        for (int k = 1; k <= 16; ++k) clerk.rights[k] = true;
        if (!addUser(clerk, kClerkPassword)) ADD_FAILURE() << "the clerk could not be stored";
    }
    m_desk.answerAsClosed = true;
    // Prints go to a file rather than to the print dialog.
    ui::PrinterService::instance().setPrintToFile(m_app.file("walk.pdf"));
    m_main = openMainWindow();
    m_main->setGeometry(QRect(QPoint(0, 0), screen));
    if (user == WalkUser::Clerk) {
        // Logged in as the login window logs him in: his rights and his password's hash.
        UserRecord clerk;
        if (checkLogin(kClerk, kClerkPassword, &clerk) == LoginCheck::Ok)
            loadUserIntoSession(clerk);
        else
            ADD_FAILURE() << "the clerk could not log in";
    }
    useYear(false);
    keepFiles();
    m_rateDirection = session().rateDirection;
}

void WindowWalk::setScreen(QSize screen)
{
    clearWindows();
    m_desk.screen = screen;
    m_main->setGeometry(QRect(QPoint(0, 0), screen));
    settle();
}

void WindowWalk::keepFiles()
{
    m_snapshot.clear();
    const QDir folder(m_app.path());
    for (const QString& name : folder.entryList(QDir::Files))
        if (QFile f(folder.filePath(name)); f.open(QIODevice::ReadOnly)) m_snapshot.insert(name, f.readAll());
}

void WindowWalk::restoreFiles()
{
    clearWindows();
    const QDir folder(m_app.path());
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QString path = folder.filePath(name);
        if (!m_snapshot.contains(name)) {
            QFile::remove(path);
            continue;
        }
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll() == m_snapshot.value(name)) continue;
        f.close();
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(m_snapshot.value(name));
    }
    for (auto it = m_snapshot.cbegin(); it != m_snapshot.cend(); ++it)
        if (QFile f(folder.filePath(it.key())); !f.exists() && f.open(QIODevice::WriteOnly)) f.write(it.value());
    // A setting the program read from those files at its start and keeps in its session, which the
    // window that stores it changes there too.
    session().rateDirection = m_rateDirection;
    // A press that changed the open year (a year operation) leaves it to be opened again.
    if (session().fyDatabaseFile != m_yearFile || session().fyStatus != m_status) m_yearOpen = false;
}

void WindowWalk::useYear(bool revised)
{
    if (m_yearOpen && m_revised == revised) return;
    clearWindows();
    EXPECT_TRUE(openYear(revised ? "1992 Revised" : "1992 Current"));
    m_status.clear();
    clearWindows();
    m_status = session().fyStatus;
    m_months = session().monthsProcessed;
    m_revised = revised;
    m_yearOpen = true;
    m_yearFile = session().fyDatabaseFile;
    m_desk.messages.clear();
}

bool WindowWalk::openYear(const QString& yearText)
{
    m_main->tool("ID_Open")->trigger();
    QWidget* dialog = m_main->childWindow("openFY1");
    EXPECT_TRUE(dialog);
    if (!dialog) return false;
    dialog->findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(0, 0);
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    const QList<QListWidgetItem*> year = years->findItems(yearText, Qt::MatchExactly);
    if (!year.isEmpty()) years->setCurrentItem(year.first());
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    settle();
    for (QWidget* w : openWindows())
        if (w->objectName() == "openFY1") return false;
    return true;
}

WindowWalk::~WindowWalk()
{
    ui::PrinterService::instance().setPrintToFile({});
    clearWindows();
    closeMainWindow(m_main.data());
}

void WindowWalk::settle()
{
    const QDeadlineTimer deadline(60000);
    // A run whose work has ended, waited for further down the stack, ends once this returns.
    while (ui::WindowRun::workGoesOn() && !deadline.hasExpired()) QTest::qWait(2);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QWidget*> WindowWalk::openWindows() const
{
    QList<QWidget*> out;
    if (!m_main) return out;
    for (QMdiSubWindow* sub : m_main->mdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget()) out << sub->widget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == m_main || !w->isVisible() || w->objectName().isEmpty() || qobject_cast<QMenu*>(w)) continue;
        if (w->objectName() == "frmLogin" || w->objectName() == "HelpWindow") continue;
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        out << w;
    }
    return out;
}

void WindowWalk::clearWindows()
{
    settle();
    // A window deleted may take others with it: each is deleted only while it lives.
    QList<QPointer<QWidget>> doomed;
    if (m_main)
        for (QMdiSubWindow* sub : m_main->mdiArea()->subWindowList()) doomed << sub;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main && w->isVisible() && !w->objectName().isEmpty() && w->objectName() != "frmLogin" &&
            w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            doomed << w;
    for (const QPointer<QWidget>& w : doomed) delete w.data();
    settle();
    if (!m_status.isEmpty()) {
        session().fyStatus = m_status;
        session().monthsProcessed = m_months;
    }
}

void WindowWalk::runCommand(const QString& id, bool revised)
{
    useYear(revised);
    // A command off in both years (the close of a year before its twelfth month) runs as in a
    // year of the state it needs.
    session().monthsProcessed = id == "ID_CloseCFY" ? 12 : m_months;
    QAction* a = m_main->tool(id);
    if (!a) {
        ADD_FAILURE() << "no tool " << id.toStdString();
        return;
    }
    a->setEnabled(true);
    a->trigger();
    settle();
}

QStringList WindowWalk::pressable(QWidget* window) const
{
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window->window() || !b->isVisible() || !b->isEnabled()) continue;
        if (b->objectName().isEmpty() || b->objectName().startsWith("qt_") || leavesOrReachesOut(b->text())) continue;
        if (qobject_cast<QPushButton*>(b) == nullptr && qobject_cast<QAbstractButton*>(b)->isCheckable() == false &&
            b->text().isEmpty())
            continue;   // a tool button of a bar or a scroll arrow
        if (!out.contains(b->objectName())) out << b->objectName();
    }
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->objectName().isEmpty() || a->menu() || !a->isEnabled() || !a->isVisible() || a->isSeparator()) continue;
        if (leavesOrReachesOut(a->text()) || out.contains(a->objectName())) continue;
        out << a->objectName();
    }
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
        if (v->window() == window->window() && v->isVisible() && !v->objectName().isEmpty() && v->model() &&
            v->model()->rowCount() > 0 && !qobject_cast<QComboBox*>(v->parentWidget()))
            out << v->objectName() + kDoubleClick << v->objectName() + kRightClick;
    return out;
}

void WindowWalk::press(QWidget* window, const QString& control)
{
    // A dialog of the toolkit that waits for a person (none of the program's own does) is sent
    // away, so that the walk goes on; it is no window of the program.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    guard.start(200);
    if (control.contains('@')) {
        auto* view = qobject_cast<QAbstractItemView*>(byName(window, control.section('@', 0, 0)));
        if (!view) return;
        if (!view->currentIndex().isValid()) chooseFirstEntries(window);
        const QPoint at = view->visualRect(view->currentIndex()).center();
        if (control.endsWith(kDoubleClick)) {
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(byName(window, control))) {
        if (b->isEnabled()) b->click();
    } else {
        for (QAction* a : window->findChildren<QAction*>(control))
            if (a->isEnabled()) {
                a->trigger();
                break;
            }
    }
    settle();
}

QWidget* WindowWalk::open(const WindowWay& way)
{
    restoreFiles();
    runCommand(way.command, way.revised);
    QString chosenIn;   // the window whose list entry the last step chose ("window/list#row")
    for (const QString& step : way.presses) {
        const QString name = step.section('/', 0, 0);
        QWidget* at = nullptr;
        for (QWidget* w : openWindows())
            if (w->objectName() == name) at = w;
        if (!at) break;
        if (step.section('/', 1) == "*") {
            clickSecondEntries(at);
            continue;
        }
        if (step.section('/', 1) == kLastEntries) {
            chooseLastEntries(at);
            chosenIn = name;
            continue;
        }
        if (step.section('/', 1).contains('#')) {
            chooseFirstEntries(at);
            chooseEntry(at, step.section('/', 1));
            chosenIn = name;
            continue;
        }
        if (chosenIn != name && (step == way.presses.first() || !way.presses.contains(name + "/*"))) chooseFirstEntries(at);
        chosenIn.clear();
        press(at, step.section('/', 1));
    }
    for (QWidget* w : openWindows())
        if (w->objectName() == way.window) return w;
    if (missesAllowed)
        ++missed;
    else
        ADD_FAILURE() << "the way did not lead to its window: " << way.describe().toStdString();
    return nullptr;
}

QList<WindowWay> WindowWalk::findWindows(const QStringList& menus, int depth)
{
    QList<WindowWay> found;
    m_modes.clear();
    m_reopened.clear();
    m_states.clear();
    QSet<QString> known;   // each window once in each year: a window may offer more in the revised year
    QList<WindowWay> level;
    // Each command in the current year and in the revised one, where it is on; a command off in
    // both runs in the current year.
    QSet<QString> ran;
    QSet<QString> ranWindow;   // each window with the command that showed it
    for (int pass = 0; pass < 3; ++pass) {
        const bool revised = pass == 1;
        for (const CommandDef& c : commandCatalogue()) {
            if (c.isSeparator() || showsNoWindow(c.id) || (!menus.isEmpty() && !menus.contains(c.menuId))) continue;
            if (pass == 2 && ran.contains(c.id)) continue;
            useYear(revised);
            QAction* a = m_main->tool(c.id);
            if (!a || a->menu() || (pass < 2 && !a->isEnabled())) continue;
            ran << c.id;
            restoreFiles();
            runCommand(c.id, revised);
            for (QWidget* w : openWindows()) {
                const QString key = w->objectName() + (revised ? "@R" : "@C");
                if (known.contains(key)) {
                    // Another command's window (the summary view of virtual centers).
                    if (!ranWindow.contains(key + c.id)) m_reopened << WindowWay{c.id, {}, w->objectName(), revised};
                    ranWindow << key + c.id;
                    continue;
                }
                known << key;
                ranWindow << key + c.id;
                level << WindowWay{c.id, {}, w->objectName(), revised};
                if (m_look) m_look(level.last(), w);
            }
        }
    }
    found << level;
    // A window reached through another entry of a list than the first (another report of the
    // report manager) is pressed only where the window the first entry opened opened windows (its
    // export): the pressed controls of each window, and the window each such one stands beside.
    QHash<QString, QStringList> opening;
    QHash<QString, QString> besideOf;
    const auto keyOf = [](const WindowWay& w) { return w.window + (w.revised ? "@R" : "@C"); };
    for (int d = 0; d < depth && !level.isEmpty(); ++d) {
        QList<WindowWay> next;
        for (const WindowWay& way : level) {
            QWidget* w = open(way);
            if (!w) continue;
            chooseFirstEntries(w);
            QStringList controls = pressable(w);
            // What the last entries of the lists turn on that the first ones left off (the notes
            // of an account where the first entry is a total): pressed with the last ones chosen,
            // with the clicks on the lists that opened nothing with the first ones.
            chooseLastEntries(w);
            QStringList lastOn = pressable(w);
            for (const QString& c : controls) lastOn.removeAll(c);
            const QString beside = besideOf.value(way.describe());
            if (!beside.isEmpty()) {
                const QStringList pressedThere = opening.value(beside);
                controls.erase(std::remove_if(controls.begin(), controls.end(),
                                              [&](const QString& c) { return !pressedThere.contains(c); }),
                               controls.end());
            }
            for (const QString& control : controls) {
                QPointer<QWidget> at = open(way);
                if (!at) break;
                chooseFirstEntries(at);
                QSet<QWidget*> before;
                for (QWidget* o : openWindows()) before << o;
                press(at, control);
                bool opened = false;
                QString newWindow;      // the way to the first new window the press opened
                QString newWindowKey;
                for (QWidget* o : openWindows()) {
                    if (before.contains(o)) continue;
                    opened = true;
                    const QString key = o->objectName() + (way.revised ? "@R" : "@C");
                    WindowWay child = way;
                    child.presses << way.window + "/" + control;
                    child.window = o->objectName();
                    if (known.contains(key)) {
                        m_reopened << child;
                        continue;
                    }
                    known << key;
                    next << child;
                    if (m_look) m_look(child, o);
                    if (newWindow.isEmpty()) {
                        newWindow = child.describe();
                        newWindowKey = key;
                    }
                }
                if (opened) opening[keyOf(way)] << control;
                // A press that opened a new window with an entry of a list chosen is pressed again
                // with each other entry of each such list chosen: another entry may open another
                // window (another report).
                if (!newWindow.isEmpty() && at) {
                    QStringList lists;
                    for (QAbstractItemView* list : entryLists(at)) lists << list->objectName();
                    for (const QString& list : lists)
                        for (int row = 1; row < kEntriesWalked; ++row) {
                            const QString choice = way.window + "/" + list + "#" + QString::number(row);
                            QWidget* again = open(WindowWay{way.command, way.presses, way.window, way.revised});
                            if (!again) break;
                            auto* view = qobject_cast<QAbstractItemView*>(again->findChild<QWidget*>(list));
                            if (!view || !view->model() || row >= view->model()->rowCount(view->rootIndex())) break;
                            chooseFirstEntries(again);
                            chooseEntry(again, list + "#" + QString::number(row));
                            QSet<QWidget*> was;
                            for (QWidget* o : openWindows()) was << o;
                            press(again, control);
                            for (QWidget* o : openWindows()) {
                                const QString key = o->objectName() + (way.revised ? "@R" : "@C");
                                if (was.contains(o) || known.contains(key)) continue;
                                known << key;
                                WindowWay entry = way;
                                entry.presses << choice << way.window + "/" + control;
                                entry.window = o->objectName();
                                next << entry;
                                besideOf.insert(entry.describe(), newWindowKey);
                                if (m_look) m_look(entry, o);
                            }
                        }
                }
                // A press that put the window in a mode (Merge, Identify wrong entries) turns on
                // controls that were off: each is pressed in that mode, after a click on the
                // second entry of each list (as a member is added to a merge).
                if (opened || !at || !at->isVisible()) continue;
                WindowWay pressed = way;
                pressed.presses << way.window + "/" + control;
                m_states << pressed;
                if (m_lookState) m_lookState(pressed, at);
                QStringList turnedOn = pressable(at);
                for (const QString& c : controls) turnedOn.removeAll(c);
                // A list that shows up with entries counts as turned on too.
                if (!turnedOn.isEmpty()) {
                    WindowWay state = way;
                    state.presses << way.window + "/" + control << way.window + "/*";
                    m_modes << state;
                }
                for (const QString& on : turnedOn) {
                    if (on.contains('@')) continue;
                    WindowWay mode = way;
                    mode.presses << way.window + "/" + control << way.window + "/*" << way.window + "/" + on;
                    QWidget* again =
                        open(WindowWay{mode.command, mode.presses.mid(0, mode.presses.size() - 1), way.window, way.revised});
                    if (!again) continue;
                    QSet<QWidget*> was;
                    for (QWidget* o : openWindows()) was << o;
                    const QPointer<QWidget> inMode = again;
                    press(again, on);
                    bool openedInMode = false;
                    for (QWidget* o : openWindows()) openedInMode = openedInMode || !was.contains(o);
                    if (!openedInMode && inMode && inMode->isVisible()) {
                        m_states << WindowWay{mode.command, mode.presses, way.window, way.revised};
                        if (m_lookState) m_lookState(m_states.last(), inMode);
                    }
                    for (QWidget* o : openWindows()) {
                        const QString key = o->objectName() + (way.revised ? "@R" : "@C");
                        if (was.contains(o) || known.contains(key)) continue;
                        known << key;
                        mode.window = o->objectName();
                        next << mode;
                        if (m_look) m_look(mode, o);
                    }
                }
            }
            if (!beside.isEmpty() || lastOn.isEmpty()) continue;
            QStringList again = lastOn;
            for (const QString& c : controls)
                if (c.contains('@') && !opening.value(keyOf(way)).contains(c)) again << c;
            for (const QString& control : again) {
                WindowWay last = way;
                last.presses << way.window + "/" + kLastEntries;
                QWidget* at = open(WindowWay{way.command, last.presses, way.window, way.revised});
                if (!at) break;
                QSet<QWidget*> before;
                for (QWidget* o : openWindows()) before << o;
                press(at, control);
                for (QWidget* o : openWindows()) {
                    if (before.contains(o)) continue;
                    WindowWay child = last;
                    child.presses << way.window + "/" + control;
                    child.window = o->objectName();
                    const QString key = o->objectName() + (way.revised ? "@R" : "@C");
                    if (known.contains(key)) {
                        m_reopened << child;
                        continue;
                    }
                    known << key;
                    next << child;
                    if (m_look) m_look(child, o);
                }
            }
        }
        found << next;
        level = next;
    }
    clearWindows();
    m_desk.messages.clear();
    return found;
}

} // namespace orv::test
