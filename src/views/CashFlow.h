#pragma once
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <array>

namespace orv::views {

// One row of the net-income view: a month (its calendar number as text, or "TOT" for the
// year) with the revenues, expenses and capital of the corporate groups and the balance left.
struct CashFlowRow {
    QString month;
    Currency revenues, expenses, capital;
    Currency balance() const { return revenues - expenses - capital; }
};

// A corporate group's class and its amounts by calendar month (index 0 = January).
struct GroupMonths {
    QString groupClass;
    std::array<Currency, 12> actual{};
    std::array<Currency, 12> budget{};
};

// The two grids of the view: thirteen rows each, the months in fiscal order from firstMonth and
// then the year ("TOT"). A group of class "R" counts as revenues, "C" as capital, and any
// other class ("E", or an unknown one, compared case-sensitively) as expenses.
struct CashFlow {
    QList<CashFlowRow> actual;
    QList<CashFlowRow> budget;
};
CashFlow cashFlowOf(const QList<GroupMonths>& groups, int firstMonth);
// The same from the corporate groups of the open fiscal year.
CashFlow loadCashFlow(int firstMonth);

// The series a chart draws, in order, for the ticked boxes Revenues, Expenses, Capital and
// Balance: 1 Revenues, 2 Expenses, 3 Capital, 4 Balance.
QList<int> chartSeries(bool revenues, bool expenses, bool capital, bool balance);
// The value of series 1..4 in a row.
Currency seriesValue(const CashFlowRow& row, int series);

} // namespace orv::views
