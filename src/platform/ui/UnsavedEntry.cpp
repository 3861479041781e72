#include "platform/ui/UnsavedEntry.h"

namespace orv {

QString refusedEditKept()
{
    return QStringLiteral("The window keeps the change and offers to store it again when you leave the row and when "
                          "you close the window.");
}

} // namespace orv
