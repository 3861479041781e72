// The states of the windows of one menu that offer fields of stored data, as the sweeps over those
// fields take them: each window as the walk first shows it, then in each state a press left it in,
// then in each mode; two states that offer the same fields and buttons (in either year, or after
// presses that changed only what the fields show) are taken once.
#pragma once

#include "support/ui/TypedField.h"
#include "support/ui/WindowWalk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

namespace orv::test {

struct FieldState {
    WindowWay state;
    QStringList fields;   // as Field::describe names them
};

struct FieldStates {
    QList<WindowWay> windows;   // the windows the menu opens, as the walk found them
    QList<FieldState> states;
    double walkSeconds = 0;
};

// What a state of a window offers: its fields of stored data and the buttons it has on.
inline QString lookOf(const WindowWay& way, QWidget* window, QStringList* fields)
{
    QStringList out{way.window};
    for (const auto& f : Field::all(window)) *fields << f->describe();
    out << *fields;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window->window() && b->isVisible() && b->isEnabled() && !qobject_cast<QCheckBox*>(b))
            out << "button " + b->objectName();
    return out.join('|');
}

// depth: how many presses deep the walk goes from the command windows; alsoFound is called with
// each window found, as the walk's onFound.
inline FieldStates statesWithFields(WindowWalk& walk, const QString& menu, int depth = 2,
                                    const std::function<void(const WindowWay&, QWidget*)>& alsoFound = {})
{
    QElapsedTimer clock;
    clock.start();
    struct Look {
        QString look;
        QStringList fields;
    };
    QHash<QString, Look> looks;
    const auto look = [&looks](const WindowWay& way, QWidget* window) {
        Look& l = looks[way.describe()];
        l.look = lookOf(way, window, &l.fields);
    };
    walk.onFound([&](const WindowWay& way, QWidget* window) {
        look(way, window);
        if (alsoFound) alsoFound(way, window);
    });
    walk.onState(look);
    FieldStates out;
    out.windows = walk.findWindows({menu}, depth);
    walk.onFound({});
    walk.onState({});
    out.walkSeconds = clock.elapsed() / 1000.0;
    QList<WindowWay> states = out.windows;
    states << walk.states() << walk.modes();
    QSet<QString> seen;
    for (const WindowWay& state : states) {
        if (!looks.contains(state.describe())) {
            QWidget* window = walk.open(state);
            if (!window) continue;
            look(state, window);
        }
        const Look& l = looks[state.describe()];
        if (l.fields.isEmpty() || seen.contains(l.look)) continue;
        seen << l.look;
        out.states << FieldState{state, l.fields};
    }
    return out;
}

// The windows (by name) the administrator's walk finds in the menu. A sweep that walks as another
// user sweeps only the windows that user alone sees (his own password window, and what it opens):
// the others are the administrator's sweep's.
inline QSet<QString> administratorsWindows(const QString& menu, int depth = 2)
{
    WindowWalk admin;
    QSet<QString> out;
    for (const WindowWay& w : admin.findWindows({menu}, depth)) out << w.window;
    for (const WindowWay& w : admin.reopened()) out << w.window;
    return out;
}

// Whether the way passes through a window that is not among those given (the administrator's).
inline bool reachesAnotherWindow(const WindowWay& way, const QSet<QString>& windows)
{
    if (!windows.contains(way.window)) return true;
    for (const QString& press : way.presses)
        if (!windows.contains(press.section('/', 0, 0))) return true;
    return false;
}

// The states of the menu's windows with fields, as statesWithFields finds them with the walk's user;
// for a user who is not the administrator only those of the windows he alone sees (others, the
// administrator's windows, given).
inline FieldStates statesOfUser(WindowWalk& walk, const QString& menu, const QSet<QString>& others, int depth = 2,
                                const std::function<void(const WindowWay&, QWidget*)>& alsoFound = {})
{
    FieldStates found = statesWithFields(walk, menu, depth, alsoFound);
    if (walk.user() == WalkUser::Administrator) return found;
    QList<FieldState> own;
    for (const FieldState& s : found.states)
        if (reachesAnotherWindow(s.state, others)) own << s;
    found.states = own;
    return found;
}

} // namespace orv::test
