#pragma once
#include "platform/report/Document.h"

#include <QList>
#include <vector>

namespace orv::report {

// Lets the text items at the given positions of a band's items wrap and grow down where their
// text does not fit their box on one line; the items below a grown box move down as much, and
// the band's height (twips) grows with them. A box on the same line as another grown box moves
// by the larger of the two, boxes one below the other by both.
void growTexts(QList<PageItem>& items, const std::vector<qsizetype>& growing, int& height);

} // namespace orv::report
