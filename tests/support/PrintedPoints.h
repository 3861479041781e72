#pragma once
// The size of the printed words of a PDF, as a reader finds them: each word's box height
// measured against the box of a word printed at a known size in the same font.
#include "platform/report/ReportTestSupport.h"

#include <QRegularExpression>
#include <QString>

#include <limits>

namespace orv::test {

struct PrintedWord {
    QString text;
    double height = 0;   // points
};

inline QList<PrintedWord> printedWords(const QString& pdf)
{
    QList<PrintedWord> words;
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        words.append({w.captured(5), w.captured(4).toDouble() - w.captured(2).toDouble()});
    }
    return words;
}

// The size in points of the smallest word printed: `reference` is a word printed at
// `referencePoints` in the same font (the page footer's "Page", for instance).
inline double smallestPrintedPoints(const QString& pdf, const QString& reference, double referencePoints)
{
    const QList<PrintedWord> words = printedWords(pdf);
    double referenceHeight = 0, least = std::numeric_limits<double>::max();
    for (const PrintedWord& w : words) {
        if (w.text == reference) referenceHeight = w.height;
        least = std::min(least, w.height);
    }
    if (referenceHeight <= 0 || words.isEmpty()) return 0;
    return least * referencePoints / referenceHeight;
}

} // namespace orv::test
