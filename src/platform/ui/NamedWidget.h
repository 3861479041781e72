#pragma once
#include <QString>
#include <QWidget>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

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

// The plain controls of the windows, each made with its parent and its object name. A tip left
// empty sets no tool tip.
QLabel* label(QWidget* parent, const QString& name, const QString& text);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {});
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text = {}, const QString& tip = {});
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text = {});
// A field that shows a name: at least as wide as a name of `characters` wide letters, so that
// every stored name shows whole. Names hold up to kNameLength characters where nothing shorter
// is set.
inline constexpr int kNameLength = 50;
void fitForName(QLineEdit* field, int characters = kNameLength);
// A frame with a title around a group of controls.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& title);
// Tabs whose captions all show whole, each tab as wide as its caption (none shortened, no
// scroll arrows): the tab widget asks its layout for the room of every caption.
QTabWidget* tabs(QWidget* parent, const QString& name);

} // namespace orv
