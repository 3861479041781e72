#include "access/CommandAccess.h"
#include "data/Session.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

UserRights rightsWith(std::initializer_list<int> held)
{
    UserRights r{};
    for (int k : held) r[k] = true;
    return r;
}

} // namespace

// Whether a command may run, and why not, for a status, the rights and the months processed.
TEST(CommandAccess, StatusRightsAndMonths)
{
    UserRights all{};
    all.fill(true);
    const UserRights none{};
    const QString wrongStatus = "This command is not available for a %1 fiscal year.";
    const QString noMonths = "This command needs the actual amounts of at least one month; none has been imported "
                             "into this fiscal year.";
    struct Case {
        const char* tool;
        const char* status;
        UserRights rights;
        int months;
        QString message;   // empty: allowed
    };
    const Case cases[] = {
        // The generation: a revised or next year and right 6.
        {"ID_BudgetCalc", "R", all, 3, {}},
        {"ID_BudgetCalc", "N", rightsWith({6}), 0, {}},
        {"ID_BudgetCalc", "A", all, 3, wrongStatus.arg("Current")},
        {"ID_BudgetCalc", "C", all, 12, wrongStatus.arg("Closed")},
        {"ID_BudgetCalc", "R", rightsWith({1, 2, 3, 4, 5}), 3,
         "You do not have the right \"Create new budgets\" that this command needs."},
        // The right is named before the status.
        {"ID_ImportExpenses", "R", none, 3, "You do not have the right \"Import accounting data\" that this command needs."},
        {"ID_ImportExpenses", "R", rightsWith({12}), 3, wrongStatus.arg("Revised")},
        {"ID_ImportExpenses", "A", rightsWith({12}), 0, {}},
        // Months tests.
        {"ID_Accounts", "B", none, 2, {}},
        {"ID_Accounts", "A", all, 0, noMonths},
        {"ID_ReportManager", "C", rightsWith({9}), 12, {}},
        {"ID_CloseCFY", "A", rightsWith({5}), 11,
         "The fiscal year can be closed only when all twelve months have been processed."},
        {"ID_CloseCFY", "A", rightsWith({5}), 12, {}},
        {"ID_ReplaceCFY", "N", all, 3, wrongStatus.arg("Next FY")},
        // Commands without a right are open to every user where their status allows.
        {"ID_WhatIf", "R", none, 1, {}},
        {"ID_PayrollImport", "N", none, 0, {}},
        {"ID_Subject", "A", none, 0, {}},
        {"ID_Manual", "R", none, 1, "You do not have the right \"Manual entries\" that this command needs."},
        {"ID_contmaint", "A", rightsWith({1, 3}), 1, "You do not have the right \"Contract administration\" that "
                                                      "this command needs."},
        // The Finance tools are never reset: only their right counts, in any status.
        {"ID_Currency", "C", rightsWith({3}), 0, {}},
        {"ID_IndexRates", "A", none, 0, "You do not have the right \"Currency and economic Indexes\" that this "
                                         "command needs."},
        // Before the first year: the tools the tool bar starts enabled, with their rights.
        {"ID_UpdateFy", "", rightsWith({14}), 0, {}},
        {"ID_UpdateFy", "", none, 0, "You do not have the right \"Edit fiscal year properties\" that this command "
                                     "needs."},
        {"ID_Bonus", "", none, 0, {}},
        {"ID_BudgetRules", "", all, 0, "Open a fiscal year first."},
        // After the open company was deleted: none of the reset tools.
        {"ID_FiscalYear", "X", all, 0, "Open a fiscal year first."},
        // Tools the table does not govern.
        {"ID_Open", "X", none, 0, {}},
        {"ID_Security", "C", none, 0, {}},
    };
    for (const Case& c : cases) {
        const CommandAccess access = commandAccess(c.tool, c.status, c.rights, c.months);
        EXPECT_EQ(access.allowed, c.message.isEmpty()) << c.tool << " " << c.status;
        EXPECT_EQ(access.message, c.message) << c.tool << " " << c.status;
    }
}

// The tool bar reads the same table: for every status, set of rights and months, a reset tool is
// enabled exactly when its command may run.
TEST(CommandAccess, ToolBarAgreesWithTheTable)
{
    const UserRights none{};
    UserRights all{};
    all.fill(true);
    for (const char* status : {"A", "R", "N", "B", "C"})
        for (const UserRights& rights : {none, all, rightsWith({2, 6, 12}), rightsWith({1, 3, 5, 9, 14})})
            for (int months : {0, 1, 12}) {
                const QStringList enabled = enabledToolsFor(status, rights, months);
                for (const QString& tool : resetTools()) {
                    const bool onToolBar = enabled.contains(tool, Qt::CaseInsensitive);
                    EXPECT_EQ(commandAccess(tool, status, rights, months).allowed, onToolBar)
                        << tool.toStdString() << " " << status << " months " << months;
                }
            }
}

// requireCommand reads the session and hands back why it refuses, saying nothing itself.
TEST(CommandAccess, RequireCommandHandsBackTheRefusal)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    Session& s = session();
    s.fyStatus = "R";
    s.monthsProcessed = 3;
    s.userRights.fill(false);
    RunMessages said;
    EXPECT_FALSE(requireCommand("ID_BudgetCalc", said));
    ASSERT_EQ(said.list.size(), 1);
    EXPECT_EQ(said.list[0].text, "You do not have the right \"Create new budgets\" that this command needs.");
    EXPECT_EQ(said.list[0].title, "Orvanta");
    EXPECT_EQ(said.list[0].kind, MsgIcon::Exclamation);
    EXPECT_EQ(said.list[0].buttons, MsgButtons::Ok);
    s.userRights[6] = true;
    EXPECT_TRUE(requireCommand("ID_BudgetCalc", said));
    EXPECT_EQ(said.list.size(), 1);
    EXPECT_TRUE(desktop.messages.isEmpty());
}
