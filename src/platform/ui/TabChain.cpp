#include "platform/ui/TabChain.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWidget>

namespace orv::ui {

namespace {

bool dialogKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

// A control that Tab can stop at: it takes focus by Tab itself, and is not a piece of a grid.
class KeyEater : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            // Enter and Escape go on to the window, for its default and cancel buttons.
            if (movesBetweenControls(static_cast<QKeyEvent*>(event)) || dialogKey(static_cast<QKeyEvent*>(event)))
                return false;
            event->accept();
            return event->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool tabStop(const QWidget* w, const QWidget* part)
{
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) return false;
    for (const QWidget* p = w->parentWidget(); p && p != part->parentWidget(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return false;
    return true;
}

} // namespace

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

bool movesBetweenControls(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void takeNoKeys(QWidget* control)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) view->setTabKeyNavigation(false);
    control->installEventFilter(new KeyEater(control));
}

} // namespace orv::ui
