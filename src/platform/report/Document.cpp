#include "platform/report/Document.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace orv::report {

namespace {
constexpr size_t MostNumbers = 0xFFFF;   // styles, names or kinds a document's table holds
constexpr qsizetype LongestText = 0xFFFFFF;
constexpr quint16 NoKind = 0xFFFF;   // beyond the kinds a table holds

// Whether every character of a text is Latin-1, and the text narrowed to one byte a character:
// two plain loops, which the compiler makes run over many characters at a time.
bool isLatin1(const char16_t* text, qsizetype size)
{
    char16_t all = 0;
    for (qsizetype n = 0; n < size; ++n) all |= text[n];
    return all < 0x100;
}

void narrow(const char16_t* text, qsizetype size, char* out)
{
    for (qsizetype n = 0; n < size; ++n) out[n] = char(text[n]);
}
} // namespace

quint16 ItemTables::style(const PageItem& it)
{
    // items come in runs of the same look: the last style found is tried first
    if (m_lastStyle >= 0 && m_styles[size_t(m_lastStyle)].sameAs(it)) return quint16(m_lastStyle);
    for (size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i].sameAs(it)) {
            m_lastStyle = int(i);
            return quint16(i);
        }
    if (m_styles.size() >= MostNumbers) throw std::length_error("a report uses too many different styles");
    m_styles.push_back(ItemStyle::of(it));
    m_lastStyle = int(m_styles.size()) - 1;
    return quint16(m_lastStyle);
}

quint16 ItemTables::name(const QString& name)
{
    if (name.isEmpty()) return 0;
    // The slot holds its text, so the characters it points at stay as they are while it does:
    // a name whose characters lie at the same place, as many, is the same name.
    const quintptr place = reinterpret_cast<quintptr>(name.constData());
    NameSlot& slot = m_namesByPlace[size_t((place >> 4) ^ (place >> 12)) % NameSlots];
    if (slot.name.constData() == name.constData() && slot.name.size() == name.size()) return slot.number;
    // a document's names are its controls' and sections', a few; names made anew for each item
    // only take the slots of others in turn
    quint16 n = 0;
    if (auto known = m_nameNumbers.constFind(name); known != m_nameNumbers.constEnd()) {
        n = *known;
    } else {
        if (size_t(m_names.size()) >= MostNumbers) throw std::length_error("a report has too many different controls");
        n = quint16(m_names.size());
        m_names.append(name);
        m_nameNumbers.insert(name, n);
    }
    slot = {name, n};
    return n;
}

quint16 ItemTables::kind(const PageItem& it)
{
    const quint16 itemName = name(it.name);
    if (itemName >= m_lastKinds.size()) m_lastKinds.resize(size_t(itemName) + 1, LastKind{NoKind, QFont()});
    if (LastKind& last = m_lastKinds[itemName]; last.kind != NoKind) {
        // styles are held once each, so a kind of this name whose type and style match is the
        // item's kind
        const Kind& known = m_kinds[last.kind];
        const ItemStyle& look = m_styles[known.style];
        const bool copy = it.font.isCopyOf(last.font);
        if (known.type == it.type && (copy ? look.sameButTheFont(it) : look.sameAs(it))) {
            if (!copy) last.font = it.font;
            return last.kind;
        }
    }
    const Kind k{it.type, style(it), itemName};
    const quint64 key = quint64(k.type) << 32 | quint64(k.style) << 16 | k.name;
    quint16 n = 0;
    if (auto known = m_kindNumbers.constFind(key); known != m_kindNumbers.constEnd()) {
        n = *known;
    } else {
        if (m_kinds.size() >= MostNumbers) throw std::length_error("a report has too many different kinds of items");
        n = quint16(m_kinds.size());
        m_kinds.push_back(k);
        m_kindNumbers.insert(key, n);
    }
    m_lastKinds[itemName] = {n, it.font};
    return n;
}

void PageItems::append(const PageItem& it, int dx, int dy)
{
    if (m_finished) unfinish();
    m_items.push_back(pack(it, dx, dy));
}

void PageItems::prepend(const PageItem& it)
{
    if (m_finished) unfinish();
    m_items.insert(m_items.begin(), pack(it, 0, 0));
}

void PageItems::append(quint16 kind, const QRect& box, const QString& text)
{
    if (text.size() > LongestText) throw std::length_error("a report text is too long");
    if (m_finished) unfinish();
    const quint32 start = quint32(textChars());
    m_texts.append(text);
    m_items.push_back(packed(kind, {box, start, quint32(text.size()), -1}));
}

PageItems::Packed PageItems::pack(const PageItem& it, int dx, int dy)
{
    if (!m_tables) m_tables = std::make_shared<ItemTables>();
    if (it.text.size() > LongestText) throw std::length_error("a report text is too long");
    const quint16 kind = m_tables->kind(it);
    Beside beside{it.rect.translated(dx, dy), quint32(textChars()), quint32(it.text.size()), -1};
    m_texts.append(it.text);
    switch (it.type) {
    case PageItem::Type::Line:
        beside.extra = qint32(m_lines.size());
        m_lines.append(it.line.translated(dx, dy));
        break;
    case PageItem::Type::Image:
        beside.extra = qint32(m_images.size());
        m_images.append(it.image);
        break;
    case PageItem::Type::Chart:
        beside.extra = qint32(m_charts.size());
        m_charts.append(it.chart);
        break;
    default:
        break;
    }
    return packed(kind, beside);
}

PageItems::Packed PageItems::packed(quint16 kind, const Beside& beside)
{
    static_assert(sizeof(Packed) == 16, "a page holds many items: each stays small");
    Packed p;
    p.kind = kind;
    const QRect& box = beside.box;
    const auto fits = [](int v) { return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max(); };
    if (beside.extra >= 0 || beside.textSize >= HasBeside ||
        !(fits(box.left()) && fits(box.top()) && fits(box.width()) && fits(box.height()))) {
        p.textStart = quint32(m_beside.size());
        p.textSize = HasBeside;
        m_beside.append(beside);
    } else {
        p.left = qint16(box.left());
        p.top = qint16(box.top());
        p.width = qint16(box.width());
        p.height = qint16(box.height());
        p.textStart = beside.textStart;
        p.textSize = quint16(beside.textSize);
    }
    return p;
}

QRect PageItems::rect(int i) const
{
    const Packed& p = item(i);
    if (const Beside* b = beside(p)) return b->box;
    return {p.left, p.top, p.width, p.height};
}

QString PageItems::text(int i) const
{
    const Packed& p = item(i);
    if (const Beside* b = beside(p)) return m_texts.mid(b->textStart, b->textSize);
    return m_texts.mid(p.textStart, p.textSize);
}

PageItem PageItems::at(int i) const
{
    const Packed& p = item(i);
    const ItemTables::Kind& k = m_tables->kindAt(p.kind);
    const ItemStyle& s = m_tables->styleAt(k.style);
    // copied from a blank item made once per thread: a default font is made under the
    // application's font lock, a copy only shares it
    thread_local const PageItem blank;
    PageItem it = blank;
    it.type = k.type;
    it.rect = rect(i);
    it.text = text(i);
    it.font = s.font;
    it.color = s.color;
    it.fill = s.fill;
    it.alignment = s.alignment;
    it.wordWrap = s.wordWrap;
    it.numeric = s.numeric;
    it.penWidth = s.penWidth;
    if (const Beside* b = beside(p); b && b->extra >= 0) {
        const qint32 extra = b->extra;
        switch (it.type) {
        case PageItem::Type::Line: it.line = m_lines[extra]; break;
        case PageItem::Type::Image: it.image = m_images[extra]; break;
        case PageItem::Type::Chart: it.chart = m_charts[extra]; break;
        default: break;
        }
    }
    it.name = m_tables->nameAt(k.name);
    return it;
}

void PageItems::reserve(int items, int textChars)
{
    if (m_finished) return;
    m_items.reserve(size_t(qMax(0, items)));
    m_texts.reserve(textChars);
}

namespace {
// Gives back the room a list does not take, where that is more than an eighth of it: pages are
// reserved as large as the one before, and one a little smaller is not copied for the rest.
template <class List>
void squeezeWaste(List& list)
{
    if (list.capacity() - list.size() > list.size() / 8) list.shrink_to_fit();
}
} // namespace

void PageItems::squeeze()
{
    squeezeWaste(m_items);
    m_beside.squeeze();
    m_texts.squeeze();
}

void PageItems::finish()
{
    if (!m_tables) {
        squeeze();
        return;
    }
    PageMemory& memory = m_tables->pageMemory();
    static_assert(std::is_trivially_copyable_v<Packed>, "items are copied as bytes");
    if (!m_items.empty()) {
        const size_t n = m_items.size();
        auto* at = static_cast<Packed*>(memory.take(n * sizeof(Packed), alignof(Packed)));
        std::memcpy(at, m_items.data(), n * sizeof(Packed));
        m_finished = at;
        m_finishedCount = int(n);
        std::vector<Packed>().swap(m_items);
    }
    m_texts.moveInto(memory);
    m_beside.squeeze();
}

void PageItems::unfinish()
{
    m_items.assign(m_finished, m_finished + m_finishedCount);
    m_finished = nullptr;
    m_finishedCount = 0;
}

void PackedTexts::moveInto(PageMemory& memory)
{
    if (m_finished) return;
    if (m_wide && !m_text.empty()) {
        auto* at = static_cast<char16_t*>(memory.take(m_text.size() * sizeof(char16_t), alignof(char16_t)));
        std::memcpy(at, m_text.data(), m_text.size() * sizeof(char16_t));
        m_finished = at;
        m_finishedSize = qsizetype(m_text.size());
        decltype(m_text)().swap(m_text);
    } else if (!m_wide && !m_latin1.empty()) {
        auto* at = static_cast<char*>(memory.take(m_latin1.size(), 1));
        std::memcpy(at, m_latin1.data(), m_latin1.size());
        m_finished = at;
        m_finishedSize = qsizetype(m_latin1.size());
        decltype(m_latin1)().swap(m_latin1);
    }
}

void PackedTexts::unfinish()
{
    if (m_wide) {
        const auto* from = static_cast<const char16_t*>(m_finished);
        m_text.assign(from, from + m_finishedSize);
    } else {
        const auto* from = static_cast<const char*>(m_finished);
        m_latin1.assign(from, from + m_finishedSize);
    }
    m_finished = nullptr;
    m_finishedSize = 0;
}

void PackedTexts::append(const QString& text)
{
    if (m_finished) unfinish();
    const qsizetype size = text.size();
    const auto* in = reinterpret_cast<const char16_t*>(text.constData());
    if (!m_wide) {
        // narrowed as it is copied; a character beyond Latin-1 takes the copy back
        const size_t from = m_latin1.size();
        m_latin1.resize(from + size_t(size));
        char* out = m_latin1.data() + from;
        char16_t all = 0;
        for (qsizetype n = 0; n < size; ++n) {
            all |= in[n];
            out[n] = char(in[n]);
        }
        if (all < 0x100) return;
        m_latin1.resize(from);
        // the first text beyond Latin-1: the texts go over to two bytes a character
        m_text.reserve(m_latin1.capacity());
        for (const char c : m_latin1) m_text.push_back(char16_t(uchar(c)));
        decltype(m_latin1)().swap(m_latin1);
        m_wide = true;
    }
    m_text.insert(m_text.end(), in, in + size);
}

QString PackedTexts::mid(qsizetype start, qsizetype length) const
{
    if (m_wide) {
        const char16_t* from = m_finished ? static_cast<const char16_t*>(m_finished) : m_text.data();
        return QString(reinterpret_cast<const QChar*>(from + start), length);
    }
    const char* from = m_finished ? static_cast<const char*>(m_finished) : m_latin1.data();
    return QString::fromLatin1(from + start, length);
}

void PackedTexts::reserve(qsizetype chars)
{
    if (m_finished || chars <= 0) return;
    if (m_wide) m_text.reserve(size_t(chars));
    else m_latin1.reserve(size_t(chars));
}

void PackedTexts::squeeze()
{
    if (m_finished) return;
    squeezeWaste(m_latin1);
    squeezeWaste(m_text);
}

QString TocList::text(int i) const
{
    const Entry& e = entry(i);
    if (e.wide) return QString(static_cast<const QChar*>(e.text), e.size);
    return QString::fromLatin1(static_cast<const char*>(e.text), e.size);
}

void TocList::squeeze()
{
    if (m_store) m_store->memory.squeeze();
}

void TocList::append(const TocEntry& e)
{
    if (!m_store) {
        m_store = std::make_shared<Store>();
    } else if (m_store.use_count() > 1) {
        // a copy shares the entries: this list goes on with entries of its own
        const TocList shared = *this;
        m_store = std::make_shared<Store>();
        for (const TocEntry& before : shared) append(before);
    }
    Store& s = *m_store;
    constexpr int perBlock = 1 << BlockBits;
    if (size_t(s.size / perBlock) == s.blocks.size())
        s.blocks.push_back(static_cast<Entry*>(s.memory.take(sizeof(Entry) * perBlock, alignof(Entry))));
    Entry& at = s.blocks[size_t(s.size / perBlock)][s.size % perBlock];
    const qsizetype size = e.text.size();
    if (size > std::numeric_limits<qint32>::max()) throw std::length_error("a contents entry is too long");
    const auto* in = reinterpret_cast<const char16_t*>(e.text.constData());
    const bool wide = !isLatin1(in, size);
    void* text = nullptr;
    if (size > 0 && wide) {
        text = s.memory.take(size_t(size) * sizeof(QChar), alignof(QChar));
        std::memcpy(text, in, size_t(size) * sizeof(QChar));
    } else if (size > 0) {
        text = s.memory.take(size_t(size), 1);
        narrow(in, size, static_cast<char*>(text));
    }
    at = {text, qint32(size), wide, e.page, e.top};
    ++s.size;
}

} // namespace orv::report
