#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QSize>

namespace orv::report {

// Twips: the unit of every position and size of a layout (1440 to the inch, 20 to the point).
constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;

// Paper, orientation and margins of a print-out. Margins are in twips.
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int leftMargin = 1440;
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;

    // The sheet in twips, turned by the orientation.
    QSize pageSizeTwips() const
    {
        const QSize pt = QPageSize(paper).sizePoints();
        const QSize s(pt.width() * TwipsPerPoint, pt.height() * TwipsPerPoint);
        return orientation == QPageLayout::Landscape ? s.transposed() : s;
    }
    // The width between the left and right margins.
    int printWidth() const { return pageSizeTwips().width() - leftMargin - rightMargin; }
    // The page layout for a printer or PDF writer that draws the whole sheet (no device margins).
    QPageLayout pageLayout() const
    {
        return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    bool operator==(const PageSetup&) const = default;
};

} // namespace orv::report
