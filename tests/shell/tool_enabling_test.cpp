/*
 * Checks which tools are enabled for a fiscal year, given its status letter, the user's rights and
 * the number of months processed. enabledToolsFor is tried with a table of cases, toolFlags and
 * enableTools on their own, and planToolbar for the caption and the closing of other windows. All
 * of them return plain values, so no main window is needed. The expected sets are put together
 * from the ID groups below. Two short tests at the end cover the summary filter and the help
 * pages.
 */
#include "shell/CommandCatalogue.h"
#include "shell/CommandChecks.h"
#include "shell/ToolEnabling.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A set ignores order and repeats, so a comparison tells only whether the same tools are named.
// Lower case makes ID_updateco and ID_UpdateCo one tool.
QSet<QString> lower(const QStringList& ids)
{
    QSet<QString> s;
    for (const QString& id : ids) s.insert(id.toLower());
    return s;
}

UserRights allRights()
{
    UserRights r{};
    r.fill(true);
    return r;
}
// The numbers are indexes into UserRights and are not checked for range: allBut({5}) clears r[5]
// and leaves the others set.
UserRights allBut(std::initializer_list<int> missing)
{
    UserRights r = allRights();
    for (int k : missing) r[k] = false;
    return r;
}

// Groups of tools, by the IDs the main window defines.
const QStringList newCo{"ID_NewCo"};
const QStringList editMenu{"ID_mnuEdit", "ID_CostCenter", "ID_UpdateFy", "ID_updateco"};
const QStringList properties{"ID_Company", "ID_FiscalYear", "ID_View"};
// These depend on the months, not on the rights: a current year with 4 months and no rights has
// them, one with every right and 0 months does not.
const QStringList views{"ID_Accounts", "ID_ViewSummary", "ID_ViewCostCenter", "ID_ViewVirtual",
                        "ID_ViewCgroup", "ID_ViewPgroup", "ID_variance",    "ID_ViewCorp",
                        "ID_Score",      "ID_Contrib",     "ID_Top20",       "ID_Mask"};
const QStringList tables{"ID_mnuTables", "ID_BudgetRules", "ID_CorporateGroups", "ID_PersonalGroups",
                         "ID_Subject",   "ID_Bonus",       "ID_Merit"};
const QStringList finance{"ID_Currency", "ID_CurrencyRates", "ID_EconomicIndexes", "ID_IndexRates", "ID_Finance"};
const QStringList contracts{"ID_mnuContracts", "ID_addcontracts", "ID_contmaint", "ID_VendorBudget",
                            "ID_QueryManager"};
// Without right 4 only ID_Manual goes. Without any right ID_BudgetCalc and ID_Export go as well,
// and ID_Budget, ID_PayrollImport and ID_WhatIf remain in a revised year.
const QStringList budget{"ID_Budget", "ID_BudgetCalc", "ID_PayrollImport", "ID_Export", "ID_Manual", "ID_WhatIf"};
const QStringList toolsMenu{"ID_Tools"};

} // namespace

TEST(ToolEnabling, EnabledToolsByStatusRightsAndMonths)
{
    const QStringList currentYear = newCo + QStringList{"ID_ImportExpenses"} + editMenu + properties + tables +
                                    finance + contracts + toolsMenu;
    const QStringList revisedNoRights = newCo + QStringList{"ID_mnuEdit"} + properties +
                                        QStringList{"ID_mnuTables", "ID_BudgetRules", "ID_CorporateGroups",
                                                    "ID_PersonalGroups", "ID_Subject", "ID_Bonus", "ID_Merit"} +
                                        QStringList{"ID_Budget", "ID_PayrollImport", "ID_WhatIf"} + toolsMenu;
    struct Case {
        const char* what;
        QString status;
        UserRights rights;
        int months;
        QStringList expected;
    };
    // For status A with every right, 11 months add ID_NewFiscalYear, ID_ReportManager and the
    // views to the basic set. The twelfth month adds ID_CloseCFY, and taking away right 5 removes
    // just that one again. Status N has the tools of a revised year without ID_ReplaceCFY; its 3
    // months bring the views and ID_ReportManager.
    const Case cases[] = {
        {"current, nothing imported", "A", allRights(), 0, currentYear},
        {"current, 11 months", "A", allRights(), 11,
         currentYear + QStringList{"ID_NewFiscalYear", "ID_ReportManager"} + views},
        {"current, 12 months", "A", allRights(), 12,
         currentYear + QStringList{"ID_NewFiscalYear", "ID_ReportManager", "ID_CloseCFY"} + views},
        {"current, 12 months, no right to close", "A", allBut({5}), 12,
         currentYear + QStringList{"ID_NewFiscalYear", "ID_ReportManager"} + views},
        {"current, no contract right", "A", allBut({2}), 0,
         newCo + QStringList{"ID_ImportExpenses"} + editMenu + properties + tables + finance + toolsMenu},
        {"current, no rights at all", "A", UserRights{}, 4,
         newCo + QStringList{"ID_mnuEdit"} + properties + views +
             QStringList{"ID_mnuTables", "ID_BudgetRules", "ID_CorporateGroups", "ID_PersonalGroups",
                         "ID_Subject", "ID_Bonus", "ID_Merit"} +
             toolsMenu},
        {"revised, every right", "R", allRights(), 0,
         newCo + editMenu + properties + tables + finance + contracts + budget + toolsMenu +
             QStringList{"ID_ReplaceCFY"}},
        {"revised, no rights", "R", UserRights{}, 0, revisedNoRights},
        {"revised, manual input needs right 4", "R", allBut({4}), 0,
         newCo + editMenu + properties + tables + finance + contracts + toolsMenu + QStringList{"ID_ReplaceCFY"} +
             QStringList{"ID_Budget", "ID_BudgetCalc", "ID_PayrollImport", "ID_Export", "ID_WhatIf"}},
        {"next year never replaces", "N", allRights(), 3,
         newCo + editMenu + properties + views + tables + finance + contracts + budget + toolsMenu +
             QStringList{"ID_ReportManager"}},
        {"backup", "B", allRights(), 5, newCo + properties + views + toolsMenu + QStringList{"ID_ReportManager"}},
        {"closed, nothing imported", "C", allRights(), 0, newCo + properties + toolsMenu},
        {"deleted company", "X", allRights(), 12, {}},
        {"no status", "", allRights(), 12, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lower(enabledToolsFor(c.status, c.rights, c.months)), lower(c.expected)) << c.what;
}

TEST(ToolEnabling, FlagsAndIdsMatchTheMainWindow)
{
    QSet<QString> defined;
    for (const MenuDef& m : menuCatalogue()) defined.insert(m.id.toLower());
    for (const CommandDef& c : commandCatalogue())
        if (!c.isSeparator()) defined.insert(c.id.toLower());

    // Every ID the enabling passes names a tool, whatever its case.
    EXPECT_EQ(resetTools().size(), 43);
    for (const QString& id : resetTools()) EXPECT_TRUE(defined.contains(id.toLower())) << qPrintable(id);
    // Both letters are needed to reach every group: of the two, only A is expected to give
    // ID_CloseCFY and only R the budget group and ID_ReplaceCFY.
    const QSet<QString> everything = lower(enabledToolsFor("A", allRights(), 12)) +
                                     lower(enabledToolsFor("R", allRights(), 12));
    for (const QString& id : everything) EXPECT_TRUE(defined.contains(id)) << qPrintable(id);

    // The reset covers every tool the enabling may enable but new company and the Finance row.
    const QSet<QString> neverReset = everything - lower(resetTools());
    EXPECT_EQ(neverReset, lower(newCo + finance));

    // One flag per flagged row; only exactly "Y" enables.
    EXPECT_EQ(toolFlags("A").size(), 28);
    EXPECT_EQ(toolFlags("A").first(), "Y");
    EXPECT_TRUE(toolFlags("Z").isEmpty());
    // With each Y turned into y no flag counts any more. What remains with every right and one
    // month needs no flag: the properties and the views. Even new company and the Tools menu drop
    // out.
    QStringList flags = toolFlags("R");
    flags.replaceInStrings("Y", "y");
    EXPECT_EQ(lower(enableTools(flags, allRights(), 1)), lower(properties + views));
}

TEST(ToolEnabling, CaptionAndClosingOfOtherWindows)
{
    const UserRights rights = allRights();
    // The last argument tells whether a year was already opened in this run. It is false here and
    // true in the next plan, which therefore closes the other windows.
    ToolbarPlan first = planToolbar("Tutorial Company", "1992", "Current", "A", rights, 3, false);
    EXPECT_EQ(first.caption, "Orvanta (Tutorial Company-1992 Current)");
    EXPECT_TRUE(first.resetTools);
    EXPECT_FALSE(first.closeOtherWindows);   // the first year of the run closes nothing
    EXPECT_TRUE(first.markYearOpened);

    ToolbarPlan later = planToolbar("Tutorial Company", "1992", "Revised", "R", rights, 0, true);
    EXPECT_EQ(later.caption, "Orvanta (Tutorial Company-1992 Revised)");
    EXPECT_TRUE(later.closeOtherWindows);

    // For a deleted company the caption falls back to the bare program name. The tools are reset
    // with none enabled again, and the other windows stay although a year was opened before.
    ToolbarPlan deleted = planToolbar(" ", " ", " ", "X", rights, 0, true);
    EXPECT_EQ(deleted.caption, "Orvanta");
    EXPECT_TRUE(deleted.resetTools);
    EXPECT_TRUE(deleted.enable.isEmpty());
    EXPECT_FALSE(deleted.closeOtherWindows);
    EXPECT_FALSE(deleted.markYearOpened);

    // An unknown letter leaves the tools alone but still counts as an opened year.
    ToolbarPlan odd = planToolbar("Co", "1992", "", "Q", rights, 0, false);
    EXPECT_FALSE(odd.resetTools);
    EXPECT_TRUE(odd.markYearOpened);
}

TEST(CommandChecks, SummaryFilterFromCounts)
{
    struct Case {
        qint64 s, v;
        const char* filter;
    };
    // With s at 5 the answer turns from S to A between v at 2 and v at 3, so the first two rows
    // hold that boundary from both sides. With both at 0 the filter is empty.
    const Case cases[] = {{5, 2, "S"}, {5, 3, "A"}, {0, 1, "V"}, {0, 0, ""}, {1, 0, "S"}};
    for (const Case& c : cases) EXPECT_EQ(summaryFilterFor(c.s, c.v), c.filter) << c.s << "/" << c.v;
}

TEST(HelpFiles, EveryHelpContextHasAPage)
{
    // This looks in the shipped folder and not in a test copy, so a page left out of the shipped
    // files shows up here.
    const QString app = test::shippedAppFolder() + "/";
    EXPECT_TRUE(QFile::exists(app + "orvapp.hlp"));
    for (const char* page : {"index", "550", "850", "1500", "5000", "6000", "7000", "8840"})
        EXPECT_TRUE(QFile::exists(app + "help/" + page + ".html")) << page;
}
