#pragma once
#include "views/ViewAmounts.h"

#include <QStringList>

namespace orv {
class Database;
}

namespace orv::views {

// The cost centers that roll up into a center through a link column of costcenter
// ("SumCcenter" for a summary center, "SumCCvirtual" for a virtual one), each as its number, a
// blank and its name, in center-number order.
QStringList linkedCenters(Database& fyDb, const QString& center, const QString& linkColumn);

// A past fiscal year of an account.
struct HistoryYear {
    QString year;
    Currency actual;
    Currency budget;
};

// What the account panel of the summary browser shows for one account of a summary or
// virtual center.
struct SummaryAccount {
    bool found = false;            // the roll-up row exists (the tree may be older than the table)
    QString center, account;       // as stored in the roll-up row
    MonthAmounts months;
    Currency ytdActual, ytdBudget, budgetCy, monthlyAverage;
    QStringList linked;            // the centers linked to the center
    bool historyFound = false;     // the company database holds history of the account
    QList<HistoryYear> history;    // vendor "001", years before the company's current year, ascending
};

// Reads one account of a summary center (centerType "S": table summary, link SumCcenter) or
// of a virtual center (any other type: table virtual, link SumCCvirtual) from the open fiscal
// year, and its history from the company database of the session.
SummaryAccount loadSummaryAccount(const QString& account, const QString& center, const QString& centerType);

// The six statistics of an account, in the order the panel lists them: actual to date, budget
// to date, balance to date (budget to date - actual to date), budget of the year, balance
// (budget - actual to date), actual monthly average.
QList<Currency> summaryStatistics(const SummaryAccount& a);

} // namespace orv::views
