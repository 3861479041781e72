#pragma once
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace orv::test {

// Opens every center (top-level node) of an accounts tree whose account nodes are not made yet,
// as a person does to reach the accounts under it: such a tree makes a center's account nodes
// when the center is opened. A tree whose nodes are all made is left as it is.
inline void openCenters(QTreeWidget* tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* center = tree->topLevelItem(i);
        if (center->childCount() == 0 && center->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
            center->setExpanded(true);
    }
}

} // namespace orv::test
