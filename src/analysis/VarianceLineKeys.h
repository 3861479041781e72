#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace orv::analysis {

// The lines of a large year's variance grid by their accounts rows' keys: a line's cost center,
// account number and vendor number, with its rule's account name. Each text is kept once and a
// line holds the indices of its texts, 16 bytes a line; the amounts are read when a line is
// shown (VarianceAmountReader), so that a year of 400,000 accounts is not held in memory twice.
class VarianceLineKeys {
public:
    struct Key {
        QString center;
        QString title;         // the account number
        QString accountName;   // the budget rule's account name
        QString vendor;
        bool vendorNull = false;   // the row's vendor number is Null
    };

    qsizetype size() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void reserve(qsizetype lines) { m_lines.reserve(lines); }

    void append(const Key& key);
    Key at(qsizetype i) const;

private:
    static constexpr quint32 NullText = 0xffffffff;
    struct Line {
        quint32 center, title, accountName, vendor;
    };
    // A text's index; NullText for a Null.
    quint32 textIndex(const QString& text, bool null = false);

    QList<Line> m_lines;
    QList<QString> m_texts;
    // A text's index by its characters' address and length: the lines of a read share their
    // texts, and each text is held in m_texts, so no other text takes its address meanwhile.
    QHash<std::pair<const QChar*, qsizetype>, quint32> m_textIndex;
};

} // namespace orv::analysis
