/*
 * Sizes a plain text editor to its own text, so that the whole text shows without scrolling. Text
 * changes, resizes, font or style changes and the two limit setters lead to refitHeight, which
 * measures the wrapped text through heightFor, keeps the result in m_height and asks the layout
 * for new geometry; the size hints hand that stored height back. The length limit is applied apart
 * from this, on each way in: set text, typed keys and inserted mime data.
 */
#include "platform/ui/WrappedField.h"

#include "platform/ui/WindowFit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orv::ui {

namespace {

// The lines a field shows however short its text: it reads as a field for a longer text.
constexpr int kLinesAtLeast = 2;

// One line of text: line breaks and tabs become blanks.
QString oneLine(QString text)
{
    // The pair goes first so that "a\r\nb" becomes "a b"; the loop below works character by
    // character and would leave two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : text)
        if (c == '\n' || c == '\r' || c == '\t' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = ' ';
    return text;
}

} // namespace

WrappedField::WrappedField(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { refitHeight(); });
    // An empty new field has sent no textChanged yet, so its first height is taken here; until
    // then m_height is 0.
    refitHeight();
}

void WrappedField::setText(const QString& text)
{
    const QString line = oneLine(text).left(m_maxLength);
    if (line == toPlainText()) return;
    setPlainText(line);
    moveCursor(QTextCursor::End);
}

void WrappedField::setMaxLength(int length)
{
    m_maxLength = std::max(1, length);
    if (toPlainText().size() > m_maxLength) setText(toPlainText());
    refitHeight();
}

void WrappedField::setMinimumCharacters(int characters)
{
    m_minimumCharacters = std::max(1, characters);
    refitHeight();
}

QSize WrappedField::minimumSizeHint() const
{
    const int margin = int(document()->documentMargin());
    const int width = fontMetrics().horizontalAdvance(QString(m_minimumCharacters, 'W')) + 2 * frameWidth() + 2 * margin + 2;
    return {width, m_height};
}

QSize WrappedField::sizeHint() const { return minimumSizeHint(); }

int WrappedField::heightFor(const QString& text, int width) const
{
    const int margin = int(document()->documentMargin());
    // The frame and the document margin take their share on both sides, the cursor once: a width
    // of 200 with frame 1, margin 4 and cursor 1 leaves 189.
    const qreal room = width - 2 * frameWidth() - 2 * margin - cursorWidth();
    QTextLayout layout(text.isEmpty() ? QStringLiteral(" ") : text, font());
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height)) + 2 * margin + 2 * frameWidth();
}

void WrappedField::refitHeight()
{
    // A width below the minimum, as before the first layout, would wrap the text into more lines
    // than it will have.
    const int width = std::max(this->width(), minimumSizeHint().width());
    const int margin = int(document()->documentMargin());
    const int least = kLinesAtLeast * fontMetrics().lineSpacing() + 2 * margin + 2 * frameWidth();
    const int height = std::max(least, heightFor(text(), width));
    // This also ends the round trip in which updateGeometry leads to a resize and resizeEvent
    // calls back here.
    if (height == m_height) return;
    const bool grows = height > m_height;
    // Stored before updateGeometry, because the layout then asks the size hints, which return
    // m_height.
    m_height = height;
    updateGeometry();
    if (grows) refitWindowOf(this);
}

void WrappedField::keyPressEvent(QKeyEvent* event)
{
    // Enter is the window's, as from a line edit; the text takes no line break.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    // A full field takes no more characters (a selection typed over makes room).
    const QString typed = event->text();
    // Backspace and Delete carry control characters as their text and arrow keys none, so they
    // still reach the editor when the field is full.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !textCursor().hasSelection() && toPlainText().size() >= m_maxLength &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void WrappedField::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly()) return;
    const QTextCursor cursor = textCursor();
    // Selected characters are about to be replaced and count as room: limit 10, 10 held and 3
    // selected leave 3. Below, max keeps a negative count from left(), which would return the
    // whole string.
    const int room = m_maxLength - int(toPlainText().size()) + (cursor.selectionEnd() - cursor.selectionStart());
    insertPlainText(oneLine(source->text()).left(std::max(0, room)));
}

void WrappedField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    refitHeight();
}

void WrappedField::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) refitHeight();
}

} // namespace orv::ui
