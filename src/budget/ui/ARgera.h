#pragma once
#include "organisation/ui/FrameReport.h"

#include <vector>

class QTableWidget;

namespace orv {

// A row of the generation window's property grid as a run of the generation report took it.
struct PropertyRow {
    QString name;
    QString value;
    bool number = false;   // the value is a number (a year, a count)
};

// The fiscal-year properties page of the generation report: 34 rows of the generation window's
// property grid (SSDBGrid1 of FrmbudCalc), name and value, as the run of the report took them.
class ARFYproperties : public report::Report {
public:
    explicit ARFYproperties(std::vector<PropertyRow> rows = {});
    // Set (true) on a value cell of the property grid that holds a number (a year, a count): the
    // page prints it as a number, which an export for computing keeps as one.
    static constexpr int NumberRole = Qt::UserRole + 1;

protected:
    void buildLayout() override;

private:
    void detailBeforePrint();

    std::vector<PropertyRow> m_rows;
};

// The budget generation report: a cover page (title, logo, company, description, fiscal year,
// time of printing), then the fiscal year's properties. Laid out on a thread of its own: the
// rows of the generation window's property grid are read as the run starts.
class ARgera : public reportframe::FrameReport {
public:
    ARgera();
    static ARgera& instance();
    void toolbarClick(const QString& toolCaption) override;

    // The property grid of the open generation window, or nullptr.
    static QTableWidget* propertyGrid();

protected:
    void takeRunValues() override;
    void buildLayout() override;
    void reportStart() override;

private:
    void reportHeaderFormat();

    std::vector<PropertyRow> m_properties;   // as the run took them
};

} // namespace orv
