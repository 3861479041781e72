/*
 * Decides which commands may run by testing one static table of tool rows against a status letter,
 * the user's rights and the months processed. The table is read in two ways: toolFlags and
 * enableTools turn a status into a list of tools to enable, while commandAccess looks up a single
 * tool and gives the reason for a refusal. requireCommand uses the session's values at the moment
 * of the call and passes a refusal on to the caller's messages. commandOfWindow supplies the tool
 * id for a window name.
 */
#include "access/CommandAccess.h"

#include "data/Session.h"

#include <QHash>
#include <QList>

namespace orv {

namespace {

// NotZero turns down only a count of 0; Twelve accepts exactly 12, so 11 and 13 both fail.
enum class Months { Any, NotZero, Twelve };

// One row of the enabling table. flag is the position of the row's flag in the flags of a
// status, or -1 for the rows that hold for every status.
struct Row {
    QStringList tools;
    QString statuses;   // letters whose flag is "Y"
    // Rows with -1 skip the status test, so shortening their statuses would not restrict them.
    int flag;
    // Also the number given to rightCaption for a refusal, so it must stay within 1 to 16 to be
    // named.
    int right;          // 0: no right needed
    Months months;
};

const QList<Row>& rows()
{
    // Row order is the order of the enableTools result, while the flag number alone ties a row to
    // its flag. rowOf hands out pointers into this list, which stay valid because it is static and
    // const.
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

// One more than the highest flag in the table, 27. A row with a higher flag needs this raised too,
// or toolFlags would index past the end of its list.
constexpr int flagCount = 28;

bool isKnownStatus(const QString& status)
{
    // The size test matters because contains looks for a substring: an empty string or "AR" would
    // otherwise pass.
    return status.size() == 1 && QStringLiteral("ARNBC").contains(status);
}

} // namespace

const QStringList& resetTools()
{
    // id_NewCo and the tools of the ID_Currency row are absent, which lets commandAccess pass them
    // on their right alone.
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
    // Only ever turns "N" into "Y", so one matching row is enough for a shared flag. Status "B"
    // sets positions 0, 24 and 27.
    for (const Row& row : rows())
        if (row.flag >= 0 && row.statuses.contains(status)) flags[row.flag] = QStringLiteral("Y");
    return flags;
}

// A row's tools are added together once it passes every test. With the flags of "B" and 0 months
// the result is id_NewCo, ID_Company, ID_Fiscalyear, ID_View and id_Tools; ID_ReportManager has
// its flag but fails on months.
QStringList enableTools(const QStringList& flags, const UserRights& rights, int monthsProcessed)
{
    QStringList tools;
    for (const Row& row : rows()) {
        // value gives an empty string for a position beyond the list, so a short list disables
        // rows instead of failing.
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
    // Without this, an unknown letter would still enable rows with flag -1, such as ID_Company,
    // because empty flags block only flagged rows.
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

QString rightCaption(int k)
{
    static const char* const captions[] = {
        "Organization chart manager", "Contract administration", "Currency and economic Indexes",
        "Manual entries", "Close fiscal year", "Create new budgets", "Define budget rules",
        "Security manager", "Report manager", "Replace current fiscal year", "Create new fiscal year",
        "Import accounting data", "Define subjects", "Edit fiscal year properties", "Edit company properties",
        "Export budgets"};
    // UserRights runs to 20 but the captions end at 16. Right 5 reads entry 4, "Close fiscal
    // year".
    if (k < 1 || k > 16) return {};
    return QString::fromLatin1(captions[k - 1]);
}

namespace {

// Ignores case because spellings differ: commandOfWindow gives "ID_updateco", the table has
// "ID_UpdateCo". An id found in no row gives null.
const Row* rowOf(const QString& toolId)
{
    for (const Row& row : rows())
        for (const QString& t : row.tools)
            if (t.compare(toolId, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

bool isResetTool(const QString& toolId)
{
    for (const QString& t : resetTools())
        if (t.compare(toolId, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The reset tools that the tool bar offers before any year has been opened.
bool enabledBeforeFirstYear(const QString& toolId)
{
    // The caller tests the right first, so ID_UpdateFy still needs right 14 here, while ID_Bonus
    // needs none.
    static const QStringList tools{"ID_FiscalYear", "ID_UpdateFy", "ID_updateco", "ID_Bonus", "ID_Merit"};
    return tools.contains(toolId, Qt::CaseInsensitive);
}

} // namespace

// The first failing test supplies the message: without right 5, ID_CloseCFY in a "B" year is
// refused for the right, not the year. A default CommandAccess means allowed, so each empty return
// is a yes.
CommandAccess commandAccess(const QString& toolId, const QString& status, const UserRights& rights,
                            int monthsProcessed)
{
    const Row* row = rowOf(toolId);
    if (!row) return {};   // a command the table does not govern
    if (row->right > 0 && !rights[row->right])
        return {false, "You do not have the right \"" + rightCaption(row->right) + "\" that this command needs."};
    // Leaves before the status test, so ID_Currency passes in a "B" year with right 3, although
    // enableTools would omit it.
    if (!isResetTool(toolId)) return {};
    // Must precede the test on the row's statuses, where an empty string would count as contained.
    // An unknown status that is not empty refuses every reset tool, even those with flag -1.
    if (!isKnownStatus(status)) {
        if (status.isEmpty() && enabledBeforeFirstYear(toolId)) return {};
        return {false, QStringLiteral("Open a fiscal year first.")};
    }
    // Reads the row directly instead of its flag; the two agree as long as rows sharing a flag,
    // like the two with 23, list the same statuses.
    if (row->flag >= 0 && !row->statuses.contains(status))
        return {false, "This command is not available for a " + statusWord(status) + " fiscal year."};
    if (row->months == Months::NotZero && monthsProcessed == 0)
        return {false, QStringLiteral("This command needs the actual amounts of at least one month; none has been "
                                      "imported into this fiscal year.")};
    if (row->months == Months::Twelve && monthsProcessed != 12)
        return {false, QStringLiteral("The fiscal year can be closed only when all twelve months have been "
                                      "processed.")};
    return {};
}

CommandAccess commandAccess(const QString& toolId)
{
    // The answer holds only until the session's status, rights or months change, so ask again
    // rather than keep it.
    const Session& s = session();
    return commandAccess(toolId, s.fyStatus, s.userRights, s.monthsProcessed);
}

bool requireCommand(const QString& toolId, RunMessages& messages)
{
    const CommandAccess access = commandAccess(toolId);
    if (access.allowed) return true;
    messages.add(access.message, MsgIcon::Exclamation, QStringLiteral("Orvanta"));
    return false;
}

QString commandOfWindow(const QString& windowName)
{
    // The new-year window is also the second page of the new-company wizard.
    if (windowName == QLatin1String("FrmNewFy") && session().newFyMode == QLatin1String("NC"))
        return QStringLiteral("ID_NewCo");
    // The new-company test has to come before this lookup, which would give ID_NewFiscalYear and
    // so demand right 11, status "A" and a nonzero month count. Window names must match in case,
    // unlike tool ids.
    static const QHash<QString, QString> tools{
        {"FrmNewFy", "ID_NewFiscalYear"},
        {"frmimport", "ID_ImportExpenses"},
        {"frmaddCcenter", "ID_CostCenter"},
        {"FrmFyUpdate", "ID_UpdateFy"},
        {"Frmeditco", "ID_updateco"},
        {"FrmFiscalYear", "ID_FiscalYear"},
        {"frmCompany", "ID_Company"},
        {"bdtree", "ID_Accounts"},
        {"frmViewsum", "ID_ViewSummary"},
        {"frmViewCenterTots", "ID_ViewCostCenter"},
        {"frmViewCgroup", "ID_ViewCgroup"},
        {"frmViewPgroup", "ID_ViewPgroup"},
        {"Frmvariance", "ID_variance"},
        {"FrmViewCorp2", "ID_ViewCorp"},
        {"Frmscoreboard", "ID_Score"},
        {"FrmContrib", "ID_Contrib"},
        {"FrmTop20", "ID_Top20"},
        {"FrmeditMask", "ID_Mask"},
        {"frmBdrules", "ID_BudgetRules"},
        {"frmCgroup", "ID_CorporateGroups"},
        {"frmPgroup", "ID_PersonalGroups"},
        {"FrmNewSubject", "ID_Subject"},
        {"Frmbonus", "ID_Bonus"},
        {"FrmMerit", "ID_Merit"},
        {"frmCurrency", "ID_Currency"},
        {"FrmCurrRates", "ID_CurrencyRates"},
        {"frmecoIndex", "ID_EconomicIndexes"},
        {"Frmecorates1", "ID_IndexRates"},
        {"frmcontracts", "ID_addcontracts"},
        {"Frmcontmaint", "ID_contmaint"},
        {"FrmViewVendor", "ID_VendorBudget"},
        {"Frmquery1", "ID_QueryManager"},
        {"FrmbudCalc", "ID_BudgetCalc"},
        {"FrmInPayroll", "ID_PayrollImport"},
        {"FrmExportBudget", "ID_Export"},
        {"FrmMinput", "ID_Manual"},
        {"Frmwhatif", "ID_WhatIf"},
        {"FrmCloseFy", "ID_CloseCFY"},
        {"frmReplacefy", "ID_ReplaceCFY"},
        {"FrmRptmanager", "ID_ReportManager"},
    };
    // An unlisted window gives an empty id, which matches no row, so commandAccess allows it. A
    // new window for a governed command needs an entry above to be checked this way.
    return tools.value(windowName);
}

} // namespace orv
