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
    QList<const PageItem*> items;
    for (const PageItem& it : page.items)
        if (it.type == PageItem::Type::Text && !it.text.trimmed().isEmpty()) items.append(&it);
    std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QList<TextLine> lines;
    for (const PageItem* it : items) {
        const int h = qMax(1, it->rect.height());
        if (!lines.isEmpty()) {
            TextLine& l = lines.last();
            const int tolerance = qMax(45, qMin(h, l.bottom - l.top) / 2);
            if (it->rect.top() < l.top + tolerance) {
                l.cells.append({it, it->text});
                l.bottom = qMax(l.bottom, it->rect.top() + h);
                continue;
            }
        }
        lines.append({it->rect.top(), it->rect.top() + h, {{it, it->text}}});
    }
    for (TextLine& l : lines)
        std::stable_sort(l.cells.begin(), l.cells.end(),
                         [](const TextCell& a, const TextCell& b) { return a.item->rect.left() < b.item->rect.left(); });
    return lines;
}

void writeFile(const QString& path, const QByteArray& bytes) { writeFiles({{path, bytes}}); }

void writeFiles(const QList<FileContent>& files)
{
    WriteFailure failure;
    if (!writeWhole(files, &failure)) throw ExportError::notWritten(failure);
}

} // namespace orv::report
