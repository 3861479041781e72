#include "reports/ReportFormat.h"

#include "data/Format.h"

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
    const int decimals = decimalsOf(pattern);
    const int64_t step = powerOfTen(4 - decimals);   // ten-thousandths per printed unit
    // one rounding of the exact quotient, so a divided amount is not rounded twice
    const int64_t units = divRoundHalfEven(amount.raw(), step * (thousands ? 1000 : 1));
    return formatNumber(Currency::fromRaw(units * step), pattern);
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
    while (end < t.size() && (t[end].isDigit() || (t[end] == '.' && !t.left(end).contains('.')) ||
                              (end == 0 && (t[end] == '-' || t[end] == '+'))))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    if (!ok || v > 1e6 || v < -1e6) return 0;
    return int(roundHalfEven(v));
}

int monthAtPosition(int firstMonth, int position)
{
    int m = firstMonth + position - 1;
    if (m > 12) m -= 12;
    return m >= 1 && m <= 12 ? m : 0;
}

QString firstRuleOfTypeJoin(const QString& table)
{
    return QStringLiteral("INNER JOIN budgetrules AS [Budgetrules] ON [Budgetrules].rowid = "
                          "(SELECT first.rowid FROM budgetrules AS first WHERE first.AccNumber = [%1].[AccNumber] "
                          "AND first.CalcMode = ? ORDER BY first.CcenterNo LIMIT 1) ")
        .arg(table);
}

} // namespace orv
