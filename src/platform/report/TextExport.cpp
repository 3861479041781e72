/*
 * Turns the laid-out pages of a document into lines of plain text and writes them to a file as
 * UTF-8 or UTF-16.
 */
#include "platform/report/TextExport.h"

#include "platform/report/ExportSupport.h"

#include <QStringEncoder>

namespace orv::report {

namespace {
constexpr int LineStep = 270;   // twips of vertical space that stand for one blank line
}

QString TextExport::text(const Document& doc) const
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) out.append(QString());
        int previousBottom = -1;
        for (const TextLine& line : textLines(doc.pages[p])) {
            if (previousBottom >= 0) {
                // A gap of 600 twips gives 600 / 270 = 2 blank lines, one of 2000 is held to 3,
                // and lines that overlap give none.
                const int blanks = qBound(0, (line.top - previousBottom) / LineStep, 3);
                for (int i = 0; i < blanks; ++i) out.append(QString());
            }
            QStringList cells;
            for (const TextCell& c : line.cells) cells.append(c.text.trimmed());
            out.append(cells.join(textDelimiter));
            previousBottom = line.bottom;
        }
    }
    // Runs on the joined lines: a line of two blank cells stays, as its delimiter is text, while
    // spacing lines go.
    if (suppressEmptyLines) out.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    return out.join('\n') + '\n';
}

void TextExport::exportPages(const Document& doc) const
{
    const QString t = text(doc);
    QByteArray bytes;
    if (unicode) {
        QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        bytes = enc.encode(t);
    } else {
        bytes = t.toUtf8();
    }
    writeFile(fileName, bytes);
}

} // namespace orv::report
