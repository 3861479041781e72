#pragma once
#include "budget/ui/MonthPercentWindow.h"

namespace orv {

// The salary review percentages (row "m1" of merit).
class FrmMerit : public MonthPercentWindow {
    Q_OBJECT
public:
    explicit FrmMerit(QWidget* parent = nullptr);
};

} // namespace orv
