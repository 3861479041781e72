#pragma once
#include "platform/WholeFile.h"
#include "platform/report/Document.h"

#include <functional>
#include <stdexcept>

class QIODevice;

namespace orv::report {

// A failed export: an error number and its description, as the export dialog shows them.
class ExportError : public std::runtime_error {
public:
    ExportError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    // The error numbers used: a file or folder that cannot be written, and a bad option.
    static constexpr int FileAccess = 75;
    static constexpr int BadOption = 5;
    static ExportError cannotWrite(const QString& path);
    // A file not written whole: names it, says why and what is left under its name.
    static ExportError notWritten(const WriteFailure& failure);

private:
    int m_number;
    QString m_description;
};

// The texts of a page gathered into lines: items whose tops lie close together form one line,
// ordered from left to right. Empty texts are left out.
struct TextCell {
    QRect rect;
    const ItemStyle* style = nullptr;
    QString text;
};
struct TextLine {
    int top = 0;
    int bottom = 0;
    QList<TextCell> cells;
};
QList<TextLine> textLines(const Page& page);

// Writes bytes to a file, replacing it, whole or not at all; throws ExportError when that fails.
void writeFile(const QString& path, const QByteArray& bytes);
// The same for the files of one export together: all of them are written, or none.
void writeFiles(const QList<FileContent>& files);
// Writes a file, replacing it, whole or not at all, from what `write` puts on the device given,
// which gathers small writes into large ones: a file beside the target takes its name once
// complete, and the export is not held in memory meanwhile. `write` returns false when it could
// not make the content. Throws ExportError when the file is not written.
void writeFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write);

} // namespace orv::report
