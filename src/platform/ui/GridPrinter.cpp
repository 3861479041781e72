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
// The size of the captions and cells, and the least size a grid shrinks to on paper.
constexpr double FullPoints = 8.5;
constexpr double LeastPoints = 8.0;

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

// The least width in twips at which a text shows in two lines, broken at a blank.
double twoLineTwips(const QString& t, const QFont& font)
{
    double least = textTwips(t, font);
    for (qsizetype i = t.indexOf(' '); i >= 0; i = t.indexOf(' ', i + 1))
        least = std::min(least, std::max(textTwips(t.left(i).trimmed(), font), textTwips(t.mid(i + 1).trimmed(), font)));
    return least;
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
    doc.title = (info.title.isEmpty() ? info.pageHeader : info.title).trimmed();
    doc.setup = setup;
    const QAbstractItemModel* model = grid.model();

    QList<int> rows;
    if (model)
        for (int r = 0; r < model->rowCount(); ++r)
            if (!grid.isRowHidden(r)) rows.append(r);

    const QFont headFont = gridFont(11, true);
    const QFont footFont = gridFont(8);

    // What each column shown needs, in the grid's order, in twips at the full size of the fonts:
    // the grid's own width, its widest text and picture, its caption on one line and in two.
    struct Need { int logical; int screen; int cells; int caption; int captionWrapped; };
    QList<Need> needs;
    if (model) {
        const QFont capFont = gridFont(FullPoints, true);
        const QFont cellFont = gridFont(FullPoints);
        // a little room for fonts rounded to a screen's pixels in the preview
        const auto room = [](double t) { return int(std::ceil(t * 1.06)) + 2 * CellPad + 30; };
        const QHeaderView* h = grid.horizontalHeader();
        for (int v = 0; v < model->columnCount(); ++v) {
            const int c = h->logicalIndex(v);
            if (c < 0 || grid.isColumnHidden(c)) continue;
            double cells = 0;
            for (int r : rows) {
                const QModelIndex idx = model->index(r, c);
                const bool picture = !cellPicture(*model, idx).isNull();
                cells = qMax(cells, textTwips(cellText(*model, idx), cellFont) + (picture ? RowHeight : 0));
            }
            const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            needs.append({c, grid.columnWidth(c) * 15, room(cells), room(textTwips(caption, capFont)),
                          room(twoLineTwips(caption, capFont))});
        }
    }
    // The columns as wide as the grid shows them while they fit the paper, else as wide as their
    // texts need, else with their captions in two lines. The paper turns when none fits upright.
    struct Col { int logical; int x; int w; bool wraps; };
    const auto columns = [&needs](bool screenWidths, bool wrapCaptions) {
        QList<Col> cols;
        for (const Need& n : needs) {
            const int w = std::max({300, screenWidths ? n.screen : 0, n.cells, wrapCaptions ? n.captionWrapped : n.caption});
            cols.append({n.logical, 0, w, n.caption > w});
        }
        return cols;
    };
    const auto totalOf = [](const QList<Col>& cols) {
        int total = 0;
        for (const Col& c : cols) total += c.w;
        return total;
    };
    const QList<QList<Col>> choices = {columns(true, false), columns(false, false), columns(false, true)};
    const auto firstFitting = [&](int width) -> const QList<Col>* {
        for (const QList<Col>& cols : choices)
            if (totalOf(cols) <= width) return &cols;
        return nullptr;
    };
    const QList<Col>* chosen = firstFitting(doc.setup.printWidth());
    if (!chosen && doc.setup.orientation == QPageLayout::Portrait) {
        doc.setup.orientation = QPageLayout::Landscape;
        chosen = firstFitting(doc.setup.printWidth());
    }
    QList<Col> cols = chosen ? *chosen : choices.last();
    const int total = totalOf(cols);

    // Still wider: everything of the grid shrinks alike (columns, rows and their fonts) to the
    // width of the page, down to the least size of print; what does not fit then goes on to
    // further pages, each beginning with the key columns again.
    const QSize page = doc.setup.pageSizeTwips();
    const int left = doc.setup.leftMargin;
    const int width = doc.setup.printWidth();
    const double fit = total > width ? std::max(double(width) / total, LeastPoints / FullPoints) : 1.0;
    const QFont capFont = scaled(gridFont(FullPoints, true), fit);
    const QFont cellFont = scaled(gridFont(FullPoints), fit);
    const int rowHeight = qMax(1, int(RowHeight * fit));
    const int cellPad = int(CellPad * fit);
    bool wrapped = false;
    for (Col& c : cols) {
        c.w = int(c.w * fit);
        wrapped = wrapped || c.wraps;
    }
    const int captionHeight = wrapped ? 2 * rowHeight : rowHeight;

    QList<QList<Col>> parts;
    {
        const int keys = int(std::min<qsizetype>(std::max(0, info.keyColumns), cols.size()));
        // keys that would take more than half the page are not repeated
        const int keysWidth = totalOf(cols.mid(0, keys));
        const bool repeat = keysWidth <= width / 2;
        // a column wider than the room beside the keys is cut to it
        for (int i = 0; i < cols.size(); ++i)
            cols[i].w = std::min(cols[i].w, i < keys || !repeat ? width : width - keysWidth);
        const QList<Col> keyCols = cols.mid(0, keys);
        QList<Col> part = keyCols;
        int used = totalOf(part);
        for (int i = keys; i < cols.size(); ++i) {
            if (used + cols[i].w > width && part.size() > (repeat ? keys : 0)) {
                parts.append(part);
                part = repeat ? keyCols : QList<Col>();
                used = totalOf(part);
            }
            part.append(cols[i]);
            used += cols[i].w;
        }
        parts.append(part);
        for (QList<Col>& p : parts) {
            int x = left;
            for (Col& c : p) {
                c.x = x;
                x += c.w;
            }
        }
    }

    const QColor gridLine(160, 160, 160);
    const QString date = report::shortDateText(printedAt.date());
    const int bodyTop = doc.setup.topMargin + HeaderHeight + GapBelowHeader + captionHeight;
    const int bodyBottom = page.height() - doc.setup.bottomMargin - FooterHeight - 90;
    // every page takes at least one row, however small the paper
    const int rowsPerPage = std::max(1, (bodyBottom - bodyTop) / rowHeight);

    const auto tables = std::make_shared<report::ItemTables>();
    const auto addPage = [&](const QList<Col>& part, int first, int last) {
        report::Page pg(tables);
        const int pageNo = int(doc.pages.size()) + 1;
        const int right = part.isEmpty() ? left : part.last().x + part.last().w;
        int y = doc.setup.topMargin;
        // the captions' background first, under everything
        if (!part.isEmpty()) {
            PageItem fill;
            fill.type = PageItem::Type::Fill;
            fill.rect = QRect(left, y + HeaderHeight + GapBelowHeader, right - left, captionHeight);
            fill.fill = QColor(224, 224, 224);
            pg.items.append(fill);
        }
        pg.items.append(text(QRect(left, y, width, HeaderHeight), info.pageHeader, headFont, Qt::AlignHCenter | Qt::AlignVCenter));
        y += HeaderHeight + GapBelowHeader;
        // column captions, in two lines where a caption is wider than its column
        const int top = y;
        for (const Col& c : part) {
            PageItem caption = text(QRect(c.x, y, c.w, captionHeight).adjusted(cellPad, 0, -cellPad, 0),
                                    model->headerData(c.logical, Qt::Horizontal, Qt::DisplayRole).toString(), capFont,
                                    horizontalAlignment(model->headerData(c.logical, Qt::Horizontal, Qt::TextAlignmentRole),
                                                        Qt::AlignLeft) | Qt::AlignVCenter,
                                    QColor(224, 224, 224));
            caption.wordWrap = c.wraps;
            pg.items.append(caption);
        }
        y += captionHeight;
        pg.items.append(line(left, top, right, top, gridLine));
        pg.items.append(line(left, y, right, y, gridLine));
        // rows
        for (int i = first; i < last; ++i) {
            const int r = rows[i];
            for (const Col& c : part) {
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
        for (const Col& c : part) pg.items.append(line(c.x, top, c.x, y, gridLine));
        if (!part.isEmpty()) pg.items.append(line(right, top, right, y, gridLine));
        // footer
        QString foot = info.pageFooter;
        foot.replace(QStringLiteral("<date>"), date);
        foot.replace(QStringLiteral("<page number>"), QString::number(pageNo));
        pg.items.append(text(QRect(left, page.height() - doc.setup.bottomMargin - FooterHeight, width, FooterHeight), foot, footFont,
                             Qt::AlignLeft | Qt::AlignVCenter));
        doc.pages.append(pg);
    };
    // The rows of one page go on through the pages of every part of the columns.
    int first = 0;
    do {
        const int last = std::min(int(rows.size()), first + rowsPerPage);
        for (const QList<Col>& part : parts) addPage(part, first, last);
        first = last;
    } while (first < rows.size());
    return doc;
}

bool GridPrinter::print(const QTableView& grid, const GridPrintInfo& info, QWidget* parent)
{
    PrinterService& ps = PrinterService::instance();
    const report::Document doc = layout(grid, info, ps.pageSetup(), desktop().now());
    return ps.printDocument(doc, parent);
}

} // namespace orv::ui
