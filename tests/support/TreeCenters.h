#pragma once
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QTest>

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

// Clicks the account of that number under the center of that number, its centers opened first,
// as a person picks it; false when the tree has no such account.
inline bool clickAccount(QTreeWidget* tree, const QString& center, const QString& account)
{
    openCenters(tree);
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !item; ++it)
        if ((*it)->text(0).startsWith(account) && (*it)->parent() && (*it)->parent()->text(0).startsWith(center)) item = *it;
    if (!item) return false;
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    return true;
}

} // namespace orv::test
