#include "platform/ui/UnsavedEntry.h"

#include <QStringList>

namespace orv {

QString refusedEditKept()
{
    return QStringLiteral("The window keeps the change and offers to store it again when you leave the row and when "
                          "you close the window.");
}

QString newEntryName(const QString& kind, const QString& key, const QString& name)
{
    QStringList named{"The new " + kind};
    if (!key.trimmed().isEmpty()) named << key.trimmed();
    if (!name.trimmed().isEmpty()) named << '"' + name.trimmed() + '"';
    return named.join(' ');
}

} // namespace orv
