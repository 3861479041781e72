/*
 * Serves the report exports with errors worded for the dialog, the texts of a page sorted into
 * lines, and file writing whose failures surface as ExportError. Content already in memory goes
 * through writeFiles to writeWhole. Content made piece by piece goes through writeFileThrough,
 * where the caller's function fills a Pieces device that passes it on to a QSaveFile.
 */
#include "platform/report/ExportSupport.h"

#include <QSaveFile>
#include <algorithm>

namespace orv::report {

namespace {

// Gathers the small writes of a writer into pieces of a few megabytes for a file opened
// unbuffered, so that each failed write is seen; a write to the file that fails makes the
// writes after it fail too.
class Pieces : public QIODevice {
public:
    explicit Pieces(QIODevice& file) : m_file(file) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Writes what is held; whether every write reached the file.
    bool finish() { return put() && !m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Success may mean no more than that the bytes are held, so a full disk can show up at a later
    // write or in finish().
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_failed) return -1;
        m_held.append(data, size);
        if (m_held.size() >= PieceSize && !put()) return -1;
        return size;
    }

private:
    static constexpr qsizetype PieceSize = 4 << 20;
    bool put()
    {
        for (qsizetype done = 0; done < m_held.size() && !m_failed;) {
            const qint64 n = m_file.write(m_held.constData() + done, m_held.size() - done);
            // A write may take fewer bytes than offered, so the loop goes on from done. Zero
            // counts as failure, or the loop would never end.
            if (n <= 0) m_failed = true;
            else done += n;
        }
        m_held.truncate(0);
        return !m_failed;
    }

    QIODevice& m_file;
    QByteArray m_held;
    bool m_failed = false;
};

} // namespace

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
        // The cell points to the style and does not copy it, so the lines must not outlive the
        // page's styles.
        const TextCell cell{r, &all.style(i), all.text(i)};
        const int h = qMax(1, r.height());
        if (!lines.isEmpty()) {
            TextLine& l = lines.last();
            // The line's top stays that of its first text, so a run of slightly lower texts cannot
            // drift into one line. With a line from 1000 to 1240 and a text 200 high the tolerance
            // is 100: a top of 1099 joins, 1100 begins a new line.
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

void writeFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // A save file that is not committed removes the file beside the target when it goes.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw ExportError::notWritten({path, out.errorString()});
    Pieces pieces(out);
    const bool made = write(pieces);
    // finish() comes first because it hands over the held remainder; after a failed write commit()
    // is not reached.
    if (!pieces.finish() || out.error() != QFileDevice::NoError || !out.commit())
        throw ExportError::notWritten({path, out.errorString()});
    if (!made) throw ExportError::cannotWrite(path);
}

} // namespace orv::report
