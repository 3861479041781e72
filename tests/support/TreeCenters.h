#pragma once
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace orv::test {

// Opens every center (top-level node) of a tree, as a person does to reach the accounts under
// them: an accounts tree makes a center's account nodes when the center is opened.
inline void openCenters(QTreeWidget* tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tree->topLevelItem(i)->setExpanded(true);
}

} // namespace orv::test
