// The windows that read their lists a part at a time, or their rows as the rows show, compared
// with one plain read of the year on years of the shapes real companies have: every line shown,
// at every stop of a scroll by the keys (or every node of a tree, each center opened), is the
// line the plain read gives.
#include "../../analysis/AnalysisFixture.h"
#include "support/TreeCenters.h"
#include "support/ui/ShownLines.h"

#include "budget/BudgetRulesModel.h"
#include "budget/ui/frmBdrules.h"
#include "contracts/ui/Frmcontmaint.h"
#include "contracts/ui/frmcontracts.h"
#include "support/LargeYear.h"
#include "subjects/ui/FrmMinput.h"
#include "views/GroupView.h"
#include "views/ui/GroupViewWindow.h"
#include "views/ui/bdtree.h"
#include "views/ui/frmViewCenterTots.h"
#include "data/Format.h"

#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::analysistest;

namespace {

// The rows of one plain read (of the open year, or of the company's database), each as its texts.
QList<QStringList> plainRows(const QString& sql, const QVariantList& params = {}, bool company = false)
{
    QList<QStringList> rows;
    Database db = company ? Database::openApp(session().companyDatabaseFile) : Year::fy();
    for (Recordset rs = db.query(sql, params); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c) row << rs.text(c);
        rows << row;
    }
    return rows;
}

// A tree's nodes as a plain read gives them: each center as "number name" once, before its
// accounts as "number name".
QStringList treeLines(const QList<QStringList>& rows)
{
    QStringList lines;
    QString center;
    for (const QStringList& r : rows) {
        if (lines.isEmpty() || r.at(0) != center) lines << r.at(0) + ' ' + r.at(1);
        center = r.at(0);
        lines << r.at(2) + ' ' + r.at(3);
    }
    return lines;
}

QStringList treeNodes(QTreeWidget* tree)
{
    test::openCenters(tree);
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) texts << (*it)->text(0);
    return texts;
}

// The accounts of an accounts tree: those of a center of the year under a rule of the center
// (the rules of the flag given, when given), each account once however many vendor numbers hold it.
QStringList plainTreeLines(const QString& flag)
{
    return treeLines(plainRows(
        "SELECT DISTINCT a.ccenterno, c.CostCenterName, a.accnumber, r.AccName FROM accounts a"
        " JOIN costcenter c ON c.costcenterno = a.ccenterno"
        " JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber" +
            QString(flag.isEmpty() ? "" : " WHERE r.CalcFlag = ?") + " ORDER BY a.ccenterno, a.accnumber",
        flag.isEmpty() ? QVariantList() : QVariantList{flag}));
}

struct Window {
    const char* name;
    std::function<QWidget*()> open;
    // The grid scrolled (nullptr for a tree, compared node by node).
    std::function<QTableView*(QWidget*)> grid;
    // The lines of one plain read: a grid's rows, cell by cell, or a tree's nodes.
    std::function<QList<QStringList>()> plain;
    // The texts a person sees in a row of the plain read (a grid's cell as the window shows it).
    std::function<QStringList(const QStringList&)> shown = [](const QStringList& r) { return r; };
    // Read whole as it opens, nothing read as it shows: the tutorial and the many vendor numbers
    // are enough.
    bool readWhole = false;
};

} // namespace

TEST(ShownLinesWindows, EveryWindowShowsThePlainReadOnEveryShape)
{
    struct Shape {
        const char* name;
        void (*make)();
    };
    const Shape shapes[] = {
        {"the tutorial year", [] {}},
        {"75 vendor numbers per account", [] { Year::manyVendors(75); }},
        {"long runs of accounts without a rule", [] { Year::manyVendors(3); Year::accountsWithoutRules(); }},
        {"rules deleted here and there", [] { Year::fy().exec("DELETE FROM budgetrules WHERE rowid % 7 = 3"); }},
        {"1,000 centers and 6,000 contracts, some deleted",
         [] {
             Year::manyCenters(1000);
             test::addManyContracts(6000);
             Database::openApp(session().companyDatabaseFile).exec("DELETE FROM Contracts WHERE rowid % 7 = 3");
         }},
    };
    const auto numberText = [](const QString& stored) {
        return stored.isEmpty() ? stored : QString::number(stored.toDouble(), 'g', 15);
    };
    const Window windows[] = {
        // The rules as the grid shows them, read a block at a time as the rows show.
        {"rules editor", [] { return new frmBdrules; }, [](QWidget* w) { return w->findChild<QTableView*>("SSDBGrid1"); },
         [] {
             return plainRows("SELECT CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag, CalcMode,"
                              " '', CalcConstant, BaseAccount, SubjectId FROM budgetrules ORDER BY rowid");
         },
         [numberText](QStringList r) {
             r[8] = numberText(r[8]);
             r[10] = BudgetRulesModel::subjectText(r[10]);
             return r;
         }},
        // The accounts whose budget comes from contracts (or history, where the year allows
        // contracts), read a part at a time.
        {"contracts", [] { return new frmcontracts; }, [](QWidget* w) { return w->findChild<QTableView*>("SSDBGrid1"); },
         [] {
             return plainRows(QString("SELECT CcenterNo, AccNumber FROM budgetrules WHERE ") +
                              (session().fyAllowContracts ? "CalcFlag IN ('C', 'H')" : "CalcFlag = 'C'") +
                              " ORDER BY CcenterNo, AccNumber");
         }},
        // The company's contracts, read a part at a time by their place in the table.
        {"contract maintenance", [] { return new Frmcontmaint; },
         [](QWidget* w) { return w->findChild<QTableView*>("SSDBGrid1"); },
         [] {
             return plainRows("SELECT ctcostcenter, ctaccount, ctvendor, Ctcontractno, cttype FROM Contracts"
                              " WHERE ctcompany = ? ORDER BY rowid",
                              {session().companyNumber}, true);
         }},
        // The accounts of the first personal group, read a part at a time.
        {"personal group view", [] { return new frmViewPgroup; },
         [](QWidget* w) {
             auto* groups = w->findChild<QTableWidget*>("SSDBGrid4");
             groups->setCurrentCell(0, 0);
             return static_cast<QTableView*>(w->findChild<QTableWidget*>("SSDBGrid5"));
         },
         [] {
             return plainRows("SELECT CcenterNo, AccNumber, CalcMode, AccName FROM budgetrules WHERE PersonalGroup ="
                              " (SELECT GRpersGroup FROM PersonalGroup ORDER BY rowid LIMIT 1)"
                              " ORDER BY CcenterNo, AccNumber");
         }},
        {"corporate group view", [] { return new frmViewCgroup; },
         [](QWidget* w) {
             auto* groups = w->findChild<QTableWidget*>("SSDBGrid4");
             groups->setCurrentCell(0, 0);
             return static_cast<QTableView*>(w->findChild<QTableWidget*>("SSDBGrid5"));
         },
         [] {
             return plainRows("SELECT CcenterNo, AccNumber, CalcMode, AccName FROM budgetrules WHERE CorporateGroup ="
                              " (SELECT GRcorpGroup FROM CorpGroup ORDER BY rowid LIMIT 1)"
                              " ORDER BY CcenterNo, AccNumber");
         }},
        // The centers' totals, read whole as the window opens.
        {"cost center totals", [] { return new frmViewCenterTots; },
         [](QWidget* w) { return static_cast<QTableView*>(w->findChild<QTableWidget*>("SSDBGrid2")); },
         [] {
             return plainRows("SELECT t.costcenterno, ifnull(c.CostCenterType, ''), CASE WHEN c.costcenterno IS NULL"
                              " THEN ' ' ELSE '  ' || c.CostCenterName END, t.typebudget, t.yeartodateactual,"
                              " t.yeartodatebudget, t.budgetcy, t.yeartodateactual FROM costcentertots t"
                              " LEFT JOIN costcenter c ON c.costcenterno = t.costcenterno"
                              " ORDER BY t.costcenterno, t.typebudget");
         },
         [](QStringList r) {
             for (int c = 4; c <= 6; ++c) r[c] = currencyText(Currency::fromRaw(r[c].toLongLong()));
             const int months = session().monthsProcessed;
             r[7] = currencyText(months > 0 ? Currency::fromRaw(r[7].toLongLong()).toDouble() / months : 0.0);
             return r;
         },
         true},
        // The accounts trees, filled a part at a time.
        {"accounts tree", [] { return new bdtree; }, nullptr,
         [] { return QList<QStringList>{plainTreeLines({})}; }},
        {"manual input", [] { return new FrmMinput; }, nullptr,
         [] { return QList<QStringList>{plainTreeLines("H")}; }},
    };
    for (const Shape& shape : shapes) {
        for (const Window& window : windows) {
            if (window.readWhole && &shape - shapes > 1) continue;
            SCOPED_TRACE(std::string(window.name) + " on " + shape.name);
            Year y;
            session().userRights.fill(true);
            shape.make();
            const QList<QStringList> plain = window.plain();
            std::unique_ptr<QWidget> w(window.open());
            w->resize(1000, 700);
            w->show();
            if (!window.grid) {
                auto* tree = w->findChild<QTreeWidget*>("TreeView1");
                ASSERT_TRUE(tree);
                const QStringList& want = plain.at(0);
                ASSERT_TRUE(QTest::qWaitFor([&] { return treeNodes(tree).size() >= want.size(); }, 20000))
                    << treeNodes(tree).size() << " of " << want.size();
                // The first node where the tree and the plain read part.
                const QStringList nodes = treeNodes(tree);
                qsizetype at = 0;
                while (at < nodes.size() && at < want.size() && nodes.at(at) == want.at(at)) ++at;
                EXPECT_EQ(at, want.size()) << "node " << at << " shows \"" << nodes.value(at).toStdString()
                                           << "\" where the database gives \"" << want.value(at).toStdString() << '"';
                EXPECT_EQ(nodes.size(), want.size());
            } else {
                QTableView* grid = window.grid(w.get());
                ASSERT_TRUE(grid);
                ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() >= plain.size(); }, 20000))
                    << grid->model()->rowCount() << " of " << plain.size();
                ASSERT_EQ(grid->model()->rowCount(), plain.size());
                int stops = 0;
                const QString difference = test::firstDifferenceWhileScrolling(
                    grid,
                    [&](int row) {
                        const QStringList all = window.shown(plain.at(row));
                        QStringList texts;
                        for (int c = 0; c < grid->model()->columnCount(); ++c)
                            if (!grid->isColumnHidden(c)) texts << all.value(c);
                        return texts;
                    },
                    &stops);
                EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
                EXPECT_GT(stops, 2);
            }
            EXPECT_TRUE(y.desk.messages.isEmpty());
        }
    }
}
