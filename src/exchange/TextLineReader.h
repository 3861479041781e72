#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace orv {

// Reads a text file line by line without holding the whole file: the movement files of the
// accounting systems can be large. A line ends with CR LF, LF or a lone CR; the line break
// after the last line is optional and never gives an extra empty line. The bytes are read as
// Windows-1252, the code page of the files these systems write, so that every character of a
// description counts as one.
class TextLineReader {
public:
    // Opens the file; false (with the reason) when it cannot be read.
    bool open(const QString& path, QString* error = nullptr);
    // The next line without its line break; false at the end of the file.
    bool readLine(QString& line);
    // Number of lines read so far.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_skipLf = false;   // the last line ended with CR at the end of the buffer
    qint64 m_lineNumber = 0;
};

// The text of Windows-1252 bytes.
QString fromWindows1252(const char* data, qsizetype size);
inline QString fromWindows1252(const QByteArray& bytes) { return fromWindows1252(bytes.constData(), bytes.size()); }

} // namespace orv
