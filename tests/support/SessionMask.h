#pragma once
// The mask definition the session holds, as the segments a mask grid or a company update takes.
#include "company/MaskGrid.h"
#include "data/Session.h"

namespace orv::test {

inline MaskSegments sessionSegments()
{
    MaskSegments segments;
    for (int k = 1; k <= 8; ++k) {
        const auto& d = session().maskDefinition[size_t(k)];
        segments[size_t(k - 1)] = {d[0], d[1], d[2], d[3]};
    }
    return segments;
}

} // namespace orv::test
