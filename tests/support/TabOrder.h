#pragma once
// The order in which Tab walks a window's controls, and where it leaves reading order.
#include <QAbstractItemView>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace orv::test {

// The controls Tab stops at in a window, in Tab order, starting with the first one: the visible,
// enabled controls that take focus by Tab and hand it to no other control.
inline QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        if (w->focusProxy()) continue;
        // An editor open in a grid belongs to the grid.
        bool inView = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) inView = true;
        if (inView) continue;
        if (stops.contains(w)) break;
        stops << w;
    }
    return stops;
}

inline QString tabName(const QWidget* w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    QString name = w->metaObject()->className();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) return name + " in " + p->objectName();
    return name;
}

inline QStringList tabNames(const QList<QWidget*>& stops)
{
    QStringList names;
    for (const QWidget* w : stops) names << tabName(w);
    return names;
}

// Where Tab leaves reading order in the window. Reading order is judged within each container
// (the window, a frame), between the parts of it that hold a stop: Tab finishes a part before it
// moves on, and moves on to the right (the same row, or the next column) or down (the next row),
// never up within a column nor back to the left within a row.
inline QStringList tabOrderProblems(QWidget* window)
{
    const QList<QWidget*> stops = tabStops(window);
    QStringList problems;
    QMap<QWidget*, QList<QWidget*>> partsOf;   // container -> its parts in the order Tab reaches them
    for (QWidget* stop : stops)
        for (QWidget* part = stop; part != window; part = part->parentWidget()) {
            QWidget* container = part->parentWidget();
            QList<QWidget*>& parts = partsOf[container];
            if (parts.isEmpty() || parts.last() != part) {
                if (parts.contains(part))
                    problems << QString("Tab comes back to %1 in %2").arg(tabName(part), tabName(container));
                parts << part;
            }
        }
    constexpr int tol = 2;
    for (auto it = partsOf.cbegin(); it != partsOf.cend(); ++it) {
        const QList<QWidget*>& parts = it.value();
        for (int i = 1; i < parts.size(); ++i) {
            const QRect a = parts[i - 1]->geometry();
            const QRect b = parts[i]->geometry();
            const bool right = b.left() >= a.right() - tol;
            const bool below = b.top() >= a.bottom() - tol;
            const bool sameRowOnward = b.top() < a.bottom() && a.top() < b.bottom() && b.left() > a.left();
            if (!right && !below && !sameRowOnward)
                problems << QString("Tab goes from %1 to %2, %3").arg(tabName(parts[i - 1]), tabName(parts[i]),
                                                                      b.top() < a.top() ? "up" : "back to the left");
        }
    }
    return problems;
}

} // namespace orv::test
