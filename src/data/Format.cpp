/*
 * Writes numbers as text by a pattern and reads typed numbers back. The pattern is parsed into
 * decimals, least whole digits and grouping; a double then goes through its decimal text and
 * layout, while a Currency with up to four decimals is laid out from its raw integer. Both routes
 * must give the same grouping, padding and sign, so a change to one belongs in the other.
 */
#include "data/Format.h"

#include "data/Session.h"

#include <QLocale>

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

// The parsed pattern, kept for the next call with the same pattern.
Pattern patternOf(const QString& pattern)
{
    thread_local QString lastPattern;
    // Each thread has its own copy, so no lock is needed. The start values belong together: a null
    // pattern and its parsed form.
    thread_local Pattern last = parsePattern(QString());
    if (pattern != lastPattern || pattern.isNull() != lastPattern.isNull()) {
        last = parsePattern(pattern);
        lastPattern = pattern;
    }
    return last;
}


// Lays out a decimal text ("-1234.50") by the pattern.
QString layout(QString digits, const Pattern& p, const NumberSeparators& seps)
{
    const bool neg = digits.startsWith('-');
    if (neg) digits = digits.mid(1);
    const int dot = digits.indexOf('.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    const QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    while (whole.startsWith('0') && whole.size() > 0) whole.remove(0, 1);
    // Leading zeros are gone by now, so 0.5 arrives with no whole digits: "0.00" pads it to 0.50,
    // and a pattern without a zero before the point gives .50.
    if (whole.size() < p.minWhole) whole = whole.rightJustified(p.minWhole, '0');
    if (p.grouping) {
        const QString ts = seps.thousandsMark();
        QString g;
        for (int i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) g += ts;
            g += whole[i];
        }
        whole = g;
    }
    QString out = whole;
    if (p.decimals > 0) out += seps.decimalMark() + frac;
    // A small negative such as -0.001 becomes "-0.00" at two decimals; the sign is dropped when no
    // digit other than zero is left.
    bool allZero = true;
    for (QChar c : whole + frac)
        if (c.isDigit() && c != '0') allZero = false;
    return (neg && !allZero) ? '-' + out : out;
}

} // namespace

NumberSeparators NumberSeparators::ofSession() { return {session().decimalSep, session().thousandsSep}; }

QString formatNumber(double value, const QString& pattern) { return formatNumber(value, pattern, NumberSeparators::ofSession()); }

QString formatNumber(Currency value, const QString& pattern)
{
    return formatNumber(value, pattern, NumberSeparators::ofSession());
}

QString formatNumber(double value, const QString& pattern, const NumberSeparators& seps)
{
    const Pattern p = patternOf(pattern);
    if (std::isnan(value) || std::isinf(value)) value = 0;
    return layout(QString::number(value, 'f', p.decimals), p, seps);
}

QString formatNumber(Currency value, const QString& pattern, const NumberSeparators& seps)
{
    const Pattern p = patternOf(pattern);
    // The raw value has four decimals, so further places are filled with zeros.
    if (p.decimals > 4) return layout(value.toString(4) + QString(p.decimals - 4, '0'), p, seps);
    // The amount rounded to the pattern's decimals, laid out from its digits directly (reports
    // format hundreds of thousands of amounts).
    int64_t unit = 1, scale = 1;
    // The raw value counts ten-thousandths. For 12.345 at two decimals, raw 123450 over unit 100
    // is 1234.5, rounded to the even 1234; scale 100 then splits it into 12 and 34.
    for (int i = p.decimals; i < 4; ++i) unit *= 10;
    for (int i = 0; i < p.decimals; ++i) scale *= 10;
    const int64_t v = divRoundHalfEven(value.raw(), unit);
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    const uint64_t a = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    const uint64_t whole = a / uint64_t(scale);
    char digits[24];
    int n = 0;
    for (uint64_t w = whole; w > 0; w /= 10) digits[n++] = char('0' + w % 10);   // reversed
    while (n < p.minWhole && n < int(sizeof digits)) digits[n++] = '0';
    QString out;
    out.reserve(n + n / 3 + p.decimals + 3);
    if (v < 0) out += QLatin1Char('-');
    const QString ts = p.grouping ? seps.thousandsMark() : QString();
    for (int i = 0; i < n; ++i) {
        if (p.grouping && i > 0 && (n - i) % 3 == 0) out += ts;
        out += QLatin1Char(digits[n - 1 - i]);
    }
    if (p.decimals > 0) {
        out += seps.decimalMark();
        uint64_t frac = a % uint64_t(scale);
        char f[4];
        // Filled from the last place back, so a remainder of 5 at two decimals keeps its zero as
        // 05. Four places suffice, as longer patterns returned above.
        for (int i = p.decimals - 1; i >= 0; --i, frac /= 10) f[i] = char('0' + frac % 10);
        out += QLatin1StringView(f, p.decimals);
    }
    return out;
}

QString currencyText(Currency amount)
{
    // Rounded to the cent here, so the locale's own rounding of the double finds nothing to round.
    return QLocale().toCurrencyString(amount.rounded(2).toDouble());
}

QString currencyText(double amount) { return currencyText(Currency::fromDouble(amount)); }

double parseNumber(const QString& text, bool* ok) { return parseNumber(text, NumberSeparators::ofSession(), ok); }

double parseNumber(const QString& text, const NumberSeparators& seps, bool* ok)
{
    QString t = text.trimmed();
    const QString ds = seps.decimalMark();
    const QString ts = seps.thousandsMark();
    // Thousands marks go before the decimal mark becomes a point: with "." and ",", 1.234,56 turns
    // into 1234,56 and then 1234.56. If both marks are the same, it is read as the decimal mark.
    if (ts != ds) t.remove(ts);
    t.replace(ds, ".");
    return t.toDouble(ok);
}

} // namespace orv
