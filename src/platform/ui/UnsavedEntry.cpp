/*
 * Words the questions about edits not stored yet, and keeps a refusal while its value and cause
 * last. Each refusing call replaces message, value and held file together; nothing watches the
 * file, so now() checks when asked and forgets a lapsed refusal.
 */
#include "platform/ui/UnsavedEntry.h"

#include "data/DbError.h"
#include "data/FileHeld.h"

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
    // Only parts that are typed join the list, so a blank key leaves no double space.
    if (!name.trimmed().isEmpty()) named << '"' + name.trimmed() + '"';
    return named.join(' ');
}

} // namespace orv

namespace orv::ui {

void Refusal::refused(const QString& message, const DbError& error, const QString& value)
{
    m_message = message;
    m_value = value;
    // An empty file name makes now() skip the file check.
    m_heldFile = heldFileError(error) ? error.file() : QString();
}

void Refusal::refused(const QString& message, const QString& value)
{
    m_message = message;
    m_value = value;
    m_heldFile.clear();
}

void Refusal::refusedOnFile(const QString& message, const QString& heldFile, const QString& value)
{
    m_message = message;
    m_value = value;
    m_heldFile = heldFile;
}

QString Refusal::now(const QString& value)
{
    if (m_message.isEmpty()) return {};
    if (value != m_value) {
        clear();
        return {};
    }
    return now();
}

QString Refusal::now()
{
    if (m_message.isEmpty()) return {};
    // clear() empties m_message too, so a freed file yields an empty return below.
    if (!m_heldFile.isEmpty() && !fileHeldNow(m_heldFile)) clear();
    return m_message;
}

void Refusal::clear()
{
    m_message.clear();
    m_value.clear();
    m_heldFile.clear();
    // The refusing calls leave this flag alone; left set, it would carry over to the next refusal.
    m_metByMove = false;
}

} // namespace orv::ui
