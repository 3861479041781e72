#include "platform/report/ExportSupport.h"

#include <algorithm>

namespace orv::report {

ExportError ExportError::cannotWrite(const QString& path)
{
    return ExportError(FileAccess, QStringLiteral("Path/File access error: %1").arg(path));
}

ExportError ExportError::notWritten(const WriteFailure& failure)
{
    return ExportError(FileAccess, QStringLiteral("Path/File access error. ") + notWrittenText(failure));
}

QList<TextLine> textLines(const Page& page)
{
    const PageItems& all = page.items;
    QList<int> items;
    for (int i = 0; i < all.size(); ++i)
        if (all.type(i) == PageItem::Type::Text && !all.text(i).trimmed().isEmpty()) items.append(i);
    std::stable_sort(items.begin(), items.end(), [&all](int a, int b) {
        const QRect ra = all.rect(a), rb = all.rect(b);
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    QList<TextLine> lines;
    for (int i : items) {
        const QRect r = all.rect(i);
        const TextCell cell{r, &all.style(i), all.text(i)};
        const int h = qMax(1, r.height());
        if (!lines.isEmpty()) {
            TextLine& l = lines.last();
            const int tolerance = qMax(45, qMin(h, l.bottom - l.top) / 2);
            if (r.top() < l.top + tolerance) {
                l.cells.append(cell);
                l.bottom = qMax(l.bottom, r.top() + h);
                continue;
            }
        }
        lines.append({r.top(), r.top() + h, {cell}});
    }
    for (TextLine& l : lines)
        std::stable_sort(l.cells.begin(), l.cells.end(),
                         [](const TextCell& a, const TextCell& b) { return a.rect.left() < b.rect.left(); });
    return lines;
}

void writeFile(const QString& path, const QByteArray& bytes) { writeFiles({{path, bytes}}); }

void writeFiles(const QList<FileContent>& files)
{
    WriteFailure failure;
    if (!writeWhole(files, &failure)) throw ExportError::notWritten(failure);
}

} // namespace orv::report
