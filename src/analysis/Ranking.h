#pragma once
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace orv {
class Database;
}

namespace orv::analysis {

// What a ranking orders by: the actual to date, the budget of the fiscal year, or the
// deviation (budget to date minus actual to date; the top-20 window only).
enum class RankMeasure { Actual, Budget, Deviation };

// The points of a ranking chart: at most nineteen ranked rows and, from twenty rows on, a
// twentieth point "other" with the sum of the rest.
struct ChartPoints {
    QStringList labels;
    QList<Currency> values;
};

// The entries a ranking keeps for its chart: 1..19 the first nineteen rows, 0 the sum of the
// twentieth row and all after it (labelled "other").
struct RankEntries {
    std::array<Currency, 21> values{};
    std::array<QString, 21> labels{};
    int count = 0;   // rows ranked
    void add(const QString& label, Currency amount);
    ChartPoints chart() const;
};

// ---- top 20 accounts

// The class totals over every corporate row of the class.
struct ClassTotals {
    Currency expActual, expBudgetYear, expBudgetToDate, expBalance;
    Currency revActual, revBudgetYear, revBudgetToDate, revBalance;
    // The total that shares of a measure divide by: actual, budget of the year, or balance.
    Currency total(bool expenses, RankMeasure measure) const;
};
ClassTotals loadClassTotals(Database& fy);

// A corporate account as the top-20 grid lists it.
struct CorporateRow {
    QString account;
    QString name;
    Currency ytdActual;
    Currency ytdBudget;
    Currency budgetCy;
    // The ranked amount of the measure.
    Currency amount(RankMeasure measure) const;
};
// The corporate rows of a class ("E" or "R"), largest amount of the measure first (equal
// amounts by account number); for the deviation only the rows whose deviation lies outside
// -0.01..+0.01.
QList<CorporateRow> top20Rows(Database& fy, RankMeasure measure, const QString& rankClass);

// The top-20 ranking with its share count: the leading accounts whose running sum stays below
// 80.01 % of the class total (at most twenty; the first account always counts when it alone
// reaches that share).
struct Top20Ranking {
    RankEntries entries;
    int shareCount = 0;
    Currency shareAmount;
    Currency sharePercent;
};
Top20Ranking rankTop20(const QList<CorporateRow>& rows, RankMeasure measure, Currency classTotal);

// "12 Expense accounts represent(s) 79% of all expenses", or a single blank when nothing was
// counted.
QString shareSentence(const Top20Ranking& ranking, const QString& typeText, const QString& representsText,
                      const QString& suffix);

// A row's share of a total in percent, formatted "##0.00"; empty when the total is 0.
QString shareText(double value, double total);

// ---- contribution of cost centers

enum class CenterLevel { Working = 0, Summary = 1, Virtual = 2 };

struct CenterAmount {
    QString center;
    Currency amount;
};
// The rows of the level's table (accounts, summary, virtual) that carry the account, largest
// amount of the measure (actual or budget) first, equal amounts by center number.
QList<CenterAmount> contribRows(Database& fy, CenterLevel level, const QString& account, RankMeasure measure);

struct ContribRanking {
    RankEntries entries;
    double total = 0;   // the sum over every ranked row: the denominator of the shares
};
ContribRanking rankContrib(const QList<CenterAmount>& rows);

// The account the contribution window opens on: the salary account when corporate holds it,
// else the lowest account number; empty when corporate has no rows.
struct AccountChoice {
    QString number;
    QString name;
};
AccountChoice firstContribAccount(Database& fy, const QString& salaryAccount);

// A cost center's name, or "Cost center name not found!".
QString centerName(Database& fy, const QString& center);

// ---- the same on the open fiscal year (appPath + fyDatabaseFile), opened for the one call;
// database failures pass to the caller as DbError

ClassTotals loadClassTotals();
QList<CorporateRow> top20Rows(RankMeasure measure, const QString& rankClass);

// Every corporate account (number and name, in number order) and the account the contribution
// window opens on.
struct ContribAccounts {
    QList<AccountChoice> accounts;
    AccountChoice first;
};
ContribAccounts loadContribAccounts(const QString& salaryAccount);

// The contribution of the centers of a level to an account: the rows as contribRows gives
// them, each center's name beside it and the ranking of the rows.
struct Contribution {
    QList<CenterAmount> rows;
    QStringList names;
    ContribRanking ranking;
};
Contribution loadContribution(CenterLevel level, const QString& account, RankMeasure measure);

} // namespace orv::analysis
