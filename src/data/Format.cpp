#include "data/Format.h"

#include "data/Session.h"

#include <cmath>

namespace orv {

namespace {

struct Pattern {
    int decimals = 0;
    int minWhole = 1;
    bool grouping = false;
};

Pattern parsePattern(const QString& pattern)
{
    Pattern p;
    const int dot = pattern.indexOf('.');
    const QString whole = dot < 0 ? pattern : pattern.left(dot);
    p.decimals = dot < 0 ? 0 : int(pattern.mid(dot + 1).count('0') + pattern.mid(dot + 1).count('#'));
    p.grouping = whole.contains(',');
    p.minWhole = int(whole.count('0'));
    return p;
}

QString sep(const QString& s, const char* fallback) { return s.isEmpty() ? QString::fromLatin1(fallback) : s; }

// Lays out a decimal text ("-1234.50") by the pattern.
QString layout(QString digits, const Pattern& p)
{
    const bool neg = digits.startsWith('-');
    if (neg) digits = digits.mid(1);
    const int dot = digits.indexOf('.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    const QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    while (whole.startsWith('0') && whole.size() > 0) whole.remove(0, 1);
    if (whole.size() < p.minWhole) whole = whole.rightJustified(p.minWhole, '0');
    if (p.grouping) {
        const QString ts = sep(session().thousandsSep, ",");
        QString g;
        for (int i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) g += ts;
            g += whole[i];
        }
        whole = g;
    }
    QString out = whole;
    if (p.decimals > 0) out += sep(session().decimalSep, ".") + frac;
    bool allZero = true;
    for (QChar c : whole + frac)
        if (c.isDigit() && c != '0') allZero = false;
    return (neg && !allZero) ? '-' + out : out;
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    if (std::isnan(value) || std::isinf(value)) value = 0;
    return layout(QString::number(value, 'f', p.decimals), p);
}

QString formatNumber(Currency value, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    if (p.decimals <= 4) return layout(value.toString(p.decimals), p);
    return layout(value.toString(4) + QString(p.decimals - 4, '0'), p);
}

double parseNumber(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    const QString ds = sep(session().decimalSep, ".");
    const QString ts = sep(session().thousandsSep, ",");
    if (ts != ds) t.remove(ts);
    t.replace(ds, ".");
    return t.toDouble(ok);
}

} // namespace orv
