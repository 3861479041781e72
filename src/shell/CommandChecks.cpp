#include "shell/CommandChecks.h"

#include "data/Database.h"
#include "data/Session.h"

#include <QStringList>

namespace orv {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Lines of a check message, each ended by a line break: the headline, the causes, an empty line
// and the solution.
QString checkMessage(const QString& headline, const QStringList& causes, const QString& solution)
{
    QString text = headline + crlf + "Possible causes: " + crlf;
    for (const QString& cause : causes) text += cause + crlf;
    text += crlf + "Solution: " + crlf + solution + crlf;
    return text;
}

// The rows of a table, counted up to three: the checks ask whether it has any, and whether it has
// more than two. Counting every row of a large year (the totals of thousands of centers) would
// read the whole table before the window opens.
qint64 fiscalYearRows(Database& db, const QString& table)
{
    return db.scalar("select count(*) from (select 1 from " + table + " limit 3)").toLongLong();
}

CheckOutcome refuse(const QString& message, const QString& title) { return {false, message, title}; }

const QString noBudget = QStringLiteral("1- You did not create a budget for this fiscal year.");
const QString generateBudget = QStringLiteral("Generate a budget for this fiscal year.");

} // namespace

CheckOutcome checkCorporate(const QString& toolId)
{
    qint64 rows = 0;
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        rows = fiscalYearRows(db, "Corporate");
    }
    if (rows > 0) return {};
    if (toolId == "ID_ViewCorp")
        return refuse(checkMessage("The view showing Corporate totals is not available!", {noBudget}, generateBudget),
                      "Corporate");
    const QString headline = toolId == "ID_Top20" ? QStringLiteral("Top20 screen is not available.!")
                                                  : QStringLiteral("Ranking and Contribution screen is not available.!");
    return refuse(checkMessage(headline, {noBudget}, generateBudget), "Ranking and Contribution");
}

CheckOutcome checkCostCenterTotals()
{
    qint64 rows = 0;
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        rows = fiscalYearRows(db, "CostCenterTots");
    }
    if (rows > 0) return {};
    return refuse(checkMessage("The view showing totals by Cost center is not available.!", {noBudget}, generateBudget),
                  "Cost Center Totals");
}

CheckOutcome checkSummaryView(QString* summaryFilter)
{
    qint64 s = 0, v = 0;
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        s = fiscalYearRows(db, "summary");
        v = fiscalYearRows(db, "Virtual");
    }
    const QString filter = summaryFilterFor(s, v);
    if (filter.isEmpty())
        return refuse(checkMessage("The view showing Summary Cost Centers is not available.!",
                                   {"1- You did not defined Summary Cost Centers.",
                                    "2- You did not create a budget for this fiscal year."},
                                   "Define Summary cost centers and/or generate a budget."),
                      "Summary Cost Centers");
    if (summaryFilter) *summaryFilter = filter;
    return {};
}

CheckOutcome checkContracts()
{
    qint64 rows = 0;
    {
        Database db = Database::openApp(session().companyDatabaseFile);
        // Whether the company has a contract: the first one found answers.
        rows = db.scalar("select exists (select 1 from contracts where ctcompany = ?)", {session().companyNumber}).toLongLong();
    }
    if (rows > 0) return {};
    return refuse("Contracts data base is empty!" + crlf, "Contract Editor");
}

QString summaryFilterFor(qint64 summaryRows, qint64 virtualRows)
{
    if (summaryRows == 0 && virtualRows == 0) return {};
    if (summaryRows == 0) return QStringLiteral("V");
    return virtualRows <= 2 ? QStringLiteral("S") : QStringLiteral("A");
}

} // namespace orv
