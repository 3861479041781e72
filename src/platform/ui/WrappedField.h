#pragma once
#include <QPlainTextEdit>

namespace orv::ui {

// A field for one long text (a description of up to a few hundred characters) that wraps over
// as many lines as the text needs instead of cutting it. It is edited as a line edit is: it
// holds no line breaks (Enter goes to the window, pasted breaks become blanks), Tab and
// Shift+Tab move on, and it takes at most maxLength characters, pasted ones included. It is as
// tall as the text it holds needs at the width it gets, two lines at least, and grows and
// shrinks with that text as it is typed (its window's layout gives it the room, the window grows
// where it must); it keeps no empty lines that another view of its window could use, and shows
// no scroll bar.
class WrappedField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit WrappedField(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // The text as a whole, the cursor at its end; an equal text changes nothing.
    void setText(const QString& text);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    // The field is never narrower than a line of this many wide letters.
    void setMinimumCharacters(int characters);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The height that shows a text whole at a width of the field.
    int heightFor(const QString& text, int width) const;
    // Takes the height the text held needs at the field's width; the window's layout then gives
    // it that height.
    void refitHeight();

    int m_maxLength = 32767;
    int m_minimumCharacters = 20;
    int m_height = 0;
};

} // namespace orv::ui
