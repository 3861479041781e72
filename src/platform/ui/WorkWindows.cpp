#include "platform/ui/WorkWindows.h"

#include "platform/Desktop.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace orv {

QWidget* windowFrame(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

void placeWindowAt(QWidget* window, const QPoint& pos) { windowFrame(window)->move(pos); }

void placeWindow(QWidget* window, int leftTwips, int topTwips)
{
    placeWindowAt(window, QPoint(leftTwips / 15, topTwips / 15));
}

void centreWindow(QWidget* window)
{
    const QSize screen = desktop().screenSize();
    const QWidget* frame = windowFrame(window);
    placeWindowAt(window, QPoint(std::max(0, (screen.width() - frame->width()) / 2),
                                 std::max(0, (screen.height() - frame->height()) / 2)));
}

void placeWindowMidHeight(QWidget* window, int left)
{
    placeWindowAt(window, QPoint(left, std::max(0, (desktop().screenSize().height() - windowFrame(window)->height()) / 2)));
}

void closeOtherWindows(const QString& keepCaption)
{
    ui::WindowService* service = ui::WindowService::instance();
    QWidget* main = service ? service->window() : nullptr;
    QList<QPointer<QWidget>> doomed;
    if (service)
        for (QMdiSubWindow* sub : service->mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget() && sub->widget()->windowTitle() != keepCaption) doomed << sub;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // The help viewer stands apart from the program's windows.
        if (w != main && (type == Qt::Window || type == Qt::Dialog) && w->isVisible() && !w->isModal() &&
            w->windowTitle() != keepCaption && w->objectName() != QLatin1String("HelpWindow"))
            doomed << w;
    }
    for (const QPointer<QWidget>& w : doomed)
        if (w) w->close();
}

} // namespace orv
