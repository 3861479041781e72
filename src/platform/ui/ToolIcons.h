#pragma once
#include <QIcon>
#include <QString>

namespace orv {

// The icon theme the set-up installs, by name, and where icon themes are looked up.
inline constexpr const char* IconThemeName = "breeze";
inline constexpr const char* IconThemeFolder = "/usr/share/icons";

// Makes the installed icon theme the program's icon theme (offscreen and minimal platforms pick
// none by themselves). Runs once; later calls do nothing. Without the theme, the platform's own
// theme stays.
void useIconTheme();
// The icon-theme name chosen for a tool or menu command by its meaning; empty when none fits.
QString themeIconName(const QString& toolId);
// The picture of a tool-bar button or menu entry: the theme's icon for the command's meaning
// when the theme has it, else a coloured tile, by tool group, with a short mark.
QIcon toolIcon(const QString& toolId);
// The program's own picture, for its window frames.
QIcon programIcon();

} // namespace orv
