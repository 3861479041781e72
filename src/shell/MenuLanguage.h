#pragma once
#include <QList>
#include <QString>

namespace orv {

// The Portuguese texts of the main window's menus and tool tips. They are fixed here, not read
// from the language database; the main window applies them once, at its load, when the
// interface language is Portuguese.

// A caption: menu 0 is the menu bar (position = the menu's place 1..9), menu 1..9 a menu of the
// menu bar (position = the entry's place in it, 1-based, separators counted). toolId names the
// tool found at that place.
struct MenuCaptionText {
    int menu;
    int position;
    QString toolId;
    QString caption;
};

struct ToolTipText {
    QString toolId;
    QString toolTip;
};

// In the order in which they are set.
const QList<MenuCaptionText>& portugueseMenuCaptions();
const QList<ToolTipText>& portugueseToolTips();

} // namespace orv
