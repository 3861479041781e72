/*
 * Splits contents texts at backslashes into a tree whose nodes refer to one another by index. For
 * each entry, add walks down the levels, reusing inner nodes by their full path and making a new
 * leaf, while addNode links each node under its parent.
 */
#include "platform/report/ContentsTree.h"

#include <QStringView>

namespace orv::report {

const std::vector<int>& ContentsTree::childrenOf(int node) const
{
    static const std::vector<int> none;
    if (node < 0) return tops;
    const int list = nodes[size_t(node)].children;
    return list < 0 ? none : childLists[size_t(list)];
}

int ContentsTreeBuilder::addNode(int parent, int entry, qsizetype from, qsizetype end)
{
    std::vector<int>* rows = &m_tree.tops;
    if (parent >= 0) {
        ContentsTree::Node& up = m_tree.nodes[size_t(parent)];
        if (up.children < 0) {
            up.children = int(m_tree.childLists.size());
            m_tree.childLists.emplace_back();
        }
        // Taken only now, as emplace_back above may move the lists.
        rows = &m_tree.childLists[size_t(up.children)];
    }
    const int node = int(m_tree.nodes.size());
    m_tree.nodes.push_back({parent, int(rows->size()), entry, int(from), int(end - from), -1});
    rows->push_back(node);
    return node;
}

void ContentsTreeBuilder::add(const QString& text, int entry)
{
    const qsizetype last = text.lastIndexOf(QLatin1Char('\\'));
    // After "A\B\x" the held path is "A\B", so "A\B\y", with its last backslash at 3, gets a leaf
    // from 4 of length 1.
    if (m_lastHasPath && last == m_lastPath.size() && QStringView(text).left(last) == m_lastPath) {
        addNode(m_lastParent, entry, last + 1, text.size());
        return;
    }
    int parent = -1;
    for (qsizetype from = 0;;) {
        qsizetype end = text.indexOf(QLatin1Char('\\'), from);
        const bool leaf = end < 0;
        if (leaf) end = text.size();
        // A leaf is never looked up, so repeated texts each get a node of their own.
        int node = leaf ? -1 : m_inner.value(text.left(end), -1);
        if (node < 0) {
            node = addNode(parent, entry, from, end);
            if (!leaf) m_inner.insert(text.left(end), node);
        }
        if (leaf) {
            m_lastHasPath = parent >= 0;
            m_lastPath = m_lastHasPath ? text.left(from - 1) : QString();
            m_lastParent = parent;
            return;
        }
        parent = node;
        from = end + 1;
    }
}

ContentsTree ContentsTreeBuilder::take()
{
    // The builder starts afresh, since its held node numbers mean nothing without this tree.
    ContentsTree tree = std::move(m_tree);
    *this = ContentsTreeBuilder();
    return tree;
}

ContentsTree ContentsTree::of(const TocList& toc)
{
    ContentsTreeBuilder b;
    for (int e = 0; e < toc.size(); ++e) b.add(toc.text(e), e);
    return b.take();
}

} // namespace orv::report
