#include "platform/report/ExcelExport.h"

#include "data/Format.h"
#include "platform/report/ExportSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <tuple>
#include <xlsxwriter.h>

namespace orv::report {

namespace {

// A text of the sheet: its page and item, first where it lies (twips in sheet space), then its
// row and column.
struct Placed {
    int page, item;
    int x, y;
};

// Boundaries from positions: sorted, those within `snap` of the previous one dropped, then
// those closer than `minGap` to the previous kept one dropped.
std::vector<int> boundaries(std::vector<int> pos, int snap, int minGap)
{
    std::sort(pos.begin(), pos.end());
    std::vector<int> out;
    for (int p : pos) {
        if (!out.empty() && (p - out.back() <= snap || p - out.back() < minGap)) continue;
        out.push_back(p);
    }
    return out;
}

int indexOf(const std::vector<int>& bounds, int p, int snap)
{
    auto it = std::upper_bound(bounds.begin(), bounds.end(), p + snap);
    return qMax(0, int(it - bounds.begin()) - 1);
}

// The number a printed amount shows. Amounts as the formats print them (a sign, digits in
// groups, the decimal separator, digits) are read straight from their digits, as exactly as the
// general reading does; any other text is left to it.
double amountOf(const QString& text, const NumberSeparators& seps, bool* ok)
{
    const QString ds = seps.decimal.isEmpty() ? QStringLiteral(".") : seps.decimal;
    const QString ts = seps.thousands.isEmpty() ? QStringLiteral(",") : seps.thousands;
    if (ds.size() == 1 && ts.size() == 1 && ds != ts && text.size() < 40) {
        char buf[48];
        int n = 0;
        bool digits = false, point = false, plain = true;
        for (int i = 0; i < text.size() && plain; ++i) {
            const QChar c = text[i];
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                buf[n++] = char(c.unicode());
                digits = true;
            } else if (c == ds[0] && !point) {
                buf[n++] = '.';
                point = true;
            } else if (c == ts[0] && !point && digits) {
                continue;
            } else if (c == QLatin1Char('-') && i == 0) {
                buf[n++] = '-';
            } else {
                plain = false;
            }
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

    // Writes the workbook to `path`.
    void run(const QString& path)
    {
        errno = 0;
        // Rows are written in order: for a single sheet the library holds one row at a time
        // instead of the sheet (for a sheet per page it would hold a row buffer and a file for
        // every sheet meanwhile, more than the cells of a page take).
        lxw_workbook_options options{};
        options.constant_memory = o.multiSheet ? LXW_FALSE : LXW_TRUE;
        const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
        options.tmpdir = const_cast<char*>(tmpdir.constData());
        wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!wb) throw ExportError::notWritten({o.fileName, qt_error_string(errno)});
        try {
            if (o.multiSheet) {
                for (int p = 0; p < d.pages.size(); ++p)
                    sheet(QStringLiteral("Page %1").arg(p + 1), {p});
            } else {
                std::vector<int> all;
                for (int p = 0; p < d.pages.size(); ++p) all.push_back(p);
                sheet(sheetName(d.title), all);
            }
            if (d.pages.isEmpty()) workbook_add_worksheet(wb, nullptr);
        } catch (...) {
            workbook_close(wb);
            throw;
        }
        errno = 0;
        const lxw_error err = workbook_close(wb);
        if (err != LXW_NO_ERROR) {
            // the library's text, after the system's reason when there is one
            QString why = QString::fromUtf8(lxw_strerror(err)).trimmed();
            if (why.endsWith('.')) why.chop(1);
            if (errno != 0) why = qt_error_string(errno) + " (" + why + ')';
            throw ExportError::notWritten({o.fileName, why});
        }
    }

private:
    void sheet(const QString& name, const std::vector<int>& pages)
    {
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.toUtf8().constData());
        if (!ws) throw ExportError(ExportError::BadOption, QStringLiteral("The worksheet %1 could not be added.").arg(name));
        const PageSetup& ps = d.setup;
        if (ps.orientation == QPageLayout::Landscape) worksheet_set_landscape(ws);
        worksheet_set_paper(ws, ps.paper == QPageSize::A4 ? 9 : 1);
        worksheet_set_margins(ws, ps.leftMargin / 1440.0, ps.rightMargin / 1440.0, ps.topMargin / 1440.0,
                              ps.bottomMargin / 1440.0);

        const int pageHeight = d.pageSizeTwips().height();
        const int originX = o.showMarginSpace ? 0 : ps.leftMargin;
        const int originY = o.showMarginSpace ? 0 : ps.topMargin;
        const int pageStep = o.showMarginSpace ? pageHeight : pageHeight - ps.topMargin - ps.bottomMargin;
        std::vector<Placed> placed;
        std::vector<int> xs{0}, ys{0}, pageTops;
        for (size_t k = 0; k < pages.size(); ++k) {
            const int base = int(k) * pageStep;
            pageTops.push_back(base);
            ys.push_back(base);
            const PageItems& items = d.pages[pages[k]].items;
            for (int i = 0; i < items.size(); ++i) {
                if (items.type(i) != PageItem::Type::Text || items.text(i).trimmed().isEmpty()) continue;
                const QRect r = items.rect(i);
                const Placed p{pages[k], i, qMax(0, r.left() - originX), base + qMax(0, r.top() - originY)};
                placed.push_back(p);
                xs.push_back(p.x);
                ys.push_back(p.y);
                if (o.doubleBoundaries) {
                    xs.push_back(p.x + r.width());
                    ys.push_back(p.y + r.height());
                }
            }
        }
        if (o.showMarginSpace) xs.push_back(ps.leftMargin);
        const std::vector<int> cols = boundaries(std::move(xs), o.borderSpace, o.minColumnWidth);
        const std::vector<int> rows = boundaries(std::move(ys), o.borderSpace, o.minRowHeight);

        // each text in its cell (x: column, y: row), the cells in order, the texts of a cell in
        // the order placed
        for (Placed& p : placed) {
            p.x = indexOf(cols, p.x, o.borderSpace);
            p.y = indexOf(rows, p.y, o.borderSpace);
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        // rows and columns that are kept, and where they go
        std::vector<int> rowMap(rows.size(), -1), colMap(cols.size(), -1);
        if (o.trimEmptySpace) {
            for (const Placed& p : placed) {
                rowMap[size_t(p.y)] = 0;
                colMap[size_t(p.x)] = 0;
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
            worksheet_set_column_pixels(ws, lxw_col_t(colMap[c]), lxw_col_t(colMap[c]), uint32_t(qMax(8, width / 15)), nullptr);
        }

        // row by row: its height, then its cells, the texts of one cell joined
        size_t next = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rowMap[r] < 0) continue;
            const lxw_row_t row = lxw_row_t(rowMap[r]);
            if (!o.autoRowHeight) {
                const int h = qMax(o.minRowHeight, qMin(extent(rows, r, 270), 2 * 1440));
                worksheet_set_row(ws, row, h / 20.0, nullptr);
            }
            while (next < placed.size() && placed[next].y == int(r)) {
                const Placed& first = placed[next];
                QString text = cellText(first);
                for (++next; next < placed.size() && placed[next].y == first.y && placed[next].x == first.x; ++next)
                    text += ' ' + cellText(placed[next]);
                const lxw_col_t col = lxw_col_t(colMap[size_t(first.x)]);
                const ItemStyle& it = d.pages[first.page].items.style(first.item);
                bool ok = false;
                const double number = it.numeric ? amountOf(text, o.separators, &ok) : 0.0;
                if (ok) {
                    worksheet_write_number(ws, row, col, number, format(it, text));
                } else {
                    worksheet_write_string(ws, row, col, text.toUtf8().constData(), format(it, QString()));
                }
            }
        }

        if (o.generatePageBreaks && pages.size() > 1) {
            std::vector<lxw_row_t> breaks;
            for (size_t k = 1; k < pageTops.size() && breaks.size() < 1023; ++k) {
                const int r = indexOf(rows, pageTops[k], 0);
                int mapped = -1;
                for (size_t i = size_t(r); i < rowMap.size() && mapped < 0; ++i) mapped = rowMap[i];
                if (mapped > 0) breaks.push_back(lxw_row_t(mapped));
            }
            breaks.push_back(0);
            if (breaks.size() > 1) worksheet_set_h_pagebreaks(ws, breaks.data());
        }
    }

    QString cellText(const Placed& p) const { return d.pages[p.page].items.text(p.item).trimmed(); }

    lxw_format* format(const ItemStyle& it, const QString& numberText)
    {
        int decimals = -1;
        bool grouped = false;
        if (!numberText.isEmpty()) {
            const QString dec = o.separators.decimal.isEmpty() ? QStringLiteral(".") : o.separators.decimal;
            const QString ths = o.separators.thousands.isEmpty() ? QStringLiteral(",") : o.separators.thousands;
            const int at = int(numberText.lastIndexOf(dec));
            decimals = at < 0 ? 0 : int(numberText.size() - at - 1);
            grouped = numberText.contains(ths);
        }
        const int align = it.alignment & Qt::AlignRight ? LXW_ALIGN_RIGHT : it.alignment & Qt::AlignHCenter ? LXW_ALIGN_CENTER : 0;
        const FormatKey key{it.font.bold(), it.font.italic(), it.font.pointSizeF(), it.color.rgb(),
                            it.fill.isValid() ? qint64(it.fill.rgb()) : -1, align, decimals, grouped};
        if (auto known = formats.find(key); known != formats.end()) return known->second;
        lxw_format* f = workbook_add_format(wb);
        if (it.font.bold()) format_set_bold(f);
        if (it.font.italic()) format_set_italic(f);
        if (it.font.pointSizeF() > 0) format_set_font_size(f, it.font.pointSizeF());
        if (it.color != Qt::black) format_set_font_color(f, it.color.rgb() & 0xFFFFFF);
        if (it.fill.isValid() && it.fill != Qt::white) format_set_bg_color(f, it.fill.rgb() & 0xFFFFFF);
        if (align) format_set_align(f, uint8_t(align));
        if (decimals >= 0) {
            QString pattern = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
            if (decimals > 0) pattern += '.' + QString(decimals, '0');
            format_set_num_format(f, pattern.toUtf8().constData());
        }
        formats.emplace(key, f);
        return f;
    }

    const ExcelExport& o;
    const Document& d;
    lxw_workbook* wb = nullptr;
    // the workbook's formats by what they set
    using FormatKey = std::tuple<bool, bool, double, QRgb, qint64, int, int, bool>;
    std::map<FormatKey, lxw_format*> formats;
};

} // namespace

void ExcelExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    // The library writes the workbook to a file of its own; it is then written whole under the
    // chosen name, so that a full disk leaves no half workbook there.
    QTemporaryFile made(QDir::temp().filePath(QStringLiteral("orvanta-XXXXXX.xlsx")));
    if (!made.open()) throw ExportError::notWritten({fileName, made.errorString()});
    made.close();
    Writer(*this, doc).run(made.fileName());
    if (!made.open()) throw ExportError::notWritten({fileName, made.errorString()});
    // copied a piece at a time, so that the workbook is not held in memory
    writeFileThrough(fileName, [&](QIODevice& out) {
        QByteArray piece;
        while (!(piece = made.read(1 << 20)).isEmpty())
            if (out.write(piece) != piece.size()) return true;   // the file tells why
        if (made.error() != QFileDevice::NoError) throw ExportError::notWritten({fileName, made.errorString()});
        return true;
    });
}

} // namespace orv::report
