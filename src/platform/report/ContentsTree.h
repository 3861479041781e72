#pragma once
#include "platform/report/Document.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orv::report {

// The table of contents as a tree over a document's entries: entries whose leading levels agree
// share those nodes, in the order they first came. A node names a part of its entry's text; no
// text is kept. It is made with the document's pages, entry by entry as they are laid out, off
// the window that shows it (a report may have a hundred thousand lines).
struct ContentsTree {
    struct Node {
        int parent = -1;
        int row = 0;
        int entry = 0;       // the entry it was made for: its text and where it leads
        int from = 0;        // its part of the entry's text
        int length = 0;
        int children = -1;   // its list of children in childLists; -1 = none (a leaf)
    };
    std::vector<Node> nodes;
    std::vector<std::vector<int>> childLists;
    std::vector<int> tops;   // the nodes of the first level

    // The nodes under node, or those of the first level for -1.
    const std::vector<int>& childrenOf(int node) const;

    static ContentsTree of(const TocList& toc);
};

// Makes a contents tree one entry at a time, as the entries are added to the document.
class ContentsTreeBuilder {
public:
    void add(const QString& text, int entry);
    ContentsTree take();

private:
    int addNode(int parent, int entry, qsizetype from, qsizetype end);

    ContentsTree m_tree;
    QHash<QString, int> m_inner;   // nodes that are not leaves, by their path
    // Entries come in runs under one path (the lines of one group): an entry under the path
    // of the entry before goes under that path's node without looking its path up again.
    bool m_lastHasPath = false;
    QString m_lastPath;
    int m_lastParent = -1;
};

} // namespace orv::report
