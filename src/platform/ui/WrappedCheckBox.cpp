/*
 * Draws and measures a check box whose caption breaks onto several lines. Measuring and painting
 * share the same indent, first-line height and wrapping routine, so the height given to the layout
 * matches the lines drawn. The layout asks for a height at a given width, and each resize passes
 * the old size on for a refit.
 */
#include "platform/ui/WrappedCheckBox.h"

#include "platform/ui/WindowFit.h"
#include "platform/ui/WrappedEntries.h"

#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>

namespace orv::ui {

WrappedCheckBox::WrappedCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // Preferred lets a layout squeeze the box below its one-line size hint, down to
    // minimumSizeHint; the caption then wraps.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappedCheckBox::captionIndent() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

int WrappedCheckBox::lineHeight() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A single letter replaces the caption, so the result is one line's height whatever the
    // caption holds, even nothing.
    option.text = QStringLiteral("X");
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(1, fontMetrics().height()), this).height();
}

QRect WrappedCheckBox::captionRect() const { return rect().adjusted(captionIndent(), 0, 0, 0); }

QSize WrappedCheckBox::sizeHint() const
{
    // The caption on one line where the window has the room.
    const int width = captionIndent() + fontMetrics().horizontalAdvance(text()) + 2;
    return {width, heightForWidth(width)};
}

QSize WrappedCheckBox::minimumSizeHint() const
{
    // With letters averaging 7 pixels, a long caption asks for 84 beside the indent, while one 50
    // pixels wide asks for just 52.
    const int oneLine = fontMetrics().horizontalAdvance(text()) + 2;
    const int least = captionIndent() + std::min(oneLine, 12 * fontMetrics().averageCharWidth());
    return {least, lineHeight()};
}

int WrappedCheckBox::heightForWidth(int width) const
{
    if (text().isEmpty()) return lineHeight();
    // Despite its name, this is a height in pixels: with a 16-pixel font and a 20-pixel first
    // line, 48 pixels of text give 20 + 32 = 52.
    const int lines = wrappedTextHeight(font(), text(), width - captionIndent());
    // The lines beyond the first add to the height of the box's first line.
    return lineHeight() + std::max(0, lines - fontMetrics().height());
}

bool WrappedCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void WrappedCheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    // Another width, other lines: the layout asks again, and the window grows where it needs to.
    refitWhenLinesChange(this, event->oldSize());
}

void WrappedCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // The indicator stands beside the first line of the caption.
    const int first = lineHeight();
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    option.rect = QRect(0, (first - indicator) / 2, style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this), indicator);
    // The focus frame is drawn below, around the caption's lines, so the indicator is painted
    // without it.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    const QRect caption = captionRect();
    QTextLayout layout(text(), font());
    layOutWrapped(layout, caption.width());
    // Centres the first text line in the same height as the indicator, keeping the two level.
    const int top = (first - fontMetrics().height()) / 2;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    layout.draw(&painter, QPointF(caption.left(), top));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const QRectF lines = layout.boundingRect().translated(caption.left(), top);
        focus.rect = lines.toAlignedRect().adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace orv::ui
