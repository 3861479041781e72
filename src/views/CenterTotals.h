#pragma once
#include "views/ViewAmounts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orv::views {

// One row of the cost-center totals (table costcentertots): a cost center and an account
// class, completed with what costcenter tells of the center.
struct CenterTotalsRow {
    QString center;
    QString centerType;    // CostCenterType; empty when the center is not in costcenter
    QString centerName;    // "  " + CostCenterName, or a single blank when the center is missing
    QString accountClass;  // typebudget: "E", "R" or "C"
    Currency ytdActual, ytdBudget, budgetCy;
    double monthlyAverage = 0;   // ytdActual / months processed (0 when no month is processed)
    MonthAmounts months;
};

// The rows of costcentertots of the open fiscal year in key order.
QList<CenterTotalsRow> loadCenterTotals(int monthsProcessed);

// The centers linked to a center of type "S" (by SumCcenter) or "V" (by SumCCvirtual); none
// for any other type.
QStringList centerTotalsLinked(const QString& center, const QString& centerType);

// The labels of the window's two ratios. The fiscal-year ratio reads "Fiscal year: " + the
// ratio's label when the actual is above zero and "Fiscal Year: " + its label otherwise; the
// to-date ratio reads "To date: " + its label.
QString fiscalYearRatioLabel(const Ratio& r);
QString toDateRatioLabel(const Ratio& r);

} // namespace orv::views
