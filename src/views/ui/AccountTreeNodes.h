#pragma once
#include "data/SharedTexts.h"
#include "views/AccountView.h"
#include "views/SummaryTree.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace orv::views {

// The nodes of an accounts tree: a node per cost center, under it a node per account, in the
// order the rows are read (by center, then account). A large year has hundreds of thousands of
// accounts: an item made for each on opening would take seconds and hundreds of megabytes. So the
// accounts are kept as data (their numbers and names shared between centers), the tree gets an
// item per center, and a center's account items are made when it is opened or when one of its
// nodes is asked for (a search, the account a window shows). The tree shows the same nodes as if
// every item had been made.
class AccountTreeNodes : public QObject {
public:
    explicit AccountTreeNodes(QTreeWidget* tree);

    // Whether center is the center whose rows are being read (the rows of the one before it
    // have all come).
    bool isOpenCenter(const QString& center) const;
    // A row of a new center: the center's item, apart from the tree (see takeReadCenters).
    void addCenter(const QString& center, const QString& text, const QString& key);
    // A row of the center added last.
    void addAccount(const QString& account, const QString& name);
    // The place of a text among the nodes' texts, for addPart.
    quint32 placeText(const QString& text) { return m_texts.place(text); }
    // A center of a part of rows (see addPart): its accounts end at endAccount of the part.
    struct PartCenter {
        QString center, text, key;
        qsizetype endAccount = 0;
    };
    // A part of rows read at once: its accounts in row order, their numbers and names given by
    // their places (placeText), and the centers they fall under, the first of which may be the
    // center being read, which goes on. The accounts are kept as they come, not copied.
    void addPart(const QList<PartCenter>& centers, std::vector<AccountTreePart::Account>&& accounts);
    // The items of the centers whose rows have all come (all read but the last, or the last too
    // once atEnd is true), each handed over once, to be added to the tree. The tree lays out and
    // paints its nodes again each time it is handed some: it gets the first centers at once, then
    // each time as many more have come as it holds, and the rest at the end (a large year's
    // thousands of centers in a few steps rather than one a part); meanwhile none.
    QList<QTreeWidgetItem*> takeReadCenters(bool atEnd);
    // Drops the center still being read (its item was not handed over).
    void dropOpenCenter();
    // Drops every node; the tree is cleared by its window.
    void clear();

    // The nodes read, centers and accounts, in the tree's node order.
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The text of node i (from 0): "center name" or "account name".
    QString textAt(int i) const;
    // Node i's item (an account's made with its center's), or nullptr out of range or for the
    // center still being read.
    QTreeWidgetItem* nodeAt(int i);
    // The position of a node's item, -1 when it is none of this tree's.
    int indexOf(const QTreeWidgetItem* item) const;
    // The item of an account under a center, nullptr when the tree has none.
    QTreeWidgetItem* accountNode(const QString& center, const QString& account);
    // A search over the node texts as searchNodes does it: the position (from 1) found, 0 when none.
    int search(const QString& what, SearchTool tool, int lastFound) const;
    // Visits the text parts of the centers handed over since the last call: a center's text at
    // depth 1, each account's number and name at depth 2 (to measure the widths they need).
    void visitNewTexts(const std::function<void(const QString& text, int depth)>& center,
                       const std::function<void(const QString& account, const QString& name)>& account);

private:
    struct Center {
        QTreeWidgetItem* item = nullptr;
        QString center;
        int firstNode = 0;                  // the center's own position
        int firstAccount = 0, endAccount = 0;   // in m_accounts
        bool accountsMade = false;
    };
    // An account's number and name, as their places in m_texts: a large year repeats a few
    // hundred numbers and names over hundreds of thousands of accounts.
    using Account = AccountTreePart::Account;
    // The accounts, in the parts they were added in: a part of thousands taken whole rather than
    // copied into one list that grows (and is copied again) as the parts come.
    class Accounts {
    public:
        size_t size() const { return m_size; }
        const Account& operator[](size_t i) const
        {
            const size_t p = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), i) - m_starts.begin()) - 1;
            return m_parts[p][i - m_starts[p]];
        }
        void push_back(Account a)
        {
            if (m_parts.empty()) append({});
            m_parts.back().push_back(a);
            ++m_size;
        }
        void append(std::vector<Account>&& part)
        {
            m_starts.push_back(m_size);
            m_size += part.size();
            m_parts.push_back(std::move(part));
        }
        // Keeps the first n accounts.
        void resize(size_t n);
        void clear()
        {
            m_parts.clear();
            m_starts.clear();
            m_size = 0;
        }

    private:
        std::vector<std::vector<Account>> m_parts;
        std::vector<size_t> m_starts;   // of each part
        size_t m_size = 0;
    };
    const QString& numberOf(const Account& a) const { return m_texts.at(a.number); }
    const QString& nameOf(const Account& a) const { return m_texts.at(a.name); }
    void makeAccounts(Center& c);
    void addCenter(const QString& center, const QString& text, const QString& key, int firstAccount);
    int centerOfNode(int i) const;

    QTreeWidget* m_tree;
    std::vector<Center> m_centers;
    Accounts m_accounts;
    SharedTexts m_texts;   // each account number and name once
    QHash<const QTreeWidgetItem*, int> m_centerOfItem;
    QHash<QString, int> m_centerByNumber;
    int m_count = 0;
    int m_handedOver = 0;   // centers handed to the tree
    int m_visited = 0;      // centers whose texts were visited
};

} // namespace orv::views
