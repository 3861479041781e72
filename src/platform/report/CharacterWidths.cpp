/*
 * Sums character advances, each measured once and kept, and stops at the first character or total
 * that leaves the fit in doubt.
 */
#include "platform/report/CharacterWidths.h"

namespace orv::report {

CharacterWidths::CharacterWidths(const QFontMetricsF& metrics) : m_metrics(metrics) { m_widths.fill(-1); }

bool CharacterWidths::surelyFit(const QString& text, double room)
{
    double need = 0;
    for (QChar ch : text) {
        // False means unsure, not too wide.
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x100) return false;
        double& width = m_widths[ch.unicode()];
        if (width < 0) width = m_metrics.horizontalAdvance(ch);
        need += width;
        if (need > room) return false;
    }
    return true;
}

} // namespace orv::report
