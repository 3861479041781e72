#include "platform/ui/TabChain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace orv::ui {

namespace {

// Enter and Escape, which go on to the window for its default and cancel buttons.
bool dialogKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

class KeyDropper : public QObject {
public:
    KeyDropper(QObject* parent, std::function<bool(int)> drops, Shortcuts shortcuts)
        : QObject(parent), m_drops(std::move(drops)), m_shortcuts(shortcuts)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (press || (event->type() == QEvent::ShortcutOverride && m_shortcuts == Shortcuts::Claimed)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!movesBetweenControls(key) && m_drops(key->key())) {
                // A claimed shortcut's key comes back as a key press, which is dropped.
                event->accept();
                return press;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> m_drops;
    Shortcuts m_shortcuts;
};

// A control that Tab can stop at: it takes focus by Tab itself, and is not a piece of a grid.
bool tabStop(const QWidget* w, const QWidget* part)
{
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) return false;
    for (const QWidget* p = w->parentWidget(); p && p != part->parentWidget(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return false;
    return true;
}

// Turns off the walk of a table's cells by Tab as the table is first polished, before it shows.
class GridTabFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An entry grid keeps Tab for moving on to the next cell to type in.
        if (event->type() == QEvent::Polish)
            if (auto* table = qobject_cast<QTableView*>(watched); table && table->editTriggers() == QAbstractItemView::NoEditTriggers)
                table->setTabKeyNavigation(false);
        return false;
    }
};

} // namespace

void keepTabOutOfGrids()
{
    static QPointer<GridTabFilter> installed;
    if (!qApp || installed) return;
    installed = new GridTabFilter(qApp);
    qApp->installEventFilter(installed);
}

void chainTabOrder(const QList<QWidget*>& parts)
{
    QList<QWidget*> order;
    for (QWidget* part : parts) {
        if (!part) continue;
        if (tabStop(part, part)) order << part;
        // The part's controls in the order the focus chain holds them now.
        for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain())
            if (part->isAncestorOf(w) && tabStop(w, part) && !order.contains(w)) order << w;
    }
    for (qsizetype k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void focusFirstControl(QWidget* window)
{
    if (!window || window->isAncestorOf(window->window()->focusWidget())) return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && tabStop(w, window) && w->isVisibleTo(window) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void focusNextControl(QWidget* from)
{
    QWidget* next = from->nextInFocusChain();
    while (next && next != from) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(from->window()) &&
            next->focusProxy() == nullptr)
            break;
        next = next->nextInFocusChain();
    }
    if (next && next != from) next->setFocus(Qt::TabFocusReason);
}

bool movesBetweenControls(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void dropKeys(QWidget* control, std::function<bool(int)> drops, Shortcuts shortcuts)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && drops(Qt::Key_Tab))
        view->setTabKeyNavigation(false);
    control->installEventFilter(new KeyDropper(control, std::move(drops), shortcuts));
}

bool sideArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right; }

void takeNoKeys(QWidget* control, Shortcuts shortcuts)
{
    if (shortcuts == Shortcuts::Claimed) {
        dropKeys(control, [](int key) { return !dialogKey(key); });
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) view->setTabKeyNavigation(false);
    dropKeys(control, [](int key) { return !dialogKey(key) && key != Qt::Key_Tab && key != Qt::Key_Backtab; },
             Shortcuts::Act);
}

} // namespace orv::ui
