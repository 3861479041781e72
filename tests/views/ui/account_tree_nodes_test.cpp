// The nodes of an accounts tree taken a part of rows at a time, as its readers hand them over: a
// center whose accounts run over parts, a center dropped while its rows were still coming, and the
// centers handed to the tree in a few steps.
#include "views/ui/AccountTreeNodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orv::test {

namespace {

using views::AccountTreeNodes;
using views::AccountTreePart;

// A part of rows: for each center its number and its accounts (each "number name").
struct PartRows {
    QList<std::pair<QString, QStringList>> centers;
};

void addPart(AccountTreeNodes& nodes, const PartRows& rows)
{
    QList<AccountTreeNodes::PartCenter> centers;
    std::vector<AccountTreePart::Account> accounts;
    for (const auto& [center, texts] : rows.centers) {
        for (const QString& t : texts)
            accounts.push_back({nodes.placeText(t.section(' ', 0, 0)), nodes.placeText(t.section(' ', 1))});
        centers << AccountTreeNodes::PartCenter{center, center + " Center " + center, "R_" + center,
                                                qsizetype(accounts.size())};
    }
    nodes.addPart(centers, std::move(accounts));
}

QStringList textsOf(AccountTreeNodes& nodes)
{
    QStringList texts;
    for (int i = 0; i < nodes.count(); ++i) texts << nodes.textAt(i);
    return texts;
}

QStringList treeTexts(QTreeWidget& tree)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) tree.topLevelItem(i)->setExpanded(true);
    QStringList texts;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) texts << (*it)->text(0);
    return texts;
}

} // namespace

TEST(AccountTreeNodes, PartsOfRowsMakeOneTreeWhereverTheyEnd)
{
    QTreeWidget tree;
    AccountTreeNodes nodes(&tree);
    // Center 200's accounts run over three parts; 100 ends with the first.
    addPart(nodes, {{{"100", {"4110 Sales", "5000 Rent"}}, {"200", {"4110 Sales"}}}});
    addPart(nodes, {{{"200", {"5000 Rent"}}}});
    addPart(nodes, {{{"200", {"6000 Travel"}}, {"300", {"4110 Sales"}}}});
    const QStringList expected = {"100 Center 100", "4110 Sales", "5000 Rent", "200 Center 200", "4110 Sales",
                                  "5000 Rent",      "6000 Travel", "300 Center 300", "4110 Sales"};
    EXPECT_EQ(textsOf(nodes), expected);
    tree.addTopLevelItems(nodes.takeReadCenters(true));
    EXPECT_EQ(treeTexts(tree), expected);
    EXPECT_EQ(nodes.indexOf(nodes.accountNode("200", "6000")), 6);
    EXPECT_EQ(nodes.nodeAt(6)->text(0), "6000 Travel");
}

TEST(AccountTreeNodes, ACenterDroppedWhileReadLeavesTheCentersBeforeIt)
{
    QTreeWidget tree;
    AccountTreeNodes nodes(&tree);
    addPart(nodes, {{{"100", {"4110 Sales"}}, {"200", {"4110 Sales", "5000 Rent"}}}});
    addPart(nodes, {{{"200", {"6000 Travel", "7000 Fees"}}}});
    addPart(nodes, {{{"200", {"8000 Taxes"}}}});
    tree.addTopLevelItems(nodes.takeReadCenters(false));
    nodes.dropOpenCenter();
    EXPECT_EQ(textsOf(nodes), QStringList({"100 Center 100", "4110 Sales"}));
    // The next rows follow the center kept.
    addPart(nodes, {{{"300", {"5000 Rent"}}}});
    tree.addTopLevelItems(nodes.takeReadCenters(true));
    EXPECT_EQ(textsOf(nodes), QStringList({"100 Center 100", "4110 Sales", "300 Center 300", "5000 Rent"}));
    EXPECT_EQ(treeTexts(tree), textsOf(nodes));
}

TEST(AccountTreeNodes, TheTreeGetsItsCentersInStepsAndAllAtTheEnd)
{
    QTreeWidget tree;
    AccountTreeNodes nodes(&tree);
    const auto center = [](int n) { return QString::number(n); };
    // Parts of two centers each: the second ends the first center, and so on.
    QList<int> handed;
    for (int part = 0; part < 10; ++part) {
        addPart(nodes, {{{center(2 * part), {"4110 Sales"}}, {center(2 * part + 1), {"4110 Sales"}}}});
        const QList<QTreeWidgetItem*> centers = nodes.takeReadCenters(false);
        handed << int(centers.size());
        tree.addTopLevelItems(centers);
    }
    // The first centers at once, then each time as many more have come as the tree was handed.
    EXPECT_EQ(handed, QList<int>({1, 2, 0, 4, 0, 0, 0, 8, 0, 0}));
    const QList<QTreeWidgetItem*> rest = nodes.takeReadCenters(true);
    EXPECT_EQ(rest.size(), 5);
    tree.addTopLevelItems(rest);
    EXPECT_TRUE(nodes.takeReadCenters(true).isEmpty());
    EXPECT_EQ(tree.topLevelItemCount(), 20);
}

} // namespace orv::test
