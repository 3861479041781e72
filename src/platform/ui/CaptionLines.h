#pragma once
#include <QString>

namespace orv::ui {

// A caption of words on two lines, broken at the blank nearest its middle (a caption of one word
// as it is): a caption over a column narrower than the caption on one line.
QString onTwoLines(const QString& caption);

} // namespace orv::ui
