#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    return named<QLabel>(parent, name, text);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* b = named<QPushButton>(parent, name, text);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* e = named<QLineEdit>(parent, name, text);
    if (!tip.isEmpty()) e->setToolTip(tip);
    return e;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text)
{
    return named<QCheckBox>(parent, name, text);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title)
{
    return named<QGroupBox>(parent, name, title);
}

} // namespace orv
