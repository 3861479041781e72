#include "platform/report/PageRenderer.h"

#include "platform/fileformat/PdfFile.h"
#include "platform/ui/ChartLabels.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPaintEngine>
#include <QPainter>
#include <QValueAxis>

namespace orv::report {

namespace {

QFont deviceFont(QFont f, double dpi, bool vectors)
{
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : (f.pixelSize() > 0 ? f.pixelSize() * 0.75 : 9.0);
    f.setPixelSize(qMax(1, qRound(points * dpi / 72.0)));
    // A file of vectors places each line of text whole at the widths of the font's own design:
    // it is laid out with them, not with pixel-fitted or kerned ones.
    if (vectors) {
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    }
    return f;
}

QRectF toDevice(const QRect& r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

// Whether a box, empty or not, reaches into an area.
bool touches(const QRectF& area, const QRectF& box)
{
    const QRectF b = box.normalized();
    return b.left() <= area.right() && b.right() >= area.left() && b.top() <= area.bottom() && b.bottom() >= area.top();
}

} // namespace

void PageRenderer::paint(QPainter& p, const Page& page, double dpi, const QRectF& visible)
{
    const double s = dpi / 1440.0;
    // a little beyond the area given, for the edges antialiasing draws around an item
    const QRectF area = visible.isNull() ? QRectF() : visible.adjusted(-2, -2, 2, 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A text that does not fit its box is cut at the box by drawText itself. On pixels a clip a
    // pixel wider keeps the edge that antialiasing draws; a file of vectors (PDF) needs none,
    // and there each clip would cost a graphics state of its own, twice, for every text.
    const QPaintEngine::Type engine = p.paintEngine() ? p.paintEngine()->type() : QPaintEngine::Raster;
    const bool vectors = engine == QPaintEngine::Pdf || engine == fileformat::PdfFile::EngineType;
    const bool clipTexts = !vectors;
    auto* pdf = dynamic_cast<fileformat::PdfFile*>(p.device());
    // The device font of each style met, for the texts after it in the same style; a style whose
    // font is that of the style before takes the same device font.
    const ItemStyle* lastStyle = nullptr;
    QFont lastFont, lastDeviceFont;
    const PageItems& items = page.items;
    for (int i = 0; i < items.size(); ++i) {
        const PageItem::Type type = items.type(i);
        // lines are drawn from their ends, not their box
        if (!area.isNull() && type != PageItem::Type::Line && !touches(area, toDevice(items.rect(i), s))) continue;
        // Fills and texts, most of a page, are drawn from the item's parts; the others whole.
        if (type == PageItem::Type::Fill || type == PageItem::Type::Text) {
            const ItemStyle& st = items.style(i);
            const QRectF r = toDevice(items.rect(i), s);
            if (st.fill.isValid()) p.fillRect(r, st.fill);
            if (type == PageItem::Type::Fill) continue;
            const QString text = items.text(i);
            if (text.isEmpty()) continue;
            if (clipTexts) {
                p.save();
                p.setClipRect(r.adjusted(0, 0, 1, 1));
            }
            if (&st != lastStyle) {
                if (!lastStyle || !(st.font == lastFont) || st.font.pointSizeF() != lastFont.pointSizeF()) {
                    lastFont = st.font;
                    lastDeviceFont = deviceFont(st.font, dpi, vectors);
                }
                lastStyle = &st;
            }
            // a file of its own places a line of text without laying it out
            if (pdf && !st.wordWrap && pdf->drawLine(p, r, st.alignment, text, lastDeviceFont, st.color)) continue;
            p.setFont(lastDeviceFont);
            p.setPen(st.color);
            const int flags = st.alignment | (st.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
            p.drawText(r, flags, text);
            if (clipTexts) p.restore();
            continue;
        }
        const PageItem it = items.at(i);
        const QRectF r = toDevice(it.rect, s);
        switch (it.type) {
        case PageItem::Type::Fill:
        case PageItem::Type::Text:
            break;
        case PageItem::Type::Line: {
            QPen pen(it.color);
            pen.setWidthF(qMax(1.0, it.penWidth * s));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(it.line.x1() * s, it.line.y1() * s), QPointF(it.line.x2() * s, it.line.y2() * s));
            break;
        }
        case PageItem::Type::Frame: {
            if (it.fill.isValid()) p.fillRect(r, it.fill);
            QPen pen(it.color);
            const double w = qMax(1.0, it.penWidth * s);
            pen.setWidthF(w);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
            break;
        }
        case PageItem::Type::Image: {
            if (it.image.isNull()) break;
            QSizeF size = it.image.size();
            size.scale(r.size(), Qt::KeepAspectRatio);
            const QRectF target(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                                size.width(), size.height());
            p.drawImage(target, it.image);
            break;
        }
        case PageItem::Type::Chart:
            if (it.chart) paintChart(p, r, *it.chart);
            break;
        }
    }
    p.restore();
}

QImage PageRenderer::render(const Document& doc, int pageIndex, double dpi)
{
    const QSize t = doc.pageSizeTwips();
    QImage img(qRound(t.width() * dpi / 1440.0), qRound(t.height() * dpi / 1440.0), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    if (pageIndex >= 0 && pageIndex < doc.pages.size()) {
        QPainter p(&img);
        paint(p, doc.pages[pageIndex], dpi);
    }
    return img;
}

bool PageRenderer::hasCharts(const Page& page)
{
    for (int i = 0; i < page.items.size(); ++i)
        if (page.items.type(i) == PageItem::Type::Chart) return true;
    return false;
}

void PageRenderer::paintChart(QPainter& p, const QRectF& target, const ChartData& data)
{
    // Charts are drawn at screen size and scaled into the target, so their texts keep their
    // proportions on every device.
    const QSize size(qMax(40, qRound(target.width() * 96.0 / (p.device() ? p.device()->logicalDpiX() : 96))),
                     qMax(30, qRound(target.height() * 96.0 / (p.device() ? p.device()->logicalDpiY() : 96))));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        p.save();
        p.setPen(Qt::gray);
        p.drawRect(target);
        p.restore();
        return;
    }
    QGraphicsScene scene;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    if (!data.title.isEmpty()) chart->setTitle(data.title);
    chart->legend()->setVisible(data.legend && !data.series.isEmpty());
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Axis texts small enough for a chart a few inches wide on paper; the category labels may
    // get smaller still, or turn into month numbers, to stay whole.
    QFont axisFont = QApplication::font();
    axisFont.setPointSizeF(7.5);
    auto* axisX = new QBarCategoryAxis;
    axisX->setLabelsFont(axisFont);
    ui::setReadableCategories(chart, axisX, data.categories);
    auto* axisY = new QValueAxis;
    axisY->setLabelsFont(axisFont);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    double lo = 0, hi = 0;
    for (const auto& s : data.series)
        for (double v : s.values) { lo = qMin(lo, v); hi = qMax(hi, v); }
    ui::setReadableRange(chart, axisY, lo, hi);
    if (data.type == ChartData::Type::Bar) {
        auto* bars = new QBarSeries;
        for (const auto& s : data.series) {
            auto* set = new QBarSet(s.name);
            if (s.color.isValid()) set->setColor(s.color);
            for (double v : s.values) *set << v;
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    } else {
        for (const auto& s : data.series) {
            auto* line = new QLineSeries;
            line->setName(s.name);
            if (s.color.isValid()) line->setColor(s.color);
            for (int i = 0; i < s.values.size(); ++i) line->append(i, s.values[i]);
            chart->addSeries(line);
            line->attachAxis(axisX);
            line->attachAxis(axisY);
        }
    }
    scene.addItem(chart);
    chart->setGeometry(0, 0, size.width(), size.height());
    // The category labels were fitted to the plot area of that layout; lay the chart out again
    // with them before drawing (no event loop runs in between).
    if (QGraphicsLayout* layout = chart->layout()) {
        layout->invalidate();
        layout->activate();
    }
    scene.setSceneRect(0, 0, size.width(), size.height());
    p.save();
    scene.render(&p, target, QRectF(0, 0, size.width(), size.height()), Qt::IgnoreAspectRatio);
    p.restore();
}

QImage PageRenderer::chartImage(const ChartData& chart, const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintChart(p, QRectF(QPointF(0, 0), QSizeF(size)), chart);
    return img;
}

} // namespace orv::report
