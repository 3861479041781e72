/*
 * Sets up the shared month percentage window for the Merit table.
 */
#include "budget/ui/FrmMerit.h"

namespace orv {

FrmMerit::FrmMerit(QWidget* parent)
    : MonthPercentWindow(MonthPercentModel::Table::Merit, "FrmMerit", "Salary Review update", "HF046001", parent)
{
}

} // namespace orv
