/*
 * Keeps a two-level tree of centers and their accounts as plain data and makes the account items
 * only when a center is expanded or one of its accounts is asked for. Nodes are numbered as if the
 * whole tree existed: a center, then its accounts, then the next center. Centers and accounts are
 * added in that order, and the last center stays open for more accounts until takeReadCenters
 * hands it over for the tree. Texts can be searched without items, while nodeAt turns a position
 * into an item once its center is handed over.
 */
#include "views/ui/AccountTreeNodes.h"

#include "views/ui/AccountNode.h"
#include "views/ui/AccountPanels.h"

#include <QTreeWidget>
#include <algorithm>

namespace orv::views {

AccountTreeNodes::AccountTreeNodes(QTreeWidget* tree) : m_tree(tree)
{
    // However a center is opened (a click on its branch, the keys, a window's own step), its
    // accounts are there before the tree lays them out.
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // The map holds positions in m_centers, which stay right as that list grows; an expanded
        // item that is no center is passed over.
        const auto c = m_centerOfItem.constFind(item);
        if (c != m_centerOfItem.cend()) makeAccounts(m_centers[size_t(c.value())]);
    });
}

bool AccountTreeNodes::isOpenCenter(const QString& center) const
{
    // The first test also covers an empty list, so back() is reached only when a center exists.
    return m_handedOver < int(m_centers.size()) && m_centers.back().center == center;
}

void AccountTreeNodes::addCenter(const QString& center, const QString& text, const QString& key)
{
    addCenter(center, text, key, int(m_accounts.size()));
}

void AccountTreeNodes::addCenter(const QString& center, const QString& text, const QString& key, int firstAccount)
{
    Center c;
    c.item = new QTreeWidgetItem(QStringList{text});
    c.item->setData(0, NodeKeyRole, key);
    // Its accounts are made when it is opened: the branch shows meanwhile.
    c.item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    c.center = center;
    c.firstNode = m_count;
    // The account range is half-open and starts empty; adding accounts moves only its end.
    c.firstAccount = c.endAccount = firstAccount;
    m_centerOfItem.insert(c.item, int(m_centers.size()));
    m_centerByNumber.insert(center, int(m_centers.size()));
    m_centers.push_back(std::move(c));
    ++m_count;
}

void AccountTreeNodes::addAccount(const QString& account, const QString& name)
{
    // A center must have been added before, since the account joins the last one.
    m_accounts.push_back({m_texts.place(account), m_texts.place(name)});
    ++m_centers.back().endAccount;
    ++m_count;
}

void AccountTreeNodes::addPart(const QList<PartCenter>& centers, std::vector<AccountTreePart::Account>&& accounts)
{
    // The ends in centers count from the start of this part, so base shifts them to positions in
    // m_accounts. With 10 accounts held and ends 3 and 7, the first center gains 3 accounts and
    // the second starts at 13 with 4. A part may begin by continuing the open center, whose range
    // ends exactly at base.
    const int base = int(m_accounts.size());
    qsizetype begin = 0;
    for (const PartCenter& c : centers) {
        if (!isOpenCenter(c.center)) addCenter(c.center, c.text, c.key, base + int(begin));
        const int added = int(c.endAccount - begin);
        m_centers.back().endAccount += added;
        m_count += added;
        begin = c.endAccount;
    }
    m_accounts.append(std::move(accounts));
}

void AccountTreeNodes::Accounts::resize(size_t n)
{
    // Whole parts from n on go first, then the last one left is cut. With parts starting at 0, 100
    // and 250, n = 120 drops the third and cuts the second to 20. A part starting at 0 stays,
    // emptied if n is 0.
    while (!m_parts.empty() && m_starts.back() >= n && m_starts.back() > 0) {
        m_size = m_starts.back();
        m_parts.pop_back();
        m_starts.pop_back();
    }
    if (!m_parts.empty() && n < m_size) {
        m_parts.back().resize(n - m_starts.back());
        m_size = n;
    }
}

QList<QTreeWidgetItem*> AccountTreeNodes::takeReadCenters(bool atEnd)
{
    QList<QTreeWidgetItem*> read;
    // Before the end of reading, the last center is held back because it may still gain accounts.
    const int end = int(m_centers.size()) - (atEnd ? 0 : 1);
    // After the first batch, the next waits until it would at least double the centers handed
    // over, which keeps the number of batches small: with 4 handed over, 3 more wait and 4 more
    // go.
    if (!atEnd && m_handedOver > 0 && end - m_handedOver < m_handedOver) return read;
    for (; m_handedOver < end; ++m_handedOver) read << m_centers[size_t(m_handedOver)].item;
    return read;
}

void AccountTreeNodes::dropOpenCenter()
{
    if (m_handedOver >= int(m_centers.size())) return;
    const Center& open = m_centers.back();
    // Node count and accounts return to where they stood before this center. The maps are cleared
    // while its item and number still exist, as open refers into m_centers until pop_back.
    m_count = open.firstNode;
    m_accounts.resize(size_t(open.firstAccount));
    m_centerOfItem.remove(open.item);
    m_centerByNumber.remove(open.center);
    delete open.item;
    m_centers.pop_back();
}

void AccountTreeNodes::clear()
{
    // The items handed over belong to the tree, which its window clears; the others are this
    // tree's own.
    for (size_t c = size_t(m_handedOver); c < m_centers.size(); ++c) delete m_centers[c].item;
    m_centers.clear();
    m_accounts.clear();
    m_texts.clear();
    m_centerOfItem.clear();
    m_centerByNumber.clear();
    m_count = m_handedOver = m_visited = 0;
}

int AccountTreeNodes::centerOfNode(int i) const
{
    // Finds the first center starting after node i; the one before it holds the node. With centers
    // starting at 0, 4 and 5, node 3 gives center 0 and node 4 gives center 1.
    const auto after = std::upper_bound(m_centers.begin(), m_centers.end(), i,
                                        [](int node, const Center& c) { return node < c.firstNode; });
    return int(after - m_centers.begin()) - 1;
}

QString AccountTreeNodes::textAt(int i) const
{
    if (i < 0 || i >= m_count) return {};
    const Center& c = m_centers[size_t(centerOfNode(i))];
    if (i == c.firstNode) return c.item->text(0);
    const Account& a = m_accounts[size_t(c.firstAccount + i - c.firstNode - 1)];
    return numberOf(a) + QLatin1Char(' ') + nameOf(a);
}

QTreeWidgetItem* AccountTreeNodes::nodeAt(int i)
{
    if (i < 0 || i >= m_count) return nullptr;
    const int ci = centerOfNode(i);
    // A center not yet handed over may still grow, and makeAccounts runs only once, so its items
    // must not be made here.
    if (ci >= m_handedOver) return nullptr;
    Center& c = m_centers[size_t(ci)];
    if (i == c.firstNode) return c.item;
    makeAccounts(c);
    return c.item->child(i - c.firstNode - 1);
}

int AccountTreeNodes::indexOf(const QTreeWidgetItem* item) const
{
    if (!item) return -1;
    if (const QTreeWidgetItem* parent = item->parent()) {
        const auto c = m_centerOfItem.constFind(parent);
        if (c == m_centerOfItem.cend()) return -1;
        return m_centers[size_t(c.value())].firstNode + 1 + parent->indexOfChild(const_cast<QTreeWidgetItem*>(item));
    }
    const auto c = m_centerOfItem.constFind(item);
    return c == m_centerOfItem.cend() ? -1 : m_centers[size_t(c.value())].firstNode;
}

QTreeWidgetItem* AccountTreeNodes::accountNode(const QString& center, const QString& account)
{
    const auto ci = m_centerByNumber.constFind(center);
    if (ci == m_centerByNumber.cend() || ci.value() >= m_handedOver) return nullptr;
    Center& c = m_centers[size_t(ci.value())];
    // Reads the stored numbers, so that only a match makes the center's items.
    for (int a = c.firstAccount; a < c.endAccount; ++a)
        if (numberOf(m_accounts[size_t(a)]) == account) return nodeAt(c.firstNode + 1 + a - c.firstAccount);
    return nullptr;
}

int AccountTreeNodes::search(const QString& what, SearchTool tool, int lastFound) const
{
    return searchNodes(m_count, [this](int i) { return textAt(i); }, what, tool, lastFound);
}

void AccountTreeNodes::visitNewTexts(const std::function<void(const QString&, int)>& center,
                                     const std::function<void(const QString&, const QString&)>& account)
{
    // Continues where the last call stopped, so a handed-over center is reported once until
    // clear().
    for (; m_visited < m_handedOver; ++m_visited) {
        const Center& c = m_centers[size_t(m_visited)];
        center(c.item->text(0), 1);
        for (int a = c.firstAccount; a < c.endAccount; ++a) account(numberOf(m_accounts[size_t(a)]), nameOf(m_accounts[size_t(a)]));
    }
}

void AccountTreeNodes::makeAccounts(Center& c)
{
    if (c.accountsMade) return;
    c.accountsMade = true;
    QList<QTreeWidgetItem*> accounts;
    accounts.reserve(c.endAccount - c.firstAccount);
    for (int a = c.firstAccount; a < c.endAccount; ++a) {
        const Account& acc = m_accounts[size_t(a)];
        auto* node = new AccountNode(nullptr, numberOf(acc) + QLatin1Char(' ') + nameOf(acc), c.center, numberOf(acc));
        accounts << node;
    }
    // The items are made without a parent and added in one call, which gives them to the center's
    // item. The policy then changes so that a center without accounts loses its branch sign.
    c.item->addChildren(accounts);
    c.item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

} // namespace orv::views
