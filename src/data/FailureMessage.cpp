/*
 * Joins the parts of a failure report that are not empty, one per line; a DbError goes through its
 * own message, which comes back to the four-part form here with the engine's detail.
 */
#include "data/FailureMessage.h"

#include "data/DbError.h"

#include <QStringList>

namespace orv {

QString failureMessage(const QString& notDone, const QString& why, const QString& kept, const QString& detail)
{
    QStringList lines;
    for (const QString& part : {notDone, why, kept, detail})
        if (!part.isEmpty()) lines << part;
    return lines.join(QStringLiteral("\r\n"));
}

QString failureMessage(const std::exception& e, const QString& notDone, const QString& kept)
{
    if (auto db = dynamic_cast<const DbError*>(&e)) return db->message(notDone, kept);
    return failureMessage(notDone, QString::fromLocal8Bit(e.what()), kept);
}

} // namespace orv
