#include "platform/fileformat/PdfFile.h"

#include "platform/fileformat/FontFiles.h"
#include "platform/fileformat/PdfFont.h"
#include "platform/fileformat/PdfObjects.h"
#include "platform/fileformat/PdfShared.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <QFontMetricsF>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <list>
#include <memory>
#include <vector>

namespace orv::fileformat {

namespace {

void appendColor(QByteArray& out, const QColor& color, const char* op)
{
    const QColor c = color.toRgb();
    appendNumber(out, c.red() / 255.0, 3);
    out += ' ';
    appendNumber(out, c.green() / 255.0, 3);
    out += ' ';
    appendNumber(out, c.blue() / 255.0, 3);
    out += op;
}

void appendPoint(QByteArray& out, const QPointF& p, const char* op)
{
    appendNumber(out, p.x());
    out += ' ';
    appendNumber(out, p.y());
    out += op;
}

// The colour a brush paints with where a file of plain colours has to choose one: its own, or
// for a gradient the mean of its stops.
QColor plainColor(const QBrush& brush)
{
    const QGradient* g = brush.gradient();
    if (!g || g->stops().isEmpty()) return brush.color();
    double r = 0, gr = 0, b = 0, a = 0;
    for (const auto& stop : g->stops()) {
        r += stop.second.redF();
        gr += stop.second.greenF();
        b += stop.second.blueF();
        a += stop.second.alphaF();
    }
    const auto n = double(g->stops().size());
    return QColor::fromRgbF(float(r / n), float(gr / n), float(b / n), float(a / n));
}

} // namespace

// Draws the pages of a file. The file's own engine draws its pages one after another, each
// handed over as the next begins; an engine of a page device draws the pages it is given, side
// by side with the others.
class PdfEngine final : public QPaintEngine {
    // A font as this engine's texts ask for it, and, once a line is placed in it, how its lines
    // stand (the baseline below a line's top, and a line's height).
    struct FontRequest : PdfShared::FontRequest {
        double ascent = 0, lineHeight = -1;
    };

public:
    // `ownsFile`: the file's own engine, which starts and ends the file with its painter.
    PdfEngine(PdfShared& shared, bool ownsFile)
        : QPaintEngine(AllFeatures), m_shared(shared), m_ownsFile(ownsFile), m_sizePoints(shared.sizePoints), m_dpi(shared.dpi)
    {
    }

    bool begin(QPaintDevice*) override
    {
        if (m_ownsFile) {
            m_shared.start();
            m_pageIndex = 0;
            startPage();
        }
        setActive(true);
        return true;
    }

    bool end() override
    {
        setActive(false);
        if (!m_ownsFile) return true;
        finishPage();
        m_shared.finishFile();
        return m_shared.ok();
    }

    void newPage()
    {
        if (!isActive()) return;
        finishPage();
        ++m_pageIndex;
        startPage();
    }

    // A page device's engine: starts page `index` of the file; finishPage hands it over.
    void startPage(int index)
    {
        m_pageIndex = index;
        startPage();
    }
    void finishPage()
    {
        endText();
        if (m_clipped) m_page += "Q\n";
        m_page += "Q\n";
        // a page drawn beside others is deflated by its own thread; the file's own pages by the
        // file's helpers
        PdfShared::DrawnPage page;
        if (!m_ownsFile) page.content = deflatedStream(m_page);
        page.deflated = !page.content.isNull();
        if (!page.deflated) page.content = m_page;
        page.notes = std::move(m_notes);
        m_notes = {};
        m_shared.handOver(m_pageIndex, std::move(page));
        // the content went to be written: the next page starts afresh, with room as this one took
        const qsizetype room = m_page.size() + m_page.size() / 4;
        m_page = QByteArray();
        m_page.reserve(room);
    }

    Type type() const override { return PdfFile::EngineType; }

    void updateState(const QPaintEngineState& state) override
    {
        const auto dirty = state.state();
        if (dirty & DirtyPen) m_pen = state.pen();
        if (dirty & DirtyBrush) m_brush = state.brush();
        if (dirty & DirtyTransform) {
            m_transform = state.transform();
            m_scale = std::sqrt(std::abs(m_transform.determinant()));
        }
        if (dirty & DirtyOpacity) m_opacity = state.opacity();
        if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) m_clipDirty = true;
    }

    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    void drawRects(const QRectF* rects, int count) override
    {
        prepare();
        const bool fill = setFill(), stroke = setStroke();
        if (!fill && !stroke) return;
        for (int i = 0; i < count; ++i) {
            if (m_transform.type() <= QTransform::TxScale) {
                const QRectF r = m_transform.mapRect(rects[i]);
                appendNumber(m_page, r.x());
                m_page += ' ';
                appendNumber(m_page, r.y());
                m_page += ' ';
                appendNumber(m_page, r.width());
                m_page += ' ';
                appendNumber(m_page, r.height());
                m_page += " re\n";
            } else {
                appendPolygon(m_transform.map(QPolygonF(rects[i])), true);
            }
        }
        paint(fill, stroke, false);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        prepare();
        if (!setStroke()) return;
        for (int i = 0; i < count; ++i) {
            appendPoint(m_page, m_transform.map(lines[i].p1()), " m ");
            appendPoint(m_page, m_transform.map(lines[i].p2()), " l\n");
        }
        m_page += "S\n";
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2) return;
        prepare();
        const bool fill = mode != PolylineMode && setFill(), stroke = setStroke();
        if (!fill && !stroke) return;
        appendPolygon(m_transform.map(QPolygonF(QList<QPointF>(points, points + count))), mode != PolylineMode);
        paint(fill, stroke, mode == OddEvenMode);
    }

    void drawPath(const QPainterPath& path) override
    {
        prepare();
        const bool fill = setFill(), stroke = setStroke();
        if (!fill && !stroke) return;
        appendPath(m_transform.type() == QTransform::TxNone ? path : m_transform.map(path));
        paint(fill, stroke, path.fillRule() == Qt::OddEvenFill);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (image.isNull() || r.isEmpty()) return;
        prepare();
        endText();
        const bool whole = sr.toAlignedRect() == image.rect();
        const int index = m_shared.imageObject(whole ? image : image.copy(sr.toAlignedRect()), whole, m_pageIndex);
        m_page += "q\n";
        if (m_transform.type() != QTransform::TxNone) appendMatrix(m_transform, " cm\n");
        appendMatrix(QTransform(r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()), " cm\n");
        m_page += "/Im" + QByteArray::number(index) + " Do\nQ\n";
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty()) return;
        const QFont font = item.font();
        const FontRequest& request = fontRequest(font);
        const int index = request.index;
        if (index < 0 || !findGlyphs(text, *request.pdf)) {
            // a character the font lacks: drawn as the shape the painter's fallback font gives it
            QPainterPath shape;
            shape.addText(p, font, text);
            const QBrush brush = m_brush;
            const QPen pen = m_pen;
            m_brush = QBrush(pen.color());
            m_pen = Qt::NoPen;
            drawPath(shape);
            m_brush = brush;
            m_pen = pen;
            return;
        }
        prepare();
        showGlyphs(request, textSize(font, item, *request.pdf), QTransform(1, 0, 0, -1, p.x(), p.y()) * m_transform,
                   m_pen.color(), m_opacity);
    }

    // A line of text placed in a box as QPainter::drawText() places a single line, from the
    // widths of the font's design, without laying it out again. False, with nothing drawn, where
    // the painter must lay it out: a font not embedded or decorated, a character the font lacks,
    // blanks at the end (a layout leaves them out of the line's width), a clipped, turned or
    // scaled painter.
    bool drawLine(const QPainter& painter, const QRectF& box, int alignment, const QString& text, const QFont& font,
                  const QColor& color)
    {
        if (!isActive() || text.isEmpty() || text.back().isSpace() || font.pixelSize() <= 0 || font.underline() ||
            font.strikeOut() || font.overline() || font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
            painter.hasClipping() || painter.worldTransform().type() > QTransform::TxTranslate)
            return false;
        FontRequest& request = fontRequest(font);
        if (request.index < 0) return false;
        PdfFont& pdf = *request.pdf;
        if (!findGlyphs(text, pdf)) return false;
        if (request.lineHeight < 0) {
            const QFontMetricsF metrics(font);
            request.ascent = metrics.ascent();
            request.lineHeight = metrics.ascent() + metrics.descent();
        }
        const double size = font.pixelSize();
        const double width = glyphsWidth(pdf) * size / 1000.0;
        double x = box.x(), y = box.y();
        if (alignment & Qt::AlignRight) x += box.width() - width;
        else if (alignment & Qt::AlignHCenter) x += (box.width() - width) / 2;
        if (alignment & Qt::AlignBottom) y += box.height() - request.lineHeight;
        else if (alignment & Qt::AlignVCenter) y += (box.height() - request.lineHeight) / 2;
        // The painter's clip may have ended since the last drawing: the page's ends with it.
        endClip();
        const QTransform& world = painter.worldTransform();
        showGlyphs(request, size, QTransform(1, 0, 0, -1, x + world.dx(), y + request.ascent + world.dy()), color,
                   painter.opacity());
        return true;
    }

private:
    // The size a text was laid out at. A font given in pixels tells it; one given in points was
    // taken at the resolution of the device laid out for: this file's, or a screen's for a text
    // laid out beforehand (a chart's, drawn scaled to the page). The glyphs' width says which.
    double textSize(const QFont& font, const QTextItem& item, const PdfFont& pdf) const
    {
        if (font.pixelSize() > 0) return font.pixelSize();
        const double natural = glyphsWidth(pdf);
        const double onDevice = font.pointSizeF() * m_dpi / 72.0;
        if (natural <= 0 || item.width() <= 0) return onDevice;
        const double fromWidth = item.width() * 1000.0 / natural;
        const double onScreen = font.pointSizeF() * 96.0 / 72.0;
        return std::abs(fromWidth - onScreen) < std::abs(fromWidth - onDevice) ? onScreen : onDevice;
    }

    // The glyphs of a text in a font, in m_glyphs, with their characters; false where the font
    // lacks a character.
    bool findGlyphs(const QString& text, PdfFont& font)
    {
        m_glyphs.clear();
        m_chars.clear();
        m_western = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            if (c < ' ') c = ' ';   // a tab or line break left in a line shows as a blank
            const quint16 g = font.glyph(c);
            if (g == 0 && c > ' ' && c != 0xA0 && c != 0xAD) return false;
            m_glyphs.push_back(g);
            m_chars.push_back(c);
            m_western = m_western && PdfFont::westernCode(c) != 0;
        }
        return true;
    }

    // Writes the glyphs found (m_glyphs) in a font and size, placed by a text matrix: by their
    // characters' codes in the font's named form where the font is not to be embedded and the
    // text allows it, else as glyphs of its embedded form.
    void showGlyphs(const FontRequest& request, double size, const QTransform& matrix, const QColor& color, double opacity)
    {
        const int index = request.index;
        const bool named = request.notEmbedded && m_western;
        noteForm(index, named);
        if (!named) {
            // each glyph is noted the first time this engine shows it: in the file, the
            // character of the first page that shows it stays
            if (size_t(index) >= m_noted.size()) m_noted.resize(size_t(index) + 1);
            std::vector<bool>& noted = m_noted[size_t(index)];
            if (noted.empty()) noted.resize(size_t(request.pdf->glyphCount()) + 1);
            for (size_t i = 0; i < m_glyphs.size(); ++i) {
                const quint16 g = m_glyphs[i];
                if (g >= noted.size() || noted[g]) continue;
                noted[g] = true;
                m_notes.uses.push_back({index, g, m_chars[i]});
            }
            if (request.notEmbedded && !m_notes.embeddedAnyway.contains(request.font.family()))
                m_notes.embeddedAnyway << request.font.family();
        }
        if (!m_inText) {
            appendLiteral(m_page, "BT\n");
            m_inText = true;
        }
        const int shown = 2 * index + (named ? 1 : 0);
        if (shown != m_shownFont || size != m_shownSize) {
            m_page += (named ? "/N" : "/F") + QByteArray::number(index) + ' ';
            appendNumber(m_page, size);
            m_page += " Tf\n";
            m_shownFont = shown;
            m_shownSize = size;
        }
        setColor(color, m_shownFill, " rg\n");
        setAlpha(m_shownStrokeAlpha < 0 ? 1.0 : m_shownStrokeAlpha / 255.0, color.alphaF() * opacity);
        appendMatrix(matrix, " Tm <");
        static const char digits[] = "0123456789ABCDEF";
        if (named) {
            char* out = appendSpace(m_page, 2 * qsizetype(m_chars.size()));
            for (char32_t c : m_chars) {
                const quint8 v = PdfFont::westernCode(c);
                *out++ = digits[v >> 4];
                *out++ = digits[v & 15];
            }
        } else {
            char* out = appendSpace(m_page, 4 * qsizetype(m_glyphs.size()));
            for (quint16 g : m_glyphs) {
                *out++ = digits[g >> 12];
                *out++ = digits[(g >> 8) & 15];
                *out++ = digits[(g >> 4) & 15];
                *out++ = digits[g & 15];
            }
        }
        appendLiteral(m_page, "> Tj\n");
    }

    // The width of the glyphs found (m_glyphs), in thousandths of the font's size.
    double glyphsWidth(const PdfFont& font) const
    {
        double width = 0;
        for (quint16 g : m_glyphs) width += font.width(g);
        return width;
    }

    void startPage()
    {
        m_page.truncate(0);
        m_page += "q\n";
        const double unit = 72.0 / m_dpi;
        appendMatrix(QTransform(unit, 0, 0, -unit, 0, m_sizePoints.height()), " cm\n");
        m_inText = false;
        m_clipped = false;
        m_clipDirty = true;
        forgetShownState();
    }

    void forgetShownState()
    {
        m_shownStroke = m_shownFill = QRgb(0x1000000);
        m_shownStrokeAlpha = m_shownFillAlpha = -1;
        m_shownWidth = -1;
        m_shownCap = m_shownJoin = -1;
        m_shownDash = "[] 0";
        m_shownFont = -1;
        m_shownSize = -1;
    }

    // Notes a font's form as shown on the page.
    void noteForm(int index, bool named)
    {
        const auto form = std::make_pair(index, named);
        if (std::find(m_notes.forms.begin(), m_notes.forms.end(), form) == m_notes.forms.end()) m_notes.forms.push_back(form);
    }

    void endText()
    {
        if (!m_inText) return;
        m_page += "ET\n";
        m_inText = false;
    }

    // Ends the page's clip, if any: the state set inside it ends with it.
    void endClip()
    {
        if (!m_clipped) return;
        endText();
        m_page += "Q\n";
        m_clipped = false;
        m_clip = QPainterPath();
        forgetShownState();
    }

    // Before a drawing: the painter's clip, when it changed, becomes the page's.
    void prepare()
    {
        if (!m_clipDirty) return;
        m_clipDirty = false;
        const QPainter* p = painter();
        const bool on = p && p->hasClipping();
        const QPainterPath clip = on ? p->transform().map(p->clipPath()) : QPainterPath();
        if (on == m_clipped && (!on || clip == m_clip)) return;
        endText();
        endClip();
        if (on) {
            m_page += "q\n";
            appendPath(clip);
            m_page += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
        m_clipped = on;
        m_clip = clip;
    }

    void appendMatrix(const QTransform& m, const char* op)
    {
        // a matrix that only turns the page upside down and moves, as every text's has
        if (m.m11() == 1 && m.m12() == 0 && m.m21() == 0 && m.m22() == -1) {
            appendLiteral(m_page, "1 0 0 -1 ");
            appendNumber(m_page, m.dx());
            m_page += ' ';
            appendNumber(m_page, m.dy());
            appendBytes(m_page, op, qsizetype(std::strlen(op)));
            return;
        }
        appendNumber(m_page, m.m11(), 4);
        m_page += ' ';
        appendNumber(m_page, m.m12(), 4);
        m_page += ' ';
        appendNumber(m_page, m.m21(), 4);
        m_page += ' ';
        appendNumber(m_page, m.m22(), 4);
        m_page += ' ';
        appendNumber(m_page, m.dx());
        m_page += ' ';
        appendNumber(m_page, m.dy());
        appendBytes(m_page, op, qsizetype(std::strlen(op)));
    }

    void appendPolygon(const QPolygonF& polygon, bool closed)
    {
        for (int i = 0; i < polygon.size(); ++i) appendPoint(m_page, polygon[i], i ? " l\n" : " m\n");
        if (closed) m_page += "h\n";
    }

    void appendPath(const QPainterPath& path)
    {
        QPointF start;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                start = e;
                appendPoint(m_page, e, " m\n");
                break;
            case QPainterPath::LineToElement:
                if (QPointF(e) == start && i > 1) m_page += "h\n";
                else appendPoint(m_page, e, " l\n");
                break;
            case QPainterPath::CurveToElement:
                if (i + 2 < path.elementCount()) {
                    appendPoint(m_page, e, " ");
                    appendPoint(m_page, path.elementAt(i + 1), " ");
                    appendPoint(m_page, path.elementAt(i + 2), " c\n");
                    i += 2;
                }
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }

    void paint(bool fill, bool stroke, bool evenOdd)
    {
        if (fill && stroke) m_page += evenOdd ? "B*\n" : "B\n";
        else if (fill) m_page += evenOdd ? "f*\n" : "f\n";
        else m_page += "S\n";
    }

    void setColor(const QColor& color, QRgb& shown, const char* op)
    {
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        if (rgb == shown) return;
        shown = rgb;
        appendColor(m_page, color, op);
    }

    void setAlpha(double stroke, double fill)
    {
        const int s = qBound(0, qRound(stroke * 255), 255), f = qBound(0, qRound(fill * 255), 255);
        if (s == m_shownStrokeAlpha && f == m_shownFillAlpha) return;
        if (m_shownStrokeAlpha < 0 && s == 255 && f == 255) {
            m_shownStrokeAlpha = m_shownFillAlpha = 255;
            return;
        }
        const auto key = quint16((s << 8) | f);
        // the numbers of the transparencies met, as the file numbers them
        auto known = std::find_if(m_alphaNumbers.begin(), m_alphaNumbers.end(), [key](const auto& a) { return a.first == key; });
        if (known == m_alphaNumbers.end()) known = m_alphaNumbers.insert(m_alphaNumbers.end(), {key, m_shared.alpha(key, m_pageIndex)});
        m_page += "/GS" + QByteArray::number(known->second) + " gs\n";
        m_shownStrokeAlpha = s;
        m_shownFillAlpha = f;
    }

    bool setFill()
    {
        const Qt::BrushStyle style = m_brush.style();
        if (style == Qt::NoBrush || style == Qt::TexturePattern) return false;
        endText();
        const QColor color = plainColor(m_brush);
        setColor(color, m_shownFill, " rg\n");
        setAlpha(m_shownStrokeAlpha < 0 ? 1.0 : m_shownStrokeAlpha / 255.0, color.alphaF() * m_opacity);
        return true;
    }

    bool setStroke()
    {
        if (m_pen.style() == Qt::NoPen) return false;
        endText();
        const QColor color = plainColor(m_pen.brush());
        setColor(color, m_shownStroke, " RG\n");
        setAlpha(color.alphaF() * m_opacity, m_shownFillAlpha < 0 ? 1.0 : m_shownFillAlpha / 255.0);
        // a cosmetic pen is as wide on paper as on a screen
        const double width = m_pen.isCosmetic() ? qMax(1.0, m_pen.widthF()) * m_dpi / 96.0 : m_pen.widthF() * m_scale;
        if (width != m_shownWidth) {
            appendNumber(m_page, width);
            m_page += " w\n";
            m_shownWidth = width;
        }
        const int cap = m_pen.capStyle() == Qt::RoundCap ? 1 : m_pen.capStyle() == Qt::SquareCap ? 2 : 0;
        if (cap != m_shownCap) {
            m_page += QByteArray::number(cap) + " J\n";
            m_shownCap = cap;
        }
        const int join = m_pen.joinStyle() == Qt::RoundJoin ? 1 : m_pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
        if (join != m_shownJoin) {
            m_page += QByteArray::number(join) + " j\n";
            m_shownJoin = join;
        }
        QByteArray dash = "[] 0";
        if (m_pen.style() != Qt::SolidLine) {
            dash = "[";
            const double unit = qMax(width, 1.0);
            for (qreal d : m_pen.dashPattern()) {
                appendNumber(dash, d * unit);
                dash += ' ';
            }
            dash += "] ";
            appendNumber(dash, m_pen.dashOffset() * unit);
        }
        if (dash != m_shownDash) {
            m_page += dash + " d\n";
            m_shownDash = dash;
        }
        return true;
    }

    FontRequest& fontRequest(const QFont& font)
    {
        // texts mostly come in the font of the text before
        if (m_lastRequest && m_lastRequest->font == font) return *m_lastRequest;
        for (FontRequest& known : m_fontRequests)
            if (known.font == font) return *(m_lastRequest = &known);
        FontRequest request;
        static_cast<PdfShared::FontRequest&>(request) = m_shared.fontRequest(font, m_pageIndex);
        m_fontRequests.push_back(request);
        return *(m_lastRequest = &m_fontRequests.back());
    }

    PdfShared& m_shared;
    const bool m_ownsFile;
    QSizeF m_sizePoints;
    int m_dpi;
    int m_pageIndex = 0;   // of the page being drawn, in the file

    // the painter's state
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    double m_scale = 1;
    double m_opacity = 1;
    bool m_clipDirty = true;

    // the page being drawn, and the state its content has set
    QByteArray m_page;
    bool m_inText = false;
    bool m_clipped = false;
    QPainterPath m_clip;
    QRgb m_shownStroke = 0, m_shownFill = 0;   // 0x1000000: none yet
    int m_shownStrokeAlpha = -1, m_shownFillAlpha = -1;
    double m_shownWidth = -1;
    int m_shownCap = -1, m_shownJoin = -1;
    QByteArray m_shownDash;
    int m_shownFont = -1;
    double m_shownSize = -1;

    // the fonts and transparencies met, as the file numbers them, and what the page notes
    std::list<FontRequest> m_fontRequests;
    FontRequest* m_lastRequest = nullptr;   // the one found last
    std::vector<std::pair<quint16, int>> m_alphaNumbers;
    std::vector<std::vector<bool>> m_noted;   // by font, the glyphs noted already
    PdfShared::PageNotes m_notes;
    std::vector<quint16> m_glyphs;   // of the text being written, with its characters
    std::vector<char32_t> m_chars;
    bool m_western = true;           // whether all its characters have codes in the named form
};

PdfFile::PdfFile(QIODevice& out, const QPageLayout& layout, int dpi)
    : m_sizePoints(layout.fullRectPoints().size()), m_dpi(dpi),
      m_shared(std::make_shared<PdfShared>(out, m_sizePoints, dpi)), m_engine(std::make_unique<PdfEngine>(*m_shared, true))
{
}

PdfFile::PdfFile(std::shared_ptr<PdfShared> shared)
    : m_sizePoints(shared->sizePoints), m_dpi(shared->dpi), m_shared(std::move(shared)),
      m_engine(std::make_unique<PdfEngine>(*m_shared, false))
{
}

PdfFile::~PdfFile() = default;

void PdfFile::setTitle(const QString& title) { m_shared->title = title; }
void PdfFile::setCreator(const QString& creator) { m_shared->creator = creator; }
void PdfFile::setJpegQuality(int quality) { m_shared->jpegQuality = qBound(1, quality, 100); }
void PdfFile::setNotEmbedded(const QStringList& families) { m_shared->notEmbedded = families; }
QStringList PdfFile::embeddedAnyway() const
{
    const std::lock_guard guard(m_shared->lock);
    return m_shared->embeddedAnyway;
}
void PdfFile::newPage() { m_engine->newPage(); }
bool PdfFile::drawLine(const QPainter& painter, const QRectF& box, int alignment, const QString& text, const QFont& font,
                       const QColor& color)
{
    return m_engine->drawLine(painter, box, alignment, text, font, color);
}
bool PdfFile::ok() const
{
    const std::lock_guard guard(m_shared->lock);
    return m_shared->ok();
}
QPaintEngine* PdfFile::paintEngine() const { return m_engine.get(); }

bool PdfFile::paintPages(int count, const std::function<void(QPainter&, int)>& paint, int threads)
{
    if (m_engine->isActive() || m_shared->objects) return false;
    m_shared->start();
    // Each thread takes the next page not yet taken, draws it on a page device of its own and
    // hands it over in its turn; a page that could not be drawn is handed over all the same, so
    // that the pages after it get their turn.
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    auto drawer = [&] {
        PdfFile device(m_shared);
        QPainter p;
        const bool painting = p.begin(&device);
        for (int k; (k = next++) < count;) {
            // a few pages drawn wait at most for the ones before them
            m_shared->waitForRoom(k, 4 * qMax(1, threads));
            device.m_engine->startPage(k);
            try {
                if (painting) paint(p, k);
            } catch (...) {
                failed = true;
            }
            device.m_engine->finishPage();
        }
        if (!painting || !p.end()) failed = true;
    };
    // this thread reads the fonts the drawers need, and keeps them
    std::vector<std::thread> drawers;
    const int drawerCount = qMax(1, threads);
    for (int i = 0; i < drawerCount; ++i)
        drawers.emplace_back([&] {
            drawer();
            m_shared->drawerDone();
        });
    m_shared->serveFonts(drawerCount);
    for (std::thread& t : drawers) t.join();
    // a file without pages holds one blank page, as one drawn with a painter does
    if (count <= 0) {
        PdfFile device(m_shared);
        device.m_engine->startPage(0);
        device.m_engine->finishPage();
    }
    m_shared->finishFile();
    return !failed && ok();
}

int PdfFile::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return qRound(m_sizePoints.width() * m_dpi / 72.0);
    case PdmHeight: return qRound(m_sizePoints.height() * m_dpi / 72.0);
    case PdmWidthMM: return qRound(m_sizePoints.width() * 25.4 / 72.0);
    case PdmHeightMM: return qRound(m_sizePoints.height() * 25.4 / 72.0);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

} // namespace orv::fileformat
