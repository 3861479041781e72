#include "platform/ui/GridPrinter.h"

#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/report/DateText.h"
#include "platform/ui/PrinterService.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace orv::ui {

using report::PageItem;

QString GridPrinter::header(const QString& topic)
{
    return topic + session().openFiscalYear + ' ' + session().fyStatusText;
}

QString GridPrinter::footer(const QString& lead)
{
    return lead + QStringLiteral("<date> ") + report::longTimeText(desktop().now().time()) + QString(27, ' ') +
           QStringLiteral("Page <page number>");
}

namespace {

constexpr int HeaderHeight = 360;
constexpr int GapBelowHeader = 180;
constexpr int RowHeight = 270;
constexpr int FooterHeight = 270;
constexpr int CellPad = 45;

QFont gridFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

PageItem text(const QRect& r, const QString& t, const QFont& f, int align, const QColor& fill = {})
{
    PageItem it;
    it.type = PageItem::Type::Text;
    it.rect = r;
    it.text = t;
    it.font = f;
    it.alignment = align;
    it.fill = fill;
    return it;
}

PageItem line(int x1, int y1, int x2, int y2, const QColor& c)
{
    PageItem it;
    it.type = PageItem::Type::Line;
    it.line = QLine(x1, y1, x2, y2);
    it.rect = QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2)));
    it.color = c;
    it.penWidth = 8;
    return it;
}

QString cellText(const QAbstractItemModel& m, const QModelIndex& idx)
{
    const QVariant check = m.data(idx, Qt::CheckStateRole);
    if (check.isValid()) return check.toInt() == Qt::Checked ? QStringLiteral("X") : QString();
    return m.data(idx, Qt::DisplayRole).toString();
}

// The picture of a cell (its decoration), if it has one.
QImage cellPicture(const QAbstractItemModel& m, const QModelIndex& idx)
{
    const QVariant v = m.data(idx, Qt::DecorationRole);
    switch (v.typeId()) {
    case QMetaType::QImage: return v.value<QImage>();
    case QMetaType::QPixmap: return v.value<QPixmap>().toImage();
    case QMetaType::QIcon: {
        const QIcon icon = v.value<QIcon>();
        const QList<QSize> sizes = icon.availableSizes();
        return icon.pixmap(sizes.isEmpty() ? QSize(32, 32) : sizes.last()).toImage();
    }
    default: return {};
    }
}

// The width of a text in twips when printed in a font.
double textTwips(const QString& t, const QFont& font)
{
    if (t.isEmpty()) return 0;
    QFont f = font;
    f.setPixelSize(qMax(1, qRound(font.pointSizeF() * report::TwipsPerPoint)));
    return QFontMetricsF(f).horizontalAdvance(t);
}

QFont scaled(QFont f, double factor)
{
    f.setPointSizeF(f.pointSizeF() * factor);
    return f;
}

int horizontalAlignment(const QVariant& v, int fallback)
{
    if (!v.isValid()) return fallback;
    const int a = v.toInt() & Qt::AlignHorizontal_Mask;
    return a ? a : fallback;
}

} // namespace

report::Document GridPrinter::layout(const QTableView& grid, const GridPrintInfo& info, const report::PageSetup& setup,
                                     const QDateTime& printedAt)
{
    report::Document doc;
    doc.title = info.pageHeader.trimmed();
    doc.setup = setup;
    const QAbstractItemModel* model = grid.model();

    QList<int> rows;
    if (model)
        for (int r = 0; r < model->rowCount(); ++r)
            if (!grid.isRowHidden(r)) rows.append(r);

    const QFont headFont = gridFont(11, true);
    const QFont footFont = gridFont(8);

    // Columns in the order the grid shows them, as wide as the grid shows them (pixels of 15
    // twips) and at least as wide as their widest caption, text and picture.
    struct Col { int logical; int x; int w; };
    QList<Col> cols;
    int total = 0;
    if (model) {
        const QFont capFont = gridFont(8.5, true);
        const QFont cellFont = gridFont(8.5);
        const QHeaderView* h = grid.horizontalHeader();
        for (int v = 0; v < model->columnCount(); ++v) {
            const int c = h->logicalIndex(v);
            if (c < 0 || grid.isColumnHidden(c)) continue;
            double need = textTwips(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), capFont);
            for (int r : rows) {
                const QModelIndex idx = model->index(r, c);
                const bool picture = !cellPicture(*model, idx).isNull();
                need = qMax(need, textTwips(cellText(*model, idx), cellFont) + (picture ? RowHeight : 0));
            }
            // a little room for fonts rounded to a screen's pixels in the preview
            const int w = std::max({300, grid.columnWidth(c) * 15, int(std::ceil(need * 1.06)) + 2 * CellPad + 30});
            cols.append({c, 0, w});
            total += w;
        }
    }
    // Wider than the paper upright: the paper turns; still wider: everything of the grid
    // shrinks alike (columns, rows and their fonts) to the width of the page.
    if (total > doc.setup.printWidth() && doc.setup.orientation == QPageLayout::Portrait) {
        doc.setup.orientation = QPageLayout::Landscape;
    }
    const QSize page = doc.setup.pageSizeTwips();
    const int left = doc.setup.leftMargin;
    const int width = doc.setup.printWidth();
    const double fit = total > width ? double(width) / total : 1.0;
    const QFont capFont = scaled(gridFont(8.5, true), fit);
    const QFont cellFont = scaled(gridFont(8.5), fit);
    const int rowHeight = qMax(1, int(RowHeight * fit));
    const int cellPad = int(CellPad * fit);
    int x = left;
    for (Col& c : cols) {
        c.w = int(c.w * fit);
        c.x = x;
        x += c.w;
    }
    const int right = x;

    const QColor gridLine(160, 160, 160);
    const QString date = report::shortDateText(printedAt.date());
    const int bodyBottom = page.height() - doc.setup.bottomMargin - FooterHeight - 90;

    int next = 0;
    do {
        report::Page pg;
        const int pageNo = int(doc.pages.size()) + 1;
        int y = doc.setup.topMargin;
        pg.items.append(text(QRect(left, y, width, HeaderHeight), info.pageHeader, headFont, Qt::AlignHCenter | Qt::AlignVCenter));
        y += HeaderHeight + GapBelowHeader;
        // column captions
        const int top = y;
        for (const Col& c : cols)
            pg.items.append(text(QRect(c.x, y, c.w, rowHeight).adjusted(cellPad, 0, -cellPad, 0),
                                 model->headerData(c.logical, Qt::Horizontal, Qt::DisplayRole).toString(), capFont,
                                 horizontalAlignment(model->headerData(c.logical, Qt::Horizontal, Qt::TextAlignmentRole),
                                                     Qt::AlignLeft) | Qt::AlignVCenter,
                                 QColor(224, 224, 224)));
        if (!cols.isEmpty()) {
            PageItem fill;
            fill.type = PageItem::Type::Fill;
            fill.rect = QRect(left, y, right - left, rowHeight);
            fill.fill = QColor(224, 224, 224);
            pg.items.prepend(fill);
        }
        y += rowHeight;
        pg.items.append(line(left, top, right, top, gridLine));
        pg.items.append(line(left, y, right, y, gridLine));
        // rows
        bool placed = false;   // every page takes at least one row, however small the paper
        while (next < rows.size() && (y + rowHeight <= bodyBottom || !placed)) {
            placed = true;
            const int r = rows[next++];
            for (const Col& c : cols) {
                const QModelIndex idx = model->index(r, c.logical);
                QRect box = QRect(c.x, y, c.w, rowHeight).adjusted(cellPad, 0, -cellPad, 0);
                const QString t = cellText(*model, idx);
                // A picture sits at the left of its cell, or in the middle of a cell without text.
                if (const QImage picture = cellPicture(*model, idx); !picture.isNull()) {
                    PageItem it;
                    it.type = PageItem::Type::Image;
                    it.image = picture;
                    it.rect = t.isEmpty() ? box.adjusted(0, 15, 0, -15) : QRect(box.x(), y + 15, rowHeight, rowHeight - 30);
                    pg.items.append(it);
                    if (!t.isEmpty()) box.setLeft(box.left() + rowHeight);
                }
                pg.items.append(text(box, t, cellFont,
                                     horizontalAlignment(model->data(idx, Qt::TextAlignmentRole), Qt::AlignLeft) | Qt::AlignVCenter));
            }
            y += rowHeight;
            pg.items.append(line(left, y, right, y, gridLine));
        }
        for (const Col& c : cols) pg.items.append(line(c.x, top, c.x, y, gridLine));
        if (!cols.isEmpty()) pg.items.append(line(right, top, right, y, gridLine));
        // footer
        QString foot = info.pageFooter;
        foot.replace(QStringLiteral("<date>"), date);
        foot.replace(QStringLiteral("<page number>"), QString::number(pageNo));
        pg.items.append(text(QRect(left, page.height() - doc.setup.bottomMargin - FooterHeight, width, FooterHeight), foot, footFont,
                             Qt::AlignLeft | Qt::AlignVCenter));
        doc.pages.append(pg);
    } while (next < rows.size());
    return doc;
}

bool GridPrinter::print(const QTableView& grid, const GridPrintInfo& info, QWidget* parent)
{
    PrinterService& ps = PrinterService::instance();
    const report::Document doc = layout(grid, info, ps.pageSetup(), desktop().now());
    return ps.printDocument(doc, parent);
}

} // namespace orv::ui
