/*
 * Answers the key role of column 0 from the center and account it keeps and leaves other requests
 * to the base item, so a key set there with setData is not seen.
 */
#include "views/ui/AccountNode.h"

#include "views/AccountView.h"
#include "views/ui/AccountPanels.h"

namespace orv::views {

AccountNode::AccountNode(QTreeWidgetItem* centerNode, const QString& text, const QString& center, const QString& account)
    : QTreeWidgetItem(centerNode), m_center(center), m_account(account)
{
    setText(0, text);
}

QVariant AccountNode::data(int column, int role) const
{
    if (column == 0 && role == NodeKeyRole) return accountNodeKey(m_center, m_account);
    return QTreeWidgetItem::data(column, role);
}

} // namespace orv::views
