#pragma once
#include <QList>
#include <QString>

namespace orv {

// The menus and tools of the main window. Every menu, menu entry and tool-bar button is a tool
// known by its ID ("ID_…"); the dispatch compares IDs exactly, lookups for enabling and captions
// ignore case.

// One menu of the menu bar, in menu-bar order.
struct MenuDef {
    QString id;
    QString caption;        // "&" marks the access key, "&&" a literal "&"
    bool enabledAtStart;
};

// One entry of a menu, in menu order; an entry with an empty id is a separator.
struct CommandDef {
    QString menuId;
    QString id;
    QString caption;
    QString toolTip;        // empty when the tool has none
    int toolBarPosition;    // 1..35 on the tool bar, 0 when the tool is a menu entry only
    bool enabledAtStart;

    bool isSeparator() const { return id.isEmpty(); }
};

// The nine menus in menu-bar order.
const QList<MenuDef>& menuCatalogue();
// Every entry of every menu, menu by menu in menu-bar order, separators included.
const QList<CommandDef>& commandCatalogue();
// The entries of one menu, in order, separators included.
QList<CommandDef> menuEntries(const QString& menuId);
// The tool-bar buttons in tool-bar order (positions 1..35).
QList<CommandDef> toolBarButtons();
// Whether the tool bar has a separator after the button at this position.
bool toolBarSeparatorAfter(int position);

} // namespace orv
