#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

// A text field with nothing in it is stored as one blank.
inline const QString& blank()
{
    static const QString b(" ");
    return b;
}
// True for an empty text, a blank, or only blanks.
inline bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }
// The stored form of a text: " " when empty.
inline QString storedText(const QString& s) { return s.isEmpty() ? blank() : s; }
// A digit code of a fixed width, padded with zeros on the left ("7", 3 -> "007").
inline QString zeroPad(const QString& code, int width) { return code.trimmed().rightJustified(width, '0'); }
inline QString zeroPad(qint64 n, int width) { return QString::number(n).rightJustified(width, '0'); }
// A code made only of zeros means "none".
inline bool isNoneCode(const QString& code)
{
    const QString t = code.trimmed();
    for (QChar c : t)
        if (c != '0') return false;
    return true;
}
// Date texts: year and month as six digits ("199204"), a time stamp as fourteen digits.
inline QString yearMonthText(const QDate& d) { return d.toString("yyyyMM"); }
inline QString timeStampText(const QDateTime& t) { return t.toString("yyyyMMddhhmmss"); }

} // namespace orv
