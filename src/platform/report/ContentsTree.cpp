#include "platform/report/ContentsTree.h"

#include <QHash>
#include <QStringView>

namespace orv::report {

ContentsTree ContentsTree::of(const TocList& toc)
{
    ContentsTree tree;
    QHash<QString, int> inner;   // nodes that are not leaves, by their path
    // Entries come in runs under one path (the lines of one group): an entry under the path
    // of the entry before goes under that path's node without looking its path up again.
    bool lastHasPath = false;   // the entry before lies under a path
    QString lastPath;
    int lastParent = -1;        // the node of that path
    auto underLastPath = [&](const QString& text) {
        const qsizetype end = text.lastIndexOf(QLatin1Char('\\'));
        return lastHasPath && end == lastPath.size() && QStringView(text).left(end) == lastPath;
    };
    // the nodes counted first (a leaf for each entry, the paths once), so that their list
    // takes the room it needs and no more
    for (int e = 0; e < toc.size(); ++e) {
        const QString text = toc.text(e);
        if (underLastPath(text)) continue;
        for (qsizetype end = text.indexOf(QLatin1Char('\\')); end >= 0; end = text.indexOf(QLatin1Char('\\'), end + 1))
            inner.insert(text.left(end), -1);
        const qsizetype end = text.lastIndexOf(QLatin1Char('\\'));
        lastHasPath = end >= 0;
        lastPath = lastHasPath ? text.left(end) : QString();
    }
    tree.nodes.reserve(size_t(toc.size() + inner.size()));
    lastHasPath = false;
    for (int e = 0; e < toc.size(); ++e) {
        const QString text = toc.text(e);
        if (underLastPath(text)) {
            std::vector<int>& rows = tree.nodes[size_t(lastParent)].children;
            const int node = int(tree.nodes.size());
            const qsizetype from = lastPath.size() + 1;
            tree.nodes.push_back({lastParent, int(rows.size()), e, int(from), int(text.size() - from), {}});
            tree.nodes[size_t(lastParent)].children.push_back(node);
            continue;
        }
        int parent = -1;
        for (qsizetype from = 0;;) {
            qsizetype end = text.indexOf(QLatin1Char('\\'), from);
            const bool leaf = end < 0;
            if (leaf) end = text.size();
            int node = leaf ? -1 : inner.value(text.left(end), -1);
            if (node < 0) {
                std::vector<int>& rows = parent < 0 ? tree.tops : tree.nodes[size_t(parent)].children;
                node = int(tree.nodes.size());
                tree.nodes.push_back({parent, int(rows.size()), e, int(from), int(end - from), {}});
                (parent < 0 ? tree.tops : tree.nodes[size_t(parent)].children).push_back(node);
                if (!leaf) inner.insert(text.left(end), node);
            }
            if (leaf) {
                lastHasPath = parent >= 0;
                lastPath = lastHasPath ? text.left(from - 1) : QString();
                lastParent = parent;
                break;
            }
            parent = node;
            from = end + 1;
        }
    }
    return tree;
}

} // namespace orv::report
