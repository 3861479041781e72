#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace orv {

// Texts kept once each and known by their place: the rows of a large list repeat a few texts
// (numbers, names, codes), and each row holds 32-bit places instead of texts of its own. The
// null text is at place 0.
class SharedTexts {
public:
    // The place of text, which is added if new.
    quint32 place(const QString& text)
    {
        if (text.isNull()) return 0;
        auto it = m_placeOf.constFind(text);
        if (it == m_placeOf.cend()) {
            it = m_placeOf.insert(text, quint32(m_texts.size()));
            m_texts << text;
        }
        return *it;
    }
    const QString& at(quint32 place) const { return m_texts[place]; }
    qsizetype size() const { return m_texts.size(); }
    void clear()
    {
        m_texts = {QString()};
        m_placeOf.clear();
    }

private:
    QList<QString> m_texts{QString()};
    QHash<QString, quint32> m_placeOf;   // of the texts but the null one
};

// The texts of values read from the database, each made once: a value met again is found by its
// stored bytes (UTF-8) without a text made for it, and the rows that show it share one text.
class StoredTexts {
public:
    // The text of the stored bytes; a null view (Null) gives a null text.
    QString text(QByteArrayView utf8)
    {
        if (utf8.isNull()) return {};
        auto it = m_texts.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
        if (it == m_texts.cend()) it = m_texts.insert(utf8.toByteArray(), QString::fromUtf8(utf8));
        return *it;
    }

private:
    QHash<QByteArray, QString> m_texts;
};

} // namespace orv
