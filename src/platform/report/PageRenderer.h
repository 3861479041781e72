#pragma once
#include "platform/report/Document.h"

#include <QRectF>

class QPainter;

namespace orv::report {

// Draws laid-out pages on any paint device (screen, printer, PDF, image). Twips are turned into
// device units by the resolution given, from the device's top-left corner.
class PageRenderer {
public:
    // Items wholly outside the visible area (device units; null = all) are left out.
    static void paint(QPainter& painter, const Page& page, double dpi, const QRectF& visible = {});
    static bool hasCharts(const Page& page);
    // The page as a picture at the given resolution, on white paper.
    static QImage render(const Document& doc, int pageIndex, double dpi);
    // A chart into a rectangle of device units.
    static void paintChart(QPainter& painter, const QRectF& target, const ChartData& chart);
    // The chart as a picture of the given size in pixels.
    static QImage chartImage(const ChartData& chart, const QSize& size);
};

} // namespace orv::report
