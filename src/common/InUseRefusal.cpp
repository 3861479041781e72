/*
 * Composes the text that refuses a delete, shortening its own copy of a long list.
 */
#include "common/InUseRefusal.h"

namespace orv {

QString inUseRefusal(const QString& what, QStringList users)
{
    constexpr int shown = 20;
    if (users.size() > shown) {
        // Taken before users is cut: 23 entries give 3.
        const qsizetype more = users.size() - shown;
        users = users.mid(0, shown) << QStringLiteral("... and %1 more").arg(more);
    }
    return what + " can not be deleted while it is in use:\n" + users.join('\n');
}

} // namespace orv
