// The keys in every window the commands open: every list, tree and grid acts on the entry chosen
// with the keys as on the same entry clicked (the window is left in the same state either way),
// Escape presses the window's Cancel, or its Close or Exit where there is no Cancel on, and Enter
// in a search box searches.
#include "shell/CommandCatalogue.h"
#include "support/LayoutSweep.h"
#include "support/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

using namespace orv;

namespace {

const QSet<QString> kNotWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                "ID_Practical", "ID_Web", "ID_doc", "ID_Open"};

// The lists whose entries are actions, each pick adding one (a click, or Enter on the entry
// reached with the arrows), as "window/list".
const QSet<QString> kPickedByEnter{"Frmquery1/SSDBGrid1"};

// The lists, trees and grids a person chooses in: shown, enabled, of two rows or more, and not a
// piece of another control (a calendar's days).
QList<QAbstractItemView*> listsOf(QWidget* window)
{
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(v) || !v->isVisibleTo(window) || !v->isEnabled() || !v->model()) continue;
        bool piece = false;
        for (QWidget* p = v->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QCalendarWidget*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p))
                piece = true;
        if (!piece && v->model()->rowCount() >= 2) lists << v;
    }
    return lists;
}

// The second entry a person sees in the list: its second shown row, in its first shown column.
QModelIndex secondEntry(QAbstractItemView* v)
{
    int column = 0;
    if (auto* t = qobject_cast<QTableView*>(v))
        while (column < v->model()->columnCount() && t->isColumnHidden(column)) ++column;
    if (auto* t = qobject_cast<QTreeView*>(v)) {
        while (column < v->model()->columnCount() && t->isColumnHidden(column)) ++column;
        return t->indexBelow(v->model()->index(0, column));
    }
    int shown = 0;
    for (int row = 0; row < v->model()->rowCount(); ++row) {
        if (auto* t = qobject_cast<QTableView*>(v); t && t->isRowHidden(row)) continue;
        if (++shown == 2) return v->model()->index(row, column);
    }
    return {};
}

// Where a widget sits in the window, as a name that is the same in every instance of it.
QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        const int at = parent ? int(parent->children().indexOf(const_cast<QWidget*>(p))) : 0;
        parts.prepend(QString("%1:%2#%3").arg(p->metaObject()->className(), p->objectName()).arg(at));
    }
    return parts.join('/');
}

// What the window shows: the texts, ticks and states of its controls, the current entries of its
// lists (but the one chosen in), the windows open and the messages shown.
QMap<QString, QString> stateOf(QWidget* window, const QAbstractItemView* chosenIn, const QStringList& messages,
                               const QStringList& windows)
{
    QMap<QString, QString> state;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == chosenIn || (chosenIn && chosenIn->isAncestorOf(w))) continue;
        const QString key = pathOf(w, window);
        QString value;
        if (auto* e = qobject_cast<QLineEdit*>(w)) value = e->text();
        else if (auto* l = qobject_cast<QLabel*>(w)) value = l->text();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) value = t->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) value = t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w)) value = c->currentText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) value = b->isCheckable() && b->isChecked() ? "ticked" : "";
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            value = QString("%1 rows, at %2").arg(v->model()->rowCount()).arg(v->currentIndex().row());
        else continue;
        state.insert(key, QString("%1%2").arg(value, w->isEnabled() ? "" : " (off)"));
    }
    state.insert("messages", messages.join('|'));
    state.insert("windows", windows.join(','));
    return state;
}

class ListKeys : public test::YearLayoutSweep {
protected:
    // Runs the command as its tool does; the window it shows in front, or null.
    QWidget* open(const CommandDef& c)
    {
        session().fyStatus = c.menuId == "ID_Budget" || c.id == "ID_ReplaceCFY" ? "R" : m_status;
        desktop.messages.clear();
        QAction* a = main->tool(c.id);
        a->setEnabled(true);
        a->trigger();
        processDeletes();
        QMdiSubWindow* front = main->mdiArea()->activeSubWindow();
        return front ? front->widget() : nullptr;
    }

    QStringList openWindows() const
    {
        QStringList names;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget()) names << sub->widget()->objectName();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible()) names << w->objectName();
        names.sort();
        return names;
    }

    enum class By { Nothing, Click, Keys };

    // The state the window is left in once the second entry of its list number k is chosen, by a
    // click or with the keys (or as it opens); empty when the window or the list is not there.
    QMap<QString, QString> choose(const CommandDef& c, int k, By by, QString* listName)
    {
        QWidget* w = open(c);
        const QList<QAbstractItemView*> lists = w ? listsOf(w) : QList<QAbstractItemView*>();
        if (k >= lists.size()) return {};
        QAbstractItemView* v = lists[k];
        *listName = w->objectName() + "/" + test::tabName(v);
        const QModelIndex target = secondEntry(v);
        if (!target.isValid() || !(target.flags() & Qt::ItemIsEnabled)) return {};
        v->scrollTo(target);
        if (by == By::Keys) {
            v->setFocus(Qt::TabFocusReason);
            // To the first entry (Ctrl+Home in a table, whose Home goes to the first column), then down.
            QTest::keyClick(v, Qt::Key_Home, qobject_cast<QTableView*>(v) ? Qt::ControlModifier : Qt::NoModifier);
            const auto reached = [v, target] { return v->currentIndex().siblingAtColumn(target.column()) == target; };
            for (int i = 0; i < v->model()->rowCount() && !reached(); ++i) QTest::keyClick(v, Qt::Key_Down);
            if (kPickedByEnter.contains(*listName)) QTest::keyClick(v, Qt::Key_Return);
        } else if (by == By::Click) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(target).center());
        }
        processDeletes();
        QMap<QString, QString> state = stateOf(w, v, desktop.messageTexts(), openWindows());
        state.insert("chosen row", QString::number(v->currentIndex().row()));
        desktop.messages.clear();
        closeAll();
        return state;
    }

    QString m_status;
};

TEST_P(ListKeys, EveryListActsOnTheEntryChosenWithTheKeysAsOnOneClicked)
{
    QApplication::setActiveWindow(main);
    m_status = session().fyStatus;
    QStringList problems;
    int compared = 0;
    for (const CommandDef& c : commandCatalogue()) {
        if (c.isSeparator() || kNotWindows.contains(c.id)) continue;
        QAction* a = main->tool(c.id);
        if (!a || a->menu()) continue;
        QWidget* w = open(c);
        const qsizetype lists = w ? listsOf(w).size() : 0;
        closeAll();
        for (int k = 0; k < lists; ++k) {
            QString name;
            QMap<QString, QString> opened = choose(c, k, By::Nothing, &name);
            const QMap<QString, QString> clicked = choose(c, k, By::Click, &name);
            const QMap<QString, QString> keyed = choose(c, k, By::Keys, &name);
            if (clicked.isEmpty() || keyed.isEmpty()) continue;
            // A list that only shows (a click changes nothing but its own row) is chosen in by nobody.
            opened.insert("chosen row", clicked.value("chosen row"));
            if (opened == clicked) continue;
            ++compared;
            // A time of day shown (a clock) moves by itself between the openings of the window.
            static const QRegularExpression clock("\\d\\d:\\d\\d:\\d\\d");
            for (auto it = clicked.cbegin(); it != clicked.cend(); ++it)
                if (keyed.value(it.key()) != it.value() && !it.value().contains(clock))
                    problems << QString("%1 (%2): %3 is \"%4\" after a click, \"%5\" after the keys")
                                    .arg(name, c.id, it.key(), it.value(), keyed.value(it.key()));
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

// The button Escape stands for in the window: its Cancel when on, else its Close or Exit.
QAbstractButton* escapeButton(QWidget* window)
{
    const auto find = [window](const QStringList& captions) -> QAbstractButton* {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisibleTo(window) && b->isEnabled() && captions.contains(QString(b->text()).remove('&')))
                return b;
        return nullptr;
    };
    if (QAbstractButton* cancel = find({"Cancel"})) return cancel;
    return find({"Close", "Exit"});
}

TEST_P(ListKeys, EscapeInEveryWindowPressesCancelOrClose)
{
    QApplication::setActiveWindow(main);
    m_status = session().fyStatus;
    QStringList problems;
    for (const CommandDef& c : commandCatalogue()) {
        if (c.isSeparator() || kNotWindows.contains(c.id)) continue;
        QAction* a = main->tool(c.id);
        if (!a || a->menu()) continue;
        QPointer<QWidget> w = open(c);
        if (!w) continue;
        const QString name = w->objectName();
        QAbstractButton* button = escapeButton(w);
        // The work windows' tool bar has the Exit tool in place of a button.
        QAction* exitTool = nullptr;
        for (QToolBar* bar : w->findChildren<QToolBar*>())
            if (QAction* t = bar->findChild<QAction*>("ID_Exit"); t && t->isEnabled()) exitTool = t;
        if (!button && !exitTool) {
            closeAll();
            continue;
        }
        QSignalSpy pressed(button ? static_cast<QObject*>(button) : exitTool,
                           button ? SIGNAL(clicked(bool)) : SIGNAL(triggered(bool)));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : w.data(), Qt::Key_Escape);
        processDeletes();
        if (pressed.isEmpty() && w && w->isVisible())
            problems << QString("%1 (%2): Escape does not press %3").arg(name, c.id,
                                                                        button ? QString(button->text()).remove('&') : "Exit");
        desktop.messages.clear();
        closeAll();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

TEST_P(ListKeys, EnterInEverySearchBoxSearches)
{
    QApplication::setActiveWindow(main);
    m_status = session().fyStatus;
    QStringList searched, problems;
    for (const CommandDef& c : commandCatalogue()) {
        if (c.isSeparator() || kNotWindows.contains(c.id)) continue;
        QAction* a = main->tool(c.id);
        if (!a || a->menu()) continue;
        QWidget* w = open(c);
        auto* findWhat = w ? w->findChild<QLineEdit*>("ID_FindWhat") : nullptr;
        auto* tree = w ? w->findChild<QTreeWidget*>("TreeView1") : nullptr;
        if (findWhat && tree && (tree->topLevelItemCount() > 1 || (tree->topLevelItemCount() == 1 && tree->topLevelItem(0)->childCount() > 0))) {
            // The last node of the top level (or of the one root's children), typed whole.
            QTreeWidgetItem* node = tree->topLevelItem(tree->topLevelItemCount() - 1);
            if (tree->topLevelItemCount() == 1 && node->childCount() > 0) node = node->child(node->childCount() - 1);
            const QString last = node->text(0);
            findWhat->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(findWhat, last);
            QTest::keyClick(findWhat, Qt::Key_Return);
            processDeletes();
            searched << w->objectName();
            if (!tree->currentItem() || tree->currentItem()->text(0) != last)
                problems << QString("%1 (%2): Enter in Find What does not find \"%3\"").arg(w->objectName(), c.id, last);
        }
        desktop.messages.clear();
        closeAll();
    }
    // The accounts window, the company totals, the summary view and the manual input search.
    for (const char* window : {"bdtree", "FrmViewCorp2", "frmViewsum", "FrmMinput"})
        EXPECT_TRUE(searched.contains(window)) << window;
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screen, ListKeys, ::testing::Values(test::LayoutCase{QSize(1280, 1024)}), test::caseName);

} // namespace
