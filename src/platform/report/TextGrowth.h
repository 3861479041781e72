#pragma once
#include "platform/report/CharacterWidths.h"
#include "platform/report/Document.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

class QFontMetricsF;

namespace orv::report {

// The heights texts need in boxes of given widths, measured as the page lays captions out: with
// the font sized in twips. A report's fields print the same texts in the same boxes over and
// over (account numbers, names), and shaping a text to measure it costs far more than looking
// the answer up, so each answer is kept for the run of one report (on the thread that lays its
// pages out).
class TextMeasures {
public:
    TextMeasures();
    ~TextMeasures();
    TextMeasures(const TextMeasures&) = delete;
    TextMeasures& operator=(const TextMeasures&) = delete;

    // The height the item's text needs in its box's width; zero when it fits on one line.
    int neededHeight(const PageItem& it) { return neededHeight(it.font, it.text, it.rect.width()); }
    int neededHeight(const QFont& font, const QString& text, int width);

private:
    struct Key {
        QString text;
        int width;
        bool operator==(const Key& o) const { return width == o.width && text == o.text; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.text, k.width); }
    struct Font {
        QFont font;
        // copies of fonts found equal to it: each control holds a font of its own, found
        // again by whether it is a copy of one of these rather than compared anew
        std::vector<QFont> copies;
        std::unique_ptr<QFontMetricsF> metrics;
        QHash<Key, int> needed;
        // a text that surely fits its box on one line is neither shaped nor looked up
        CharacterWidths characters;
    };
    Font& fontOf(const QFont& font);
    std::vector<Font> m_fonts;   // the last one used first
};

// Lets the text items at the given positions of a band's items wrap and grow down where their
// text does not fit their box on one line; the items below a grown box move down as much, and
// the band's height (twips) grows with them. A box on the same line as another grown box moves
// by the larger of the two, boxes one below the other by both.
void growTexts(QList<PageItem>& items, const std::vector<qsizetype>& growing, int& height, TextMeasures& measures);

} // namespace orv::report
