#pragma once
#include "platform/report/Report.h"

class QTableWidget;

namespace orv {

// The fiscal-year properties page of the generation report: 34 rows of the generation window's
// property grid (SSDBGrid1 of FrmbudCalc), name and value, read when the detail prints.
class ARFYproperties : public report::Report {
public:
    ARFYproperties();
    // Set (true) on a value cell of the property grid that holds a number (a year, a count): the
    // page prints it as a number, which an export for computing keeps as one.
    static constexpr int NumberRole = Qt::UserRole + 1;

protected:
    void buildLayout() override;

private:
    void detailBeforePrint();
};

// The budget generation report: a cover page (title, logo, company, description, fiscal year,
// time of printing), then the fiscal year's properties.
class ARgera : public report::Report {
public:
    ARgera();
    static ARgera& instance();
    void toolbarClick(const QString& toolCaption) override;

    // The property grid of the open generation window, or nullptr.
    static QTableWidget* propertyGrid();

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void reportHeaderFormat();
};

} // namespace orv
