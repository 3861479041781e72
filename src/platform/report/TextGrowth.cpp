#include "platform/report/TextGrowth.h"

#include <QFontMetricsF>
#include <cmath>
#include <map>

namespace orv::report {

namespace {

// The height a text needs in a box of the given width, measured as the page lays captions out:
// with the font sized in twips. Zero when it fits the box on one line.
int neededHeight(const PageItem& it)
{
    if (it.text.trimmed().isEmpty() || it.font.pointSizeF() <= 0 || it.rect.width() <= 0) return 0;
    QFont font = it.font;
    font.setPixelSize(qMax(1, qRound(it.font.pointSizeF() * 20)));
    const QFontMetricsF fm(font);
    if (!it.text.contains('\n') && fm.horizontalAdvance(it.text) <= it.rect.width()) return 0;
    const QRectF room(0, 0, it.rect.width(), 1e7);
    return int(std::ceil(fm.boundingRect(room, Qt::TextWordWrap, it.text).height()));
}

} // namespace

void growTexts(QList<PageItem>& items, const std::vector<qsizetype>& growing, int& height)
{
    // By the bottom of each grown box (before it grew): how much it grew, the most on that line.
    std::map<int, int> grownAt;
    std::map<qsizetype, int> newHeight;
    for (qsizetype i : growing) {
        PageItem& it = items[i];
        if (it.type != PageItem::Type::Text || it.numeric) continue;
        const int need = neededHeight(it);
        if (need <= 0) continue;
        it.wordWrap = true;
        const int extra = need - it.rect.height();
        if (extra <= 0) continue;
        newHeight[i] = need;
        int& most = grownAt[it.rect.bottom()];
        most = qMax(most, extra);
    }
    if (grownAt.empty()) return;
    int total = 0;
    for (const auto& entry : grownAt) total += entry.second;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PageItem& it = items[i];
        if (it.type == PageItem::Type::Fill && it.rect.top() <= 0 && it.rect.height() >= height) {
            it.rect.setHeight(it.rect.height() + total); // the band's background
            continue;
        }
        int shift = 0;
        for (const auto& [bottom, extra] : grownAt)
            if (bottom < it.rect.top()) shift += extra;
        if (const auto grown = newHeight.find(i); grown != newHeight.end()) it.rect.setHeight(grown->second);
        it.rect.translate(0, shift);
        if (it.type == PageItem::Type::Line) it.line.translate(0, shift);
    }
    height += total;
}

} // namespace orv::report
