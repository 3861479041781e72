#pragma once
#include "platform/report/Report.h"

class QTableWidget;

namespace orv {

// The fiscal-year properties page of the generation report: 34 rows of the generation window's
// property grid (SSDBGrid1 of FrmbudCalc), name and value, read when the detail prints.
class ARFYproperties : public report::Report {
public:
    ARFYproperties();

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
