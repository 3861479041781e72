#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace orv::views {

// Before a view of accounts shows another account: the notes window of the account it shows is
// asked (a note being written stored or dropped at its user's word) and closed. False when its
// user stays in it: the notes window is in front, and the tree's current node goes back to
// shownNode (once the change under way is over, with the tree's follower paused by *paused), so
// that the view goes on showing the account the notes are for.
bool leaveAccountNotes(QTreeWidget* tree, QTreeWidgetItem* shownNode, bool* paused);

} // namespace orv::views
