#pragma once
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::views {

// A node of the summary browser's tree, in the order the tree shows them: a center node
// followed by its account nodes, then the next center.
//   center node:  key "R_" + center number, text center number + " " + center name, no parent;
//   account node: key center type ("S" or "V") + "_" + center number + account number,
//                 text account number + " " + account name, parent the center node.
struct SummaryNode {
    QString key;
    QString text;
    QString parentKey;   // empty for a center node
    bool isCenter() const { return key.startsWith('R'); }
};

// The tree of the summary ("S"), virtual ("V") or both kinds ("A", any other value) of cost
// centers of the open fiscal year, with the accounts rolled up into each. An account is listed
// once, named by the first budget rule of its number (in any center); an account without any
// budget rule is not listed, and a center without a listed account gets no node.
QList<SummaryNode> buildSummaryTree(const QString& filter);

// The parts of an account node's key: the account number is the rest of the key from position
// centerSize + 3, whatever its length (a key is never cut to the account size, so an account
// of another length is not taken for the one it begins with); the center number from position
// 3 of the parent's key; the center type is the key's first character.
QString accountOfNode(const QString& nodeKey, int centerSize);
QString centerOfNode(const QString& parentKey, int centerSize);

// The searches of the browser over the node texts (positions counted from 1). The text matches
// where it occurs in a node's text, case significant; the first match in the direction of the
// search wins, and the search never wraps round. Returns the position found, 0 for none (also
// for an empty text).
enum class SearchTool { Find, Next, Previous };
int searchNodes(const QStringList& nodeTexts, const QString& what, SearchTool tool, int lastFound);
// The same over count nodes whose texts textAt gives (from 0), made as the search reaches them.
int searchNodes(int count, const std::function<QString(int)>& textAt, const QString& what, SearchTool tool,
                int lastFound);

} // namespace orv::views
