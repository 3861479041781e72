#include "analysis/PackedVarianceLines.h"

namespace orv::analysis {

namespace {

// An amount as a whole number of cents q and the rest r of its four decimals (-99..99, the sign
// of the amount): q zigzagged, shifted left once, the low bit set when a byte r + 100 follows,
// in 7-bit groups, the lowest first.
char* putAmount(char* out, Currency amount)
{
    const qint64 raw = amount.raw();
    const qint64 q = raw / 100, r = raw % 100;
    quint64 w = ((quint64(q) << 1) ^ quint64(q >> 63)) << 1 | (r != 0 ? 1u : 0u);
    while (w >= 0x80) {
        *out++ = char(w | 0x80);
        w >>= 7;
    }
    *out++ = char(w);
    if (r != 0) *out++ = char(r + 100);
    return out;
}

Currency takeAmount(const char*& p)
{
    quint64 w = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 b = quint8(*p++);
        w |= quint64(b & 0x7f) << shift;
        if (b < 0x80) break;
    }
    const quint64 z = w >> 1;
    const qint64 q = qint64(z >> 1) ^ -qint64(z & 1);
    const qint64 r = (w & 1) ? qint64(quint8(*p++)) - 100 : 0;
    return Currency::fromRaw(q * 100 + r);
}

} // namespace

void PackedVarianceLines::reserve(qsizetype lines)
{
    m_lines.reserve(lines);
    m_amounts.reserve(lines * AmountCount * 4);
}

quint32 PackedVarianceLines::textIndex(const QString& text)
{
    const std::pair<const QChar*, qsizetype> key(text.constData(), text.size());
    const auto found = m_textIndex.constFind(key);
    if (found != m_textIndex.cend()) return found.value();
    const auto index = quint32(m_texts.size());
    m_texts.append(text);
    m_textIndex.insert(key, index);
    return index;
}

void PackedVarianceLines::append(const QString& center, const QString& title, const QString& accountName,
                                 const Currency (&amounts)[AmountCount])
{
    char packed[AmountCount * 10];   // an amount takes at most nine bytes and the rest's
    char* end = packed;
    for (const Currency& a : amounts) end = putAmount(end, a);
    m_amounts.append(packed, end - packed);
    m_lines.append({textIndex(center), textIndex(title), textIndex(accountName), quint32(m_amounts.size())});
}

void PackedVarianceLines::append(const VarianceLine& line)
{
    Currency amounts[AmountCount] = {line.ytdActual, line.ytdBudget};
    for (int k = 0; k < 12; ++k) {
        amounts[2 + 2 * k] = line.actual[size_t(k)];
        amounts[3 + 2 * k] = line.budget[size_t(k)];
    }
    append(line.center, line.title, line.accountName, amounts);
}

VarianceLine PackedVarianceLines::at(qsizetype i) const
{
    const Line& l = m_lines.at(i);
    VarianceLine line;
    line.center = m_texts.at(l.center);
    line.title = m_texts.at(l.title);
    line.accountName = m_texts.at(l.accountName);
    const char* p = m_amounts.constData() + (i > 0 ? m_lines.at(i - 1).amountsEnd : 0);
    line.ytdActual = takeAmount(p);
    line.ytdBudget = takeAmount(p);
    for (int k = 0; k < 12; ++k) {
        line.actual[size_t(k)] = takeAmount(p);
        line.budget[size_t(k)] = takeAmount(p);
    }
    return line;
}

} // namespace orv::analysis
