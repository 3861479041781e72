// Every drop-down list of every window the program opens, in every state the window walk leaves it
// in and after each entry of a short list of the window is chosen (a list that shows other
// drop-downs for its entries): the entry a list shows is the entry the window's commands use. Each button of the window is
// pressed with the list showing the entry it shows as the window appears, and again after that same
// entry was chosen by a person: by the arrow keys (moved away and back, which tells the window of the
// entry as a click does, and of its changes besides), or, where moving away did something of its
// own, by a click on it in the open list. What the press did (the messages said, the windows shown, what the windows show, whether
// the files changed) is the same each time; a window that used another value than the one shown
// until the user chose it shows a difference.
#include "support/ui/TypedField.h"
#include "support/ui/WindowWalk.h"
#include "support/BusyTimeoutScope.h"

#include "shell/CommandCatalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <iostream>
#include <memory>

namespace orv::test {

namespace {

// The drop-down lists of the window a person chooses an entry of: shown, on, not typed into, with
// two entries or more.
QList<QComboBox*> dropDowns(QWidget* window)
{
    QList<QComboBox*> out;
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->window() == window->window() && c->isVisible() && c->isEnabled() && !c->isEditable() && c->count() >= 2 &&
            !c->objectName().isEmpty() && !insideEditorOfAnother(c, window))
            out << c;
    return out;
}

// The buttons of the window that act in it: shown, on, no check box, not the one that closes it nor
// its help.
QStringList commands(QWidget* window)
{
    QStringList out;
    QAbstractButton* close = closeButton(window);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window->window() && b->isVisible() && b->isEnabled() && b != close && !b->objectName().isEmpty() &&
            !plain(b->text()).startsWith("help") && !plain(b->text()).startsWith("ajuda"))
            out << b->objectName();
    return out;
}

// What a window shows: its texts, lists, grids (their first rows), boxes ticked and buttons on.
QStringList lookOf(QWidget* window)
{
    QStringList out{window->objectName()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window->window() || !w->isVisible()) continue;
        const QString name = w->objectName();
        if (auto* l = qobject_cast<QLabel*>(w))
            out << name + ":" + l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            out << name + ":" + e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            out << name + ":" + p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            out << name + ":" + t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            out << name + ":" + c->currentText();
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            out << name + ":" + (b->isChecked() ? "ticked" : "not ticked");
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << name + ":" + (b->isEnabled() ? "on" : "off");
        else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            if (qobject_cast<QHeaderView*>(v) || qobject_cast<QComboBox*>(v->parentWidget()) || !v->model()) continue;
            const QAbstractItemModel* m = v->model();
            out << name + ": " + QString::number(m->rowCount()) + " rows";
            for (int r = 0; r < std::min(m->rowCount(), 30); ++r) {
                QStringList row;
                for (int c = 0; c < m->columnCount(); ++c) row << m->index(r, c).data().toString();
                out << name + " row " + QString::number(r + 1) + ":" + row.join('|');
            }
        }
    }
    return out;
}

enum class Choice { AsShown, ByKeys, ByClick };

const char* nameOf(Choice c)
{
    switch (c) {
    case Choice::AsShown: return "as the window shows it";
    case Choice::ByKeys: return "chosen again by the arrow keys";
    case Choice::ByClick: return "chosen again by a click in its list";
    }
    return "";
}

class DropDownSweep : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { walk = std::make_unique<WindowWalk>(); }
    void TearDown() override { walk.reset(); }

    // The list of that name in the state's window showing the entry it shows as the window appears,
    // or that entry chosen again as a person chooses it, then the button pressed; what the press
    // did, or empty when the choice itself did something (asked, moved another record in) or the
    // window did not show the list.
    QStringList pressed(const WindowWay& state, const QString& list, const QString& button, Choice choice,
                        const QString& view = {}, int row = -1)
    {
        QPointer<QWidget> window = openAt(state, view, row);
        if (!window) return {};
        // As the window shows its lists, the press is the same whichever list is looked at.
        QPointer<QComboBox> combo = choice == Choice::AsShown ? nullptr : window->findChild<QComboBox*>(list);
        if (choice != Choice::AsShown && (!combo || !dropDowns(window).contains(combo))) return {};
        const int shown = combo ? combo->currentIndex() : -1;
        const QString shownText = combo ? combo->currentText() : QString();
        RecordingDesktop& desk = walk->desk();
        desk.messages.clear();
        const FolderRows before(walk->app().path());
        const QStringList looked = lookOf(window);
        if (choice == Choice::ByKeys) {
            combo->setFocus(Qt::TabFocusReason);
            const bool last = shown >= combo->count() - 1;
            QTest::keyClick(combo, last ? Qt::Key_Up : Qt::Key_Down);
            WindowWalk::settle();
            if (combo) QTest::keyClick(combo, last ? Qt::Key_Down : Qt::Key_Up);
            WindowWalk::settle();
        } else if (choice == Choice::ByClick) {
            combo->showPopup();
            QApplication::processEvents();
            QAbstractItemView* view = combo->view();
            const QModelIndex at = combo->model()->index(std::max(shown, 0), combo->modelColumn(), combo->rootModelIndex());
            view->scrollTo(at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
            WindowWalk::settle();
        }
        // The choice did something of its own, or did not come back to the entry shown: not this
        // sweep's part (the record switch sweep's).
        if (!window || (choice != Choice::AsShown && (!combo || combo->currentText() != shownText)) ||
            !desk.messages.isEmpty() || before.changed())
            return {};
        // A choice that changed what the window shows besides (fields that follow the entry, set
        // anew as it changed away and back) is an edit of its own, not the entry shown.
        if (lookOf(window) != looked) return {};
        walk->press(window, button);
        QStringList out;
        for (const RecordedMessage& m : desk.messages) out << "said: " + m.text;
        out << (before.changed() ? "files changed" : "files unchanged");
        for (QWidget* w : walk->openWindows()) out << lookOf(w);
        // The time of day a press stamps (a year's last update) is no part of what it did.
        static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b"));
        for (QString& l : out) l.replace(time, QStringLiteral("<time>"));
        return out;
    }

    // The state's window, with the entry of that row of the view clicked as a person picks it (a
    // window may show what it offers for an entry at its click alone) when a view is given.
    QWidget* openAt(const WindowWay& state, const QString& view, int row)
    {
        QPointer<QWidget> window = walk->open(state);
        if (!window || view.isEmpty()) return window;
        return clickEntry(window, view, row);
    }

    // The window with the entry of that row of the view clicked, or none where the view has no
    // such row or the click took the window away.
    static QWidget* clickEntry(QPointer<QWidget> window, const QString& view, int row)
    {
        auto* v = window->findChild<QAbstractItemView*>(view);
        if (!v || !v->model() || row >= v->model()->rowCount(v->rootIndex())) return nullptr;
        const QModelIndex at = v->model()->index(row, 0, v->rootIndex());
        v->scrollTo(at);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(at).center());
        WindowWalk::settle();
        return window;
    }

    std::unique_ptr<WindowWalk> walk;
};

} // namespace

TEST_P(DropDownSweep, TheEntryAListShowsIsTheEntryItsWindowUses)
{
    const test::BusyTimeoutScope shortWait;
    QElapsedTimer clock;
    clock.start();
    const QList<WindowWay> windows = walk->findWindows({QString::fromStdString(GetParam())});
    QList<WindowWay> states = windows;
    states << walk->states() << walk->modes();
    QSet<QString> tried;   // each list of a window with each button once
    QHash<QString, QStringList> asShownOf;   // what each button of a state did with its lists as shown
    QStringList faults;
    int lists = 0, presses = 0;
    // The states with the lists they show: each state, and each entry chosen in a short list of its
    // window where that shows lists the window did not show (a condition's values for its field).
    struct Reached {
        WindowWay state;
        QString view;   // the view whose entry is clicked first, none for the state as it is
        int row = -1;
        QStringList lists;
    };
    QList<Reached> reached;
    QSet<QString> explored;
    for (const WindowWay& state : states) {
        QPointer<QWidget> window = walk->open(state);
        if (!window) continue;
        QStringList names;
        for (QComboBox* c : dropDowns(window)) names << c->objectName();
        reached << Reached{state, {}, -1, names};
        // The entries of short lists are chosen in a window as it first shows, once per window.
        if (explored.contains(state.window) || (!state.presses.isEmpty() && state.presses.last().startsWith(state.window + "/")))
            continue;
        explored << state.window;
        QList<QPair<QString, int>> views;
        for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
            if (v->window() == window->window() && v->isVisible() && v->isEnabled() && !v->objectName().isEmpty() &&
                v->model() && !qobject_cast<QComboBox*>(v->parentWidget()) && !qobject_cast<QHeaderView*>(v) &&
                v->model()->rowCount(v->rootIndex()) >= 2 && v->model()->rowCount(v->rootIndex()) <= 40 &&
                v->selectionMode() != QAbstractItemView::NoSelection)
                views << qMakePair(v->objectName(), v->model()->rowCount(v->rootIndex()));
        // The entries are clicked one after another in one window, opened again only where a
        // click took it away or asked something; each entry found showing lists of its own is
        // tried below in a window opened for it alone.
        for (const auto& [view, rows] : views) {
            QPointer<QWidget> again;
            for (int row = 0; row < rows; ++row) {
                walk->desk().messages.clear();
                again = again ? clickEntry(again, view, row) : openAt(state, view, row);
                if (!again) continue;
                QStringList more;
                for (QComboBox* c : dropDowns(again))
                    if (!names.contains(c->objectName())) more << c->objectName();
                if (!more.isEmpty()) reached << Reached{state, view, row, more};
                if (!walk->desk().messages.isEmpty()) again = nullptr;
            }
        }
    }
    for (const Reached& at : reached) {
        const WindowWay& state = at.state;
        const QStringList& names = at.lists;
        QPointer<QWidget> window = openAt(state, at.view, at.row);
        if (!window) continue;
        const QStringList buttons = commands(window);
        for (const QString& list : names) {
            bool counted = false;
            for (const QString& button : buttons) {
                const QString key = state.window + (state.revised ? "@R/" : "@C/") + at.view + "#" + QString::number(at.row) +
                                    "/" + list + "/" + button;
                if (tried.contains(key)) continue;
                tried << key;
                const QString pressKey = state.describe() + "|" + at.view + "#" + QString::number(at.row) + "/" + button;
                if (!asShownOf.contains(pressKey))
                    asShownOf.insert(pressKey, pressed(state, {}, button, Choice::AsShown, at.view, at.row));
                const QStringList asShown = asShownOf.value(pressKey);
                if (asShown.isEmpty()) continue;
                bool told = false;   // the keys told the window of the entry: a click tells it no more
                for (Choice choice : {Choice::ByKeys, Choice::ByClick}) {
                    if (told) break;
                    QStringList chosen = pressed(state, list, button, choice, at.view, at.row);
                    if (chosen.isEmpty()) continue;
                    told = true;
                    if (!counted) ++lists;
                    counted = true;
                    ++presses;
                    // Moved away and back by the keys, the entry was chosen twice: a window may
                    // count that as an edit and store the record at the press (its values as
                    // shown). What the press shows and says is compared, not whether it stored.
                    QStringList shownThen = asShown;
                    if (choice == Choice::ByKeys) {
                        chosen.removeIf([](const QString& l) { return l.startsWith("files "); });
                        shownThen.removeIf([](const QString& l) { return l.startsWith("files "); });
                    }
                    if (chosen == shownThen) continue;
                    QStringList differs;
                    for (const QString& l : chosen)
                        if (!shownThen.contains(l)) differs << "now \"" + l.left(160) + "\"";
                    for (const QString& l : shownThen)
                        if (!chosen.contains(l)) differs << "was \"" + l.left(160) + "\"";
                    faults << state.describe() + (at.view.isEmpty() ? QString() : ", " + at.view + " entry " + QString::number(at.row + 1) + " clicked") + ": " + list + " " + nameOf(choice) + ", then " + button +
                                  " did otherwise than with the entry as shown: " + differs.mid(0, 4).join("; ");
                }
            }
        }
    }
    std::cout << GetParam() << ": " << windows.size() << " windows, " << lists << " lists, " << presses
              << " presses after a choice in " << clock.elapsed() / 1000.0 << " s\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Menus, DropDownSweep, ::testing::ValuesIn([] {
                             std::vector<std::string> menus;
                             for (const MenuDef& m : menuCatalogue()) menus.push_back(m.id.toStdString());
                             return menus;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(3); });

} // namespace orv::test
