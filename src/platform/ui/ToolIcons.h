#pragma once
#include <QIcon>
#include <QString>

namespace orv {

// The picture of a tool-bar button: a coloured tile, by tool group, with a short mark.
QIcon toolIcon(const QString& toolId);
// The program's own picture, for its window frames.
QIcon programIcon();

} // namespace orv
