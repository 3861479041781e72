#pragma once
#include "reports/ForecastPlan.h"
#include "reports/ui/BudgetReport.h"

namespace orv {

// The forecast report: for the accounts of one class in every cost center of one level, the
// actual amount of each processed month and the budget of each month that is not, gathered
// into fiscal quarters in seven columns, and the year total in the eighth.
class ARForecastCenter : public BudgetReport {
public:
    ARForecastCenter();
    static ARForecastCenter& instance();

    // The record source of a level ("W", "S" or "V"); the class is its one parameter.
    static QString query(const QString& level);

    // Puts a heading and its word on the column of a position (1..7); position 8 takes the
    // word only. Other positions do nothing.
    void setActual(int position, const QString& word, const QString& heading);
    // Puts the amount of a column on the field of its position (1..7); other positions do
    // nothing.
    void setDetail(int position, Currency amount);

    const QString& actualWord() const { return m_actualWord; }
    const QString& projectedWord() const { return m_projectedWord; }

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void applyReportCaptions();
    void groupHeader1Format();
    void detailFormat();
    void detailBeforePrint();

    QString m_actualWord;
    QString m_projectedWord;
    QuarterFlags m_flags{};
    QList<ForecastColumn> m_plan;
};

} // namespace orv
