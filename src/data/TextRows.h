#pragma once
#include "data/SharedTexts.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv {

// The rows of a large list of a few text columns (a window's list of every account of a year),
// kept small: each distinct text is kept once however many rows show it (a center's number, an
// account's number and name, a code repeat from row to row) and a row holds only the places of
// its texts, with a number of its own (the stored row it shows). A list of four hundred thousand
// rows thus takes some megabytes, not the hundreds an object per cell would, and is filled in the
// time the rows are read.
class TextRows {
public:
    explicit TextRows(int columns = 1) : m_columns(columns) {}

    int columns() const { return m_columns; }
    qsizetype size() const { return qsizetype(m_ids.size()); }
    bool isEmpty() const { return m_ids.empty(); }

    const QString& text(qsizetype row, int column) const { return m_texts.at(m_places[size_t(row) * m_columns + column]); }
    qint64 id(qsizetype row) const { return m_ids[size_t(row)]; }
    QStringList row(qsizetype row) const;

    // A row of texts (columns() of them; missing ones empty).
    void append(qint64 id, const QStringList& texts);
    // A row begun with its id, its texts given one by one as stored bytes (UTF-8; a null view for
    // Null), in column order: a value read before is found by its bytes, without a text made.
    void beginRow(qint64 id);
    void addStored(QByteArrayView utf8);
    // Takes the rows of another list (a part read apart) under its own.
    void append(const TextRows& part);
    void setText(qsizetype row, int column, const QString& text);
    void clear();

private:
    int m_columns;
    std::vector<quint32> m_places;   // columns() a row
    std::vector<qint64> m_ids;
    SharedTexts m_texts;
    QHash<QByteArray, quint32> m_storedPlaceOf;
};

} // namespace orv
