#pragma once
#include <QDateTime>
#include <QLocale>

namespace orv::report {

// The locale's long time form without a time-zone name ("14:05:09").
inline QString longTimeText(const QTime& t)
{
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    f.remove(QLatin1Char('t'));
    return QLocale().toString(t, f.trimmed());
}

inline QString shortDateText(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

// A date and time in the general form: the short date, a blank, the long time.
inline QString generalDateText(const QDateTime& dt) { return shortDateText(dt.date()) + ' ' + longTimeText(dt.time()); }

} // namespace orv::report
