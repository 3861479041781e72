// Every window the program opens, in every state the window walk leaves it in, that shows one
// record of many chosen in a list, tree or grid of its own (the chooser: a view that is no field
// itself, whose current entry changing changes what a field shows). Into each field of stored data
// a value is typed, then the chooser moved to another entry as a person moves it: the arrow key
// from the entry it stands on (or focus reaching it), and for a sample field a mouse click on
// another entry. Afterwards the value is stored, or a question was asked (answered Cancel, the
// chooser stays on the record with the value typed), or the chooser stayed on the record with the
// value still shown: nothing typed is lost without a word when another record takes its place.
// One question per action: a move asks at most one question and says no message twice (a store,
// a discard or a refusal never moves the chooser into a second question), the sample field's
// moves are tried answered No too (the value given up once, the record chosen shown), and after
// every move the chooser highlights the entry it stands on, the record the window shows, after a
// click as after a key.
// The sequences of a refusal over every field with a move away from it (another row of a cell's
// grid, another entry of a chooser): an invalid value refused, then a valid one and a move; a store
// refused over held files, the files let go, another value and a move; a cell's change refused at
// Return over held files, let go, then a move. Afterwards the value typed last is stored or asked
// about, and nothing said names a refusal that no longer holds. An invalid value the move away says
// nothing of is taken to the window's store button (Submit, Update, Save, or the Add of a new
// entry), where its own checks run (a rate of zero, a key left empty); a window that asks first and
// asks again naming why refuses it in the second question, and one that lists its checks' messages
// in itself refuses it there.
#include "support/ui/FieldStates.h"
#include "support/BusyTimeoutScope.h"

#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "shell/CommandCatalogue.h"
#include "shell/Users.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeView>
#include <iostream>
#include <memory>

namespace orv::test {

namespace {

QString nameOfView(QWidget* v)
{
    if (!v->objectName().isEmpty()) return v->objectName();
    return QString(v->metaObject()->className()) + " in " + (v->parentWidget() ? v->parentWidget()->objectName() : QString());
}

// The entry after (or before) the one given as a person reaches it with the arrow keys.
QModelIndex neighbour(QAbstractItemView* v, const QModelIndex& at, bool down)
{
    const QAbstractItemModel* m = v->model();
    // None chosen: the record of the first (or last) entry shows; another is the second (or one
    // before the last).
    if (!at.isValid()) return m->index(down ? 1 : m->rowCount(v->rootIndex()) - 2, 0, v->rootIndex());
    if (auto* tree = qobject_cast<QTreeView*>(v)) return down ? tree->indexBelow(at) : tree->indexAbove(at);
    return m->index(at.row() + (down ? 1 : -1), at.column(), at.parent());
}

// The entry a chooser stands on, as its rows from the top and its text.
QString entryOf(QWidget* chooser)
{
    if (auto* c = qobject_cast<QComboBox*>(chooser)) return QString::number(c->currentIndex()) + " " + c->currentText();
    auto* v = qobject_cast<QAbstractItemView*>(chooser);
    QStringList path;
    for (QModelIndex i = v->currentIndex(); i.isValid(); i = i.parent()) path.prepend(QString::number(i.row()));
    return path.join('.') + " " + v->currentIndex().data().toString();
}

// The lists, trees and grids of the window that could choose its record: shown, taking input, with
// two entries or more, no header, no drop-down's popup. A grid whose rows take edits may choose
// what other fields show too (the contracts' list with its ticks). Then the drop-down lists of two
// entries or more: one may choose the record the others show.
QList<QWidget*> candidates(QWidget* window)
{
    QList<QWidget*> out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (v->window() != window->window() || !v->isVisible() || !v->isEnabled() || !v->model()) continue;
        if (qobject_cast<QComboBox*>(v->parentWidget()) || qobject_cast<QHeaderView*>(v)) continue;
        const QAbstractItemModel* m = v->model();
        auto* tree = qobject_cast<QTreeView*>(v);
        const int rows = m->rowCount(v->rootIndex());
        if (rows >= 2 || (tree && rows == 1 && m->hasChildren(m->index(0, 0, v->rootIndex())))) out << v;
    }
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->window() == window->window() && c->isVisible() && c->isEnabled() && !c->isEditable() && c->count() >= 2)
            out << c;
    return out;
}

// What every field of the window shows, but the cells of the view given.
QStringList shownValues(QWidget* window, QWidget* but)
{
    QStringList out;
    for (const auto& f : Field::all(window))
        if (f->control() != but) out << f->describe() + "=" + f->shown();
    return out;
}

// What the chooser highlights when it is not the one entry it stands on: empty when it is (or when
// it highlights nothing).
QString highlightFault(QWidget* chooser)
{
    auto* v = qobject_cast<QAbstractItemView*>(chooser);
    if (!v || !v->selectionModel() || v->selectionMode() == QAbstractItemView::NoSelection) return {};
    const QModelIndex at = v->currentIndex();
    QStringList other;
    for (const QModelIndex& i : v->selectionModel()->selectedIndexes())
        if (i.row() != at.row() || i.parent() != at.parent()) {
            const QString text = i.siblingAtColumn(0).data().toString();
            if (!other.contains(text)) other << text;
        }
    if (other.isEmpty()) return {};
    return "it highlights \"" + other.join("\", \"") + "\" while it stands on \"" + entryOf(chooser) +
           "\", the record the window shows";
}

// The lines of words a window shows apart from its fields: its labels, and the texts it only reads
// out (a list of the messages of its checks).
QStringList windowWords(QWidget* window)
{
    QStringList out;
    if (!window) return out;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible()) out << l->text();
    for (QPlainTextEdit* t : window->findChildren<QPlainTextEdit*>())
        if (t->isVisible() && t->isReadOnly()) out << t->toPlainText().split('\n');
    for (QTextEdit* t : window->findChildren<QTextEdit*>())
        if (t->isVisible() && t->isReadOnly()) out << t->toPlainText().split('\n');
    return out;
}

// The lines shown now that were not shown before (each line as often as it shows more often).
QStringList newLines(const QStringList& before, const QStringList& now)
{
    QHash<QString, int> was;
    for (const QString& line : before) ++was[line.trimmed()];
    QStringList out;
    for (const QString& line : now)
        if (!line.trimmed().isEmpty() && was[line.trimmed()]-- <= 0) out << line.trimmed();
    return out;
}

// A file of the application folder another program writes: it reads it, and writes nothing until
// it lets it go.
class HeldForWriting {
public:
    explicit HeldForWriting(const QString& file) : m_db(Database::openApp(file)), m_writing(m_db) {}

private:
    Database m_db;
    Transaction m_writing;
};

enum class Move { Key, Click };

// The sequences a person makes of a refusal: an invalid value refused at a move, then a valid one
// typed and a move; a store refused at a move over held files, the files let go, another value and
// a move; a cell's change refused at Return over held files (no move), the files let go, then a move;
// in a window that stores by a button (Update, Submit, Save), that button pressed over held files, the
// files let go, another value and the button again.
enum class Sequence { InvalidThenValid, HeldThenLetGo, EnterThenMove, HeldAtStoreButton };

const char* nameOf(Sequence sequence)
{
    switch (sequence) {
    case Sequence::InvalidThenValid: return "an invalid value refused, then a valid one and a move";
    case Sequence::HeldThenLetGo: return "refused over held files, let go, another value and a move";
    case Sequence::EnterThenMove: return "refused at Return over held files, let go, then a move";
    case Sequence::HeldAtStoreButton: return "stored by its button over held files, let go, another value and the button";
    }
    return "";
}

// Moves the chooser to another entry: the arrow key (down, or up when it stands on the last
// entry) with the focus on it, or a click on that entry.
void moveChooser(QWidget* chooser, Move how, bool down)
{
    if (auto* combo = qobject_cast<QComboBox*>(chooser)) {
        const QPointer<QComboBox> c = combo;
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (c && how == Move::Key) {
            QTest::keyClick(c, down ? Qt::Key_Down : Qt::Key_Up);
        } else if (c) {
            // Its list opened, another entry clicked.
            c->showPopup();
            QApplication::processEvents();
            QAbstractItemView* list = c->view();
            const QModelIndex to = c->model()->index(c->currentIndex() + (down ? 1 : -1), c->modelColumn(), c->rootModelIndex());
            list->scrollTo(to);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(to).center());
        }
        WindowWalk::settle();
        return;
    }
    auto* v = qobject_cast<QAbstractItemView*>(chooser);
    if (how == Move::Key) {
        // A view that stands on no entry shows the record of its first one: focus or the first
        // press reaches that entry, the next press another one.
        const QPointer<QAbstractItemView> view = v;
        view->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int presses = view && !view->currentIndex().isValid() ? 2 : 1;
        for (int press = 0; press < presses && view; ++press) QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
    } else {
        const QModelIndex to = neighbour(v, v->currentIndex(), down);
        if (!to.isValid()) return;
        v->scrollTo(to);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(to).center());
    }
    WindowWalk::settle();
}

// Whether the arrow key down reaches another entry from the one the chooser stands on (else up).
bool canGoDown(QWidget* chooser)
{
    if (auto* c = qobject_cast<QComboBox*>(chooser)) return c->currentIndex() < c->count() - 1;
    auto* v = qobject_cast<QAbstractItemView*>(chooser);
    return !v->currentIndex().isValid() || neighbour(v, v->currentIndex(), true).isValid();
}

// A chooser of a state: the view (by its place among the candidates and its name), the way the
// arrow keys move it, and the fields whose shown value changed with it.
struct Chooser {
    int place = 0;
    QString name;
    bool down = true;
    QSet<QString> bound;
};

class RecordSwitchSweep : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        walk = std::make_unique<WindowWalk>();
        // A clerk beside the administrator: the list of users then chooses the user shown.
        UserRecord clerk;
        clerk.userId = "CLERKONE";
        clerk.userName = "Clerk One";
        clerk.active = true;
        ASSERT_TRUE(addUser(clerk, "OLDPASSW"));
        walk->keepFiles();
    }
    void TearDown() override { walk.reset(); }

    // The choosers of the state: each candidate moved with nothing typed, kept when its current
    // entry changed and at least one field shows another value with it.
    QList<Chooser> choosersOf(const WindowWay& state)
    {
        QList<Chooser> out;
        QPointer<QWidget> window = walk->open(state);
        if (!window) return out;
        const int count = candidates(window).size();
        for (int place = 0; place < count; ++place) {
            window = walk->open(state);
            if (!window) break;
            const QList<QWidget*> views = candidates(window);
            if (place >= views.size()) break;
            QPointer<QWidget> v = views[place];
            Chooser c{place, nameOfView(v), true, {}};
            const QStringList was = shownValues(window, v);
            c.down = canGoDown(v);
            const QString at = entryOf(v);
            // A window that asks before another record shows even with nothing typed (a new record
            // just begun) is answered No, so that the record changes.
            RecordingDesktop& desk = walk->desk();
            for (int i = 0; i < 3; ++i) desk.answers << MsgResult::No;
            moveChooser(v, Move::Key, c.down);
            desk.answers.clear();
            desk.messages.clear();
            if (!window || !v || entryOf(v) == at) continue;
            const QStringList now = shownValues(window, v);
            for (const QString& f : was)
                if (!now.contains(f)) c.bound << f.section('=', 0, 0);
            // A list whose move showed the same values (the rate of each currency 1 where none
            // was stored) may still choose the record: each list that moved is tried.
            out << c;
        }
        return out;
    }

    // Types into the field of that place, moves the chooser; the fault found, if any.
    // Questions are answered as though closed (Cancel), or No first when answer is No. Held: the
    // move is made while another program holds the files a store writes (a store is refused).
    QString trial(const WindowWay& state, const Chooser& chooser, int place, const QString& expected, Move how,
                  MsgResult answer = MsgResult::Cancel, bool held = false)
    {
        QPointer<QWidget> window = walk->open(state);
        if (!window) return {};
        std::vector<std::unique_ptr<Field>> fields = Field::all(window);
        if (place >= int(fields.size()) || fields[place]->describe() != expected)
            return "the window showed other fields when opened again (" + expected + " not found)";
        const QList<QWidget*> views = candidates(window);
        if (chooser.place >= views.size() || nameOfView(views[chooser.place]) != chooser.name)
            return "the window showed other lists when opened again (" + chooser.name + " not found)";
        QPointer<QWidget> v = views[chooser.place];
        Field& field = *fields[place];
        // A drop-down typed into is the chooser itself: its own change is the fields sweep's part.
        if (field.control() == v.data()) return {};
        const FolderRows before(walk->app().path());
        RecordingDesktop& desk = walk->desk();
        desk.messages.clear();
        if (!field.type()) return {};
        ++trials;
        const QString at = entryOf(v);
        const bool answerNo = answer == MsgResult::No;
        const QString where = field.describe() + " (typed \"" + field.typed() + "\"), " + chooser.name +
                              (how == Move::Key ? chooser.down ? " by Down" : " by Up" : " by a click") +
                              (answerNo ? ", answered No" : "") + (held ? ", the files held" : "") + ": ";
        if (answerNo) desk.answers << MsgResult::No;
        {
            std::vector<std::unique_ptr<HeldForWriting>> holders;
            if (held)
                for (const QString& file : {session().fyDatabaseFile, session().companyDatabaseFile, languageFileName()})
                    if (!file.trimmed().isEmpty()) holders.push_back(std::make_unique<HeldForWriting>(file));
            moveChooser(v, how, chooser.down);
        }
        desk.answers.clear();
        if (!window || !window->isVisible() || !v) return {};   // the window went: the fields sweep's part
        const bool moved = entryOf(v) != at;
        const bool said = !desk.messages.isEmpty();
        const bool stored = before.changed();
        // One question per action, and the chooser on the record the window shows.
        // A notice of the field's own rule as the focus leaves it (a percentage over its limit
        // repaired) may come before the question; two questions, or one message twice, may not.
        int questions = 0;
        QStringList texts;
        bool repeated = false;
        for (const RecordedMessage& m : desk.messages) {
            if (m.buttons != MsgButtons::Ok) ++questions;
            const QString text = "\"" + m.text.section('\n', 0, 0).trimmed() + "\"";
            repeated = repeated || texts.contains(text);
            texts << text;
        }
        if (questions > 1 || repeated)
            return where + QString::number(desk.messages.size()) + " messages for one move: " + texts.join(", then ");
        if (const QString highlight = highlightFault(v); !highlight.isEmpty()) return where + highlight;
        if (answerNo && said && desk.messages.last().buttons == MsgButtons::YesNoCancel && !moved)
            return where + "asked, and after No it still showed the record typed for (\"" +
                   desk.messages.last().text.section('\n', 0, 0).trimmed() + "\")";
        // The typed value, or what the field's own rule made of it as the focus left it (a
        // percentage over its limit repaired); not the value shown before the typing.
        const bool kept = field.showsTyped() || !field.showsWhatItWas();
        const bool bound = chooser.bound.contains(field.describe());
        if (stored) return {};
        if (said && answerNo) return {};   // the value given up, as answered
        if (said) {
            // Answered as closed: Cancel stays on the record with what was typed; No discards it.
            const bool cancelled = desk.messages.last().buttons == MsgButtons::YesNoCancel;
            const QString asked = " (\"" + desk.messages.last().text.section('\n', 0, 0) + "\")";
            if (cancelled && moved) return where + "asked, and after Cancel it showed another record" + asked;
            if (cancelled && !kept) return where + "asked, and after Cancel the typed value was gone: it shows \"" + field.shown() + "\"" + asked;
            return {};
        }
        if (!moved) return kept ? QString() : where + "the value went without a word";
        if (!kept) return where + "another record showed and the value went without a word";
        if (bound && field.showsTyped()) return where + "another record showed with the value typed for the one before, not stored";
        return {};
    }

    // One sequence of a refusal over the field of that place, the move being the arrow key to another
    // row for a cell (from its open editor) and otherwise the chooser of the state moved by its key;
    // the fault found, if any. A sequence that
    // does not apply to the field (no move, no refusal of that kind) is no trial. byButton: the
    // invalid value is taken to the window's store button (Submit, Update, Save... or Add, where
    // the window's own checks run) rather than moved away from.
    QString sequenceTrial(const WindowWay& state, const QList<Chooser>& choosers, int place, const QString& expected,
                          Sequence sequence, bool byButton = false)
    {
        QPointer<QWidget> window = walk->open(state);   // the files as the walk began
        if (!window) return {};
        std::vector<std::unique_ptr<Field>> fields = Field::all(window);
        if (place >= int(fields.size()) || fields[place]->describe() != expected)
            return "the window showed other fields when opened again (" + expected + " not found)";
        Field& field = *fields[place];
        // Why the sequence does not apply, listed with ORVANTA_LIST_WINDOWS.
        const auto skip = [&](const QString& why) {
            skipped << state.describe() + ": " + expected + ", " + nameOf(sequence) + ": " + why;
            return QString();
        };
        if (sequence == Sequence::EnterThenMove && !field.isCell()) return skip("no cell");   // Return ends no cell's typing
        // The move: another row of the cell's grid, or another entry of the chooser; or the
        // window's store button.
        QPointer<QWidget> chooser;
        QString storeButton;
        bool down = true;
        // orAdd: a button that adds the entry typed (a new vendor's Add) when none stores it otherwise.
        const auto findStoreButton = [&](bool orAdd = false) {
            QStringList words{"update", "submit", "save", "store", "write", "apply"};
            for (const QStringList& pass : {words, orAdd ? QStringList{"add"} : QStringList{}})
                for (QPushButton* b : window->findChildren<QPushButton*>())
                    if (b->window() == window->window() && b->isVisible() && b->isEnabled() && !b->objectName().isEmpty())
                        for (const QString& word : pass)
                            if (storeButton.isEmpty() && plain(b->text()).startsWith(word)) storeButton = b->objectName();
        };
        if (byButton) {
            findStoreButton(true);
            if (storeButton.isEmpty()) return skip("no store button");
        } else if (sequence == Sequence::HeldAtStoreButton) {
            findStoreButton();
            if (storeButton.isEmpty()) return skip("no store button");
        } else if (field.isCell()) {
            auto* grid = qobject_cast<QAbstractItemView*>(field.control());
            if (!grid || grid->model()->rowCount() < 2) return skip("one row");   // no other row to move to
        } else {
            const QList<QWidget*> views = candidates(window);
            for (const Chooser& c : choosers)
                if (c.place < views.size() && nameOfView(views[c.place]) == c.name && views[c.place] != field.control() &&
                    (c.bound.contains(expected) || !chooser)) {
                    chooser = views[c.place];
                    down = c.down;
                    if (c.bound.contains(expected)) break;
                }
            // An invalid value in a window with no move is refused at its store button.
            if (!chooser && sequence == Sequence::InvalidThenValid) findStoreButton(true);
            if (!chooser && storeButton.isEmpty()) return skip("no chooser");   // nothing moves away from the field's value
        }
        const QString folder = walk->app().path();
        RecordingDesktop& desk = walk->desk();
        const auto moveOn = [&] {
            if (!storeButton.isEmpty()) {
                if (window) walk->press(window, storeButton);
                return;
            }
            if (chooser) {
                moveChooser(chooser, Move::Key, down);
                return;
            }
            auto* grid = qobject_cast<QAbstractItemView*>(field.control());
            if (!grid) return;
            // From the open editor when it is a text, as a person goes on with the arrow keys;
            // otherwise (a list or a number that takes the key itself) from the grid.
            QWidget* at = qobject_cast<QLineEdit*>(field.focus()) ? field.focus() : grid;
            if (at == grid) grid->setFocus();
            const bool below = grid->currentIndex().row() + 1 < grid->model()->rowCount();
            QTest::keyClick(at, below ? Qt::Key_Down : Qt::Key_Up);
            WindowWalk::settle();
        };
        const auto holdAll = [&folder] {
            std::vector<std::unique_ptr<HeldForWriting>> holders;
            for (const QString& file : databaseFiles(folder)) holders.push_back(std::make_unique<HeldForWriting>(file));
            return holders;
        };
        const auto texts = [&desk](bool refusalsOnly) {
            QStringList out;
            for (const RecordedMessage& m : desk.messages)
                if (!refusalsOnly || m.buttons == MsgButtons::Ok) out << m.text;
            return out;
        };
        const QString heldWords = QStringLiteral("is being changed by another user or program");
        QString where = field.describe() + ", " + nameOf(sequence) + (chooser ? ", " + nameOfView(chooser) : QString()) +
                        (storeButton.isEmpty() ? QString() : ", " + storeButton) + ": ";

        // The refusal: an invalid value, or a value stored over held files (Yes to a question
        // that asks first), refused at the move or at Return.
        QStringList refusals;
        QString original;   // what the field showed before the value refused
        if (sequence == Sequence::InvalidThenValid) {
            // A value such fields refuse: a number of zero or below, a text left empty.
            bool number = false;
            field.shown().trimmed().toDouble(&number);
            original = field.shown();
            QString invalid;
            bool typedOver = false;
            for (const QString& candidate : number ? QStringList{"0", "-1"} : QStringList{QString(), "0"})
                if (!typedOver && candidate != field.shown().trimmed()) {
                    invalid = candidate;
                    typedOver = field.typeOver(candidate);
                }
            if (!typedOver) return skip("not typed over");
            const FolderRows before(folder);
            const QStringList wordsBefore = windowWords(window);
            desk.messages.clear();
            // A question first (store it now?) answered Yes; one asked again, naming why the value
            // is refused, answered Cancel: the window keeps the value.
            desk.answers << MsgResult::Yes << MsgResult::Cancel;
            moveOn();
            desk.answers.clear();
            refusals = texts(true);
            if (refusals.isEmpty() && desk.messages.size() > 1 && desk.messages.first().buttons != MsgButtons::Ok)
                for (qsizetype i = 1; i < desk.messages.size(); ++i) refusals << desk.messages[i].text;
            // A window that lists the messages of its checks in itself says the refusal there.
            if (refusals.isEmpty() && desk.messages.isEmpty() && !storeButton.isEmpty() && !before.changed())
                refusals << newLines(wordsBefore, windowWords(window));
            // Said nothing of where the window moved away from it: the window's store button, where
            // its own checks run, is tried with it.
            if (!before.changed() && desk.messages.isEmpty() && !byButton && storeButton.isEmpty()) {
                QString button;
                for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
                    if (b->window() == window->window() && b->isVisible() && b->isEnabled())
                        for (const char* word : {"update", "submit", "save", "store", "write", "apply", "add"})
                            if (plain(b->text()).startsWith(word)) button = b->objectName();
                if (!button.isEmpty()) return sequenceTrial(state, choosers, place, expected, sequence, true);
            }
            // Taken as it is, or said nothing of: no refusal of a value of that kind.
            if (before.changed() || refusals.isEmpty())
                return skip((before.changed() ? "invalid stored" : "invalid not refused") +
                            (storeButton.isEmpty() ? QString() : " by " + storeButton) +
                            (desk.messages.isEmpty() ? QString() : ": " + texts(false).join(" | ").left(160)));
            where = field.describe() + " (refused \"" + invalid + "\"), " + nameOf(sequence) +
                    (storeButton.isEmpty() ? QString() : " by " + storeButton) + ": ";
        } else {
            original = field.shown();
            if (!field.type()) return skip("not typed");
            const auto holders = holdAll();
            desk.messages.clear();
            if (sequence == Sequence::EnterThenMove) {
                field.pressReturn();
            } else {
                desk.answers << MsgResult::Yes;
                moveOn();
            }
            desk.answers.clear();
            // No store was tried at that step (the window stores at another one): no refusal.
            if (!texts(false).join('\n').contains(heldWords)) return skip("no held refusal: " + texts(false).join(" | ").left(100));
        }
        if (!window || !window->isVisible()) return skip("window gone");
        ++sequenceTrials;
        triedWindows[int(sequence)] << state.window;
        // Then: the file let go (held no more), another value typed, a move; or the move alone
        // after Return.
        const FolderRows before(folder);
        if (sequence != Sequence::EnterThenMove && !field.type()) return {};
        // A valid value other than the one shown before the invalid one (a rate's 1 typed over
        // the 0 refused is the 1 the window showed for no rate).
        if (sequence == Sequence::InvalidThenValid && field.typed() == original && !field.type()) return {};
        const QString typed = field.typed();
        // A box ticked back shows the value stored: nothing is left to store.
        if (sequence != Sequence::EnterThenMove && !original.isNull() && typed == original) return skip("back to the value stored");
        desk.messages.clear();
        const QStringList wordsBefore = windowWords(window);
        moveOn();
        if (!window) return {};
        const bool stored = before.changed();
        const QStringList said = texts(false);
        QStringList refusedNow = texts(true);
        // The window's checks listed in it again: the new value refused there, in words.
        if (refusedNow.isEmpty() && said.isEmpty() && !stored && !storeButton.isEmpty())
            refusedNow << newLines(wordsBefore, windowWords(window));
        bool asked = false;
        for (const RecordedMessage& m : desk.messages) asked = asked || m.buttons != MsgButtons::Ok;
        if (said.join('\n').contains(heldWords))
            return where + "the file let go, a message still names it held (\"" + said.join(" | ").left(300) + "\")";
        if (sequence == Sequence::InvalidThenValid && refusedNow.isEmpty())
            for (const QString& refusal : refusals)
                for (const QString& line : refusal.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts))
                    // (the answers a question offers, in every question, are no refusal's words)
                    if (line.trimmed().size() > 12 && !line.contains("(Yes)") && said.join('\n').contains(line.trimmed()))
                        return where + "\"" + typed + "\" typed since, the refusal of the value before is said again (\"" +
                               line.trimmed() + "\")";
        if (!stored && !asked && refusedNow.isEmpty())
            return where + (sequence == Sequence::EnterThenMove ? "the change refused at Return" : "\"" + typed + "\"") +
                   " was neither stored at the next move nor asked about" + (said.isEmpty() ? "" : " (\"" + said.join(" | ").left(200) + "\")");
        return {};
    }

    std::unique_ptr<WindowWalk> walk;
    int trials = 0;
    int sequenceTrials = 0;
    QHash<int, QSet<QString>> triedWindows;   // by sequence, the windows it was tried in
    QStringList skipped;
};

} // namespace

TEST_P(RecordSwitchSweep, ATypedValueIsKeptOrAskedAboutWhenAnotherRecordIsChosen)
{
    // A held file is given up on at once rather than after the wait a user has.
    const test::BusyTimeoutScope shortWait;
    QElapsedTimer clock;
    clock.start();
    const FieldStates found = statesWithFields(*walk, QString::fromStdString(GetParam()));
    const QList<WindowWay>& ways = found.windows;
    const double walked = found.walkSeconds;
    QSet<QString> triedFields;
    QStringList faults;
    QStringList swept;
    int chooserCount = 0;
    for (const auto& [state, names] : found.states) {
        const QList<Chooser> choosers = choosersOf(state);
        if (choosers.isEmpty()) continue;
        for (const Chooser& chooser : choosers) {
            swept << state.describe() + ": " + chooser.name + " (" + QStringList(chooser.bound.values()).join(", ") + ")";
            ++chooserCount;
            bool clicked = false;
            for (int place = 0; place < names.size(); ++place) {
                // A check box the state's own press ticked or cleared: typing it only undoes that press.
                if (state.presses.contains(state.window + "/" + names[place])) continue;
                // Each field with each chooser of a window once, in the first state that offers it
                // (the states after Next or Last show the same fields for another record).
                const QString tried = state.window + (state.revised ? "@R/" : "@C/") + chooser.name + "/" + names[place];
                if (triedFields.contains(tried)) continue;
                triedFields << tried;
                QList<Move> hows{Move::Key};
                // The click for a sample: the first field the chooser shows another value in (the
                // first field tried, where it showed the same values in all).
                if (!clicked && (chooser.bound.isEmpty() || chooser.bound.contains(names[place]))) {
                    hows << Move::Click;
                    clicked = true;
                }
                for (Move how : hows) {
                    const QString fault = trial(state, chooser, place, names[place], how);
                    if (!fault.isEmpty()) faults << state.describe() + ": " + fault;
                }
                // The sample field answered No as well (the value given up once, the record chosen
                // shown), and over held files (the store refused, said once, the chooser on the
                // record that holds the value).
                if (hows.size() > 1)
                    for (Move how : hows)
                        for (const auto& [answer, held] : {std::pair{MsgResult::No, false}, std::pair{MsgResult::Cancel, true}}) {
                            const QString fault = trial(state, chooser, place, names[place], how, answer, held);
                            if (!fault.isEmpty()) faults << state.describe() + ": " + fault;
                        }
            }
        }
    }
    std::cout << GetParam() << ": " << ways.size() << " windows, " << found.states.size() << " states with fields, "
              << chooserCount << " choosers, " << trials << " trials in " << clock.elapsed() / 1000.0 << " s (the walk "
              << walked << " s)\n";
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << swept.join("\n").toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Every field of every state with a move away from it (another row of a cell's grid, another entry
// of a chooser of the window), each field of a window once, through each sequence of a refusal that
// applies to it: afterwards the value typed last is stored or asked about, and nothing said names
// a refusal that no longer holds (a held file let go, a value typed over).
TEST_P(RecordSwitchSweep, ARefusalHoldsOnlyForItsValueAndWhileItsCauseStands)
{
    const test::BusyTimeoutScope shortWait;
    QElapsedTimer clock;
    clock.start();
    const FieldStates found = statesWithFields(*walk, QString::fromStdString(GetParam()));
    QSet<QString> triedFields;
    QStringList faults;
    QHash<int, int> bySequence;
    for (const auto& [state, names] : found.states) {
        const QList<Chooser> choosers = choosersOf(state);
        for (int place = 0; place < names.size(); ++place) {
            if (state.presses.contains(state.window + "/" + names[place])) continue;
            const QString tried = state.window + (state.revised ? "@R/" : "@C/") + names[place];
            if (triedFields.contains(tried)) continue;
            triedFields << tried;
            for (Sequence sequence : {Sequence::InvalidThenValid, Sequence::HeldThenLetGo, Sequence::EnterThenMove,
                                      Sequence::HeldAtStoreButton}) {
                const int before = sequenceTrials;
                const QString fault = sequenceTrial(state, choosers, place, names[place], sequence);
                // A store by a button may have changed what the session holds of the company or the
                // year: the year is opened again from the files as the walk began.
                if (sequence == Sequence::HeldAtStoreButton && sequenceTrials > before) {
                    walk->restoreFiles();
                    walk->useYear(!state.revised);
                    walk->useYear(state.revised);
                }
                bySequence[int(sequence)] += sequenceTrials - before;
                if (!fault.isEmpty()) faults << state.describe() + ": " + fault;
            }
        }
    }
    walk->restoreFiles();
    std::cout << GetParam() << ": " << found.windows.size() << " windows, " << triedFields.size() << " fields, sequences tried: "
              << bySequence.value(int(Sequence::InvalidThenValid)) << " invalid then valid, "
              << bySequence.value(int(Sequence::HeldThenLetGo)) << " held then let go, "
              << bySequence.value(int(Sequence::EnterThenMove)) << " refused at Return then a move, "
              << bySequence.value(int(Sequence::HeldAtStoreButton)) << " held at the store button then let go, in "
              << clock.elapsed() / 1000.0 << " s\n";
    for (Sequence sequence : {Sequence::InvalidThenValid, Sequence::HeldThenLetGo, Sequence::EnterThenMove,
                              Sequence::HeldAtStoreButton}) {
        QStringList windows = triedWindows.value(int(sequence)).values();
        windows.sort();
        std::cout << "  " << nameOf(sequence) << ": " << windows.size() << " windows (" << windows.join(", ").toStdString()
                  << ")\n";
    }
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << skipped.join("\n").toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Each menu of the catalogue apart, so that each case stays short.
INSTANTIATE_TEST_SUITE_P(Menus, RecordSwitchSweep, ::testing::ValuesIn([] {
                             std::vector<std::string> menus;
                             for (const MenuDef& m : menuCatalogue()) menus.push_back(m.id.toStdString());
                             return menus;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(3); });

} // namespace orv::test
