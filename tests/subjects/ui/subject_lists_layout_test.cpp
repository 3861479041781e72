// The subject editor and manual input in both languages on both screens: the subject list and
// the budget months show several whole rows; the tree of manual input shows its names on one line
// where the amounts beside it can spare the width.
#include "data/Session.h"
#include "support/LanguageCases.h"

#include <QSplitter>
#include <QTableWidget>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orv;

namespace {

class SubjectListsLayout : public test::YearLayoutSweep {};

TEST_P(SubjectListsLayout, SubjectEditorShowsSeveralSubjectsAndBudgetMonths)
{
    QWidget* w = run("ID_Subject");
    ASSERT_TRUE(w);
    QApplication::processEvents();
    savePicture(QString("FrmNewSubject") + (GetParam().language == 1 ? "-pt" : "-en"), main);
    auto* subjects = test::child<QTableWidget>(w, "SSDBGrid1");
    ASSERT_GE(subjects->rowCount(), 14);
    // The frames show whole first: on the smaller screen the list keeps four subjects, the budget's
    // months take the rest.
    EXPECT_GE(test::wholeRowsShown(subjects), screen().height() >= 1024 ? 6 : 4);
    auto* months = test::child<QTableWidget>(w, "SSDBGrid3");
    ASSERT_GE(months->rowCount(), 12);
    EXPECT_GE(test::wholeRowsShown(months), 3);
    EXPECT_EQ(problems("FrmNewSubject", "opened"), "");
}

// Each entry of the tree on one line, or the amounts beside it at the least width their largest
// totals need (their month column no wider than its content).
TEST_P(SubjectListsLayout, ManualInputTreeShowsNamesOnOneLineWhereTheAmountsSpareTheWidth)
{
    session().fyStatus = "R";   // manual input runs in a revised year
    QWidget* w = run("ID_Manual");
    ASSERT_TRUE(w);
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    first->setExpanded(true);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(first->child(0)).center());
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tree->topLevelItem(i)->setExpanded(true);
    QApplication::processEvents();
    savePicture(QString("FrmMinput") + (GetParam().language == 1 ? "-pt" : "-en"), main);
    QStringList wrapped;
    const QFontMetrics fm(tree->font());
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 1;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        if (depth * tree->indentation() + fm.horizontalAdvance((*it)->text(0)) + 8 > tree->viewport()->width())
            wrapped << (*it)->text(0);
    }
    auto* amounts = test::child<QTableWidget>(w, "SSDBGrid1");
    const int monthNeed = std::max(amounts->horizontalHeader()->sectionSizeHint(0),
                                   static_cast<QAbstractItemView*>(amounts)->sizeHintForColumn(0));
    const int spare = amounts->width() - amounts->minimumWidth() + amounts->columnWidth(0) - monthNeed;
    EXPECT_TRUE(wrapped.isEmpty() || spare <= 16)
        << "tree " << tree->width() << " px wraps " << wrapped.join(", ").toStdString() << "; the amounts spare " << spare;
}

ORV_LAYOUT_LANGUAGES(SubjectListsLayout);

} // namespace
