/*
 * Turns a laid-out document into RTF text and writes it to a file. A first pass over the pages
 * gathers the fonts and colours in use, because their tables stand in the header and the text
 * refers to them by index. A second pass writes each text line as a paragraph of its own, with
 * spacing before it for the vertical place and tab stops for the horizontal one. Only text is
 * carried over.
 */
#include "platform/report/RtfExport.h"

#include "platform/report/ExportSupport.h"

namespace orv::report {

namespace {

QByteArray escape(const QString& s)
{
    QByteArray out;
    for (QChar ch : s) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x20) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray RtfExport::rtf(const Document& doc) const
{
    // fonts and colours used
    QStringList fonts{QStringLiteral("Arial")};
    QList<QColor> colors{Qt::black};
    for (const Page& p : doc.pages)
        for (int i = 0; i < p.items.size(); ++i) {
            if (p.items.type(i) != PageItem::Type::Text) continue;
            const ItemStyle& it = p.items.style(i);
            if (!fonts.contains(it.font.family())) fonts.append(it.font.family());
            if (!colors.contains(it.color)) colors.append(it.color);
        }

    const QSize page = doc.pageSizeTwips();
    const PageSetup& ps = doc.setup;
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) out += "{\\f" + QByteArray::number(i) + "\\fswiss " + escape(fonts[i]) + ";}";
    // The lone semicolon is entry 0, the reader's automatic colour, so the gathered colours count
    // from 1.
    out += "}\n{\\colortbl;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\n";
    if (!doc.title.isEmpty()) out += "{\\info{\\title " + escape(doc.title) + "}}\n";
    out += "\\paperw" + QByteArray::number(page.width()) + "\\paperh" + QByteArray::number(page.height()) + "\\margl" +
           QByteArray::number(ps.leftMargin) + "\\margr" + QByteArray::number(ps.rightMargin) + "\\margt" +
           QByteArray::number(ps.topMargin) + "\\margb" + QByteArray::number(ps.bottomMargin);
    if (ps.orientation == QPageLayout::Landscape) out += "\\landscape";
    out += "\n";

    const int printWidth = qMax(1, ps.printWidth());
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) out += "\\page\n";
        int previousBottom = ps.topMargin;
        for (const TextLine& line : textLines(doc.pages[p])) {
            // A negative \sl sets an exact line height. A line from 1000 to 1240 after one ending
            // at 900 gets \sb100 and \sl-240; one that overlaps the line before gets \sb0.
            out += "\\pard\\plain\\sb" + QByteArray::number(qMax(0, line.top - previousBottom)) + "\\sa0\\sl-" +
                   QByteArray::number(qMax(1, line.bottom - line.top));
            // tab stops at each text's place; a right-aligned text stops at its right edge
            QByteArray stops, text;
            int lastStop = 0;
            for (int i = 0; i < line.cells.size(); ++i) {
                const ItemStyle& it = *line.cells[i].style;
                const QRect& rect = line.cells[i].rect;
                const bool right = it.alignment & Qt::AlignRight;
                const bool center = it.alignment & Qt::AlignHCenter;
                int pos = (right ? rect.right() : center ? rect.center().x() : rect.left()) - ps.leftMargin;
                pos = qBound(0, pos, printWidth);
                // A tab is written only when it moves right of the last stop; a later cell at or
                // before that stop is parted by a space instead.
                if (pos > lastStop || (i == 0 && pos > 0)) {
                    stops += QByteArray(right ? "\\tqr" : center ? "\\tqc" : "") + "\\tx" + QByteArray::number(pos);
                    text += "\\tab ";
                    lastStop = pos;
                } else if (i > 0) {
                    text += ' ';
                }
                // A family not in the list would give -1, so the first pass must cover the style
                // of each text put out here.
                const int f = int(fonts.indexOf(it.font.family()));
                const int c = int(colors.indexOf(it.color)) + 1;
                // RTF sizes are in half points: 10.5 becomes 21. A font sized in pixels reports no
                // positive point size and is taken as 9 points.
                const int halfPoints = qRound((it.font.pointSizeF() > 0 ? it.font.pointSizeF() : 9) * 2);
                text += "{\\f" + QByteArray::number(f) + "\\fs" + QByteArray::number(halfPoints) + "\\cf" + QByteArray::number(c);
                if (it.font.bold()) text += "\\b";
                if (it.font.italic()) text += "\\i";
                // The space ends the control word, so a text starting with a digit is not read as
                // part of its number.
                text += ' ' + escape(line.cells[i].text) + '}';
            }
            // Tab stops belong to the paragraph's formatting and so come before its text.
            out += stops + ' ' + text + "\\par\n";
            previousBottom = line.bottom;
        }
    }
    out += "}\n";
    return out;
}

void RtfExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    writeFile(fileName, rtf(doc));
}

} // namespace orv::report
