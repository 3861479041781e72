#pragma once
#include "platform/report/Document.h"

#include <vector>

namespace orv::report {

// The table of contents as a tree over a document's entries: entries whose leading levels agree
// share those nodes, in the order they first came. A node names a part of its entry's text; no
// text is kept. It is made with the document's pages, off the window that shows it (a report
// may have a hundred thousand lines).
struct ContentsTree {
    struct Node {
        int parent = -1;
        int row = 0;
        int entry = 0;       // the entry it was made for: its text and where it leads
        int from = 0;        // its part of the entry's text
        int length = 0;
        std::vector<int> children;
    };
    std::vector<Node> nodes;
    std::vector<int> tops;   // the nodes of the first level

    static ContentsTree of(const TocList& toc);
};

} // namespace orv::report
