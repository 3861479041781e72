/*
 * Looks each name up in the main window's area first, then among the visible top-level widgets,
 * keeping the order of the names.
 */
#include "platform/ui/OpenWindows.h"

#include "platform/ui/WindowService.h"

#include <QApplication>
#include <QWidget>

namespace orv::ui {

QList<QWidget*> openWindowsNamed(const QStringList& names)
{
    QList<QWidget*> out;
    WindowService* main = WindowService::instance();
    for (const QString& name : names) {
        if (main)
            if (QWidget* w = main->childWindow(name)) out << w;
        // A widget already found is not listed again here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible() && !out.contains(w)) out << w;
    }
    return out;
}

} // namespace orv::ui
