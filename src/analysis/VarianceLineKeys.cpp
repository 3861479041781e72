/*
 * Stores each variance line as four indices into one list of texts: append turns a key into
 * indices through textIndex, and at turns them back.
 */
#include "analysis/VarianceLineKeys.h"

namespace orv::analysis {

quint32 VarianceLineKeys::textIndex(const QString& text, bool null)
{
    if (null) return NullText;
    const std::pair<const QChar*, qsizetype> key(text.constData(), text.size());
    // Sought by address, so equal texts in different buffers get an entry each; that costs memory,
    // but at still returns the right text.
    const auto found = m_textIndex.constFind(key);
    if (found != m_textIndex.cend()) return found.value();
    const auto index = quint32(m_texts.size());
    m_texts.append(text);
    m_textIndex.insert(key, index);
    return index;
}

void VarianceLineKeys::append(const Key& key)
{
    m_lines.append({textIndex(key.center), textIndex(key.title), textIndex(key.accountName), textIndex(key.vendor, key.vendorNull)});
}

VarianceLineKeys::Key VarianceLineKeys::at(qsizetype i) const
{
    const Line& l = m_lines.at(i);
    const auto text = [this](quint32 index) { return index == NullText ? QString() : m_texts.at(index); };
    return {text(l.center), text(l.title), text(l.accountName), text(l.vendor), l.vendor == NullText};
}

} // namespace orv::analysis
