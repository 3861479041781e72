#pragma once
#include <QString>
#include <QWidget>
#include <utility>

namespace orv {

// Controls carry their names as object names, by which tests and tools find them.

// A control with its object name given: named(new QLabel("Name:", this), "Label1").
template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A new control of type W made as new W(args..., parent), with its object name:
// named<QLabel>(this, "Label1", "Name:").
template <class W, class... Args>
W* named(QWidget* parent, const QString& name, Args&&... args)
{
    return named(new W(std::forward<Args>(args)..., parent), name);
}

} // namespace orv
