#include "views/ui/AccountNotesLeaving.h"

#include "platform/ui/Leaving.h"
#include "platform/ui/OpenWindows.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace orv::views {

namespace {

// The node's place in the tree's model, which outlives the node if the tree is built again.
QModelIndex indexOf(const QTreeWidget* tree, QTreeWidgetItem* node)
{
    if (!node || node->treeWidget() != tree) return {};
    QTreeWidgetItem* parent = node->parent();
    const int row = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    return tree->model()->index(row, 0, indexOf(tree, parent));
}

} // namespace

bool leaveAccountNotes(QTreeWidget* tree, QTreeWidgetItem* shownNode, bool* paused)
{
    if (ui::leaveWindows(ui::openWindowsNamed({QStringLiteral("FrmAccNotes")}))) return true;
    const QPersistentModelIndex shown(indexOf(tree, shownNode));
    // A click makes its node current before it selects it: the node shown is made current again
    // after the click is done with.
    QTimer::singleShot(0, tree, [tree, shown, paused] {
        if (!shown.isValid()) return;
        *paused = true;
        tree->setCurrentIndex(shown);
        *paused = false;
    });
    return false;
}

} // namespace orv::views
