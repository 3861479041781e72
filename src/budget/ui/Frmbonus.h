#pragma once
#include "budget/ui/MonthPercentWindow.h"

namespace orv {

// The bonus percentages of the year's two bonus accounts (table Bonus, rows "b1" and "b2").
class Frmbonus : public MonthPercentWindow {
    Q_OBJECT
public:
    explicit Frmbonus(QWidget* parent = nullptr);
};

} // namespace orv
