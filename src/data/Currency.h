#pragma once
#include <QMetaType>
#include <QString>
#include <cstdint>

namespace orv {

// An exact amount in ten-thousandths (four decimal places), as stored in every amount column.
// Sums and differences are exact; a product or quotient becomes an amount by one rounding rule,
// half to even.
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.m_raw = raw; return c; }
    // Rounds half to even to four decimals.
    static Currency fromDouble(double value);
    // Parses "1234.56", "-0.5" or "1,234.56" with the given separators; ok is false on bad input.
    static Currency parse(const QString& text, bool* ok = nullptr, QChar decimalSep = '.', QChar thousandsSep = ',');

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Rounded half to even to the given number of decimals (0 to 4), as a decimal text with '.'.
    QString toString(int decimals = 4) const;
    // Rounded half to even to the given number of decimals, still as an amount.
    Currency rounded(int decimals) const;

    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Products and quotients with a factor, rounded half to even to four decimals.
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;
    Currency mulDiv(int64_t num, int64_t den) const;   // exact ratio, rounded half to even

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    int64_t m_raw = 0;
};

// Rounds a double to the nearest integer, ties to even.
int64_t roundHalfEven(double value);
// Rounds num/den to the nearest integer, ties to even (den != 0).
int64_t divRoundHalfEven(int64_t num, int64_t den);

} // namespace orv

Q_DECLARE_METATYPE(orv::Currency)
