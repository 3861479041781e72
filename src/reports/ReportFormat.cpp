/*
 * Lays out amounts as report text and holds the reports' helpers for line colours, fiscal months
 * and the budget rule join. An AmountLayout turns its pattern into powers of ten and separators
 * once, and write then applies them to each amount. amountText builds a new layout on every call,
 * so code with many amounts should keep one AmountLayout.
 */
#include "reports/ReportFormat.h"

#include "data/Format.h"
#include "data/Session.h"

#include <algorithm>

namespace orv {

namespace {

int64_t powerOfTen(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

int decimalsOf(const QString& pattern)
{
    // The cap of 4 matches the ten-thousandths an amount is held in and keeps the exponent given
    // to powerOfTen from going negative. "0.00" gives 2, "0" gives 0.
    const int dot = pattern.indexOf('.');
    return dot < 0 ? 0 : qBound(0, int(pattern.size()) - dot - 1, 4);
}

} // namespace

const AmountFormats& groupedAmountFormats()
{
    static const AmountFormats f{QStringLiteral("##,###,###,##0"), QStringLiteral("##,###,###,##0.00")};
    return f;
}

const AmountFormats& plainAmountFormats()
{
    static const AmountFormats f{QStringLiteral("#########0"), QStringLiteral("#########0.00")};
    return f;
}

QString amountText(Currency amount, bool thousands, const QString& pattern)
{
    return AmountLayout(pattern, thousands).text(amount);
}

AmountLayout::AmountLayout(const QString& pattern, bool thousands)
    : AmountLayout(pattern, thousands, NumberSeparators::ofSession())
{
}

AmountLayout::AmountLayout(const QString& pattern, bool thousands, const NumberSeparators& separators)
    : m_pattern(pattern), m_separators(separators), m_step(powerOfTen(4 - decimalsOf(pattern))), m_thousands(thousands)
{
    // the pattern read as formatNumber reads it
    const int dot = int(pattern.indexOf('.'));
    const QString whole = dot < 0 ? pattern : pattern.left(dot);
    const QString fraction = dot < 0 ? QString() : pattern.mid(dot + 1);
    m_decimals = int(fraction.count('0') + fraction.count('#'));
    m_direct = m_decimals <= 4;
    m_grouping = whole.contains(',');
    m_minWhole = int(whole.count('0'));
    // Two decimals give a unit of 100 and a scale of 100; no decimals give 10000 and 1.
    for (int i = m_decimals; i < 4; ++i) m_unit *= 10;
    for (int i = 0; i < m_decimals && i < 4; ++i) m_scale *= 10;
    m_thousandsSep = separators.thousands.isEmpty() ? QStringLiteral(",") : separators.thousands;
    m_decimalSep = separators.decimal.isEmpty() ? QStringLiteral(".") : separators.decimal;
}

QString AmountLayout::text(Currency amount) const
{
    QString out;
    write(amount, out);
    return out;
}

void AmountLayout::write(Currency amount, QString& out) const
{
    // one rounding of the exact quotient, so a divided amount is not rounded twice
    const int64_t divisor = m_step * (m_thousands ? 1000 : 1);
    // In thousands without decimals, 1,499.60 is 1.4996 and prints 1. Rounded first to 1,500 and
    // then again, it would print 2.
    const int64_t units = divisor == 1 ? amount.raw() : divRoundHalfEven(amount.raw(), divisor);
    if (!m_direct) {
        out = formatNumber(Currency::fromRaw(units * m_step), m_pattern, m_separators);
        return;
    }
    // laid out as formatNumber lays out an amount, from its digits, into a text of its length
    const int64_t v = m_unit == m_step ? units : divRoundHalfEven(units * m_step, m_unit);
    // Negating as unsigned also works for the lowest int64_t, whose positive value does not fit
    // the signed type.
    const uint64_t a = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    const uint64_t whole = m_scale == 1 ? a : a / uint64_t(m_scale);
    uint64_t frac = a - whole * uint64_t(m_scale);
    char digits[24];
    // A whole part of zero yields no digit in the first loop; the padding then supplies the zeros
    // the pattern asks for. The buffer has room for the 20 digits of the largest uint64_t.
    int n = 0;
    for (uint64_t w = whole; w > 0; w /= 10) digits[n++] = char('0' + w % 10);   // reversed
    while (n < m_minWhole && n < int(sizeof digits)) digits[n++] = '0';
    // Seven digits need 2 separators, three need none. The length must match exactly what is
    // written below, since the characters go through a bare pointer.
    const qsizetype groups = m_grouping && n > 0 ? (n - 1) / 3 : 0;
    const qsizetype length =
        (v < 0 ? 1 : 0) + n + groups * m_thousandsSep.size() + (m_decimals > 0 ? m_decimalSep.size() + m_decimals : 0);
    // a field's text is written over in place from line to line: mostly it keeps its length
    if (out.size() != length) out.resize(length);
    QChar* p = out.data();
    const auto put = [&p](const QString& text) {
        if (text.size() == 1) *p++ = text.front();
        else p = std::copy(text.cbegin(), text.cend(), p);
    };
    if (v < 0) *p++ = QLatin1Char('-');
    for (int i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: with seven digits,
        // before the second and the fifth. The test on i keeps a six-digit number from starting
        // with one.
        if (m_grouping && i > 0 && (n - i) % 3 == 0) put(m_thousandsSep);
        *p++ = QLatin1Char(digits[n - 1 - i]);
    }
    if (m_decimals > 0) {
        put(m_decimalSep);
        // Filled from the last place backwards, so leading zeros are kept: 5 with two decimals
        // becomes "05".
        for (int i = m_decimals - 1; i >= 0; --i, frac /= 10) p[i] = QLatin1Char(char('0' + frac % 10));
    }
}

int greenBarColorNumber(int barValue)
{
    static const int Colors[5] = {0x80FF80, 0xC0C0FF, 0xFFC0C0, 0xFFFF80, 0xFFFFFF};
    return barValue >= 1 && barValue <= 5 ? Colors[barValue - 1] : -1;
}

int firstMonthOf(const QString& fyBegins)
{
    const QString t = fyBegins.trimmed();
    int end = 0;
    // Takes one leading sign, digits and a single point, and stops at anything else: "4/1" reads
    // as 4.
    while (end < t.size() && (t[end].isDigit() || (t[end] == '.' && !t.left(end).contains('.')) ||
                              (end == 0 && (t[end] == '-' || t[end] == '+'))))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    // A text without a number, such as a lone sign, gives 0. The limits keep the conversion to int
    // within range.
    if (!ok || v > 1e6 || v < -1e6) return 0;
    return int(roundHalfEven(v));
}

int monthAtPosition(int firstMonth, int position)
{
    int m = firstMonth + position - 1;
    // One subtraction is enough for a first month and position up to 12: month 10 at position 4 is
    // 13, which becomes 1.
    if (m > 12) m -= 12;
    return m >= 1 && m <= 12 ? m : 0;
}

QString firstRuleOfTypeJoin(const QString& table)
{
    // The table name goes into the SQL as it stands, while the account type is bound. Its question
    // mark comes before those of a WHERE clause that follows, so its value must be bound first.
    return QStringLiteral("INNER JOIN budgetrules AS [Budgetrules] ON [Budgetrules].rowid = "
                          "(SELECT first.rowid FROM budgetrules AS first WHERE first.AccNumber = [%1].[AccNumber] "
                          "AND first.CalcMode = ? ORDER BY first.CcenterNo LIMIT 1) ")
        .arg(table);
}

} // namespace orv
