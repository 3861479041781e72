/*
 * Keeps a text table as one flat run of places into a shared pool of texts, row after row, with
 * the row ids in a parallel vector. A cell is found by row * columns + column, so each row must
 * add exactly m_columns places or all later rows shift.
 */
#include "data/TextRows.h"

namespace orv {

QStringList TextRows::row(qsizetype row) const
{
    QStringList texts;
    for (int c = 0; c < m_columns; ++c) texts << text(row, c);
    return texts;
}

void TextRows::append(qint64 id, const QStringList& texts)
{
    m_ids.push_back(id);
    for (int c = 0; c < m_columns; ++c) m_places.push_back(m_texts.place(c < texts.size() ? texts[c] : QString()));
}

// Adds no places itself: one addStored() per column must follow before the next row begins.
void TextRows::beginRow(qint64 id) { m_ids.push_back(id); }

void TextRows::addStored(QByteArrayView utf8)
{
    if (utf8.isNull()) {
        m_places.push_back(0);
        return;
    }
    // The look-up key borrows the caller's bytes without copying; the insert below makes its own
    // copy, since the key must outlive the view.
    auto it = m_storedPlaceOf.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (it == m_storedPlaceOf.cend())
        it = m_storedPlaceOf.insert(utf8.toByteArray(), m_texts.place(QString::fromUtf8(utf8)));
    m_places.push_back(*it);
}

void TextRows::append(const TextRows& part)
{
    // The part's texts are found here once each; its rows then take their places by position.
    std::vector<quint32> placeHere(size_t(part.m_texts.size()));
    // A place counts only within its own pool: a text at 5 in the part may be at 2 here.
    for (qsizetype t = 0; t < part.m_texts.size(); ++t) placeHere[size_t(t)] = m_texts.place(part.m_texts.at(quint32(t)));
    m_ids.insert(m_ids.end(), part.m_ids.begin(), part.m_ids.end());
    for (quint32 p : part.m_places) m_places.push_back(placeHere[p]);
}

void TextRows::setText(qsizetype row, int column, const QString& text)
{
    // The former text stays in the pool, as other rows may share it.
    m_places[size_t(row) * m_columns + column] = m_texts.place(text);
}

void TextRows::clear()
{
    m_places.clear();
    m_places.shrink_to_fit();
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_texts.clear();
    // Must be emptied together with m_texts, as its places point into that pool.
    m_storedPlaceOf.clear();
}

} // namespace orv
