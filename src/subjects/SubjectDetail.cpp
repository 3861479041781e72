#include "subjects/SubjectDetail.h"

namespace orv {

DetailSummary summarizeDetails(DetailGrid& grid, double base)
{
    totalDetailLines(grid);
    DetailSummary s;
    for (int m = 1; m <= 12; ++m) {
        s.total[m] = grid[0][m];
        if (base != 0) {
            s.rate[m] = grid[0][m] / base * 100;
            s.variation[m] = s.rate[m] - 100;
        }
    }
    return s;
}

} // namespace orv
