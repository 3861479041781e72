/*
 * Turns doubles, ratios and typed text into whole ten-thousandths and back into text. Factors
 * given as doubles pass through fromDouble, while mulDiv, rounded and toString stay in integers
 * through divRoundHalfEven. Both ways, and parse with its own digit count, send ties to the even
 * neighbour.
 */
#include "data/Currency.h"

#include <cmath>

namespace orv {

int64_t roundHalfEven(double value)
{
    double fl = std::floor(value);
    double diff = value - fl;
    if (diff > 0.5) return int64_t(fl) + 1;
    if (diff < 0.5) return int64_t(fl);
    int64_t f = int64_t(fl);
    return (f % 2 == 0) ? f : f + 1;
}

int64_t divRoundHalfEven(int64_t num, int64_t den)
{
    if (den < 0) { num = -num; den = -den; }
    int64_t q = num / den;
    int64_t r = num % den;
    // C++ division truncates toward zero, so a negative remainder is moved to the floor: -7 / 2
    // gives q = -3, r = -1, then q = -4, r = 1, a tie that stays at the even -4.
    if (r < 0) { r += den; q -= 1; }   // floor division
    int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) q += 1;
    return q;
}

Currency Currency::fromDouble(double value)
{
    // Values like 0.1 are not exact in binary; take the nearest decimal text with
    // enough digits first, so that 2.00005 stays a tie and rounds to even.
    const double scaled = value * Scale;
    const double nearest = std::round(scaled * 1e6) / 1e6;
    return fromRaw(roundHalfEven(nearest));
}

Currency Currency::operator*(double factor) const
{
    return fromDouble(double(m_raw) * factor / Scale);
}

Currency Currency::operator/(double divisor) const
{
    return fromDouble(double(m_raw) / divisor / Scale);
}

Currency Currency::mulDiv(int64_t num, int64_t den) const
{
    // The product is formed in 64 bits before the division, so m_raw * num has to fit there.
    return fromRaw(divRoundHalfEven(m_raw * num, den));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    // For two decimals the unit is 100: raw 12350 (1.2350) is a tie at 123.5, goes to 124 and
    // comes back as 12400.
    return fromRaw(divRoundHalfEven(m_raw, unit) * unit);
}

QString Currency::toString(int decimals) const
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    int64_t v = divRoundHalfEven(m_raw, unit);
    const bool neg = v < 0;
    uint64_t a = neg ? uint64_t(-v) : uint64_t(v);
    int64_t div = 1;
    for (int i = 0; i < decimals; ++i) div *= 10;
    QString s = QString::number(a / uint64_t(div));
    // The padding keeps leading zeros: 1.05 at two decimals has the remainder 5, written as "05".
    if (decimals > 0)
        s += '.' + QString::number(a % uint64_t(div)).rightJustified(decimals, '0');
    return neg ? '-' + s : s;
}

Currency Currency::parse(const QString& input, bool* ok, QChar decimalSep, QChar thousandsSep)
{
    QString t = input.trimmed();
    if (ok) *ok = false;
    if (t.isEmpty()) return {};
    bool neg = false;
    if (t.startsWith('-')) { neg = true; t = t.mid(1); }
    else if (t.startsWith('+')) t = t.mid(1);
    int64_t whole = 0, frac = 0;
    int fracDigits = 0;
    bool seenSep = false, digits = false;
    int extra = 0;   // fifth decimal and beyond decide the rounding
    bool tieOrMore = false, beyondHalf = false;
    for (QChar ch : t) {
        if (ch == decimalSep && !seenSep) { seenSep = true; continue; }
        if (!seenSep && ch == thousandsSep && thousandsSep != decimalSep) continue;
        if (!ch.isDigit()) return {};
        digits = true;
        int d = ch.digitValue();
        if (!seenSep) {
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d; ++fracDigits;
        } else {
            // The fifth decimal decides unless it is exactly 5; then a later nonzero digit lifts
            // it past the tie. "1.00005" stays at raw 10000, "1.000051" becomes 10001.
            if (extra == 0) { tieOrMore = d >= 5; beyondHalf = d > 5; }
            else if (d > 0 && tieOrMore) beyondHalf = true;
            ++extra;
        }
    }
    if (!digits) return {};
    while (fracDigits < 4) { frac *= 10; ++fracDigits; }
    int64_t raw = whole * Scale + frac;
    if (tieOrMore && (beyondHalf || raw % 2 != 0)) raw += 1;
    if (ok) *ok = true;
    return fromRaw(neg ? -raw : raw);
}

} // namespace orv
