// The trials of the window sweeps whose outcome depends on the order in which a desktop delivers
// input, run on a real X server with the input sent through it (XTest) and every question shown
// as a real box answered by a real click or key: there a click's activation of the window clicked
// comes after the handler that asked, clicks on a frame's close box and on a box's buttons reach
// the program addressed to the native window of their top-level window, and the focus comes back
// from a closed box later. Over the windows the window walk finds in each menu:
//  - companions: the opener's close box clicked while its companion (notes, detail) holds typing,
//    answered Cancel (then Escape right after the box closed) and No; another record clicked in
//    the opener's lists, answered Cancel;
//  - record switches: a value typed, another record of the window's own list clicked, answered
//    Cancel and No, and Cancel again after the store was refused (the files held);
//  - leaving: in every state with fields, a value typed, the window's close box clicked, answered
//    Cancel (the window stays in front with the typing), then Escape, answered No: nothing typed
//    goes without a word;
//  - waits: the close box of a window clicked while its report is laid out, the box that says
//    so answered by its OK, by Enter and by Escape.
// The walk goes logged in as the administrator and as a user who is not (the clerk), whose sweep
// takes the windows he alone sees (his own password window).
// Each action asks at most one question (No never asks again); after Cancel the window the user
// stays in is in front and active and its list highlights the record it shows; a box takes the
// click or key that answers it.
#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/WindowRun.h"
#include "shell/CommandCatalogue.h"
#include "shell/Users.h"
#include "support/HeldFile.h"
#include "support/desktop/RealInput.h"
#include "support/desktop/ShownBoxes.h"
#include "support/ui/FieldStates.h"
#include "support/BusyTimeoutScope.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

namespace orv::test {

namespace {

namespace x = realinput;

// The lists, trees and grids of the window that may choose what it shows: shown, taking input,
// two entries or more (a tree: one with children; any list: one, where it stands on none), no
// header, no drop-down's popup.
QList<QAbstractItemView*> choosers(QWidget* window)
{
    QList<QAbstractItemView*> out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (v->window() != window->window() || !v->isVisible() || !v->isEnabled() || !v->model()) continue;
        if (qobject_cast<QComboBox*>(v->parentWidget()) || qobject_cast<QHeaderView*>(v)) continue;
        const QAbstractItemModel* m = v->model();
        const int rows = m->rowCount(v->rootIndex());
        // One entry is another record too when the list stands on none (a new record begun).
        if (rows >= 2 || (rows == 1 && !v->currentIndex().isValid()) ||
            (qobject_cast<QTreeView*>(v) && rows == 1 && m->hasChildren(m->index(0, 0, v->rootIndex()))))
            out << v;
    }
    return out;
}

QString nameOfView(QWidget* v)
{
    if (!v->objectName().isEmpty()) return v->objectName();
    return QString(v->metaObject()->className()) + " in " + (v->parentWidget() ? v->parentWidget()->objectName() : QString());
}

// The entry a list stands on and the entries it highlights, by their rows from the top.
QString rowsOf(const QModelIndex& i)
{
    QStringList path;
    for (QModelIndex at = i; at.isValid(); at = at.parent()) path.prepend(QString::number(at.row()));
    return path.join('.');
}
QString entryOf(QAbstractItemView* v) { return rowsOf(v->currentIndex()) + " " + v->currentIndex().data().toString(); }
QStringList highlighted(QAbstractItemView* v)
{
    QStringList out;
    if (!v->selectionModel()) return out;
    for (const QModelIndex& i : v->selectionModel()->selectedRows(0)) out << rowsOf(i);
    if (out.isEmpty())
        for (const QModelIndex& i : v->selectionModel()->selectedIndexes()) out << rowsOf(i);
    out.removeDuplicates();
    out.sort();
    return out;
}

// Another entry than the one the list stands on: the one below, or above at the last.
QModelIndex anotherEntry(QAbstractItemView* v)
{
    const QAbstractItemModel* m = v->model();
    const QModelIndex at = v->currentIndex();
    if (!at.isValid()) return m->index(m->rowCount(v->rootIndex()) > 1 ? 1 : 0, 0, v->rootIndex());
    if (auto* tree = qobject_cast<QTreeView*>(v)) {
        const QModelIndex below = tree->indexBelow(at);
        return below.isValid() ? below : tree->indexAbove(at);
    }
    const QModelIndex below = m->index(at.row() + 1, at.column(), at.parent());
    return below.isValid() ? below : m->index(at.row() - 1, at.column(), at.parent());
}

// A click on an entry of a list through the X server; false when the entry can not be reached.
bool clickEntry(QAbstractItemView* v, const QModelIndex& entry)
{
    v->scrollTo(entry);
    QApplication::processEvents();
    const QRect r = v->visualRect(entry);
    if (r.isEmpty()) return false;
    const QRect shown = r.intersected(v->viewport()->rect());
    const QPoint p = x::reachablePoint(v->viewport(), QRect(v->viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    if (p.isNull()) return false;
    x::clickAt(p);
    return true;
}

// Whether the window is in front and active: the program's active window, its frame the active
// one of the main window's area.
bool inFront(QWidget* window)
{
    if (!window || !window->isVisible()) return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub->mdiArea()->activeSubWindow() == sub && QApplication::activeWindow() == sub->window();
    return QApplication::activeWindow() == window;
}

QString whereActive()
{
    QWidget* active = QApplication::activeWindow();
    QString out = active ? active->objectName() : QStringLiteral("no window");
    if (auto* main = qobject_cast<QMainWindow*>(active))
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()); area && area->activeSubWindow() &&
                                                                          area->activeSubWindow()->widget())
            out += " (its frame of " + area->activeSubWindow()->widget()->objectName() + " active)";
    return out;
}

// The window the companion was opened from: the window of the last press made in another window.
QString openerOf(const WindowWay& way)
{
    for (qsizetype i = way.presses.size() - 1; i >= 0; --i)
        if (const QString name = way.presses[i].section('/', 0, 0); name != way.window) return name;
    return {};
}

// With ORVANTA_LIST_WINDOWS set, each trial is printed with what it saw.
void trace(const QString& trial, int asked)
{
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
        std::cout << "  " << trial.toStdString() << " asked " << asked << ", active: " << whereActive().toStdString() << "\n";
}

struct RealInputCase {
    std::string menu;
    WalkUser user;
};

void PrintTo(const RealInputCase& c, std::ostream* os) { *os << c.menu << nameOf(c.user); }

class RealInputSweep : public ::testing::TestWithParam<RealInputCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x::available()) << "no X server with XTest";
        if (GetParam().user == WalkUser::Administrator) {
            // A second user beside the administrator, so that the security manager has another
            // user to click.
            walk = std::make_unique<WindowWalk>(QSize(1280, 1024), 0, [] {
                UserRecord clerk;
                clerk.userId = "CLERKONE";
                clerk.userName = "Clerk One";
                clerk.active = true;
                ASSERT_TRUE(addUser(clerk, "OLDPASSW"));
            });
        } else {
            // The clerk's sweep takes only the windows he alone sees.
            others = administratorsWindows(QString::fromStdString(GetParam().menu), 1);
            walk = std::make_unique<WindowWalk>(QSize(1280, 1024), 0, std::function<void()>{}, GetParam().user);
        }
        // A state the walk found with the input of its own presses (a window that stayed after a
        // press which closes it once the desktop has delivered its events) is the offscreen sweeps'
        // part: here it is counted and left.
        walk->missesAllowed = true;
        boxes = std::make_unique<ShownBoxes>(walk->desk());
        QWidget* main = walk->main();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main, x::kWindowManagerMs));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, x::kWindowManagerMs));
    }
    void TearDown() override
    {
        boxes.reset();
        walk.reset();
    }

    QWidget* openWindow(const QString& name) const
    {
        QWidget* found = nullptr;
        for (QWidget* w : walk->openWindows())
            if (w->objectName() == name) found = w;
        return found;
    }

    // The questions about what a window holds asked since the messages were cleared.
    int questions() const
    {
        int n = 0;
        for (const RecordedMessage& m : walk->desk().messages) n += m.buttons == MsgButtons::YesNoCancel;
        return n;
    }
    QString said() const { return "said: \"" + walk->desk().messageTexts().join("\" | \"") + "\""; }

    // Starts an action: messages cleared, the boxes shown from now on answered with answer (the
    // questions about what a window holds; every other box as though closed).
    void begin(MsgResult answer)
    {
        RecordingDesktop& desk = walk->desk();
        desk.messages.clear();
        desk.answers.clear();
        desk.answerAsClosed = true;
        desk.onMessage = [&desk, answer](const RecordedMessage& m) {
            if (m.buttons == MsgButtons::YesNoCancel) desk.answers << answer;
        };
        boxes->reset();
        boxes->unanswered.clear();
        boxes->answerBy = AnswerBy::Click;
        boxes->showing = true;
    }
    void end()
    {
        walk->desk().onMessage = nullptr;
        walk->desk().answers.clear();
        boxes->showing = false;
    }

    // One trial of the opener: the boxes answered with answer, act given (false when it could not
    // be given: the trial is skipped) and its input settled. The questions asked, after the faults
    // every trial looks for (a box that took no click, more than one question) are added to faults;
    // -1 when skipped. The caller ends the trial (end()) once it has looked at the windows.
    int trial(MsgResult answer, const QString& traced, const QString& where, const std::function<bool()>& act,
              QStringList& faults)
    {
        begin(answer);
        if (!act()) {
            end();
            ++skipped;
            return -1;
        }
        x::settle();
        ++trials;
        const int asked = questions();
        trace(traced, asked);
        if (!boxes->unanswered.isEmpty()) faults << where + "a box took no click: " + boxes->unanswered.join(" | ");
        if (asked > 1) faults << where + "asked " + QString::number(asked) + " times; " + said();
        return asked;
    }

    // Makes the window the one in front by a click on its frame's title bar, as a person does.
    bool activateByClick(QWidget* window)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!sub) {
            window->raise();
            window->activateWindow();
            return QTest::qWaitForWindowActive(window, x::kWindowManagerMs);
        }
        const QPoint title = x::titleBarPointOf(sub);
        if (title.isNull()) return false;
        x::clickAt(title);
        x::settle();
        return inFront(window);
    }

    // The companion of the way opened with a value typed into its first field, its opener open.
    struct Opened {
        QPointer<QWidget> companion;
        QPointer<QWidget> opener;
        std::unique_ptr<Field> field;
    };
    Opened openTyped(const WindowWay& way)
    {
        Opened o;
        o.companion = walk->open(way);
        if (!o.companion) return {};
        o.opener = openWindow(openerOf(way));
        if (!o.opener || o.opener == o.companion) return {};
        o.field = Field::first(o.companion);
        if (o.field && !o.field->type()) o.field.reset();
        return o;
    }

    // The way to the companion with a field to type into: as it shows, else after the first press
    // of its own that leaves it open with one (New of a notes window); an empty way when none.
    WindowWay typedWay(const WindowWay& way)
    {
        {
            Opened o = openTyped(way);
            if (o.field) return way;
            if (!o.companion || !o.opener || o.opener == o.companion) return {};
        }
        QWidget* companion = walk->open(way);
        const QStringList controls = companion ? walk->pressable(companion) : QStringList();
        for (const QString& control : controls) {
            if (control.contains('@')) continue;
            WindowWay inMode = way;
            inMode.presses << way.window + "/" + control;
            Opened o = openTyped(inMode);
            if (o.field) return inMode;
        }
        return {};
    }

    // The opener's close box clicked, answered Cancel, then Escape right after; then, opened
    // again, the close box answered No. The faults found.
    QStringList leaveOpener(const WindowWay& way)
    {
        QStringList faults;
        for (MsgResult answer : {MsgResult::Cancel, MsgResult::No}) {
            Opened o = openTyped(way);
            if (!o.field) return faults;
            const QString where = QString("the opener's close box, ") + (answer == MsgResult::No ? "No" : "Cancel") + ": ";
            // The close box clicked where it shows; where the companion lies over it, the opener
            // is brought to the front by a click on its title bar first, as a person does.
            const int asked = trial(answer, way.describe() + ": " + where, where, [&] {
                return x::clickCloseBox(o.opener) || (activateByClick(o.opener) && x::clickCloseBox(o.opener));
            }, faults);
            if (asked < 0) continue;
            const bool companionShown = o.companion && o.companion->isVisible();
            const bool openerShown = o.opener && o.opener->isVisible();
            if (asked == 1 && answer == MsgResult::Cancel) {
                if (!companionShown || !openerShown)
                    faults << where + (companionShown ? "the opener" : "the companion") + " went after Cancel";
                else if (!inFront(o.companion))
                    faults << where + "the companion is not in front and active after Cancel (" + whereActive() + ")";
                else if (!o.field->showsTyped())
                    faults << where + "the companion lost the typing";
                // Escape right after the box closed: at most one question, the companion kept.
                if (companionShown) {
                    walk->desk().messages.clear();
                    boxes->reset();
                    x::key(Qt::Key_Escape);
                    x::settle();
                    ++trials;
                    const int again = questions();
                    if (again > 1) faults << "Escape right after Cancel: asked " + QString::number(again) + " times; " + said();
                    if (!boxes->unanswered.isEmpty())
                        faults << "Escape right after Cancel: a box took no click: " + boxes->unanswered.join(" | ");
                    if (again == 1 && o.companion && o.companion->isVisible() && !inFront(o.companion))
                        faults << "Escape right after Cancel, Cancel: the companion is not in front and active (" +
                                      whereActive() + ")";
                }
            } else if (asked == 1 && answer == MsgResult::No && (companionShown || openerShown)) {
                faults << where + (companionShown ? "the companion" : "the opener") + " stayed after No";
            }
            end();
        }
        return faults;
    }

    // Another record clicked in each list of the opener while the companion holds typing,
    // answered Cancel. The faults found.
    QStringList switchInOpener(const WindowWay& way)
    {
        QStringList faults;
        Opened first = openTyped(way);
        if (!first.field) return faults;
        const int count = int(choosers(first.opener).size());
        if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
            std::cout << "  " << way.describe().toStdString() << ": " << count << " lists in the opener\n";
        for (int place = 0; place < count; ++place) {
            Opened o = place == 0 ? std::move(first) : openTyped(way);
            if (!o.field) break;
            const QList<QAbstractItemView*> views = choosers(o.opener);
            if (place >= views.size()) break;
            QPointer<QAbstractItemView> v = views[place];
            const QString where = "another record clicked in " + nameOfView(v) + " of the opener, Cancel: ";
            const QString at = entryOf(v);
            const QStringList lit = highlighted(v);
            const int asked =
                trial(MsgResult::Cancel, way.describe() + ": " + where, where, [&] { return clickEntry(v, anotherEntry(v)); }, faults);
            if (asked < 0) continue;
            if (asked == 1 && o.companion && o.companion->isVisible() && v) {
                if (entryOf(v) != at || highlighted(v) != lit)
                    faults << where + "the list stands on " + entryOf(v) + " (highlighting " + highlighted(v).join(",") +
                                  "), the record shown was " + at;
                if (!inFront(o.companion))
                    faults << where + "the companion is not in front and active after Cancel (" + whereActive() + ")";
            }
            end();
        }
        return faults;
    }

    // The state's window, with the last entry of each list chosen when last (a window that shows
    // its fields once a record is chosen).
    QWidget* openState(const WindowWay& state, bool last)
    {
        QWidget* window = walk->open(state);
        if (window && last) {
            chooseLastEntries(window);
            WindowWalk::settle();
        }
        return window;
    }

    // The field a trial types into: the first one outside the lists, else a cell of the list
    // itself (a row of a grid typed into, then another row chosen).
    static std::unique_ptr<Field> fieldFor(QWidget* window, QAbstractItemView* v)
    {
        for (auto& f : Field::all(window))
            if (!qobject_cast<QAbstractItemView*>(f->control()) || (f->control() == v && f->isCell())) return std::move(f);
        return nullptr;
    }

    // Whether the list of that place chooses what the field shows: with nothing typed, another
    // entry chosen shows another value in it.
    bool choosesRecord(const WindowWay& state, bool last, int place)
    {
        QWidget* window = openState(state, last);
        if (!window) return false;
        const QList<QAbstractItemView*> views = choosers(window);
        if (place >= views.size()) return false;
        QPointer<QAbstractItemView> v = views[place];
        std::unique_ptr<Field> field = fieldFor(window, v);
        if (!field) return false;
        const QString was = field->shown();
        v->setCurrentIndex(anotherEntry(v));
        WindowWalk::settle();
        return !v || field->shown() != was;
    }

    // In a state with fields: for each list that chooses what the fields show, a value typed into
    // the first field, another record clicked, answered Cancel, No, and Cancel with the files held
    // (the store refused). The faults found.
    QStringList switchRecords(const WindowWay& state, bool last = false)
    {
        QStringList faults;
        QPointer<QWidget> window = openState(state, last);
        if (!window) return faults;
        const int count = int(choosers(window).size());
        if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
            std::cout << "  " << state.describe().toStdString() << ": " << count << " lists\n";
        for (int place = 0; place < count; ++place) {
            const bool chooses = choosesRecord(state, last, place);
            for (int kind = 0; kind < 3; ++kind) {
                const MsgResult answer = kind == 1 ? MsgResult::No : MsgResult::Cancel;
                const bool held = kind == 2;
                window = openState(state, last);
                if (!window) return faults;
                const QList<QAbstractItemView*> views = choosers(window);
                if (place >= views.size()) break;
                QPointer<QAbstractItemView> v = views[place];
                std::unique_ptr<Field> field = fieldFor(window, v);
                if (!field || !field->type()) {
                    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
                        std::cout << "    " << nameOfView(v).toStdString() << ": no field typed into ("
                                  << (field ? field->describe().toStdString() : std::string("none")) << ")\n";
                    break;
                }
                const QString where = nameOfView(v) + ", " + field->describe() + " typed, another record clicked, " +
                                      (held ? "the files held, Cancel" : answer == MsgResult::No ? "No" : "Cancel") + ": ";
                const QString at = entryOf(v);
                const QStringList lit = highlighted(v);
                const QModelIndex to = anotherEntry(v);
                const QString chosen = to.isValid() ? rowsOf(to) : QString();
                std::vector<std::unique_ptr<HeldFile>> holds;
                std::optional<BusyTimeoutScope> shortWait;
                if (held) {
                    shortWait.emplace();
                    for (const QString& file : databaseFiles(walk->app().path())) holds.push_back(std::make_unique<HeldFile>(file));
                }
                begin(answer);
                const bool clicked = clickEntry(v, to);
                if (clicked) x::settle();
                holds.clear();
                shortWait.reset();
                end();
                if (!clicked) {
                    ++skipped;
                    break;
                }
                ++trials;
                const int asked = questions();
                trace(state.describe() + ": " + where, asked);
                if (!window || !window->isVisible() || !v) break;
                if (!boxes->unanswered.isEmpty()) faults << where + "a box took no click: " + boxes->unanswered.join(" | ");
                if (asked > 1) {
                    faults << where + "asked " + QString::number(asked) + " times; " + said();
                } else if (chooses && field->showsTyped() && (entryOf(v) != at || highlighted(v) != lit) &&
                           !(field->control() == v.data() && field->isCell())) {
                    // The form still shows the record typed into: so must the list.
                    faults << where + "the form shows the record typed into, the list stands on " + entryOf(v) +
                                  " (highlighting " + highlighted(v).join(",") + "), the record typed into was " + at +
                                  " (highlighted " + lit.join(",") + "); " + said();
                } else if (asked == 1 && answer == MsgResult::Cancel) {
                    if (entryOf(v) != at || highlighted(v) != lit)
                        faults << where + "the list stands on " + entryOf(v) + " (highlighting " + highlighted(v).join(",") +
                                      "), the record shown is " + at + " (highlighted " + lit.join(",") + ")";
                    else if (!inFront(window))
                        faults << where + "the window is not in front and active after Cancel (" + whereActive() + ")";
                } else if (asked == 1 && answer == MsgResult::No && rowsOf(v->currentIndex()) != chosen) {
                    faults << where + "the list stands on " + entryOf(v) + ", not on the record clicked (" + chosen + ")";
                }
            }
        }
        return faults;
    }

    // The window's close box clicked three times while its press lays out a report on a held
    // year file, the box that says the layout goes on answered by its OK, by Enter, by Escape.
    QStringList closeDuringLayout(const WindowWay& openerWay, const QString& control)
    {
        QStringList faults;
        QPointer<QWidget> window = walk->open(openerWay);
        if (!window) return faults;
        auto* button = qobject_cast<QAbstractButton*>(window->findChild<QWidget*>(control));
        if (!button || !button->isEnabled()) return faults;
        std::optional<HeldFile> held(session().fyDatabaseFile);
        bool waited = false;
        QTimer during;
        during.setSingleShot(true);
        QObject::connect(&during, &QTimer::timeout, [&] {
            waited = ui::WindowRun::current() != nullptr;
            if (!waited) {
                held.reset();
                return;
            }
            for (AnswerBy by : {AnswerBy::Click, AnswerBy::Enter, AnswerBy::Escape}) {
                // The layout waits a while for the held file, then ends: the rounds are tried while
                // it goes on (once it has ended, its wait unwinds and the close box closes as ever).
                if (!ui::WindowRun::current()) break;
                const QString where = QString("the close box during the layout, the box answered by ") +
                                      (by == AnswerBy::Click ? "its OK" : by == AnswerBy::Enter ? "Enter" : "Escape") + ": ";
                begin(MsgResult::Ok);
                boxes->answerBy = by;
                if (!window || !x::clickCloseBox(window)) {
                    end();
                    ++skipped;
                    break;
                }
                x::settle(3000);
                ++trials;
                const qsizetype n = walk->desk().messages.size();
                if (n == 0) faults << where + "the close box did nothing";
                if (boxes->deepest > 1) faults << where + "another box showed over the box (" + QString::number(boxes->deepest) + " at once)";
                if (!boxes->unanswered.isEmpty()) faults << where + "the box took no input: " + boxes->unanswered.join(" | ");
                if (!window || !window->isVisible()) faults << where + "the window went during its layout";
                end();
            }
            held.reset();
        });
        during.start(100);
        walk->desk().answerAsClosed = true;
        x::click(button);
        x::settle();
        during.stop();
        held.reset();
        WindowWalk::settle();
        if (!waited) faults << "the press of " + control + " laid out no report on the held file";
        return faults;
    }

    // The state's window with a value typed into its first field: its close box clicked, answered
    // Cancel, then Escape, answered No. Each goes by the close path: what was typed is stored or
    // asked about, never dropped without a word; after Cancel the window stays in front and
    // active with the typing; after No it goes. The faults found.
    QStringList leaveTyped(const WindowWay& state)
    {
        QStringList faults;
        QPointer<QWidget> window = walk->open(state);
        if (!window) return faults;
        std::unique_ptr<Field> field = Field::first(window);
        if (!field || !field->type()) return faults;
        const FolderRows before(walk->app().path());
        struct Way {
            const char* name;
            MsgResult answer;
            std::function<bool()> act;
        };
        const Way ways[] = {
            {"the close box, Cancel: ", MsgResult::Cancel, [&] { return window && x::clickCloseBox(window); }},
            {"Escape, No: ", MsgResult::No, [&] {
                 if (!window || !window->isVisible() || !inFront(window)) return false;
                 x::key(Qt::Key_Escape);
                 return true;
             }},
        };
        for (const Way& way : ways) {
            const QString where = field->describe() + " typed, " + way.name;
            const int asked = trial(way.answer, state.describe() + ": " + where, where, way.act, faults);
            if (asked < 0) continue;
            const bool shown = window && window->isVisible();
            if (asked == 0 && !shown && !before.changed())
                faults << where + "the window went without a word and the value was not stored";
            else if (asked == 1 && way.answer == MsgResult::Cancel && !shown)
                faults << where + "the window went after Cancel";
            else if (asked == 1 && way.answer == MsgResult::Cancel && !inFront(window))
                faults << where + "the window is not in front and active after Cancel (" + whereActive() + ")";
            else if (asked == 1 && way.answer == MsgResult::Cancel && !field->showsTyped())
                faults << where + "the typing was lost after Cancel";
            else if (asked == 1 && way.answer == MsgResult::No && shown)
                faults << where + "the window stayed after No";
            end();
            if (!shown) break;
        }
        return faults;
    }

    std::unique_ptr<WindowWalk> walk;
    std::unique_ptr<ShownBoxes> boxes;
    QSet<QString> others;   // the administrator's windows, for the clerk's sweep
    int trials = 0;
    int skipped = 0;
};

} // namespace

TEST_P(RealInputSweep, OneQuestionPerActionAndTheWindowStayedInIsInFront)
{
    QElapsedTimer clock;
    clock.start();
    const QString menu = QString::fromStdString(GetParam().menu);
    // The ways to the windows whose press lays a report out (the preview they open): each opener
    // once.
    QList<std::pair<WindowWay, QString>> layouts;
    QSet<QString> layoutOpeners;
    const auto lookForLayouts = [&](const WindowWay& way, QWidget* w) {
        if (!qobject_cast<report::ReportPreview*>(w) || way.presses.isEmpty()) return;
        WindowWay opener = way;
        const QString press = opener.presses.takeLast();
        opener.window = press.section('/', 0, 0);
        if (layoutOpeners.contains(opener.window) || (!opener.presses.isEmpty() && opener.presses.last().contains('#'))) return;
        layoutOpeners << opener.window;
        layouts << std::pair{opener, press.section('/', 1)};
    };
    const FieldStates found = statesOfUser(*walk, menu, others, 1, lookForLayouts);
    // The clerk's sweep takes the ways through windows the administrator does not see.
    const auto swept = [this](const WindowWay& way) {
        return walk->user() == WalkUser::Administrator || reachesAnotherWindow(way, others);
    };
    const qint64 walked = clock.elapsed();
    QStringList faults;

    // Companions: the windows opened from another that take typing.
    QList<WindowWay> ways = found.windows;
    ways << walk->modes() << walk->reopened();
    QSet<QString> tried;
    int companions = 0;
    for (const WindowWay& way : ways) {
        if (openerOf(way).isEmpty() || !swept(way)) continue;
        if (tried.contains(way.presses.join('>') + ">" + way.window)) continue;
        tried << way.presses.join('>') + ">" + way.window;
        const WindowWay typed = typedWay(way);
        if (typed.window.isEmpty()) continue;
        ++companions;
        for (const QString& f : leaveOpener(typed)) faults << typed.describe() + ": " + f;
        for (const QString& f : switchInOpener(typed)) faults << typed.describe() + ": " + f;
    }
    // Record switches in every state with fields, and in every window that shows fields once the
    // last entry of its lists is chosen (an editor that shows none until a record is chosen).
    QSet<QString> withFields;
    for (const FieldState& s : found.states) {
        withFields << s.state.window + (s.state.revised ? "@R" : "@C");
        for (const QString& f : switchRecords(s.state)) faults << s.state.describe() + ": " + f;
        for (const QString& f : leaveTyped(s.state)) faults << s.state.describe() + ": " + f;
    }
    for (const WindowWay& way : found.windows) {
        if (withFields.contains(way.window + (way.revised ? "@R" : "@C")) || !swept(way)) continue;
        QWidget* window = openState(way, true);
        if (!window || Field::all(window).empty()) continue;
        for (const QString& f : switchRecords(way, true)) faults << way.describe() + " (last entries): " + f;
    }
    // Waits: a report laid out.
    for (const auto& [opener, control] : layouts)
        if (swept(opener))
            for (const QString& f : closeDuringLayout(opener, control)) faults << opener.describe() + " / " + control + ": " + f;

    std::cout << menu.toStdString() << nameOf(walk->user()) << " on X: " << companions << " companions, " << found.states.size()
              << " states with fields, " << layouts.size() << " report layouts; " << trials << " trials ("
              << skipped << " could not be clicked, " << walk->missed << " ways that no longer led to their window) in " << (clock.elapsed() - walked) / 1000.0 << " s, the walk "
              << walked / 1000.0 << " s\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Each menu of the catalogue apart, with each user, each case with an X server of its own.
INSTANTIATE_TEST_SUITE_P(Menus, RealInputSweep, ::testing::ValuesIn([] {
                             std::vector<RealInputCase> cases;
                             for (const MenuDef& m : menuCatalogue())
                                 for (WalkUser user : kWalkUsers) cases.push_back({m.id.toStdString(), user});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<RealInputCase>& info) {
                             return info.param.menu.substr(3) + nameOf(info.param.user);
                         });

} // namespace orv::test
