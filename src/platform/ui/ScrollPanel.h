#pragma once
#include <QScrollArea>

namespace orv::ui {

// A panel of controls that scrolls up and down when its window is lower than the panel needs (a
// small screen), never sideways: it is always as wide as the panel's layout needs, as tall as
// the panel when the window has the room, and lower (down to a few lines) when it has not.
// The controls go into panel(), which takes a layout.
class ScrollPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollPanel(QWidget* parent);

    QWidget* panel() const { return widget(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The width of the scroll bar and the frame beside the panel.
    int besidePanel() const;
};

} // namespace orv::ui
