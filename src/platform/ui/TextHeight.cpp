/*
 * Caps a text box's maximum height at what its wrapped text needs, or at a least number of lines
 * when that is more. An event filter owned by the box measures the text again when the text, the
 * font or the viewport's width changes, and sets new limits only where they differ.
 */
#include "platform/ui/TextHeight.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orv::ui {

namespace {

// The height of the box's text laid out in lines of its viewport's width, as the box wraps it.
int textHeight(const QPlainTextEdit* box)
{
    const qreal margin = box->document()->documentMargin();
    QString lines = box->toPlainText();
    // QTextLayout lays out one paragraph and does not break at a newline, so each one becomes a
    // line separator, which it does break at.
    lines.replace('\n', QChar::LineSeparator);
    QTextLayout layout(lines, box->font());
    QTextOption option = box->document()->defaultTextOption();
    option.setWrapMode(box->lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : box->wordWrapMode());
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1, since a viewport narrower than the margins and cursor would give a negative
        // width.
        line.setLineWidth(std::max<qreal>(1, box->viewport()->width() - 2 * margin - box->cursorWidth()));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height + 2 * margin));
}

class HeightToText : public QObject {
public:
    HeightToText(QPlainTextEdit* box, int leastLines) : QObject(box), m_box(box), m_least(leastLines)
    {
        // The viewport is resized by the box's own resize handling: its width is known then.
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { fit(); });
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == m_box && event->type() == QEvent::FontChange) ||
            (watched == m_box->viewport() && event->type() == QEvent::Resize))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int frame = 2 * m_box->frameWidth();
        const int least = m_least * m_box->fontMetrics().lineSpacing() + 2 * int(m_box->document()->documentMargin()) + frame;
        const int height = std::max(least, textHeight(m_box) + frame);
        // The minimum is only ever lowered; the maximum follows the text. With 6 lines of 15,
        // margin 4 and frame width 1, least is 90 + 8 + 2 = 100: a text measured at 60 gives a
        // maximum of 100, one at 240 gives 242.
        if (m_box->minimumHeight() > least) m_box->setMinimumHeight(least);
        if (m_box->maximumHeight() != height) m_box->setMaximumHeight(height);
    }

    QPlainTextEdit* m_box;
    int m_least;
};

} // namespace

void keepHeightToText(QPlainTextEdit* box, int leastLines)
{
    new HeightToText(box, leastLines);
}

} // namespace orv::ui
