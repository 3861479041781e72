// The windows over the company filled to its stored limits, in English and in Portuguese, on both
// screens, after a person changes what they show: a record switched, an account chosen, a run
// that fills the totals. What shows then must show whole, as it did at opening.
#include "budget/ui/FrmbudCalc.h"
#include "support/LayoutSweep.h"
#include "support/RunWaiting.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

using namespace orv;

namespace {

// The table of the window with the most rows (the list a person moves through).
QTableView* longestTable(QWidget* w)
{
    QTableView* rows = nullptr;
    for (QTableView* t : w->findChildren<QTableView*>())
        if (t->isVisibleTo(w) && t->model() && t->model()->rowCount() > 1 &&
            (!rows || t->model()->rowCount() > rows->model()->rowCount()))
            rows = t;
    return rows;
}

// Another record: a click on the longest table's third row (its last when it has fewer).
void switchRecord(QWidget* w)
{
    QTableView* rows = longestTable(w);
    ASSERT_TRUE(rows) << w->objectName().toStdString();
    const QModelIndex index = rows->model()->index(std::min(2, rows->model()->rowCount() - 1), 0);
    rows->scrollTo(index);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(index).center());
}

// An account of the window's tree: its first entry without branches, every branch above it opened.
void chooseAccount(QWidget* w)
{
    auto* tree = w->findChild<QTreeWidget*>();
    ASSERT_TRUE(tree) << w->objectName().toStdString();
    QTreeWidgetItem* leaf = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !leaf; ++it) {
        (*it)->setExpanded(true);
        if ((*it)->childCount() == 0 && (*it)->parent()) leaf = *it;
    }
    ASSERT_TRUE(leaf) << w->objectName().toStdString();
    tree->scrollToItem(leaf);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
}

// The chart editor's properties of a center: the first working center chosen in its list.
void showCenter(QWidget* w)
{
    QTest::mouseClick(test::child<QPushButton>(w, "CmdfndCcenter"), Qt::LeftButton);
    auto* working = test::child<QListWidget>(w, "lstWorkCenters");
    ASSERT_GT(working->count(), 0);
    working->scrollToItem(working->item(0));
    QTest::mouseClick(working->viewport(), Qt::LeftButton, {}, working->visualItemRect(working->item(0)).center());
    ASSERT_FALSE(test::child<QLineEdit>(w, "Txtname")->text().isEmpty());
}

// Budget > Generate Budget run to its end: the totals filled.
void generate(QWidget* w)
{
    QTest::mouseClick(test::child<QPushButton>(w, "Cmdlaunch"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(qobject_cast<FrmbudCalc*>(w)));
}

struct Change {
    const char* command;
    const char* window;
    const char* state;
    std::function<void(QWidget*)> step;
    const char* status = nullptr;   // the year's status the command needs, when not the open one's
};

const Change kChanges[] = {
    {"ID_variance", "Frmvariance", "record switched", switchRecord},
    {"ID_CorporateGroups", "frmCgroup", "record switched", switchRecord},
    {"ID_PersonalGroups", "frmPgroup", "record switched", switchRecord},
    {"ID_Currency", "frmCurrency", "record switched", switchRecord},
    {"ID_EconomicIndexes", "frmecoIndex", "record switched", switchRecord},
    {"ID_Accounts", "bdtree", "account chosen", chooseAccount},
    {"ID_Subject", "FrmNewSubject", "record switched", switchRecord},
    {"ID_contmaint", "Frmcontmaint", "record switched", switchRecord},
    {"ID_ViewCorp", "FrmViewCorp2", "account chosen", chooseAccount},
    {"ID_ViewCostCenter", "frmViewCenterTots", "record switched", switchRecord},
    {"ID_ViewCgroup", "frmViewCgroup", "record switched", switchRecord},
    {"ID_ViewPgroup", "frmViewPgroup", "record switched", switchRecord},
    {"ID_Score", "Frmscoreboard", "record switched", switchRecord},
    {"ID_BudgetCalc", "FrmbudCalc", "budget generated", generate, "R"},
    {"ID_CostCenter", "frmaddCcenter", "record switched", switchRecord},
    {"ID_CostCenter", "frmaddCcenter", "center shown", showCenter},
    {"ID_IndexRates", "Frmecorates1", "record switched", switchRecord},
    {"ID_Manual", "FrmMinput", "account chosen", chooseAccount, "R"},
};

class ChangedWindowLayout : public test::YearLayoutSweep {
protected:
    void sweep(const Change* begin, const Change* end)
    {
        QStringList found;
        const QString status = session().fyStatus;
        for (const Change* c = begin; c != end; ++c) {
            SCOPED_TRACE(c->window);
            session().fyStatus = c->status ? c->status : status;
            QWidget* w = run(c->command);
            ASSERT_TRUE(w && w->objectName() == c->window) << desktop.messageTexts().join("|").toStdString();
            ASSERT_NO_FATAL_FAILURE(c->step(w));
            processDeletes();
            found << problemsIn(w, c->state) << test::popupProblems(w);
            desktop.messages.clear();
            closeAll();
            session().fyStatus = status;
        }
        EXPECT_TRUE(found.isEmpty()) << sizeName().toStdString() << ":\n" << found.join("\n").toStdString();
    }
};

TEST_P(ChangedWindowLayout, EveryWindowShowsWholeAfterAChange) { sweep(std::begin(kChanges), std::end(kChanges)); }

ORV_LAYOUT_LIMITS(ChangedWindowLayout);

} // namespace
