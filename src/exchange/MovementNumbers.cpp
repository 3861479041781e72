#include "exchange/MovementNumbers.h"

#include <QVarLengthArray>

namespace orv {

namespace {

// The characters of a number, kept on the stack for the lengths a movement file holds: the
// import reads two amounts on every line.
using Chars = QVarLengthArray<char16_t, 48>;

QStringView view(const Chars& c) { return QStringView(c.constData(), c.size()); }

// The value of a digit character, with the usual ASCII digits read without the character table.
int digitOf(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : c.digitValue();
}

// A decimal number: the digits, without a point, times ten to the exponent.
struct Decimal {
    bool negative = false;
    Chars digits;
    int exponent = 0;
};

// The amount (ten-thousandths) of a decimal, rounded half to even; false beyond the range.
bool toCurrency(const Decimal& d, Currency* out)
{
    QStringView digits = view(d.digits);
    while (digits.size() > 1 && digits.startsWith(u'0')) digits = digits.mid(1);
    const long long shift = (long long)d.exponent + 4;   // to ten-thousandths
    const __int128 limit = __int128(INT64_MAX);
    __int128 whole = 0;
    if (shift >= 0) {
        if (digits == u"0") {
            whole = 0;
        } else {
            if (digits.size() + shift > 19) return false;
            for (QChar c : digits) whole = whole * 10 + digitOf(c);
            for (long long i = 0; i < shift; ++i) whole *= 10;
        }
    } else {
        // Cut the last -shift digits off and round half to even on them.
        const long long cut = -shift;
        const qsizetype keep = digits.size() - qsizetype(qMin<long long>(cut, digits.size()));
        if (keep > 19) return false;
        for (qsizetype i = 0; i < keep; ++i) whole = whole * 10 + digitOf(digits[i]);
        int lead = 0;
        bool rest = false;
        if (cut <= digits.size()) {
            lead = digitOf(digits[keep]);
            for (qsizetype i = keep + 1; i < digits.size(); ++i)
                if (digits[i] != u'0') rest = true;
        } else {
            rest = digits != u"0";   // below a tenth of the last kept place: lead stays 0
        }
        if (lead > 5 || (lead == 5 && (rest || whole % 2 != 0))) whole += 1;
    }
    if (whole > limit) return false;
    if (out) *out = Currency::fromRaw(d.negative ? -qint64(whole) : qint64(whole));
    return true;
}

// Reads an exponent "e12", "E-3", "D+2" at pos; moves pos past it. False when none is there.
bool readExponent(QStringView s, qsizetype& pos, int* exponent)
{
    if (pos >= s.size()) return false;
    const QChar c = s[pos].toUpper();
    if (c != u'E' && c != u'D') return false;
    qsizetype i = pos + 1;
    bool neg = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) neg = s[i++] == u'-';
    if (i >= s.size() || !s[i].isDigit()) return false;
    long long e = 0;
    while (i < s.size() && s[i].isDigit()) {
        if (e < 100000) e = e * 10 + digitOf(s[i]);
        ++i;
    }
    *exponent = int(neg ? -e : e);
    pos = i;
    return true;
}

// The number at the beginning of a text, read the way the language's Val reads it: blanks
// anywhere are ignored, "." is the decimal point, and reading stops at the first character that
// cannot continue the number. No number gives 0.
Decimal valPrefix(QStringView text)
{
    Chars kept;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') kept.append(c.unicode());
    const QStringView s = view(kept);
    Decimal d;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) d.negative = s[i++] == u'-';
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit()) {
            d.digits.append(s[i].unicode());
            if (point) --d.exponent;
        } else if (s[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    int e = 0;
    if (!d.digits.isEmpty() && readExponent(s, i, &e)) d.exponent += e;
    if (d.digits.isEmpty()) d.digits.append(u'0');
    return d;
}

} // namespace

bool localeNumber(QStringView text, QChar decimalSep, Currency* value)
{
    const QStringView s = text.trimmed();
    qsizetype i = 0, end = s.size();
    Decimal d;
    // A sign before the number (blanks may follow it) or after it.
    if (i < end && (s[i] == u'-' || s[i] == u'+')) {
        d.negative = s[i++] == u'-';
        while (i < end && s[i] == u' ') ++i;
    } else if (end > 0 && (s[end - 1] == u'-' || s[end - 1] == u'+')) {
        d.negative = s[end - 1] == u'-';
        --end;
        while (end > i && s[end - 1] == u' ') --end;
    }
    bool point = false;
    for (; i < end; ++i) {
        if (s[i].isDigit()) {
            d.digits.append(s[i].unicode());
            if (point) --d.exponent;
        } else if (s[i] == decimalSep && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (d.digits.isEmpty()) return false;
    int e = 0;
    if (i < end && readExponent(s.left(end), i, &e)) d.exponent += e;
    if (i != end) return false;
    return toCurrency(d, value);
}

namespace {

// The common shape of an amount field read without the general rules: ASCII digits (1 to 14)
// and, after the decimal point, at most `decimals` digits. Anything else (blanks, signs,
// separators, exponents, longer numbers) is left to the general reading, which gives the same
// value for these shapes.
bool plainAmount(QStringView field, char16_t point, int decimals, qint64* whole, int* fractionDigits, qint64* fraction)
{
    const qsizetype n = field.size();
    qsizetype i = 0;
    qint64 w = 0;
    for (; i < n && field[i].unicode() >= u'0' && field[i].unicode() <= u'9'; ++i) w = w * 10 + (field[i].unicode() - u'0');
    if (i == 0 || i > 14) return false;
    qint64 f = 0;
    int k = 0;
    if (i < n) {
        if (field[i].unicode() != point) return false;
        for (++i; i < n && field[i].unicode() >= u'0' && field[i].unicode() <= u'9'; ++i, ++k) f = f * 10 + (field[i].unicode() - u'0');
        if (i != n || k > decimals) return false;
    }
    *whole = w;
    *fractionDigits = k;
    *fraction = f;
    return true;
}

} // namespace

Currency movementAmount(QStringView field, QChar decimalSep, QChar thousandsSep, bool tutorialCents, bool* ok)
{
    // The usual amounts, exactly as the rules below read them: hundredths (at most two decimals)
    // for the tutorial company, else at most four decimals.
    static constexpr qint64 scale[] = {1, 10, 100, 1000, 10000};
    qint64 whole = 0, fraction = 0;
    int digits = 0;
    if (tutorialCents ? plainAmount(field, u'.', 2, &whole, &digits, &fraction)
                      : plainAmount(field, decimalSep.unicode(), 4, &whole, &digits, &fraction)) {
        if (ok) *ok = true;
        return tutorialCents ? Currency::fromRaw(whole * 100 + fraction * scale[2 - digits])
                             : Currency::fromRaw(whole * 10000 + fraction * scale[4 - digits]);
    }
    if (tutorialCents) {
        // Hundredths: the number the field begins with, its point moved two places left.
        Decimal d = valPrefix(field);
        d.exponent -= 2;
        Currency c;
        const bool fits = toCurrency(d, &c);
        if (ok) *ok = fits;
        return fits ? c : Currency();
    }
    if (field.isEmpty()) {
        if (ok) *ok = true;
        return {};
    }
    Chars cleaned;
    bool decimalSeen = false;
    for (QChar c : field) {
        if (c == thousandsSep && thousandsSep != decimalSep) continue;
        if (c == decimalSep) {
            if (decimalSeen) continue;
            decimalSeen = true;
        }
        cleaned.append(c.unicode());
    }
    Currency c;
    const bool number = localeNumber(view(cleaned), decimalSep, &c);
    if (ok) *ok = number;
    return number ? c : Currency();
}

QString plainAmountText(Currency value, QChar decimalSep)
{
    QString t = value.toString(4);   // "-12.3400"
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
    t.replace('.', decimalSep);
    return t;
}

qint64 leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    qint64 n = 0;
    bool any = false;
    for (; i < text.size() && text[i].isDigit() && n < 100000000; ++i) {
        n = n * 10 + text[i].digitValue();
        any = true;
    }
    return any ? n : 0;
}

} // namespace orv
