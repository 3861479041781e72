#pragma once
#include <QTableWidget>

namespace orv {

class VacationPlan;

// The "Vacation Plan" grid of the Organization Chart Manager (SSDBGrid1): it shows a
// VacationPlan, one row a month, in the columns "Month", "Employees" and "Percentual", and
// reports each count of employees on vacation that is committed in a row.
class VacationPlanGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit VacationPlanGrid(QWidget* parent);

    // Fills the grid anew from the plan, every cell a new item.
    void fill(const VacationPlan& plan);
    // The cells' texts follow the plan.
    void refresh(const VacationPlan& plan);
    // Whether the "Employees" column can be typed in; the other columns never can.
    void setEditable(bool editable);
    // A count typed into an open cell editor is committed as Enter commits it.
    void takeOpenEditor();

Q_SIGNALS:
    // A count was committed in a row: a change of an "Employees" cell, and every commit of its
    // editor, also of the number the cell held. The grid's own fills report nothing.
    void countCommitted(int row, const QString& text);

private:
    void fitColumns();
    void commitRow(int row);

    bool m_filling = false;
};

} // namespace orv
