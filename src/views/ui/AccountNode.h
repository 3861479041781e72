#pragma once
#include <QString>
#include <QTreeWidgetItem>

namespace orv::views {

// An account's node of an accounts tree (under its center's node): its key (NodeKeyRole) is made
// from the center and account it keeps when it is asked for, rather than made and stored for
// every account of a large year on opening.
class AccountNode : public QTreeWidgetItem {
public:
    AccountNode(QTreeWidgetItem* centerNode, const QString& text, const QString& center, const QString& account);
    QVariant data(int column, int role) const override;

private:
    QString m_center, m_account;
};

} // namespace orv::views
