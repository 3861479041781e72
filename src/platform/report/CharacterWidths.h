#pragma once
#include <QFontMetricsF>
#include <QString>
#include <array>

namespace orv::report {

// The widths of the Latin-1 characters of a font, each measured when first met: a text whose
// characters' widths add up well within a box fits it on one line without being shaped (a page
// number, an amount, an account name), which is many times cheaper than measuring the text.
class CharacterWidths {
public:
    explicit CharacterWidths(const QFontMetricsF& metrics);
    // Whether the text surely fits on one line of the given width: its characters are the
    // font's own (Latin-1), none breaks the line, and their widths add up to no more than room.
    bool surelyFit(const QString& text, double room);

private:
    QFontMetricsF m_metrics;
    std::array<double, 256> m_widths;   // -1: not measured yet
};

} // namespace orv::report
