/*
 * Sets up the shared month percentage window for the Bonus table.
 */
#include "budget/ui/Frmbonus.h"

namespace orv {

Frmbonus::Frmbonus(QWidget* parent)
    : MonthPercentWindow(MonthPercentModel::Table::Bonus, "Frmbonus", "Bonus accounts update", "HF045001", parent)
{
}

} // namespace orv
