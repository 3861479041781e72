/*
 * Turns the desktop's folder dialog into a yes-or-no answer plus an absolute path with the
 * platform's separators.
 */
#include "platform/BrowseForFolder.h"

#include "platform/Desktop.h"

#include <QDir>

namespace orv {

bool browseForFolder(const QString& title, QString& folder)
{
    const QString chosen = desktop().browseFolder(title, folder);
    if (chosen.isEmpty()) return false;
    folder = QDir::toNativeSeparators(QDir(chosen).absolutePath());
    return true;
}

} // namespace orv
