#pragma once
#include <QPageLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class QPainter;

namespace orv::fileformat {

class PdfEngine;
struct PdfShared;

// A PDF file drawn with a QPainter, page after page, straight onto a device: texts are written in
// the fonts they were laid out in (embedded, unless asked otherwise) and stay text, lines, boxes
// and shapes are vectors, and a picture drawn on many pages is stored once. Only the page being drawn is held in memory.
class PdfFile : public QPaintDevice {
public:
    // What the engine of such a file answers for its type.
    static constexpr QPaintEngine::Type EngineType = QPaintEngine::User;

    // Pages of the layout given (its margins are not applied: the painter draws the whole sheet),
    // in units of `dpi` to the inch.
    PdfFile(QIODevice& out, const QPageLayout& layout, int dpi);
    ~PdfFile() override;
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);
    // Pictures without transparency are stored as JPEG at this quality; 100 stores them unchanged.
    void setJpegQuality(int quality);
    // Font families not to embed: a text in one whose characters are all of the Western (Windows
    // Latin) set names the font and gives its widths, and the reader shows it in that font or
    // one like it; a text with other characters embeds the font all the same, as a reader's
    // substitute may lack them.
    void setNotEmbedded(const QStringList& families);
    // The families not to embed that a text needed embedded all the same, as they were asked for.
    QStringList embeddedAnyway() const;
    // Ends the page drawn and starts the next one (between a painter's begin and end).
    void newPage();
    // Instead of a painter's begin, pages and end: draws `count` pages side by side on `threads`
    // threads, each page by `paint` with a painter of the thread's own (on a device like this
    // one), and puts them in the file in order; the file is the same as one drawn page after
    // page. `paint` may run on any of the threads, on several pages at once. Returns false
    // where a page could not be drawn or a write failed.
    bool paintPages(int count, const std::function<void(QPainter&, int)>& paint, int threads);
    // Draws one line of text in a box where QPainter::drawText(box, alignment | Qt::TextSingleLine,
    // text) would, in a font given in pixels, without laying the text out. Returns false, having
    // drawn nothing, where the painter has to draw it (see the engine for when).
    bool drawLine(const QPainter& painter, const QRectF& box, int alignment, const QString& text, const QFont& font,
                  const QColor& color);
    // Whether everything drawn so far was written to the device (the device tells why not).
    bool ok() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    // A device drawing pages of the file that shares `shared`.
    explicit PdfFile(std::shared_ptr<PdfShared> shared);

    QSizeF m_sizePoints;
    int m_dpi;
    std::shared_ptr<PdfShared> m_shared;
    std::unique_ptr<PdfEngine> m_engine;
};

} // namespace orv::fileformat
