#pragma once
#include "analysis/Variance.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace orv::analysis {

// Variance lines as a large year's grid keeps them. A line's three texts are indices into the
// texts of its block (a center, an account's number and a rule's name are each kept once), and
// its 26 amounts are packed in a few bytes each (most amounts are whole cents, many are zero):
// about a third of the memory of the lines themselves, which a year of 400,000 accounts pays for
// in time as well. A line is unpacked when it is asked for.
class PackedVarianceLines {
public:
    // The amounts of a line in the order they are packed: the year to date actual and budget,
    // then each month's actual and budget.
    static constexpr int AmountCount = 26;

    qsizetype size() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void reserve(qsizetype lines);

    void append(const VarianceLine& line);
    // The same from its parts, the amounts in the packing order.
    void append(const QString& center, const QString& title, const QString& accountName,
                const Currency (&amounts)[AmountCount]);

    VarianceLine at(qsizetype i) const;

private:
    struct Line {
        quint32 center, title, accountName;
        quint32 amountsEnd;   // where its amounts end in m_amounts (they begin at the previous line's end)
    };
    quint32 textIndex(const QString& text);

    QList<Line> m_lines;
    QByteArray m_amounts;
    QList<QString> m_texts;
    // A text's index by its characters' address and length: the lines of a read share their
    // texts, and each text is held in m_texts, so no other text takes its address meanwhile.
    QHash<std::pair<const QChar*, qsizetype>, quint32> m_textIndex;
};

} // namespace orv::analysis
