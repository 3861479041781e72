#include "platform/report/ExcelExport.h"

#include "data/Format.h"
#include "platform/fileformat/OrderedSteps.h"
#include "platform/fileformat/XlsxWriter.h"
#include "platform/report/ExportSupport.h"
#include "platform/report/SheetAxis.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

namespace orv::report {

namespace {

using fileformat::CellFormat;
using fileformat::SheetSetup;
using fileformat::SheetXml;
using fileformat::XlsxWriter;

// A text of the sheet: its page and item, and the cell it goes to.
struct Placed {
    int page, item;
    int col, row;
    int lastCol = -1;   // a caption merged across the columns it heads: the last of them
};

// The number a printed amount shows. Amounts as the formats print them (a sign, digits in
// groups of three, the decimal separator, digits) are read straight from their digits, as
// exactly as the general reading does; a thousands separator out of its place ("12.5" read with
// a decimal comma) makes the text no number; any other text is left to the general reading.
double amountOf(const QString& text, const NumberSeparators& seps, bool* ok)
{
    const QString ds = seps.decimalMark();
    const QString ts = seps.thousandsMark();
    if (ds.size() == 1 && ts.size() == 1 && ds != ts && text.size() < 40) {
        char buf[48];
        int n = 0;
        int run = 0;   // digits since the start or the last thousands separator
        bool digits = false, point = false, grouped = false, plain = true, inPlace = true;
        for (int i = 0; i < text.size() && plain && inPlace; ++i) {
            const QChar c = text[i];
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                buf[n++] = char(c.unicode());
                digits = true;
                ++run;
            } else if (c == ds[0] && !point) {
                inPlace = !grouped || run == 3;
                buf[n++] = '.';
                point = true;
            } else if (c == ts[0] && !point && digits) {
                inPlace = grouped ? run == 3 : run <= 3;
                grouped = true;
                run = 0;
            } else if (c == QLatin1Char('-') && i == 0) {
                buf[n++] = '-';
            } else {
                plain = false;
            }
        }
        if (!inPlace || (plain && grouped && !point && run != 3)) {
            *ok = false;
            return 0;
        }
        double value = 0;
        const auto read = plain && digits ? std::from_chars(buf, buf + n, value) : std::from_chars_result{buf, std::errc::invalid_argument};
        if (read.ec == std::errc() && read.ptr == buf + n) {
            *ok = true;
            return value;
        }
    }
    return parseNumber(text, seps, ok);
}

QString sheetName(const QString& s)
{
    QString n = s;
    for (QChar c : QStringLiteral("[]:*?/\\")) n.remove(c);
    n = n.trimmed().left(31);
    return n.isEmpty() ? QStringLiteral("Report") : n;
}

class Writer {
public:
    Writer(const ExcelExport& opt, const Document& doc) : o(opt), d(doc) {}

    // Writes the workbook to a device, as it is made. A sheet of a page is made and packed apart
    // from the others: the sheets are made side by side on a few threads and written in order.
    void run(QIODevice& out)
    {
        XlsxWriter book(out);
        wb = &book;
        if (o.multiSheet) {
            fileformat::OrderedSteps steps(64);
            for (int p = 0; p < d.pages.size(); ++p) {
                auto packed = std::make_shared<std::shared_ptr<const XlsxWriter::PackedSheet>>();
                steps.post(
                    [this, p, packed] {
                        SheetXml page(p == 0, sheetSetup());
                        sheet(page, {p});
                        page.finish();
                        *packed = XlsxWriter::packSheet(std::move(page.bytes()));
                    },
                    [&book, p, packed] {
                        book.addSheet(QStringLiteral("Page %1").arg(p + 1), std::move(*packed));
                    });
            }
            steps.drain();
        } else if (!d.pages.isEmpty()) {
            std::vector<int> all;
            for (int p = 0; p < d.pages.size(); ++p) all.push_back(p);
            sheet(book.beginSheet(sheetName(d.title), sheetSetup()), all);
        }
        book.finish();
        wb = nullptr;
    }

private:
    SheetSetup sheetSetup() const
    {
        const PageSetup& ps = d.setup;
        SheetSetup setup;
        setup.landscape = ps.orientation == QPageLayout::Landscape;
        setup.paperSize = ps.paper == QPageSize::A4 ? 9 : 1;
        setup.margins[0] = ps.leftMargin / 1440.0;
        setup.margins[1] = ps.rightMargin / 1440.0;
        setup.margins[2] = ps.topMargin / 1440.0;
        setup.margins[3] = ps.bottomMargin / 1440.0;
        return setup;
    }

    // Fills a sheet with the texts of the pages given.
    void sheet(SheetXml& ws, const std::vector<int>& pages)
    {
        SheetFormats formats;
        const PageSetup& ps = d.setup;
        const int pageHeight = d.pageSizeTwips().height();
        const int originX = o.showMarginSpace ? 0 : ps.leftMargin;
        const int originY = o.showMarginSpace ? 0 : ps.topMargin;
        const int pageStep = o.showMarginSpace ? pageHeight : pageHeight - ps.topMargin - ps.bottomMargin;
        // The rows first: each text's top begins a row, the tops of one page apart from those of
        // the next. Then the columns: each text's left edge begins a column, a caption takes the
        // column of the texts it heads, and two texts of one row never share a column.
        std::vector<Placed> placed;
        std::vector<QRect> boxes;   // in sheet space
        std::vector<int> pageTops;
        SheetAxis across, down;
        down.addEdge(0);
        across.addEdge(0);
        for (size_t k = 0; k < pages.size(); ++k) {
            const int base = int(k) * pageStep;
            pageTops.push_back(base);
            down.addEdge(base);
            const PageItems& items = d.pages[pages[k]].items;
            for (int i = 0; i < items.size(); ++i) {
                if (items.type(i) != PageItem::Type::Text || items.text(i).trimmed().isEmpty()) continue;
                const QRect r = items.rect(i);
                const QRect box(qMax(0, r.left() - originX), base + qMax(0, r.top() - originY), r.width(), r.height());
                placed.push_back({pages[k], i, 0, 0});
                boxes.push_back(box);
                down.addStart(box.top(), -1, int(k));
                if (o.doubleBoundaries) down.addEdge(box.top() + box.height());
            }
        }
        if (o.showMarginSpace) across.addEdge(ps.leftMargin);
        down.layout(o.borderSpace, o.minRowHeight);
        for (size_t n = 0; n < placed.size(); ++n) {
            placed[n].row = down.cellOf(int(n));
            const int align = d.pages[placed[n].page].items.style(placed[n].item).alignment;
            const SheetAxis::Anchor anchor = align & Qt::AlignRight     ? SheetAxis::Anchor::Right
                                             : align & Qt::AlignHCenter ? SheetAxis::Anchor::Center
                                                                        : SheetAxis::Anchor::Left;
            across.addText(boxes[n].left(), boxes[n].left() + boxes[n].width(), anchor, placed[n].row);
            if (o.doubleBoundaries) across.addEdge(boxes[n].left() + boxes[n].width());
        }
        across.layout(o.borderSpace, o.minColumnWidth);
        for (size_t n = 0; n < placed.size(); ++n) placed[n].col = across.cellOf(int(n));
        const std::vector<int>& cols = across.bounds();
        spanCaptions(placed, boxes, cols, o.borderSpace);
        const std::vector<int>& rows = down.bounds();
        std::sort(placed.begin(), placed.end(),
                  [](const Placed& a, const Placed& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
        // rows and columns that are kept, and where they go
        std::vector<int> rowMap(rows.size(), -1), colMap(cols.size(), -1);
        if (o.trimEmptySpace) {
            for (const Placed& p : placed) {
                rowMap[size_t(p.row)] = 0;
                colMap[size_t(p.col)] = 0;
            }
            int n = 0;
            for (int& r : rowMap) if (r == 0) r = n++;
            n = 0;
            for (int& c : colMap) if (c == 0) c = n++;
        } else {
            for (size_t i = 0; i < rowMap.size(); ++i) rowMap[i] = int(i);
            for (size_t i = 0; i < colMap.size(); ++i) colMap[i] = int(i);
        }

        // column widths (pixels: 15 twips each) and row heights (points: 20 twips each)
        auto extent = [](const std::vector<int>& b, size_t i, int fallback) {
            return i + 1 < b.size() ? b[i + 1] - b[i] : fallback;
        };
        // A text runs on over the empty cells beside it, a number does not: a column takes at
        // least the width of the numbers it holds (a character of 7 pixels each, and one more).
        std::vector<int> numberChars(cols.size(), 0);
        for (const Placed& p : placed)
            if (d.pages[p.page].items.style(p.item).numeric)
                numberChars[size_t(p.col)] = qMax(numberChars[size_t(p.col)], int(cellText(p).size()) + 1);
        for (size_t c = 0; c < cols.size(); ++c) {
            if (colMap[c] < 0) continue;
            int width = 0;
            if (o.trimEmptySpace) {
                // a kept column takes the width up to the next kept one
                size_t next = c + 1;
                while (next < cols.size() && colMap[next] < 0) ++next;
                width = next < cols.size() ? cols[next] - cols[c] : 1440;
            } else {
                width = extent(cols, c, 1440);
            }
            ws.setColumnWidth(colMap[c], qMax(qMax(8, width / 15), 7 * numberChars[c]));
        }

        // row by row: its height, then its cells, one text each
        size_t next = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rowMap[r] < 0) continue;
            const bool cells = next < placed.size() && placed[next].row == int(r);
            if (!o.autoRowHeight) {
                const int h = qMax(o.minRowHeight, qMin(extent(rows, r, 270), 2 * 1440));
                ws.beginRow(rowMap[r], h / 20.0);
            } else if (cells) {
                ws.beginRow(rowMap[r]);
            }
            for (; next < placed.size() && placed[next].row == int(r); ++next) {
                const Placed& p = placed[next];
                const QString text = cellText(p);
                const int col = colMap[size_t(p.col)];
                const ItemStyle& it = d.pages[p.page].items.style(p.item);
                bool ok = false;
                const double number = it.numeric ? amountOf(text, o.separators, &ok) : 0.0;
                if (ok) {
                    ws.number(col, number, format(it, text, formats));
                } else {
                    ws.text(col, text, format(it, QString(), formats));
                    if (p.lastCol > p.col) ws.mergeCells(rowMap[r], col, colMap[size_t(p.lastCol)]);
                }
            }
        }

        if (o.generatePageBreaks && pages.size() > 1) {
            std::vector<int> breaks;
            for (size_t k = 1; k < pageTops.size() && breaks.size() < 1023; ++k) {
                // the first row at or below the page's top that is kept
                const size_t r = size_t(std::lower_bound(rows.begin(), rows.end(), pageTops[k]) - rows.begin());
                int mapped = -1;
                for (size_t i = r; i < rowMap.size() && mapped < 0; ++i) mapped = rowMap[i];
                if (mapped > 0) breaks.push_back(mapped);
            }
            ws.setPageBreaks(breaks);
        }
    }

    // A caption standing over the texts of more than one column (a date's year and month under
    // "Start date") goes to one column only, the one it overlaps most or one of its own; it is
    // then put over the first of the columns it heads and merged across to the last, so that each
    // is headed. It heads the columns beginning within its box whose nearest texts below it on its
    // page lie within its box and on one row (the first line under a heading), up to a column
    // holding a text of its own row.
    void spanCaptions(std::vector<Placed>& placed, const std::vector<QRect>& boxes, const std::vector<int>& cols,
                      int snap) const
    {
        std::map<std::pair<int, int>, std::vector<int>> byColumn;   // (page, column): its texts, from the top
        std::set<std::pair<int, int>> taken;                        // (row, column)
        for (size_t n = 0; n < placed.size(); ++n) {
            byColumn[{placed[n].page, placed[n].col}].push_back(int(n));
            taken.insert({placed[n].row, placed[n].col});
        }
        for (auto& [key, texts] : byColumn)
            std::stable_sort(texts.begin(), texts.end(), [&](int a, int b) { return boxes[size_t(a)].top() < boxes[size_t(b)].top(); });
        // the text nearest below a box in a column of its page (-1: none)
        auto nearestBelow = [&](size_t n, int col) {
            const auto texts = byColumn.find({placed[n].page, col});
            if (texts == byColumn.end()) return -1;
            const int top = boxes[n].top();
            const auto at = std::upper_bound(texts->second.begin(), texts->second.end(), top,
                                             [&](int t, int m) { return t < boxes[size_t(m)].top(); });
            return at == texts->second.end() ? -1 : *at;
        };
        for (size_t n = 0; n < placed.size(); ++n) {
            Placed& p = placed[n];
            const QRect& box = boxes[n];
            const int end = box.left() + box.width() - snap;
            if (size_t(p.col) + 1 >= cols.size() || cols[size_t(p.col) + 1] >= end) continue;
            if (d.pages[p.page].items.style(p.item).numeric) continue;
            int first = -1, last = -1, line = -1;
            for (int col = p.col; size_t(col) < cols.size() && cols[size_t(col)] < end; ++col) {
                if (col > p.col && taken.count({p.row, col})) break;
                const int m = nearestBelow(n, col);
                if (m < 0) continue;
                const QRect& under = boxes[size_t(m)];
                if (under.left() < box.left() - snap || under.left() + under.width() > box.left() + box.width() + snap) continue;
                if (line < 0) line = placed[size_t(m)].row;
                if (placed[size_t(m)].row != line) continue;
                if (first < 0) first = col;
                last = col;
            }
            if (first < 0 || last == first) continue;
            if (first != p.col) {
                taken.erase({p.row, p.col});
                taken.insert({p.row, first});
                p.col = first;
            }
            p.lastCol = last;
        }
    }

    QString cellText(const Placed& p) const { return d.pages[p.page].items.text(p.item).trimmed(); }

    // The workbook's format of a cell of a style, with the number pattern its text shows (the
    // decimals and whether the digits are grouped). A sheet holds many cells of few styles:
    // each format is found once per style and pattern, and once more per sheet.
    using FormatKey = std::tuple<const ItemStyle*, int, bool>;
    using SheetFormats = std::vector<std::pair<FormatKey, int>>;
    int format(const ItemStyle& it, const QString& numberText, SheetFormats& sheetFormats)
    {
        int decimals = -1;   // no number
        bool grouped = false;
        if (!numberText.isEmpty()) {
            const int at = int(numberText.lastIndexOf(o.separators.decimalMark()));
            decimals = at < 0 ? 0 : int(numberText.size() - at - 1);
            grouped = numberText.contains(o.separators.thousandsMark());
        }
        const FormatKey key{&it, decimals, grouped};
        for (const auto& [k, n] : sheetFormats)
            if (k == key) return n;
        const int n = workbookFormat(key);
        sheetFormats.emplace_back(key, n);
        return n;
    }

    int workbookFormat(const FormatKey& key)
    {
        const auto& [style, decimals, grouped] = key;
        const ItemStyle& it = *style;
        // the sheets of the pages ask side by side
        const std::lock_guard guard(m_formatLock);
        if (const auto known = m_formats.find(key); known != m_formats.end()) return known->second;
        CellFormat f;
        if (decimals >= 0) {
            f.numberPattern = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
            if (decimals > 0) f.numberPattern += '.' + QString(decimals, '0');
        }
        f.bold = it.font.bold();
        f.italic = it.font.italic();
        f.pointSize = qMax(0.0, it.font.pointSizeF());
        if (it.color != Qt::black) f.color = it.color.rgb() & 0xFFFFFF;
        if (it.fill.isValid() && it.fill != Qt::white) f.fill = it.fill.rgb() & 0xFFFFFF;
        f.align = it.alignment & Qt::AlignRight ? CellFormat::Right : it.alignment & Qt::AlignHCenter ? CellFormat::Center : CellFormat::General;
        const int n = wb->format(f);
        m_formats.emplace(key, n);
        return n;
    }

    const ExcelExport& o;
    const Document& d;
    XlsxWriter* wb = nullptr;
    // the formats found, by the style (held once for the whole document) and number pattern
    std::map<FormatKey, int> m_formats;
    std::mutex m_formatLock;
};
} // namespace

void ExcelExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    // The workbook goes to a file beside the chosen one as it is made, which takes its name once
    // complete, so that a full disk leaves no half workbook there.
    writeFileThrough(fileName, [&](QIODevice& out) {
        Writer(*this, doc).run(out);
        return true;   // a write that failed: the file tells why
    });
}

} // namespace orv::report
