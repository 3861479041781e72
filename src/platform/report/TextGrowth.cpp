/*
 * Measures how high a text must be to fit the width of its box, and stretches the boxes of a band
 * to suit. growTexts asks TextMeasures for the height of each growing text, gathers the extra
 * heights by the bottom edge of the boxes, and then moves what lies below. TextMeasures keeps its
 * answers per font, so a repeated text is looked up.
 */
#include "platform/report/TextGrowth.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace orv::report {

TextMeasures::TextMeasures() = default;
TextMeasures::~TextMeasures() = default;

// The reference points into m_fonts and holds until the next call, which may swap, drop or insert
// entries. A found entry changes places with the first one.
TextMeasures::Font& TextMeasures::fontOf(const QFont& font)
{
    const auto first = [this](size_t i) -> Font& {
        if (i > 0) std::swap(m_fonts[i], m_fonts[0]);
        return m_fonts[0];
    };
    // Copies are tried over the whole list before sameFont compares anything.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        for (const QFont& copy : m_fonts[i].copies)
            if (copy.isCopyOf(font)) return first(i);
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (sameFont(m_fonts[i].font, font)) {
            constexpr size_t MostCopies = 16;
            if (m_fonts[i].copies.size() < MostCopies) m_fonts[i].copies.push_back(font);
            return first(i);
        }
    }
    // a band's fields mostly share one or two fonts: a few are kept
    constexpr size_t MostFonts = 8;
    if (m_fonts.size() >= MostFonts) m_fonts.pop_back();
    QFont twips = font;
    // A point is 20 twips, so 8 points become 160 pixels and one pixel of the metrics is one twip.
    twips.setPixelSize(qMax(1, qRound(font.pointSizeF() * 20)));
    auto metrics = std::make_unique<QFontMetricsF>(twips);
    CharacterWidths characters(*metrics);
    m_fonts.insert(m_fonts.begin(), Font{font, {font}, std::move(metrics), {}, std::move(characters)});
    return m_fonts[0];
}

// Zero also stands for a blank text, a box without width and a font sized in pixels, whose point
// size is -1.
int TextMeasures::neededHeight(const QFont& font, const QString& text, int width)
{
    if (width <= 0 || std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }) ||
        font.pointSizeF() <= 0)
        return 0;
    Font& f = fontOf(font);
    // room to spare for kerning and the rounding of sizes
    if (f.characters.surelyFit(text, width * 0.95)) return 0;
    const Key key{text, width};
    if (const auto known = f.needed.constFind(key); known != f.needed.constEnd()) return *known;
    // a bound on what a report of many different names keeps
    constexpr qsizetype MostKept = 1 << 14;
    if (f.needed.size() >= MostKept) f.needed.clear();
    int need = 0;
    // A line break needs the full layout even where the characters would fit the width.
    if (text.contains('\n') || f.metrics->horizontalAdvance(text) > width) {
        const QRectF room(0, 0, width, 1e7);
        need = int(std::ceil(f.metrics->boundingRect(room, Qt::TextWordWrap, text).height()));
    }
    f.needed.insert(key, need);
    return need;
}

void growTexts(QList<PageItem>& items, const std::vector<qsizetype>& growing, int& height, TextMeasures& measures)
{
    // By the bottom of each grown box (before it grew): how much it grew, the most on that line.
    std::map<int, int> grownAt;
    std::map<qsizetype, int> newHeight;
    for (qsizetype i : growing) {
        PageItem& it = items[i];
        if (it.type != PageItem::Type::Text || it.numeric) continue;
        const int need = measures.neededHeight(it);
        if (need <= 0) continue;
        // Set before the growth is known: a text needing two lines in a box already high enough
        // wraps without growing.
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
        // Compared with the height from before the growth, which is why height is raised after the
        // loop.
        if (it.type == PageItem::Type::Fill && it.rect.top() <= 0 && it.rect.height() >= height) {
            it.rect.setHeight(it.rect.height() + total); // the band's background
            continue;
        }
        int shift = 0;
        // With 480 grown at bottom 239 and 240 at bottom 999, an item at top 300 moves by 480 and
        // one at top 1200 by 720. The item's own top is still the old one here.
        for (const auto& [bottom, extra] : grownAt)
            if (bottom < it.rect.top()) shift += extra;
        if (const auto grown = newHeight.find(i); grown != newHeight.end()) it.rect.setHeight(grown->second);
        it.rect.translate(0, shift);
        if (it.type == PageItem::Type::Line) it.line.translate(0, shift);
    }
    height += total;
}

} // namespace orv::report
