#include "shell/ToolEnabling.h"

#include <QList>

namespace orv {

namespace {

enum class Months { Any, NotZero, Twelve };

// One row of the enabling table. flag is the position of the row's flag in the flags of a
// status, or -1 for the rows that hold for every status.
struct Row {
    QStringList tools;
    QString statuses;   // letters whose flag is "Y"
    int flag;
    int right;          // 0: no right needed
    Months months;
};

const QList<Row>& rows()
{
    static const QList<Row> table{
        {{"id_NewCo"}, "ARNBC", 0, 0, Months::Any},
        {{"ID_NewFiscalYear"}, "A", 1, 11, Months::NotZero},
        {{"ID_ImportExpenses"}, "A", 2, 12, Months::Any},
        {{"id_mnuEdit"}, "ARN", 3, 0, Months::Any},
        {{"ID_CostCenter"}, "ARN", 4, 1, Months::Any},
        {{"ID_UpdateFy"}, "ARN", 5, 14, Months::Any},
        {{"ID_UpdateCo"}, "ARN", 6, 15, Months::Any},
        {{"ID_Company", "ID_Fiscalyear", "ID_View"}, "ARNBC", -1, 0, Months::Any},
        {{"ID_Accounts", "ID_ViewSummary", "ID_ViewCostCenter", "ID_ViewVirtual", "ID_ViewCgroup", "ID_ViewPgroup",
          "ID_Variance", "ID_ViewCorp", "ID_Score", "ID_Contrib", "ID_Top20", "ID_mask"},
         "ARNBC", -1, 0, Months::NotZero},
        {{"id_mnutables"}, "ARN", 7, 0, Months::Any},
        {{"ID_BudgetRules"}, "ARN", 8, 0, Months::Any},
        {{"ID_CorporateGroups"}, "ARN", 9, 0, Months::Any},
        {{"ID_PersonalGroups"}, "ARN", 10, 0, Months::Any},
        {{"ID_Subject"}, "ARN", 11, 0, Months::Any},
        {{"ID_Bonus"}, "ARN", 12, 0, Months::Any},
        {{"ID_Merit"}, "ARN", 13, 0, Months::Any},
        {{"ID_Currency", "ID_CurrencyRates", "ID_EconomicIndexes", "ID_IndexRates", "ID_Finance"}, "ARN", 14, 3,
         Months::Any},
        {{"ID_mnucontracts"}, "ARN", 15, 2, Months::Any},
        {{"ID_addcontracts"}, "ARN", 16, 2, Months::Any},
        {{"ID_Contmaint"}, "ARN", 17, 2, Months::Any},
        {{"ID_VendorBudget", "ID_QueryManager"}, "ARN", 18, 2, Months::Any},
        {{"ID_Budget"}, "RN", 19, 0, Months::Any},
        {{"ID_BudgetCalc"}, "RN", 20, 6, Months::Any},
        {{"ID_PayrollImport"}, "RN", 21, 0, Months::Any},
        {{"ID_Export"}, "RN", 22, 16, Months::Any},
        {{"ID_Manual"}, "RN", 23, 4, Months::Any},
        {{"ID_WhatIf"}, "RN", 23, 0, Months::Any},   // shares the flag of manual input
        {{"id_Tools"}, "ARNBC", 24, 0, Months::Any},
        {{"ID_CloseCFY"}, "A", 25, 5, Months::Twelve},
        {{"ID_ReplaceCFY"}, "R", 26, 10, Months::Any},
        {{"ID_ReportManager"}, "ARNBC", 27, 9, Months::NotZero},
    };
    return table;
}

constexpr int flagCount = 28;

bool isKnownStatus(const QString& status)
{
    return status.size() == 1 && QStringLiteral("ARNBC").contains(status);
}

} // namespace

const QStringList& resetTools()
{
    static const QStringList tools{
        "ID_NewFiscalYear", "ID_ImportExpenses", "id_mnuEdit", "ID_CostCenter", "ID_UpdateFy", "ID_UpdateCo",
        "ID_Company", "ID_Fiscalyear", "ID_View", "ID_Accounts", "ID_ViewSummary", "ID_ViewVirtual",
        "ID_ViewCgroup", "ID_ViewPgroup", "ID_Variance", "ID_ViewCostCenter", "ID_ViewCorp", "ID_Score",
        "ID_Contrib", "ID_Top20", "ID_mask", "ID_BudgetRules", "ID_CorporateGroups", "ID_PersonalGroups",
        "ID_Subject", "ID_Bonus", "ID_Merit", "ID_mnutables", "ID_addcontracts", "ID_contmaint",
        "ID_mnucontracts", "ID_VendorBudget", "ID_QueryManager", "ID_Budget", "ID_BudgetCalc", "ID_Export",
        "ID_PayrollImport", "ID_Manual", "ID_WhatIf", "id_Tools", "ID_ReplaceCFY", "ID_CloseCFY",
        "ID_ReportManager"};
    return tools;
}

QStringList toolFlags(const QString& status)
{
    if (!isKnownStatus(status)) return {};
    QStringList flags(flagCount, QStringLiteral("N"));
    for (const Row& row : rows())
        if (row.flag >= 0 && row.statuses.contains(status)) flags[row.flag] = QStringLiteral("Y");
    return flags;
}

QStringList enableTools(const QStringList& flags, const UserRights& rights, int monthsProcessed)
{
    QStringList tools;
    for (const Row& row : rows()) {
        if (row.flag >= 0 && flags.value(row.flag) != QLatin1String("Y")) continue;
        if (row.right > 0 && !rights[row.right]) continue;
        if (row.months == Months::NotZero && monthsProcessed == 0) continue;
        if (row.months == Months::Twelve && monthsProcessed != 12) continue;
        tools << row.tools;
    }
    return tools;
}

QStringList enabledToolsFor(const QString& status, const UserRights& rights, int monthsProcessed)
{
    if (!isKnownStatus(status)) return {};
    return enableTools(toolFlags(status), rights, monthsProcessed);
}

QString statusWord(const QString& status)
{
    if (status == "A") return QStringLiteral("Current");
    if (status == "R") return QStringLiteral("Revised");
    if (status == "N") return QStringLiteral("Next FY");
    if (status == "B") return QStringLiteral("Backup");
    if (status == "C") return QStringLiteral("Closed");
    return {};
}

QString mainCaption(const QString& companyName, const QString& openFiscalYear, const QString& fyStatusText,
                    const QString& fyStatus)
{
    if (fyStatus == "X") return QStringLiteral("Orvanta");
    return "Orvanta (" + companyName + "-" + openFiscalYear + " " + fyStatusText + ")";
}

ToolbarPlan planToolbar(const QString& companyName, const QString& openFiscalYear, const QString& fyStatusText,
                        const QString& fyStatus, const UserRights& rights, int monthsProcessed, bool fyOpened)
{
    ToolbarPlan plan;
    plan.caption = mainCaption(companyName, openFiscalYear, fyStatusText, fyStatus);
    if (fyStatus == "X") {
        // The open company was deleted: everything of the reset goes, no window is closed.
        plan.resetTools = true;
        return plan;
    }
    if (isKnownStatus(fyStatus)) {
        plan.resetTools = true;
        plan.enable = enableTools(toolFlags(fyStatus), rights, monthsProcessed);
    }
    plan.closeOtherWindows = fyOpened;
    plan.markYearOpened = true;
    return plan;
}

} // namespace orv
