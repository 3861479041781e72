#pragma once
#include "subjects/SubjectStore.h"

#include <array>

namespace orv {

// The month figures of a subject detail table against the subject's own product of two base
// factors (usage x value for the value table, usage x instances for the instance table).
struct DetailSummary {
    std::array<double, 13> total{};      // by calendar month 1..12: the sum of lines 1..31
    std::array<double, 13> rate{};       // total / base x 100, 0 when the base is 0
    std::array<double, 13> variation{};  // rate - 100, 0 when the base is 0
};

// Works out line 0 of the grid (the month totals) and the rates and variations against base.
DetailSummary summarizeDetails(DetailGrid& grid, double base);

} // namespace orv
