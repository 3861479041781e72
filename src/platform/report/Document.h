#pragma once
#include "platform/report/PageMemory.h"
#include "platform/report/PageSetup.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orv::report {

// What a chart control shows: one category per row of its table, one series per value column.
struct ChartData {
    enum class Type { Bar, Line };
    struct Series {
        QString name;
        QList<double> values;   // one per category
        QColor color = {};      // invalid = the chart's own colour
    };
    Type type = Type::Bar;
    QString title;
    QStringList categories;
    QList<Series> series;
    bool legend = true;
};

// One drawn element of a laid-out page, whole: how items are made, and what a page gives back
// for each of its items. Positions are twips from the sheet's top-left corner.
struct PageItem {
    enum class Type { Text, Fill, Line, Frame, Image, Chart };
    Type type = Type::Text;
    QRect rect;
    QString text;
    QFont font;
    QColor color = Qt::black;          // text, line or frame colour
    QColor fill;                       // background; invalid = none
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool numeric = false;              // the text of a numeric field
    int penWidth = 15;                 // twips, lines and frames
    QLine line;                        // twips, lines only
    QImage image;
    std::shared_ptr<const ChartData> chart;
    QString name;                      // the control it was made from
};

} // namespace orv::report

// Items hold only implicitly shared or plain members: a list may move them as bytes.
Q_DECLARE_TYPEINFO(orv::report::PageItem, Q_RELOCATABLE_TYPE);

namespace orv::report {

// Whether two fonts are the same: a copy of the other, or equal in every attribute and size.
inline bool sameFont(const QFont& a, const QFont& b)
{
    return a.isCopyOf(b) || (a == b && a.pointSizeF() == b.pointSizeF());
}

// How an item looks: what the items of a report share with many others.
struct ItemStyle {
    QFont font;
    QColor color = Qt::black;
    QColor fill;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool numeric = false;
    int penWidth = 15;

    static ItemStyle of(const PageItem& it)
    {
        return {it.font, it.color, it.fill, it.alignment, it.wordWrap, it.numeric, it.penWidth};
    }
    bool sameAs(const PageItem& it) const
    {
        return sameButTheFont(it) && sameFont(font, it.font);
    }
    bool sameButTheFont(const PageItem& it) const
    {
        return alignment == it.alignment && wordWrap == it.wordWrap && numeric == it.numeric && penWidth == it.penWidth &&
               color == it.color && fill == it.fill;
    }
};

// The styles and control names of the items of one document, each held once, and the kinds of
// its items (a type, a style and a name together); items refer to their kind by number. Pages
// laid out together share one table, and the memory their finished items and texts lie in.
class ItemTables {
public:
    struct Kind {
        PageItem::Type type;
        quint16 style;
        quint16 name;
    };
    // The number of the kind of an item.
    quint16 kind(const PageItem& it);
    const Kind& kindAt(int i) const { return m_kinds[size_t(i)]; }
    const ItemStyle& styleAt(int i) const { return m_styles[size_t(i)]; }
    const QString& nameAt(int i) const { return m_names[i]; }
    PageMemory& pageMemory() { return m_pageMemory; }

private:
    quint16 style(const PageItem& it);
    quint16 name(const QString& name);

    std::vector<ItemStyle> m_styles;
    int m_lastStyle = -1;
    QStringList m_names{QString()};
    QHash<QString, quint16> m_nameNumbers;
    // names numbered lately, by where their characters lie: an item's name is its control's or
    // section's own text, so the name of a control met again is found without reading it
    struct NameSlot {
        QString name;
        quint16 number = 0;
    };
    static constexpr size_t NameSlots = 256;
    std::array<NameSlot, NameSlots> m_namesByPlace;   // a slot by where the characters lie
    std::vector<Kind> m_kinds;
    QHash<quint64, quint16> m_kindNumbers;   // by type, style and name
    // the kind last found for each name, with that item's font: a control's items mostly keep
    // their look from band to band, so that kind is tried first, and a font that is a copy of
    // the one the kind was last found with is that kind's font
    struct LastKind {
        quint16 kind;
        QFont font;
    };
    std::vector<LastKind> m_lastKinds;
    PageMemory m_pageMemory;
};

// Reads a list whose entries are made on reading (at(i)) one after another.
template <class List, class Value>
class MadeOnReadIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;
    MadeOnReadIterator(const List* list, int i) : m_list(list), m_i(i) {}
    Value operator*() const { return m_list->at(m_i); }
    MadeOnReadIterator& operator++() { ++m_i; return *this; }
    bool operator==(const MadeOnReadIterator& o) const { return m_i == o.m_i; }
    bool operator!=(const MadeOnReadIterator& o) const { return m_i != o.m_i; }
private:
    const List* m_list;
    int m_i;
};

// An allocator whose lists leave new room as it is (a list grown to be written over at once is
// not filled with zeros first).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) { ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...); }
};

// Texts kept one after another in one text, one byte a character while all of them are Latin-1.
class PackedTexts {
public:
    qsizetype size() const { return m_finished ? m_finishedSize : qsizetype(m_wide ? m_text.size() : m_latin1.size()); }
    void append(const QString& text);
    QString mid(qsizetype start, qsizetype length) const;
    void reserve(qsizetype chars);
    void squeeze();
    // Copies the texts into memory that outlives them and reads them from there; texts added
    // later are kept apart again, with a copy of those.
    void moveInto(PageMemory& memory);

private:
    void unfinish();

    bool m_wide = false;     // the texts are two bytes a character, else one
    std::vector<char, UninitializedAllocator<char>> m_latin1;
    std::vector<char16_t, UninitializedAllocator<char16_t>> m_text;
    const void* m_finished = nullptr;   // moved: where the texts lie now
    qsizetype m_finishedSize = 0;
};

// The items of a page, packed: each holds its box in 16 bits a side, the number of its kind and
// where its text lies in one text of the page (one byte a character while the page's texts are
// all Latin-1). A line, picture or chart, a box that does not fit or a text of 64 K characters
// or more is kept beside, in a record that also tells where the item's text lies.
// Items are added whole and read back one at a time, whole (at, or iterating) or in parts.
class PageItems {
public:
    PageItems() = default;
    explicit PageItems(std::shared_ptr<ItemTables> tables) : m_tables(std::move(tables)) {}

    int size() const { return m_finished ? m_finishedCount : int(m_items.size()); }
    bool isEmpty() const { return size() == 0; }
    PageItem at(int i) const;
    PageItem operator[](int i) const { return at(i); }
    PageItem::Type type(int i) const { return kind(i).type; }
    QRect rect(int i) const;
    QString text(int i) const;
    const ItemStyle& style(int i) const { return m_tables->styleAt(kind(i).style); }
    const QString& name(int i) const { return m_tables->nameAt(kind(i).name); }
    // The item's box and line moved by (dx, dy).
    void append(const PageItem& it, int dx = 0, int dy = 0);
    // A text or fill item of a kind the page's tables numbered already, in its box on the page.
    void append(quint16 kind, const QRect& box, const QString& text);
    PageItems& operator<<(const PageItem& it) { append(it); return *this; }
    // Puts an item before the others: it is drawn first, under them.
    void prepend(const PageItem& it);
    // Room for items and their texts, as a page before held.
    void reserve(int items, int textChars);
    int textChars() const { return int(m_texts.size()); }
    // Gives back the room not taken.
    void squeeze();
    // The page is complete: its items and texts move into its document's page memory, in
    // exactly the room they take (items added later are kept apart again).
    void finish();

    using const_iterator = MadeOnReadIterator<PageItems, PageItem>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    struct Packed;
    struct Beside;
    Packed pack(const PageItem& it, int dx, int dy);
    // The item as kept, with a record beside where it needs one.
    Packed packed(quint16 kind, const Beside& beside);

    static constexpr quint16 HasBeside = 0xFFFF;   // the text size of an item with a record beside
    struct Packed {
        qint16 left = 0, top = 0, width = 0, height = 0;   // unused when the item has a record beside
        quint32 textStart = 0;   // or, with a record beside, the number of that record
        quint16 textSize = 0;    // or HasBeside
        quint16 kind = 0;
    };
    struct Beside {
        QRect box;
        quint32 textStart = 0;
        quint32 textSize = 0;
        qint32 extra = -1;      // the line, picture or chart by its number, -1 = none
    };
    const Packed& item(int i) const { return m_finished ? m_finished[i] : m_items[size_t(i)]; }
    const ItemTables::Kind& kind(int i) const { return m_tables->kindAt(item(i).kind); }
    const Beside* beside(const Packed& p) const { return p.textSize == HasBeside ? &m_beside[p.textStart] : nullptr; }
    // Items added to a finished page: its items are kept apart again.
    void unfinish();
    std::vector<Packed> m_items;          // while the page is made
    const Packed* m_finished = nullptr;   // once finished, where its items lie in the page memory
    int m_finishedCount = 0;
    QList<Beside> m_beside;
    PackedTexts m_texts;
    QList<QLine> m_lines;
    QList<QImage> m_images;
    QList<std::shared_ptr<const ChartData>> m_charts;
    std::shared_ptr<ItemTables> m_tables;
};

struct Page {
    Page() = default;
    explicit Page(std::shared_ptr<ItemTables> tables) : items(std::move(tables)) {}
    PageItems items;
};

} // namespace orv::report

// Pages hold only implicitly shared or plain members: a list of them may move them as bytes.
Q_DECLARE_TYPEINFO(orv::report::Page, Q_RELOCATABLE_TYPE);

namespace orv::report {

// An entry of the table of contents: its text ("\" separates levels) and where it points.
struct TocEntry {
    QString text;
    int page = 0;   // index into Document::pages
    int top = 0;    // twips from the top of that page
};

// The entries of a table of contents, packed: entries and their texts (one byte a character
// where a text is all Latin-1) lie in large blocks of memory, where they stay until the list
// goes; a report may have a hundred thousand entries. Entries are added whole and read back
// whole (at, value, iterating) or in parts. A copy shares the entries until one of them adds.
class TocList {
public:
    int size() const { return m_store ? m_store->size : 0; }
    bool isEmpty() const { return size() == 0; }
    TocEntry at(int i) const { return {text(i), page(i), top(i)}; }
    TocEntry operator[](int i) const { return at(i); }
    // The entry i, or an empty one when there is none.
    TocEntry value(int i) const { return i >= 0 && i < size() ? at(i) : TocEntry(); }
    QString text(int i) const;
    int page(int i) const { return entry(i).page; }
    int top(int i) const { return entry(i).top; }
    void append(const TocEntry& e);
    // Gives back the room not taken.
    void squeeze();

    using const_iterator = MadeOnReadIterator<TocList, TocEntry>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Entry {
        const void* text = nullptr;
        qint32 size = 0;
        bool wide = false;   // two bytes a character, else one
        int page = 0;
        int top = 0;
    };
    static constexpr int BlockBits = 14;   // entries a block of them holds: 2 to the power of it
    struct Store {
        PageMemory memory;
        std::vector<Entry*> blocks;
        int size = 0;
    };
    const Entry& entry(int i) const
    {
        return m_store->blocks[size_t(i) >> BlockBits][size_t(i) & ((size_t(1) << BlockBits) - 1)];
    }
    std::shared_ptr<Store> m_store;
};

struct ContentsTree;

// The laid-out pages of one run of a report: made once, then previewed, printed and exported.
struct Document {
    QString title;
    PageSetup setup;
    QList<Page> pages;
    TocList toc;
    // the contents as a tree, made with the pages (none for a document made otherwise)
    std::shared_ptr<const ContentsTree> contents;

    QSize pageSizeTwips() const { return setup.pageSizeTwips(); }
};

// The page collection of a report, shared by its preview, its printing and its export dialogs;
// it never changes once made (a later run of the report makes a new one).
using PageCollection = std::shared_ptr<const Document>;

} // namespace orv::report
