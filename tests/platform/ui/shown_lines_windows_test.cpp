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
#include "reference/ui/FrmUpdtpay.h"
#include "support/LargeYear.h"
#include "subjects/ui/FrmMinput.h"
#include "views/GroupView.h"
#include "views/ui/GroupViewWindow.h"
#include "views/AccountView.h"
#include "views/ViewAmounts.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/bdtree.h"
#include "views/ui/frmViewCenterTots.h"
#include "data/Format.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>
#include <vector>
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
    // The grid ends with an empty row for a new line: no line of the database.
    bool addRow = false;
};

// The payroll lines of center 100 copied under each center the shape made (1000 and on), each
// copy's salaries apart, and a few lines of the values a payroll holds at its edges: no salary,
// the largest salary, a fraction of a cent, a negative correction.
void addPayrollOfCenters()
{
    Database fy = Year::fy();
    const QString columns = "PayCostCenter, PayEmployeeID, PayEmployeeName, PayLocalSalary, PayBudgetSalary,"
                            " PaySalaryType, PayIncrease, PayStartMonth, PayVacationMonth, payexchangerate,"
                            " payincreasetype, paycurrency, paybeginpay, payendpay";
    fy.exec("INSERT INTO payroll (" + columns +
            ") SELECT c.costcenterno, p.PayEmployeeID || '-' || c.costcenterno, p.PayEmployeeName,"
            " p.PayLocalSalary + 10001 * CAST(c.costcenterno AS INTEGER), p.PayBudgetSalary + 10001 *"
            " CAST(c.costcenterno AS INTEGER), p.PaySalaryType, p.PayIncrease + CAST(c.costcenterno AS INTEGER) / 1000.0,"
            " p.PayStartMonth, p.PayVacationMonth, p.payexchangerate, p.payincreasetype, p.paycurrency, p.paybeginpay,"
            " p.payendpay FROM costcenter c, payroll p WHERE length(c.costcenterno) = 4 AND p.PayCostCenter = '100'");
    const QList<QVariantList> edges = {
        {"1999", "E9001", "No salary yet", QVariant(), QVariant(), "M", 0.0},
        {"1999", "E9002", QString(40, 'W'), qint64(9999999999999), qint64(9999999999999), "A", 12.125},
        {"1999", "E9003", "Fraction", qint64(123456785), qint64(123456795), "M", 2.5},
        {"1999", "E9004", "Correction", qint64(-5000000), qint64(-5000000), "M", -1.0},
    };
    for (const QVariantList& e : edges)
        fy.exec("INSERT INTO payroll (" + columns + ") VALUES (?, ?, ?, ?, ?, ?, ?, '07', '08', 1.0, 1, '001', '01', '12')",
                e);
}

// A shape of year: its name and what makes it from the tutorial year.
struct Shape {
    const char* name;
    void (*make)();
};

// The shapes small enough for every line to be visited.
std::vector<Shape> smallShapes()
{
    return {
        {"the tutorial year", [] {}},
        {"75 vendor numbers per account", [] { Year::manyVendors(75); }},
        {"long runs of accounts without a rule", [] { Year::manyVendors(3); Year::accountsWithoutRules(); }},
        {"rules deleted here and there", [] { Year::fy().exec("DELETE FROM budgetrules WHERE rowid % 7 = 3"); }},
    };
}

} // namespace

TEST(ShownLinesWindows, EveryWindowShowsThePlainReadOnEveryShape)
{
    std::vector<Shape> shapes = smallShapes();
    shapes.push_back(
        {"1,000 centers, 6,000 contracts (some deleted) and 5,000 payroll lines",
         [] {
             Year::manyCenters(1000);
             test::addManyContracts(6000);
             Database::openApp(session().companyDatabaseFile).exec("DELETE FROM Contracts WHERE rowid % 7 = 3");
             addPayrollOfCenters();
         }});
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
        // Tables > Payroll: every payroll line, read whole as the window opens, the salaries in the
        // grid's amount form.
        {"payroll", [] { return new FrmUpdtpay; }, [](QWidget* w) { return w->findChild<QTableView*>("SSDBGrid1"); },
         [] {
             return plainRows("SELECT PayCostCenter, PayEmployeeID, PayEmployeeName, paybeginpay, payendpay,"
                              " PayLocalSalary, PayBudgetSalary, PaySalaryType, PayIncrease, PayStartMonth,"
                              " PayVacationMonth, payexchangerate, payincreasetype, paycurrency FROM payroll"
                              " ORDER BY rowid");
         },
         [numberText](QStringList r) {
             for (int c : {5, 6})
                 if (!r[c].isEmpty()) r[c] = formatNumber(Currency::fromRaw(r[c].toLongLong()), "##,###,###,##0.00");
             r[8] = numberText(r[8]);
             return r;
         },
         false, true},
        // The accounts trees, filled a part at a time.
        {"accounts tree", [] { return new bdtree; }, nullptr,
         [] { return QList<QStringList>{plainTreeLines({})}; }},
        {"manual input", [] { return new FrmMinput; }, nullptr,
         [] { return QList<QStringList>{plainTreeLines("H")}; }},
    };
    for (const Shape& shape : shapes) {
        for (const Window& window : windows) {
            if (window.readWhole && &shape - shapes.data() > 1) continue;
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
                const qsizetype rows = plain.size() + (window.addRow ? 1 : 0);
                ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() >= rows; }, 20000))
                    << grid->model()->rowCount() << " of " << rows;
                ASSERT_EQ(grid->model()->rowCount(), rows);
                int stops = 0;
                const QString difference = test::firstDifferenceWhileScrolling(
                    grid,
                    [&](int row) {
                        // The row for a new line shows what a new line starts with.
                        if (row >= plain.size()) return test::shownRow(grid, row);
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

namespace {

// A number as the rule grid shows a constant: no trailing zeros.
QString trimmedNumber(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    return t;
}

// What the panels of the accounts window show for the node chosen, one line each: the account
// named over them, the amounts with their total, the statistics, the rule's values, the history
// (its caption too, for an account) and the key cells of the contracts or subjects listed.
QStringList shownPanels(QWidget* w, bool account)
{
    QStringList lines;
    const auto grid = [w](const char* name) { return w->findChild<QTableWidget*>(QString::fromLatin1(name)); };
    if (account) lines << "account " + w->findChild<QLineEdit*>("ID_Account")->text().trimmed();
    const auto rows = [&](const char* name, const char* title, std::initializer_list<int> columns, bool shown) {
        QTableWidget* g = grid(name);
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c : columns) cells << (shown ? views::shownCell(g, r, c) : views::plainCell(g, r, c));
            lines << QString::fromLatin1(title) + ' ' + cells.join(" | ");
        }
    };
    rows("SSDBGrid1", "amounts", {0, 1, 2}, true);
    rows("SSDBGrid8", "statistics", {1}, true);
    rows("SSDBGrid5", "rule", {1}, true);
    if (account) lines << "history " + w->findChild<QLabel*>("SSDBGrid3Caption")->text();
    rows("SSDBGrid3", "history", {0, 1, 2}, true);
    rows("SSDBGrid2", "list", {0, 1}, false);
    return lines;
}

// The same lines as plain reads of the year and the company give them, for every account node
// of the tree in node order (a center node shows nothing): the accounts row of vendor "001", the
// rule, the history of the years before the current one, and the contracts of the account the
// year includes or the subjects of the rule's group.
QList<QStringList> plainPanels(const QList<QStringList>& treeRows)
{
    const Session& s = session();
    QHash<QString, QStringList> amounts;
    QStringList months;
    for (int i = 1; i <= 12; ++i) {
        const int m = (views::monthValue(s.fyBegins) - 1 + i - 1) % 12 + 1;
        months << actualColumn(m) << budgetColumn(m);
    }
    {
        Database fy = Year::fy();
        for (Recordset rs = fy.query("SELECT ccenterno, accnumber, " + months.join(", ") +
                                     ", yeartodateactual, yeartodatebudget, budgetcy, moavgytd, manualflag"
                                     " FROM accounts WHERE vendornumber = '001'");
             !rs.eof(); rs.moveNext()) {
            QStringList lines;
            Currency actual, budget;
            for (int i = 0; i < 12; ++i) {
                const int m = (views::monthValue(s.fyBegins) - 1 + i) % 12 + 1;
                lines << QString("amounts %1 | %2 | %3")
                             .arg(m)
                             .arg(currencyText(rs.currency(2 + 2 * i)), currencyText(rs.currency(3 + 2 * i)));
                actual += rs.currency(2 + 2 * i);
                budget += rs.currency(3 + 2 * i);
            }
            lines << "amounts Tot | " + currencyText(actual) + " | " + currencyText(budget);
            const Currency ytdA = rs.currency(26), ytdB = rs.currency(27), cy = rs.currency(28);
            for (Currency v : {ytdA, ytdB, ytdB - ytdA, cy, cy - ytdA, rs.currency(29)})
                lines << "statistics " + currencyText(v);
            lines << (rs.boolean(30) ? "manual" : "");
            amounts.insert(rs.text(0) + '|' + rs.text(1), lines);
        }
    }
    struct Rule {
        QString flag, mode, corporate, personal, subject, vacation, base;
        double constant;
    };
    QHash<QString, Rule> rules;
    for (const QStringList& r :
         plainRows("SELECT CcenterNo, AccNumber, CalcFlag, CalcMode, CorporateGroup, PersonalGroup, SubjectId,"
                   " VacationLink, BaseAccount, CalcConstant FROM budgetrules"))
        rules.insert(r.at(0) + '|' + r.at(1), {r.at(2), r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), r.at(8), r.at(9).toDouble()});
    QHash<QString, QStringList> history;
    QSet<QString> withHistory;
    for (const QStringList& r : plainRows("SELECT hstccenterno, hstaccnumber, hstvendornumber, HSTfiscalyear, hstactual,"
                                          " hstbudget FROM history WHERE hstcompany = ?"
                                          " ORDER BY hstccenterno, hstaccnumber, HSTfiscalyear",
                                          {s.companyNumber}, true)) {
        const QString key = r.at(0) + '|' + r.at(1);
        withHistory.insert(key);
        if (r.at(2) == "001" && r.at(3).toInt() < s.currentFy.toInt())
            history[key] << "history " + r.at(3) + " | " + currencyText(Currency::fromRaw(r.at(4).toLongLong())) + " | " +
                                currencyText(Currency::fromRaw(r.at(5).toLongLong()));
    }
    const QString included = s.fyStatus == "R" ? "ctinrevisedfy" : s.fyStatus == "N" ? "ctinnextfy" : "ctincurrentfy";
    QHash<QString, QStringList> contracts;
    for (const QStringList& r : plainRows("SELECT ctcostcenter, ctaccount, ctvendor, Ctcontractno, " + included +
                                              " FROM Contracts WHERE ctcompany = ? ORDER BY ctcostcenter, ctaccount,"
                                              " ctvendor, Ctcontractno",
                                          {s.companyNumber}, true))
        if (!QStringList{"A", "R", "N"}.contains(s.fyStatus) || r.at(4).trimmed().toUpper() == "Y" || r.at(4).trimmed() == "-1")
            contracts[r.at(0) + '|' + r.at(1)] << "list " + r.at(2) + " | " + r.at(3);
    QHash<QString, QStringList> subjects;
    for (const QStringList& r : plainRows("SELECT subjectid, subjectname FROM subject ORDER BY subjectid"))
        subjects[r.at(0).left(4)] << "list " + r.at(0) + " | " + r.at(1);

    QList<QStringList> panels;
    QString center;
    for (const QStringList& t : treeRows) {
        if (panels.isEmpty() || t.at(0) != center) panels << QStringList();
        center = t.at(0);
        const QString key = t.at(0) + '|' + t.at(2);
        QStringList lines{"account " + t.at(0) + "  " + t.at(2) + ' ' + t.at(3)};
        const QStringList a = amounts.value(key);
        const bool manual = !a.isEmpty() && a.last() == "manual";
        lines << a.mid(0, a.size() - 1);
        if (rules.contains(key)) {
            const Rule& r = rules.value(key);
            lines << "rule " + views::ruleFlagWord(r.flag, manual) << "rule " + views::ruleModeWord(r.mode)
                  << "rule " + r.corporate << "rule " + r.personal
                  << "rule " + (r.flag == "I" ? currencyText(r.constant) : trimmedNumber(r.constant))
                  << "rule " + r.subject.left(4) + "-000" << "rule " + r.vacation << "rule " + r.base;
        }
        lines << QString("history ") + (withHistory.contains(key) ? "History" : "No History found!");
        lines << history.value(key);
        const Rule r = rules.value(key);
        const bool contractsRule = r.flag == "C" || (r.flag == "H" && s.fyAllowContracts);
        const bool subjectsRule = r.flag == "K" || (r.flag == "H" && s.fyAllowSubjects);
        if (subjectsRule && !(contractsRule && contracts.contains(key))) {
            if (r.subject.trimmed() != "0000000" && !r.subject.trimmed().isEmpty()) lines << subjects.value(r.subject.left(4));
        } else if (contractsRule) {
            lines << contracts.value(key);
        }
        panels << lines;
    }
    return panels;
}

} // namespace

// The panels of the accounts window (amounts, statistics, rule, history, contracts or subjects)
// for every account chosen by the keys as a person moves through the tree (Home and Down, Page
// Down to the end, End and Up), on years of the shapes real companies have: each shows what plain
// reads of the year and the company give for that account.
TEST(ShownLinesWindows, AccountPanelsShowThePlainReadOfEveryAccountChosen)
{
    std::vector<Shape> shapes = smallShapes();
    shapes.push_back(
        // A company of four-digit centers: the tutorial's centers gone, its center 100 copied as
        // centers 1000 to 1999, 6,000 contracts under the last of them.
        {"1,000 centers, 6,000 contracts under one account",
         [] {
             Year::manyCenters(1000);
             Year::fy().exec("DELETE FROM costcenter WHERE length(costcenterno) <> 4");
             session().centerSize = 4;
             test::addManyContracts(6000);
             Database::openApp(session().companyDatabaseFile)
                 .exec("UPDATE Contracts SET ctcostcenter = '1999' WHERE Ctcontractno LIKE 'MANY-%'");
         }});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Year y;
        session().userRights.fill(true);
        shape.make();
        const QList<QStringList> treeRows = plainRows(
            "SELECT DISTINCT a.ccenterno, c.CostCenterName, a.accnumber, r.AccName FROM accounts a"
            " JOIN costcenter c ON c.costcenterno = a.ccenterno"
            " JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
            " ORDER BY a.ccenterno, a.accnumber");
        const QList<QStringList> plain = plainPanels(treeRows);
        const QStringList wantNodes = treeLines(treeRows);
        bdtree w;
        w.resize(1100, 720);
        w.show();
        auto* tree = w.findChild<QTreeWidget*>("TreeView1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return treeNodes(tree).size() >= wantNodes.size(); }, 20000));
        ASSERT_EQ(treeNodes(tree), wantNodes);
        QHash<QTreeWidgetItem*, int> place;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) place.insert(*it, int(place.size()));
        const int nodes = int(place.size());
        QString difference;
        int stops = 0;
        const auto compare = [&](const char* key) {
            ++stops;
            QTreeWidgetItem* current = tree->currentItem();
            if (!current || !difference.isEmpty()) return;
            const int at = place.value(current);
            const QStringList shown = shownPanels(&w, current->parent() != nullptr);
            if (shown != plain.at(at))
                difference = QString("after %1, node %2 (%3) shows\n  %4\nwhere the database gives\n  %5")
                                 .arg(QLatin1String(key))
                                 .arg(at)
                                 .arg(current->text(0), shown.join("\n  "), plain.at(at).join("\n  "));
        };
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Home);
        compare("Home");
        const int walk = std::min(nodes, 120);
        for (int i = 0; i < walk && difference.isEmpty(); ++i) {
            QTest::keyClick(tree, Qt::Key_Down);
            compare("Down");
        }
        for (int i = 0; i < nodes && difference.isEmpty() && place.value(tree->currentItem()) < nodes - 1; ++i) {
            QTest::keyClick(tree, Qt::Key_PageDown);
            compare("Page Down");
        }
        QTest::keyClick(tree, Qt::Key_End);
        compare("End");
        for (int i = 0; i < walk && difference.isEmpty(); ++i) {
            QTest::keyClick(tree, Qt::Key_Up);
            compare("Up");
        }
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        EXPECT_GT(stops, 2);
        EXPECT_TRUE(y.desk.messages.isEmpty()) << y.desk.messageTexts().join(" | ").toStdString();
    }
}
