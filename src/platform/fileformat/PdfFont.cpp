/*
 * Turns a Qt raw font into the font objects of a PDF, either embedded and cut down to the glyphs
 * used or merely named, with its widths. While pages are drawn, glyph() maps characters to glyph
 * numbers and caches each glyph's width, and use() records which character a glyph stands for.
 * Those records then decide everything write() puts out: the subset program, its tag, the widths
 * and the map back to text. So write() has to come after the last glyph is recorded. writeNamed()
 * relies on none of them and asks the font directly.
 */
#include "platform/fileformat/PdfFont.h"

#include "platform/fileformat/PdfObjects.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>
#include <hb-subset.h>
#include <map>

namespace orv::fileformat {

namespace {

// Big-endian read that gives 0 past the end, so a missing or cut-off table reads as zeros and
// callers need no size checks of their own.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    return at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}
void append16(QByteArray& b, quint16 v)
{
    const quint16 be = qToBigEndian(v);
    b.append(reinterpret_cast<const char*>(&be), 2);
}
void append32(QByteArray& b, quint32 v)
{
    const quint32 be = qToBigEndian(v);
    b.append(reinterpret_cast<const char*>(&be), 4);
}

// Sum of the table's big-endian 32-bit words, wrapping on overflow. The zero padding matters:
// u32() gives 0 for a word that runs past the end, so the last one to three bytes would otherwise
// drop out of the sum.
quint32 checksum(const QByteArray& table)
{
    quint32 sum = 0;
    QByteArray padded = table;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    return sum;
}

// A font file of the tables given, in the order of their tags as the format wants.
QByteArray fontFile(quint32 version, const std::map<QByteArray, QByteArray>& tables)
{
    // The header's search fields come from the largest power of two not above the table count. For
    // 10 tables the loop stops at selector 3, range is 16 * 8 = 128 and the last field is 160 -
    // 128 = 32.
    const auto count = quint16(tables.size());
    quint16 selector = 0;
    while ((2u << selector) <= count) ++selector;
    const quint16 range = quint16(16u << selector);
    QByteArray out;
    append32(out, version);
    append16(out, count);
    append16(out, range);
    append16(out, selector);
    append16(out, quint16(count * 16 - range));
    // Data starts after the 12-byte header and one 16-byte record per table, at 172 for 10 tables.
    // Records hold the true length while offsets advance by the padded one: a 54-byte table moves
    // the next by 56. The second loop has to pad the same way and keep the same order, or the
    // offsets point at the wrong bytes.
    quint32 offset = 12 + 16u * count;
    for (const auto& [tag, data] : tables) {
        out += tag;
        append32(out, checksum(data));
        append32(out, offset);
        append32(out, quint32(data.size()));
        offset += quint32((data.size() + 3) & ~qsizetype(3));
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        out.append((4 - data.size() % 4) % 4, '\0');
    }
    return out;
}

// The characters of codes 0x80 to 0x9F in the Western encoding (0: no character).
constexpr char16_t kWesternHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Counterpart of westernCode(): the character a one-byte code shows, or 0 for control codes and
// the holes in the table above.
char32_t westernChar(int code)
{
    if (code >= 0x80 && code < 0xA0) return kWesternHigh[code - 0x80];
    return code >= 0x20 && code != 0x7F ? char32_t(code) : 0;
}

// A font program's tables a PDF reader uses, by kind of outlines.
const char* const kSharedTables[] = {"head", "hhea", "hmtx", "maxp", "cmap", "name", "post", "OS/2"};
// Tags are exactly four bytes, so "cvt " needs its trailing space; fontFile() copies them
// unchecked into 16-byte records.
const char* const kTrueTypeTables[] = {"glyf", "loca", "cvt ", "fpgm", "prep", "gasp"};

} // namespace

// Sorts the font by its outlines and sizes the per-glyph arrays. A font that is invalid, has no
// glyphs or lacks usable outline tables returns early with the arrays unsized; glyph() indexes
// them without a check, so it must not be called on such a font.
PdfFont::PdfFont(const QRawFont& font) : m_font(font)
{
    if (!m_font.isValid()) return;
    m_unitsPerEm = qMax(16, int(m_font.unitsPerEm()));
    // At a pixel size equal to the em, one pixel is one font unit, so metrics become PDF's
    // thousandths of an em by * 1000 / m_unitsPerEm: an advance of 1024 in a 2048-unit em gives
    // 500.
    m_font.setPixelSize(m_unitsPerEm);
    m_glyphCount = u16(m_font.fontTable("maxp"), 4);
    if (m_glyphCount == 0 || m_font.fontTable("head").size() < 54) return;
    if (!m_font.fontTable("glyf").isEmpty() && !m_font.fontTable("loca").isEmpty()) m_kind = Kind::TrueType;
    else if (!m_font.fontTable("CFF ").isEmpty()) m_kind = Kind::Cff;
    else return;
    // One slot for each character below 0x10000, holding 0 for "not looked up yet" or the glyph
    // number plus one.
    m_glyphOfChar = std::vector<std::atomic<quint32>>(0x10000);
    m_charOfGlyph.assign(size_t(m_glyphCount), 0);
    m_widths.assign(size_t(m_glyphCount), 0);
}

// Asks the font without touching the caches, so const writers can use it too. Returns 0, the
// missing glyph, when the lookup fails or the number lies outside the font.
quint16 PdfFont::lookUp(char32_t c) const
{
    QChar chars[2];
    int length = 1;
    if (c >= 0x10000) {
        chars[0] = QChar::highSurrogate(c);
        chars[1] = QChar::lowSurrogate(c);
        length = 2;
    } else {
        chars[0] = QChar(char16_t(c));
    }
    quint32 found[2] = {0, 0};
    int count = 2;
    if (!m_font.glyphIndexesForChars(chars, length, found, &count) || count < 1 || found[0] >= quint32(m_glyphCount))
        return 0;
    return quint16(found[0]);
}

// Characters below 0x10000 are answered without the lock once known; higher ones take it every
// time. Glyph 36 is stored as 37, and a character the font lacks as 1, so that it is not searched
// for again. Two threads missing the same character at once merely repeat the lookup in turn and
// store the same value.
quint16 PdfFont::glyph(char32_t c)
{
    if (c < 0x10000)
        if (const quint32 known = m_glyphOfChar[c].load(std::memory_order_acquire)) return quint16(known - 1);
    // Looked up once, by one thread at a time: the glyph's width is set before the glyph is
    // published for its character, so that a thread finding the glyph finds its width.
    const std::lock_guard guard(m_lookUpLock);
    const quint16 g = lookUp(c);
    // A width of 0 means not measured yet, so characters sharing a glyph normally measure it once.
    // Glyph 0 is never measured.
    if (g != 0 && m_widths[g] == 0) {
        quint32 index = g;
        QPointF advance;
        if (m_font.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics))
            m_widths[g] = float(advance.x() * 1000.0 / m_unitsPerEm);
    }
    if (c < 0x10000) m_glyphOfChar[c].store(g + 1u, std::memory_order_release);
    return g;
}

// The first character recorded for a glyph wins, as the map back to text gives one per glyph. A
// nonzero entry also marks the glyph as used for the subset, tag and widths. There is no lock
// here, so calls must not overlap each other or write().
void PdfFont::use(quint16 glyph, char32_t c)
{
    if (glyph != 0 && glyph < m_glyphCount && m_charOfGlyph[glyph] == 0) m_charOfGlyph[glyph] = c;
}

// Returns 0 where the encoding has no code for the character. U+2019 sits at index 18 of the table
// and gives 0x92. The test for a nonzero entry keeps character 0 from matching a hole.
quint8 PdfFont::westernCode(char32_t c)
{
    if (c >= 0x20 && c < 0x7F) return quint8(c);
    if (c >= 0xA0 && c <= 0xFF) return quint8(c);
    for (int i = 0; i < 32; ++i)
        if (kWesternHigh[i] && kWesternHigh[i] == c) return quint8(0x80 + i);
    return 0;
}

QByteArray PdfFont::postScriptName() const
{
    // the PostScript name of the font's naming table, else its family and style
    const QByteArray names = m_font.fontTable("name");
    QByteArray name;
    const quint16 count = u16(names, 2), strings = u16(names, 4);
    for (int i = 0; i < count && name.isEmpty(); ++i) {
        // Name records are 12 bytes each after a 6-byte header, and name number 6 is the
        // PostScript name. Platform 1 stores single bytes; platforms 0 and 3 store two-byte units,
        // of which the low byte is kept.
        const qsizetype rec = 6 + 12 * i;
        if (u16(names, rec + 6) != 6) continue;
        const quint16 platform = u16(names, rec), length = u16(names, rec + 8), offset = u16(names, rec + 10);
        const QByteArray raw = names.mid(strings + offset, length);
        if (platform == 1) name = raw;
        else if (platform == 3 || platform == 0)
            for (qsizetype k = 1; k < raw.size(); k += 2) name += raw[k];
    }
    if (name.isEmpty()) name = (m_font.familyName() + '-' + m_font.styleName()).toLatin1();
    // The result is written straight after a slash in PDF objects, where a space, slash or bracket
    // would end the name early.
    QByteArray clean;
    for (char ch : name)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_')
            clean += ch;
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

// Builds a font file again from the separate tables, leaving out those the font lacks. It is both
// the input of the subsetting and the fallback when that fails.
QByteArray PdfFont::wholeProgram() const
{
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : kSharedTables) {
        const QByteArray data = m_font.fontTable(tag);
        if (!data.isEmpty()) tables[tag] = data;
    }
    if (m_kind == Kind::Cff) {
        tables["CFF "] = m_font.fontTable("CFF ");
        return fontFile(0x4F54544F, tables);   // 'OTTO'
    }
    for (const char* tag : kTrueTypeTables) {
        const QByteArray data = m_font.fontTable(tag);
        if (!data.isEmpty()) tables[tag] = data;
    }
    return fontFile(0x00010000, tables);
}

// The font program cut down to the glyphs used (and those they are made of), each kept at its
// number, as the pages name them; the whole program where the cut fails.
QByteArray PdfFont::subsetProgram() const
{
    const QByteArray whole = wholeProgram();
    // HarfBuzz reads the bytes of `whole` in place, so `whole` has to outlive the face. The face
    // holds its own reference to the blob, which lets ours go at once.
    hb_blob_t* blob = hb_blob_create(whole.constData(), unsigned(whole.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    QByteArray program;
    if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        hb_set_t* unicodes = hb_subset_input_unicode_set(input);
        hb_set_add(glyphs, 0);
        for (int g = 1; g < m_glyphCount; ++g)
            if (const char32_t c = m_charOfGlyph[size_t(g)]) {
                hb_set_add(glyphs, hb_codepoint_t(g));
                // Naming the character as well keeps its entry in the subset's cmap table.
                hb_set_add(unicodes, hb_codepoint_t(c));
            }
        // Without this flag glyphs would be renumbered, and the numbers already written in the
        // pages and used by write() for widths and text would name other glyphs.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        if (hb_face_t* subset = hb_subset_or_fail(face, input)) {
            hb_blob_t* out = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char* data = hb_blob_get_data(out, &length);
            // Copies the bytes out before the blob owning them is released.
            program = QByteArray(data, qsizetype(length));
            hb_blob_destroy(out);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    return program.isEmpty() ? whole : program;
}

// Six capitals naming a subset: the same font with the same glyphs gets the same tag, so that an
// export made again gives the same file.
QByteArray PdfFont::subsetTag() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(postScriptName());
    hash.addData(m_font.fontTable("head"));
    for (int g = 0; g < m_glyphCount; ++g)
        if (m_charOfGlyph[size_t(g)]) {
            // Hashed in a fixed byte order, so the tag does not depend on the machine.
            const quint16 be = qToBigEndian(quint16(g));
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&be), 2));
        }
    const QByteArray digest = hash.result();
    QByteArray tag(6, 'A');
    // The unsigned cast keeps the remainder from going negative: byte 200 gives 200 % 26 = 18, an
    // S.
    for (int i = 0; i < 6; ++i) tag[i] = char('A' + quint8(digest[i]) % 26);
    return tag;
}

// Returns the dictionary still open: write() adds the reference to the font program before closing
// it, writeNamed() closes it directly.
QByteArray PdfFont::descriptor(const QByteArray& name) const
{
    const QByteArray head = m_font.fontTable("head"), post = m_font.fontTable("post"), os2 = m_font.fontTable("OS/2");
    auto units = [&](qint16 v) { return QByteArray::number(qRound(v * 1000.0 / m_unitsPerEm)); };
    const bool fixedPitch = u32(post, 12) != 0;
    // The angle is 16.16 fixed point with a signed whole part: -13 and a fraction of 32768 make
    // -12.5. A missing table gives 0, upright.
    const double italicAngle = qint16(u16(post, 4)) + u16(post, 6) / 65536.0;
    // The flags add up: a fixed-pitch italic without serifs gets 32 + 1 + 64 = 97.
    int flags = 32;   // characters of the standard Latin set
    if (fixedPitch) flags |= 1;
    // a Latin text face with serifs (its classification's serif style), for a reader choosing a like font
    const auto familyType = quint8(os2.size() > 33 ? os2[32] : 0), serifStyle = quint8(os2.size() > 33 ? os2[33] : 0);
    if (familyType == 2 && serifStyle >= 2 && serifStyle <= 10) flags |= 2;
    if (italicAngle != 0) flags |= 64;
    QByteArray angle;
    appendNumber(angle, italicAngle, 2);
    return "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(flags) + " /FontBBox [" +
           units(qint16(u16(head, 36))) + ' ' + units(qint16(u16(head, 38))) + ' ' + units(qint16(u16(head, 40))) + ' ' +
           units(qint16(u16(head, 42))) + "] /ItalicAngle " + angle + " /Ascent " +
           QByteArray::number(qRound(m_font.ascent() * 1000.0 / m_unitsPerEm)) + " /Descent " +
           QByteArray::number(-qRound(m_font.descent() * 1000.0 / m_unitsPerEm)) + " /CapHeight " +
           QByteArray::number(qRound(m_font.capHeight() * 1000.0 / m_unitsPerEm)) + " /StemV " +
           QByteArray(m_font.weight() >= QFont::DemiBold ? "120" : "80");
}

// Writes the font by name only, for texts coded with westernCode(). Widths are measured here
// because m_widths covers just the glyphs that glyph() has met.
void PdfFont::writeNamed(PdfObjects& objects, int number) const
{
    const int descriptorNumber = objects.reserve();
    const QByteArray name = postScriptName();
    QByteArray widths = "[";
    for (int code = 32; code <= 255; ++code) {
        if (code > 32) widths += ' ';
        // A code without a character or glyph still writes a 0: the reader finds a width by its
        // position, so a skipped entry would shift all that follow.
        double w = 0;
        if (const char32_t c = westernChar(code))
            if (const quint16 g = lookUp(c)) {
                quint32 index = g;
                QPointF advance;
                if (m_font.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics))
                    w = advance.x() * 1000.0 / m_unitsPerEm;
            }
        appendNumber(widths, w, 1);
    }
    widths += ']';
    objects.write(number, "<< /Type /Font /Subtype /TrueType /BaseFont /" + name +
                              " /FirstChar 32 /LastChar 255 /Widths " + widths + " /Encoding /WinAnsiEncoding /FontDescriptor " +
                              QByteArray::number(descriptorNumber) + " 0 R >>");
    objects.write(descriptorNumber, descriptor(name) + " >>");
}

void PdfFont::write(PdfObjects& objects, int number) const
{
    // The objects refer to one another, so their numbers are reserved before the first is written.
    const int descendant = objects.reserve(), descriptorNumber = objects.reserve(), program = objects.reserve(),
              toUnicode = objects.reserve();
    const QByteArray name = subsetTag() + '+' + postScriptName();
    objects.write(number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
                              QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");

    // widths of the glyphs used, in runs of neighbouring numbers
    QByteArray widths = "[";
    // Starting at -2 makes the first used glyph open a run, whatever its number. Glyphs 5, 6 and 9
    // give [5 [w5 w6] 9 [w9]].
    int runEnd = -2;
    for (int g = 0; g < m_glyphCount; ++g) {
        if (!m_charOfGlyph[size_t(g)]) continue;
        if (g != runEnd + 1) {
            if (runEnd >= 0) widths += "] ";
            widths += QByteArray::number(g) + " [";
        } else {
            widths += ' ';
        }
        appendNumber(widths, m_widths[size_t(g)], 1);
        runEnd = g;
    }
    if (runEnd >= 0) widths += ']';
    widths += ']';
    QByteArray cidFont = "<< /Type /Font /Subtype /" + QByteArray(m_kind == Kind::TrueType ? "CIDFontType2" : "CIDFontType0") +
                         " /BaseFont /" + name +
                         " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                         QByteArray::number(descriptorNumber) + " 0 R /DW 1000 /W " + widths;
    // Codes in the pages are glyph numbers, and the subset keeps those numbers, so the identity
    // map holds.
    if (m_kind == Kind::TrueType) cidFont += " /CIDToGIDMap /Identity";
    objects.write(descendant, cidFont + " >>");

    objects.write(descriptorNumber, descriptor(name) + (m_kind == Kind::TrueType ? " /FontFile2 " : " /FontFile3 ") +
                                        QByteArray::number(program) + " 0 R >>");
    const QByteArray file = subsetProgram();
    objects.writeStream(program,
                        m_kind == Kind::TrueType ? "/Length1 " + QByteArray::number(file.size()) : QByteArray("/Subtype /OpenType"),
                        file);

    // which characters each glyph shows
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<int> used;
    for (int g = 1; g < m_glyphCount; ++g)
        if (m_charOfGlyph[size_t(g)]) used.push_back(g);
    char buf[32];
    // A CMap allows at most 100 entries in one block, so 250 glyphs are written as 100, 100 and
    // 50.
    for (size_t start = 0; start < used.size(); start += 100) {
        const size_t end = std::min(used.size(), start + 100);
        map += QByteArray::number(qulonglong(end - start)) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i) {
            const char32_t c = m_charOfGlyph[size_t(used[i])];
            // Characters above 0xFFFF are written as a UTF-16 surrogate pair: glyph 36 showing
            // U+1D400 gives <0024> <D835DC00>.
            if (c >= 0x10000)
                std::snprintf(buf, sizeof buf, "<%04X> <%04X%04X>\n", unsigned(used[i]), unsigned(QChar::highSurrogate(c)),
                              unsigned(QChar::lowSurrogate(c)));
            else
                std::snprintf(buf, sizeof buf, "<%04X> <%04X>\n", unsigned(used[i]), unsigned(c));
            map += buf;
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    objects.writeStream(toUnicode, {}, map);
}

} // namespace orv::fileformat
