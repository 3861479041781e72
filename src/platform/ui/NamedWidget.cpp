/*
 * Makes the plain controls of a window through named, which hands the text and then the parent to
 * the constructor and sets the object name. A parent, when given, owns the control, so callers
 * need not delete it.
 */
#include "platform/ui/NamedWidget.h"

#include "data/Format.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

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

// Measures with the font, style and margins the field has now, so call it after those are set. Ten
// letters of 12 pixels ask for 120 before the extras; a frameless field adds no frame width.
void fitForName(QLineEdit* field, int characters)
{
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    const QMargins margins = field->textMargins();
    // The text, the frame, the margins and the two pixels a field keeps on each side.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(characters, 'W')) + 2 * frame +
                           margins.left() + margins.right() + 6);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text)
{
    return named<QCheckBox>(parent, name, text);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title)
{
    return named<QGroupBox>(parent, name, title);
}

QTabWidget* tabs(QWidget* parent, const QString& name)
{
    auto* t = named<QTabWidget>(parent, name);
    // Eliding or scroll buttons would each let the tab bar shrink below its captions, so both are
    // off.
    t->setElideMode(Qt::ElideNone);
    t->setUsesScrollButtons(false);
    return t;
}

} // namespace orv
