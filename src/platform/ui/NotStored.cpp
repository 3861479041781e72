/*
 * Keeps the mark as a dynamic property of the widget, so it goes when the widget does.
 */
#include "platform/ui/NotStored.h"

#include <QVariant>
#include <QWidget>

namespace orv::ui {

namespace {
constexpr const char* kNotStored = "orvNotStored";
}

void markNotStored(QWidget* fieldOrFrame)
{
    if (fieldOrFrame) fieldOrFrame->setProperty(kNotStored, true);
}

bool holdsStoredData(const QWidget* field)
{
    for (const QWidget* w = field; w; w = w->parentWidget()) {
        if (w->property(kNotStored).toBool()) return false;
        // The window itself is tested first; marks on its parent window do not count.
        if (w->isWindow()) break;
    }
    return true;
}

} // namespace orv::ui
