/*
 * Splits a caption by turning one blank into a line break.
 */
#include "platform/ui/CaptionLines.h"

#include <cstdlib>

namespace orv::ui {

QString onTwoLines(const QString& caption)
{
    QString text = caption.simplified();
    const qsizetype middle = text.size() / 2;
    qsizetype blank = -1;
    // On a tie the earlier blank stays: "ab c de" has middle 3 and breaks at 2, not 4.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (blank < 0 || std::abs(i - middle) < std::abs(blank - middle))) blank = i;
    if (blank >= 0) text[blank] = QLatin1Char('\n');
    return text;
}

} // namespace orv::ui
