#include "platform/ui/ScrollPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace orv::ui {

ScrollPanel::ScrollPanel(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);   // Tab goes to the controls it shows
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* content = new QWidget(this);
    setWidget(content);
    // A change of the panel's layout (a caption translated, a field grown) changes what the
    // panel asks of its window.
    content->installEventFilter(this);
}

int ScrollPanel::besidePanel() const { return verticalScrollBar()->sizeHint().width() + 2 * frameWidth(); }

QSize ScrollPanel::minimumSizeHint() const
{
    const QSize content = panel()->minimumSizeHint();
    return {content.width() + besidePanel(), std::min(content.height(), 6 * fontMetrics().lineSpacing())};
}

QSize ScrollPanel::sizeHint() const
{
    const QSize content = panel()->sizeHint().expandedTo(panel()->minimumSizeHint());
    return {content.width() + besidePanel(), content.height() + 2 * frameWidth()};
}

bool ScrollPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Controls whose height follows their width (captions that wrap) need the panel as tall
        // as their lines at its width: the panel is sized anew.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace orv::ui
