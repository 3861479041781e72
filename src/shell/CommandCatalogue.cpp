/*
 * Holds the main window's menus, entries and tool-bar buttons as two fixed tables, and derives the
 * per-menu and tool-bar views from them. The command table is the one source for both views:
 * menuEntries keeps its order for one menu, while toolBarButtons picks the entries with a position
 * and sorts them by it. Both return copies, so a change to a returned list doesn't reach the
 * tables. The tables are built on first use and stay the same for the rest of the run.
 */
#include "shell/CommandCatalogue.h"

#include <algorithm>

namespace orv {

// The order here also numbers the menus: the Portuguese captions address a menu by its place, 1
// for ID_mnuFile to 9 for ID_Help, so moving a menu means renumbering them. The ids must match the
// menuId of the commands letter for letter.
const QList<MenuDef>& menuCatalogue()
{
    static const QList<MenuDef> menus{
        {"ID_mnuFile", "&File", true},
        {"ID_mnuEdit", "&Edit", false},
        {"ID_View", "&View", false},
        {"ID_Budget", "&Budget", false},
        {"ID_mnuTables", "&Tables", false},
        {"ID_mnuContracts", "&Contracts", false},
        {"ID_Finance", "&Finance", false},
        {"ID_Tools", "Tools", false},
        {"ID_Help", "&Help", true},
    };
    return menus;
}

// The order within a menu matters beyond display, because the Portuguese captions address an entry
// by its 1-based place with separators counted. In ID_mnuFile the separator is 4 and
// ID_ImportExpenses 5; an entry inserted above them shifts both. An entry's start state is kept
// apart from its menu's: ID_EditVendor starts enabled although ID_mnuContracts does not.
const QList<CommandDef>& commandCatalogue()
{
    // A separator carries just its menu; the empty id is what isSeparator tests, and position 0
    // keeps it off the tool bar.
    auto sep = [](const char* menu) { return CommandDef{menu, {}, {}, {}, 0, true}; };
    static const QList<CommandDef> commands{
        {"ID_mnuFile", "ID_NewCo", "&New company", "New Company", 2, true},
        {"ID_mnuFile", "ID_Open", "&Open", "Open Fiscal Year", 1, true},
        {"ID_mnuFile", "ID_NewFiscalYear", "New &Fiscal Year", "New Fiscal Year", 3, false},
        sep("ID_mnuFile"),
        {"ID_mnuFile", "ID_ImportExpenses", "Import Accounting Data", "Import account data", 5, false},
        sep("ID_mnuFile"),
        {"ID_mnuFile", "ID_Exit", "E&xit", "", 0, true},

        {"ID_mnuEdit", "ID_CostCenter", "Organization Chart...", "Organization Chart Manager", 4, false},
        {"ID_mnuEdit", "ID_UpdateFy", "Fiscal year", "", 0, true},
        {"ID_mnuEdit", "ID_updateco", "Company", "", 0, true},

        {"ID_View", "ID_FiscalYear", "Properties - Fiscal Year", "", 0, true},
        {"ID_View", "ID_Company", "Properties - Company", "View Accounts summarized by company", 0, false},
        sep("ID_View"),
        {"ID_View", "ID_variance", "Variances", "Variances", 6, false},
        {"ID_View", "ID_ViewCorp", "Company Totals", "Company Totals", 9, false},
        {"ID_View", "ID_ViewCostCenter", "Cost Center Totals", "View Totals by Cost Center", 10, false},
        {"ID_View", "ID_Accounts", "Working Cost Centers", "", 11, false},
        {"ID_View", "ID_ViewSummary", "Summary Cost Centers", "Summary Cost Centers", 12, false},
        {"ID_View", "ID_ViewVirtual", "Virtual Cost Centers", "Virtual Cost Centers", 13, false},
        {"ID_View", "ID_ViewCgroup", "Corporate Groups", "View Corporate Groups", 14, false},
        {"ID_View", "ID_ViewPgroup", "Personal Groups", "View Personal Groups", 15, false},
        {"ID_View", "ID_Contrib", "Ranking && Contribution", "Ranking  and Contribution", 7, false},
        {"ID_View", "ID_Top20", "Top20", "", 8, false},

        {"ID_Budget", "ID_BudgetCalc", "Generate Budget", "Create New Budget", 16, false},
        {"ID_Budget", "ID_PayrollImport", "Payroll Import", "Import Payroll data", 17, false},
        {"ID_Budget", "ID_Export", "Export Budget", "", 0, false},
        {"ID_Budget", "ID_Manual", "Manual Input", "Manual Input of Budget", 18, false},
        {"ID_Budget", "ID_WhatIf", "What If", "", 0, false},

        {"ID_mnuTables", "ID_BudgetRules", "&Budget Rules", "", 24, false},
        sep("ID_mnuTables"),
        {"ID_mnuTables", "ID_CorporateGroups", "Corporate Groups", "", 25, false},
        {"ID_mnuTables", "ID_PersonalGroups", "Personal Groups", "", 26, false},
        sep("ID_mnuTables"),
        {"ID_mnuTables", "ID_Subject", "&Subject", "", 27, false},
        sep("ID_mnuTables"),
        {"ID_mnuTables", "ID_Mask", "Masking totals", "", 28, false},
        {"ID_mnuTables", "ID_Payroll", "Payroll", "Payroll Data", 0, true},
        {"ID_mnuTables", "ID_Bonus", "Bonus", "", 0, true},
        {"ID_mnuTables", "ID_Merit", "Merit", "", 0, true},

        {"ID_mnuContracts", "ID_addcontracts", "Add contracts", "Add Contracts", 20, false},
        {"ID_mnuContracts", "ID_contmaint", "Contract Editor", "Contract Editor", 21, false},
        {"ID_mnuContracts", "ID_VendorBudget", "Vendor Budget", "Show budget by supplier", 23, false},
        {"ID_mnuContracts", "ID_QueryManager", "Query Manager", "Query contracts", 22, false},
        {"ID_mnuContracts", "ID_EditVendor", "Edit Vendor", "", 0, true},
        {"ID_mnuContracts", "ID_Auditflags", "Audit flags", "Change name of audit flags", 0, true},

        {"ID_Finance", "ID_Score", "Scoreboard", "Scoreboard", 29, false},
        sep("ID_Finance"),
        {"ID_Finance", "ID_Currency", "Currency", "", 30, false},
        {"ID_Finance", "ID_CurrencyRates", "Currency  Rates", "", 31, false},
        sep("ID_Finance"),
        {"ID_Finance", "ID_EconomicIndexes", "Economic Indexes", "", 32, false},
        {"ID_Finance", "ID_IndexRates", "Index Rates", "", 33, false},

        {"ID_Tools", "ID_ReportManager", "Report Manager", "Report Manager", 19, false},
        {"ID_Tools", "ID_CloseCFY", "Close Current FY", "", 0, false},
        {"ID_Tools", "ID_ReplaceCFY", "Replace Current FY", "", 0, false},
        {"ID_Tools", "ID_Security", "Security manager", "", 0, true},
        {"ID_Tools", "ID_Repair", "Compact and Repair", "Compact and repair databases", 0, true},
        {"ID_Tools", "ID_Upload", "Upload files", "Upload files to website", 0, true},
        {"ID_Tools", "ID_doc", "Documentation", "", 35, true},

        {"ID_Help", "ID_Language", "Language", "", 0, true},
        sep("ID_Help"),
        {"ID_Help", "ID_Contents", "Help Topics...", "", 0, true},
        {"ID_Help", "ID_Howtostart", "How to start", "How to start", 0, true},
        {"ID_Help", "ID_Quick", "Quick Reference", "Quick reference", 0, true},
        {"ID_Help", "ID_UserManual", "Download User's Manual", "Download User's manual", 0, true},
        {"ID_Help", "ID_Practical", "Download Practical Guide",
         "Practical Guide to define budget rules and parameters", 0, true},
        {"ID_Help", "ID_Support", "Support", "", 0, true},
        sep("ID_Help"),
        {"ID_Help", "ID_Web", "Website...", "Visit our website", 34, true},
        sep("ID_Help"),
        {"ID_Help", "ID_About", "About...", "", 0, true},
    };
    return commands;
}

// Compares ids with case, so a menu id in other case, or an unknown one, gives an empty list.
// Separators come along because they carry their menu's id too.
QList<CommandDef> menuEntries(const QString& menuId)
{
    QList<CommandDef> entries;
    for (const CommandDef& c : commandCatalogue())
        if (c.menuId == menuId) entries << c;
    return entries;
}

// Position 0 marks an entry without a button, which also drops the separators.
QList<CommandDef> toolBarButtons()
{
    QList<CommandDef> buttons;
    for (const CommandDef& c : commandCatalogue())
        if (c.toolBarPosition > 0) buttons << c;
    // Tool-bar order differs from menu order: ID_NewCo comes first in its menu but has position 2,
    // after ID_Open with 1, and ID_CostCenter from the Edit menu takes 4, between two File
    // entries. The sort doesn't keep the order of equal positions, so each button needs a position
    // of its own.
    std::sort(buttons.begin(), buttons.end(),
              [](const CommandDef& a, const CommandDef& b) { return a.toolBarPosition < b.toolBarPosition; });
    return buttons;
}

// Takes the 1-based toolBarPosition, not an index into toolBarButtons. The breaks give the groups
// 1-5, 6-15, 16-18, 19-23 and 24-35; renumbering buttons in the catalogue means moving these
// numbers as well.
bool toolBarSeparatorAfter(int position)
{
    return position == 5 || position == 15 || position == 18 || position == 23;
}

} // namespace orv
