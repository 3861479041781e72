#pragma once
#include <QCheckBox>

namespace orv::ui {

// A check box whose caption wraps, as a wrapped label's text does (at spaces, and anywhere in a
// word longer than the line), onto as many lines as its width needs rather than asking for the
// width of the caption on one line: a column of long captions (stored by the user, up to their
// stored length) then keeps its window within a small screen. It asks its layout for the height
// of those lines, is a dozen letters wide at least, and toggles on a click anywhere on its
// caption. Plain text.
class WrappedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappedCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Where the caption's lines stand at the box's width.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // From the box's left edge to where its caption starts.
    int captionIndent() const;
    // The height of a line of the box: its indicator beside one line of the caption.
    int lineHeight() const;
};

} // namespace orv::ui
