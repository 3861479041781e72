#include "platform/report/Controls.h"
#include "platform/report/CharacterWidths.h"

#include <QFontMetricsF>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace orv::report {

namespace {
QFont defaultReportFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9);
    return f;
}
} // namespace

TextControl::TextControl(Kind kind, const QString& name, const QRect& r) : Control(kind, name, r), font(defaultReportFont())
{
}

namespace {

// Whether a text fits a box (twips) in a font: measured with the font sized in twips, so the
// measure holds on every device the page is drawn on. A little room is kept for the rounding
// of font sizes to device pixels.
bool fitsBox(QFont font, const QString& text, const QSizeF& box, bool wordWrap)
{
    const double points = font.pointSizeF();
    font.setPixelSize(qMax(1, qRound(points * 20)));
    const QFontMetricsF fm(font);
    const QSizeF room(box.width() * 0.97, box.height());
    const int flags = wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRectF need = fm.boundingRect(QRectF(QPointF(0, 0), room), flags, text);
    return need.width() <= room.width() && need.height() <= room.height();
}

} // namespace

namespace {

QFont fitFont(QFont f, const QString& caption, const QSize& box, bool wordWrap)
{
    if (caption.trimmed().isEmpty() || box.width() <= 0 || box.height() <= 0 || f.pointSizeF() <= 0) return f;
    constexpr double Smallest = 4.0;
    if (fitsBox(f, caption, box, wordWrap)) return f;
    // Half a point at a time from the designed size down; the smallest size when nothing fits.
    for (double size = std::floor(f.pointSizeF() * 2 - 1) / 2; size >= Smallest; size -= 0.5) {
        f.setPointSizeF(size);
        if (fitsBox(f, caption, box, wordWrap)) return f;
    }
    f.setPointSizeF(Smallest);
    return f;
}

} // namespace

// The room of a box (twips) for a caption on one line in a font: none when a line is higher than
// the box, else the width the caption's characters may take, with room to spare for kerning and
// the rounding of sizes.
Label::Room Label::roomOf(QFont font, const QSize& box, bool wordWrap)
{
    Room room{font, box, wordWrap, 0, nullptr};
    const double points = font.pointSizeF();
    if (points <= 0 || box.width() <= 0 || box.height() <= 0) return room;
    font.setPixelSize(qMax(1, qRound(points * 20)));
    const QFontMetricsF fm(font);
    // the height of one line as the fitting measures it
    const double line = fm.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextSingleLine, QStringLiteral("X")).height();
    if (line > box.height()) return room;
    room.width = box.width() * 0.9;
    room.characters = std::make_shared<CharacterWidths>(fm);
    return room;
}

namespace {
bool sameText(const QString& a, const QString& b) { return (a.constData() == b.constData() && a.size() == b.size()) || a == b; }
} // namespace

bool Label::surelyFits() const
{
    const QSize box(width, height);
    if (!m_room || m_room->box != box || m_room->wordWrap != wordWrap || !sameFont(m_room->font, font))
        m_room = roomOf(font, box, wordWrap);
    return m_room->width > 0 && m_room->characters->surelyFit(caption, m_room->width);
}

const QFont& Label::fittedFont() const
{
    const QSize box(width, height);
    if (m_lastFit && m_lastFit->box == box && m_lastFit->wordWrap == wordWrap && sameText(m_lastFit->caption, caption) &&
        sameFont(m_lastFit->font, font))
        return m_lastFit->fitted;
    // a caption that surely fits keeps the label's font, and is not looked at again until it changes
    m_lastFit = Fit{caption, font, box, wordWrap, surelyFits() ? font : fitFont(font, caption, box, wordWrap)};
    return m_lastFit->fitted;
}

bool Image::load(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    picture = reader.read();
    return !picture.isNull();
}

Line::Line(const QString& name, int ax1, int ay1, int ax2, int ay2)
    : Control(Kind::Line, name, QRect(QPoint(qMin(ax1, ax2), qMin(ay1, ay2)), QPoint(qMax(ax1, ax2), qMax(ay1, ay2)))),
      x1(ax1), y1(ay1), x2(ax2), y2(ay2)
{
}

void Chart::setTable(const QStringList& seriesNames, const QList<QVariantList>& rows)
{
    data.categories.clear();
    data.series.clear();
    for (const QString& n : seriesNames) data.series.append({n, {}});
    for (const QVariantList& row : rows) {
        data.categories.append(row.value(0).toString());
        for (int s = 0; s < data.series.size(); ++s) data.series[s].values.append(row.value(s + 1).toDouble());
    }
}

} // namespace orv::report
