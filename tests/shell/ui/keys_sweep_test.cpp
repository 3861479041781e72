// Two sweeps over every window the program opens (found by the window walk, menu by menu):
// - keys of stored rows: in every grid that takes typing, typing over a column its model tells is
//   a key (StoredKeyRole) is refused or asked about, never stored silently; typing the key of
//   another row is refused in words naming both keys, never with the engine's own text;
// - lists that only move: Down/Up, End/Home and a typed letter in any list, tree or grid of a
//   window (also in a mode the walk turned on, as after Merge) change no other view's rows and
//   store nothing.
#include "common/StoredKeys.h"
#include "support/BusyTimeoutScope.h"
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/ui/WindowWalk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// Every database file of the application folder with all its rows (a row written again with
// the values it had is no change).
QMap<QString, QStringList> databases(const TestAppFolder& app)
{
    QMap<QString, QStringList> out;
    for (const QString& name : QDir(app.path()).entryList({"*.mdb", "*.MDB"}, QDir::Files)) out.insert(name, contents(name));
    return out;
}

QString changedFiles(const QMap<QString, QStringList>& before, const QMap<QString, QStringList>& after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) == it.value()) continue;
        QStringList rows;
        for (const QString& row : it.value())
            if (!before.value(it.key()).contains(row) && rows.size() < 3) rows << "+ " + row;
        for (const QString& row : before.value(it.key()))
            if (!it.value().contains(row) && rows.size() < 6) rows << "- " + row;
        out << it.key() + " (" + rows.join("; ") + ")";
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key())) out << it.key() + " (gone)";
    return out.join(", ");
}

// The lists, trees and grids of the window itself (not those of its drop-down lists), in a stable order.
QList<QAbstractItemView*> viewsOf(QWidget* window)
{
    QList<QAbstractItemView*> out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
        if (v->window() == window->window() && v->isVisible() && v->model() && !qobject_cast<QHeaderView*>(v) &&
            !v->objectName().startsWith("qt_") && !qobject_cast<QComboBox*>(v->parentWidget()))
            out << v;
    return out;
}

QString nameOf(QAbstractItemView* v)
{
    return v->objectName().isEmpty() ? QString(v->metaObject()->className()) : v->objectName();
}

// A grid the user can type into: some cell of its first rows takes an edit.
bool takesTyping(QAbstractItemView* v)
{
    if (!qobject_cast<QTableView*>(v) || !v->isEnabled() || v->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QAbstractItemModel* m = v->model();
    for (int r = 0; r < std::min(m->rowCount(), 20); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).flags() & Qt::ItemIsEditable) return true;
    return false;
}

// A key of the same shape that no row is likely to hold: digits become 7, letters Q.
QString otherKey(const QString& key)
{
    QString out = key.trimmed();
    for (QChar& c : out) {
        if (c.isDigit()) c = '7';
        else if (c.isLetter()) c = 'Q';
    }
    return out == key.trimmed() ? out + "7" : out;
}

// Sends away a toolkit dialog that would wait for a person while keys are pressed.
struct DialogGuard {
    QTimer timer;
    DialogGuard()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        timer.start(200);
    }
};

void closeWindow(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->window()->close();
    WindowWalk::settle();
}

// The window of a way, opened with the first entry of each list chosen, as a person picks first
// what the window's grids show the rows of; null where it went meanwhile.
QPointer<QWidget> openWithFirstEntries(WindowWalk& walk, const WindowWay& way)
{
    QPointer<QWidget> w = walk.open(way);
    if (w) chooseFirstEntries(w);
    return w;
}

// The window's lists, followed as they may go while keys are pressed.
QList<QPointer<QAbstractItemView>> followedViews(QWidget* window)
{
    QList<QPointer<QAbstractItemView>> out;
    for (QAbstractItemView* v : viewsOf(window)) out << v;
    return out;
}

// A list a person can move in: shown, enabled, of two entries or more.
bool movable(const QAbstractItemView* v)
{
    return v && v->isVisible() && v->isEnabled() && v->model() && v->model()->rowCount() >= 2;
}

// The list made the focus of its active window, on its first entry.
void startAtFirst(QWidget* window, QAbstractItemView* v)
{
    QApplication::setActiveWindow(window->window());
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Home);
    QApplication::processEvents();
}

class WindowSweep : public ::testing::TestWithParam<const char*> {};

// One try at a stored key: the grid (by its place among the window's views), the key column and
// row, what is typed over the key; with yes, every question is answered Yes (a few times).
struct KeyTry {
    int view;
    int column;
    int row;
    QString typed;
    bool yes;
};

void tryKey(WindowWalk& walk, const WindowWay& way, const KeyTry& t)
{
    QPointer<QWidget> w = walk.open(way);
    if (!w) return;
    chooseFirstEntries(w);
    if (!w) return;
    const QList<QAbstractItemView*> views = viewsOf(w);
    if (t.view >= views.size()) return;
    QPointer<QAbstractItemView> grid = views[t.view];
    QAbstractItemModel* m = grid->model();
    const QModelIndex cell = m->index(t.row, t.column);
    const QString stored = cell.data(Qt::EditRole).toString().trimmed();
    const QString where = way.describe() + ", grid " + nameOf(grid) + ", column " +
                          m->headerData(t.column, Qt::Horizontal).toString() + ", row " + stored + ": " + t.typed;
    SCOPED_TRACE(where.toStdString());
    const auto before = databases(walk.app());
    RecordingDesktop& desk = walk.desk();
    desk.messages.clear();
    desk.answers.clear();
    if (t.yes) desk.answers << MsgResult::Yes << MsgResult::Yes << MsgResult::Yes;
    DialogGuard guard;

    QApplication::setActiveWindow(w->window());
    grid->setFocus();
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_F2);
    // An editor opened on the key (a locked key opens none).
    QWidget* editor = QApplication::focusWidget();
    const bool editing = editor && editor != grid->viewport() && grid->viewport()->isAncestorOf(editor);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    for (const QChar c : t.typed)
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, c.toLatin1());
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Return);
    QApplication::processEvents();
    // Another row, then the window's close.
    const QModelIndex other = grid ? grid->model()->index(t.row == 0 ? 1 : 0, t.column) : QModelIndex();
    if (other.isValid()) {
        grid->scrollTo(other);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
    }
    WindowWalk::settle();
    if (w) closeWindow(w);
    const auto after = databases(walk.app());
    const QStringList texts = desk.messageTexts();
    desk.answers.clear();

    for (const QString& text : texts)
        EXPECT_FALSE(text.contains("constraint failed", Qt::CaseInsensitive) || text.contains("UNIQUE constraint"))
            << "the engine's own words: " << text.toStdString();
    if (!t.yes) {
        EXPECT_EQ(changedFiles(before, after), QString()) << "stored with its questions answered No: "
                                                          << texts.join(" | ").toStdString();
        return;
    }
    // Another row's key: never stored, and what is said names both keys.
    EXPECT_EQ(changedFiles(before, after), QString()) << "a key another row holds was stored";
    if (editing) {
        bool named = false;
        for (const QString& text : texts) named = named || (text.contains(stored) && text.contains(t.typed));
        EXPECT_TRUE(named) << "no message names " << stored.toStdString() << " and " << t.typed.toStdString() << ": "
                           << texts.join(" | ").toStdString();
    }
}

} // namespace

TEST_P(WindowSweep, StoredKeysAreNotTypedOverSilently)
{
    WindowWalk walk;
    walk.desk().answerAsClosed = true;
    const QList<WindowWay> ways = walk.findWindows({GetParam()});
    int grids = 0;
    for (const WindowWay& way : ways) {
        const QPointer<QWidget> w = openWithFirstEntries(walk, way);
        if (!w) continue;
        QList<KeyTry> tries;
        const QList<QAbstractItemView*> views = viewsOf(w);
        for (int i = 0; i < views.size(); ++i) {
            if (!takesTyping(views[i])) continue;
            ++grids;
            const QAbstractItemModel* m = views[i]->model();
            QList<int> keys;
            for (int c = 0; c < m->columnCount(); ++c) {
                const std::optional<bool> key = storedKeyColumn(*m, c);
                if (!key) {
                    ADD_FAILURE() << way.describe().toStdString() << ": grid " << nameOf(views[i]).toStdString()
                                  << " does not tell whether its column " << c << " ("
                                  << m->headerData(c, Qt::Horizontal).toString().toStdString() << ") is a key";
                    break;
                }
                if (*key) keys << c;
            }
            for (int c : keys) {
                // The stored rows: those whose key cell holds a key.
                QList<int> rows;
                for (int r = 0; r < m->rowCount() && rows.size() < 2; ++r) {
                    const QString k = m->index(r, c).data(Qt::EditRole).toString().trimmed();
                    if (!k.isEmpty() && (rows.isEmpty() || m->index(rows[0], c).data(Qt::EditRole).toString().trimmed() != k))
                        rows << r;
                }
                if (rows.isEmpty()) continue;
                const QString own = m->index(rows[0], c).data(Qt::EditRole).toString().trimmed();
                tries << KeyTry{i, c, rows[0], otherKey(own), false};
                // A key of its own (not one of several) is unique: another row's key is refused.
                if (rows.size() > 1 && keys.size() == 1)
                    tries << KeyTry{i, c, rows[1], m->index(rows[0], c).data(Qt::EditRole).toString().trimmed(), true};
            }
        }
        for (const KeyTry& t : tries) tryKey(walk, way, t);
        walk.clearWindows();
    }
    std::cout << GetParam() << ": " << ways.size() << " windows, " << grids << " grids taking typing\n";
}

TEST_P(WindowSweep, MovingInAListOnlyMovesTheHighlight)
{
    WindowWalk walk;
    walk.desk().answerAsClosed = true;
    // Every window found, and every window in a mode a press put it in (the chart editor after
    // Merge, a member clicked).
    const QList<WindowWay> all = walk.findWindows({GetParam()}) + walk.modes();
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
        for (const WindowWay& w : all) std::cout << w.describe().toStdString() << "\n";
    int viewsSwept = 0;
    for (const WindowWay& way : all) {
        const QPointer<QWidget> w = openWithFirstEntries(walk, way);
        if (!w) continue;
        const auto before = databases(walk.app());
        DialogGuard guard;
        const QList<QPointer<QAbstractItemView>> alive = followedViews(w);
        auto rowsOfOthers = [&](int except) {
            QList<int> out;
            for (int j = 0; j < alive.size(); ++j)
                out << (j == except || !alive[j] || !alive[j]->model() ? -1 : alive[j]->model()->rowCount());
            return out;
        };
        for (int i = 0; i < alive.size(); ++i) {
            QAbstractItemView* v = alive[i];
            if (!w) break;
            if (!movable(v)) continue;
            ++viewsSwept;
            const std::string where = (way.describe() + ", " + nameOf(v)).toStdString();
            startAtFirst(w, v);
            const QPersistentModelIndex home = v->currentIndex();
            const QList<int> rows = rowsOfOthers(i);
            // Keys that come back to the entry they started from: another view holds as many
            // rows as before, unless it was filled again for the entry shown (emptied or reset
            // on the way, as a list of the chosen entry's details is).
            const auto cycle = [&](const std::function<void()>& keys, const char* what) {
                QSet<int> refilled;
                QList<QMetaObject::Connection> watch;
                QList<QAbstractItemModel*> models;
                for (int j = 0; j < alive.size(); ++j) {
                    models << (alive[j] ? alive[j]->model() : nullptr);
                    QAbstractItemModel* m = models.last();
                    if (j == i || !m) continue;
                    watch << QObject::connect(m, &QAbstractItemModel::modelReset, [&refilled, j] { refilled << j; });
                    watch << QObject::connect(m, &QAbstractItemModel::rowsRemoved,
                                              [&refilled, j, m](const QModelIndex& parent) {
                                                  if (!parent.isValid() && m->rowCount() == 0) refilled << j;
                                              });
                }
                keys();
                QApplication::processEvents();
                for (const QMetaObject::Connection& c : watch) QObject::disconnect(c);
                const QList<int> now = rowsOfOthers(i);
                for (int j = 0; j < alive.size(); ++j) {
                    if (j == i || now[j] == rows[j] || refilled.contains(j) || !alive[j] || alive[j]->model() != models[j])
                        continue;
                    ADD_FAILURE() << where << ": " << what << " changed the rows of " << nameOf(alive[j]).toStdString()
                                  << " from " << rows[j] << " to " << now[j];
                }
            };
            const auto press = [&](std::initializer_list<Qt::Key> keys) {
                return [&alive, i, keys] {
                    for (Qt::Key k : keys)
                        if (alive[i]) QTest::keyClick(alive[i], k);
                };
            };
            cycle(press({Qt::Key_Down, Qt::Key_Up}), "Down, Up");
            cycle(press({Qt::Key_End, Qt::Key_Home}), "End, Home");
            // A typed letter moves to the entry it starts (in a view that takes no typing there).
            if (!alive[i] || !home.isValid() || (home.flags() & Qt::ItemIsEditable)) continue;
            const QString second = v->model()->index(1, home.column(), home.parent()).data().toString().trimmed();
            if (second.isEmpty() || !second.at(0).isLetterOrNumber()) continue;
            cycle(
                [&] {
                    QTest::keyClick(v, second.at(0).toLatin1());
                    QApplication::processEvents();
                    if (alive[i]) v->setCurrentIndex(home);
                },
                "a typed letter");
        }
        WindowWalk::settle();
        EXPECT_TRUE(w) << way.describe().toStdString() << ": moving in its lists closed it";
        EXPECT_EQ(changedFiles(before, databases(walk.app())), QString())
            << way.describe().toStdString() << ": moving in its lists stored something";
        walk.clearWindows();
    }
    std::cout << GetParam() << ": " << all.size() << " window states, " << viewsSwept << " lists\n";
}

// Another entry chosen in a list while another program holds the year and the company files:
// what the window reads for it fails inside the window, which says so at most once; no failure
// comes out of the list's signal (where only the program's last defence would catch it).
TEST_P(WindowSweep, AnEntryChosenWhileTheFilesAreHeldKeepsTheFailureInTheWindow)
{
    WindowWalk walk;
    walk.desk().answerAsClosed = true;
    const QList<WindowWay> all = walk.findWindows({GetParam()}) + walk.modes();
    int viewsSwept = 0;
    for (const WindowWay& way : all) {
        const QPointer<QWidget> w = openWithFirstEntries(walk, way);
        if (!w) continue;
        DialogGuard guard;
        for (const QPointer<QAbstractItemView>& v : followedViews(w)) {
            if (!w) break;
            if (!movable(v)) continue;
            ++viewsSwept;
            const std::string where = (way.describe() + ", " + nameOf(v)).toStdString();
            startAtFirst(w, v);
            WindowWalk::settle();
            if (!v) continue;
            const qsizetype said = walk.desk().messages.size();
            try {
                const BusyTimeoutScope shortWait;
                const HeldFile year(session().fyDatabaseFile);
                const HeldFile company(session().companyDatabaseFile);
                QTest::keyClick(v, Qt::Key_Down);
                QApplication::processEvents();
            } catch (const std::exception& e) {
                ADD_FAILURE() << where << ": Down with the files held let out " << e.what();
            }
            if (walk.desk().messages.size() - said > 1) {
                QStringList texts;
                for (qsizetype m = said; m < walk.desk().messages.size(); ++m) texts << walk.desk().messages.at(m).text;
                ADD_FAILURE() << where << ": Down with the files held said more than once: " << texts.join(" | ").toStdString();
            }
            WindowWalk::settle();
        }
        walk.clearWindows();
    }
    std::cout << GetParam() << ": " << all.size() << " window states, " << viewsSwept << " lists\n";
}

INSTANTIATE_TEST_SUITE_P(Menus, WindowSweep,
                         ::testing::Values("ID_mnuFile", "ID_mnuEdit", "ID_View", "ID_Budget", "ID_mnuTables",
                                           "ID_mnuContracts", "ID_Finance", "ID_Tools", "ID_Help"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(3);
                         });
