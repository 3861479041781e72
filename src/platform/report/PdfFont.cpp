/*
 * Turns a font into the objects of a composite PDF font whose text codes are the font's own glyph
 * numbers. glyph() looks up characters while text is drawn, and notes for each glyph met a
 * character and a width. write() then puts out the widths, the font program and the map back to
 * characters from those notes, so a glyph first asked for after it is lacking in the file. The
 * constructor sizes the tables both rely on, and does so only for a font with usable outlines.
 */
#include "platform/report/PdfFont.h"

#include "platform/report/PdfObjects.h"

#include <QtEndian>
#include <algorithm>
#include <map>

namespace orv::report {

namespace {

// A read past the end gives 0, so a missing or short table reads as zeros and callers need no
// checks of their own.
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

// The sum of the table's big-endian 32-bit words, wrapping on overflow as the format wants. Zeros
// fill the last word: 5 bytes get 3 of them, and the outer remainder keeps 8 bytes from getting 4.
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
    const auto count = quint16(tables.size());
    // The header wants the largest power of two within the table count, for binary search. Ten
    // tables give selector 3, range 16 * 8 = 128 and a rest of 160 - 128 = 32.
    quint16 selector = 0;
    while ((2u << selector) <= count) ++selector;
    const quint16 range = quint16(16u << selector);
    QByteArray out;
    append32(out, version);
    append16(out, count);
    append16(out, range);
    append16(out, selector);
    append16(out, quint16(count * 16 - range));
    // Table data starts after the 12-byte header and one 16-byte record a table: at 172 for ten
    // tables.
    quint32 offset = 12 + 16u * count;
    for (const auto& [tag, data] : tables) {
        out += tag;
        append32(out, checksum(data));
        append32(out, offset);
        append32(out, quint32(data.size()));
        // The record holds the true length, but the offset moves on by the padded one. This
        // rounding must agree with the padding written in the next loop, or later tables are not
        // found.
        offset += quint32((data.size() + 3) & ~qsizetype(3));
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        out.append((4 - data.size() % 4) % 4, '\0');
    }
    return out;
}

// The glyphs a composite TrueType glyph is made of.
void addComponents(const QByteArray& glyf, qsizetype start, qsizetype end, std::vector<quint16>& glyphs)
{
    // A glyph starts with a 10-byte header whose first field counts its contours; a negative count
    // marks a composite. Simple and empty glyphs add nothing.
    if (end - start < 10 || qint16(u16(glyf, start)) >= 0) return;
    qsizetype at = start + 10;
    while (at + 4 <= end) {
        const quint16 flags = u16(glyf, at);
        glyphs.push_back(u16(glyf, at + 2));
        // Flags and glyph number take 4 bytes, then come two arguments, as words if bit 0x1 is
        // set, else as bytes. A scale may follow: one value (2 bytes), two (4) or a matrix of four
        // (8).
        at += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8) at += 2;
        else if (flags & 0x40) at += 4;
        else if (flags & 0x80) at += 8;
        // Bit 0x20 says that another component follows.
        if (!(flags & 0x20)) return;
    }
}

} // namespace

PdfFont::PdfFont(const QRawFont& font) : m_font(font)
{
    if (!m_font.isValid()) return;
    m_unitsPerEm = qMax(16, int(m_font.unitsPerEm()));
    // At a pixel size equal to the units per em, the metrics Qt returns are in font units, which
    // the scaling to thousandths below counts on.
    m_font.setPixelSize(m_unitsPerEm);
    m_glyphCount = u16(m_font.fontTable("maxp"), 4);
    // fontProgram() writes into the head table up to byte 51, so a shorter one is refused here.
    if (m_glyphCount == 0 || m_font.fontTable("head").size() < 54) return;
    if (!m_font.fontTable("glyf").isEmpty() && !m_font.fontTable("loca").isEmpty()) m_kind = Kind::TrueType;
    else if (!m_font.fontTable("CFF ").isEmpty()) m_kind = Kind::Cff;
    else return;
    // A font refused above leaves before this point, and its tables are not sized: glyph() must
    // not be called for it.
    m_glyphOfChar.assign(0x10000, 0);
    m_charOfGlyph.assign(size_t(m_glyphCount), 0);
    m_widths.assign(size_t(m_glyphCount), 0);
}

quint16 PdfFont::glyph(char32_t c)
{
    // Entries hold the glyph number plus one, so that 0 means not looked up yet and a character
    // the font lacks (glyph 0) is remembered too. Characters from 0x10000 up are looked up on each
    // call.
    if (c < 0x10000 && m_glyphOfChar[c]) return quint16(m_glyphOfChar[c] - 1);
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
    // Goes in as the room in found and comes back as the number of glyphs.
    int count = 2;
    // A failed lookup, or a number beyond the font's glyph count, becomes glyph 0, the
    // missing-character glyph; the number indexes m_charOfGlyph and m_widths below.
    if (!m_font.glyphIndexesForChars(chars, length, found, &count) || count < 1 || found[0] >= quint32(m_glyphCount))
        found[0] = 0;
    const auto g = quint16(found[0]);
    if (c < 0x10000) m_glyphOfChar[c] = g + 1u;
    // The first character to reach a glyph stays its character; a later one sharing the glyph is
    // drawn alike but reads as the first when text is copied. Glyph 0 is not noted, so it gets no
    // entry in the width list or the character map.
    if (g != 0 && m_charOfGlyph[g] == 0) {
        m_charOfGlyph[g] = c;
        quint32 index = g;
        QPointF advance;
        // Widths are in thousandths of the em: an advance of 1024 in a font of 2048 units gives
        // 500.
        if (m_font.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics))
            m_widths[g] = float(advance.x() * 1000.0 / m_unitsPerEm);
    }
    return g;
}

QByteArray PdfFont::postScriptName() const
{
    // the PostScript name of the font's naming table, else its family and style
    const QByteArray names = m_font.fontTable("name");
    QByteArray name;
    // The records, 12 bytes each, start at byte 6; their text offsets count from the start of the
    // string area. Name number 6 is the PostScript name, and the first one that yields text ends
    // the loop.
    const quint16 count = u16(names, 2), strings = u16(names, 4);
    for (int i = 0; i < count && name.isEmpty(); ++i) {
        const qsizetype rec = 6 + 12 * i;
        if (u16(names, rec + 6) != 6) continue;
        const quint16 platform = u16(names, rec), length = u16(names, rec + 8), offset = u16(names, rec + 10);
        const QByteArray raw = names.mid(strings + offset, length);
        // Platform 1 stores one byte a character. Platforms 0 and 3 store two, high byte first, so
        // the odd positions give the Latin characters.
        if (platform == 1) name = raw;
        else if (platform == 3 || platform == 0)
            for (qsizetype k = 1; k < raw.size(); k += 2) name += raw[k];
    }
    if (name.isEmpty()) name = (m_font.familyName() + '-' + m_font.styleName()).toLatin1();
    // The name is written into PDF syntax unescaped, where a space, slash or bracket would end it
    // early.
    QByteArray clean;
    for (char ch : name)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_')
            clean += ch;
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

// A CFF font goes in whole; a TrueType font keeps only the outlines it needs.
QByteArray PdfFont::fontProgram() const
{
    std::map<QByteArray, QByteArray> tables;
    const char* const shared[] = {"head", "hhea", "hmtx", "maxp", "cmap", "name", "post", "OS/2"};
    for (const char* tag : shared) {
        const QByteArray data = m_font.fontTable(tag);
        if (!data.isEmpty()) tables[tag] = data;
    }
    if (m_kind == Kind::Cff) {
        tables["CFF "] = m_font.fontTable("CFF ");
        return fontFile(0x4F54544F, tables);   // 'OTTO'
    }
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        const QByteArray data = m_font.fontTable(tag);
        if (!data.isEmpty()) tables[tag] = data;
    }
    // The outlines of the glyphs used (and of the glyphs those are made of), each at its own
    // number: the others are left empty.
    const QByteArray glyf = m_font.fontTable("glyf"), loca = m_font.fontTable("loca");
    QByteArray& head = tables["head"];
    const bool longOffsets = u16(head, 50) == 1;
    auto offset = [&](int g) -> qsizetype {
        // Short offsets are stored halved: an entry of 300 means byte 600. The limit keeps a
        // damaged offset inside the table.
        return qMin<qsizetype>(glyf.size(), longOffsets ? qsizetype(u32(loca, 4 * g)) : 2 * qsizetype(u16(loca, 2 * g)));
    };
    std::vector<bool> kept(size_t(m_glyphCount), false);
    // Glyph 0 is kept in any case, as it stands for characters the font lacks.
    std::vector<quint16> todo{0};
    for (int g = 1; g < m_glyphCount; ++g)
        if (m_charOfGlyph[size_t(g)]) todo.push_back(quint16(g));
    while (!todo.empty()) {
        const quint16 g = todo.back();
        todo.pop_back();
        // A glyph reached twice is taken once, which also ends the loop when composites refer to
        // each other.
        if (g >= m_glyphCount || kept[g]) continue;
        kept[g] = true;
        addComponents(glyf, offset(g), offset(g + 1), todo);
    }
    QByteArray newGlyf, newLoca;
    // A glyph left out gets the same offset as the next one, which marks it as empty. Since no
    // glyph changes its number, the hmtx table, the component references and the codes in the page
    // text still fit.
    for (int g = 0; g < m_glyphCount; ++g) {
        append32(newLoca, quint32(newGlyf.size()));
        if (!kept[size_t(g)] || offset(g + 1) <= offset(g)) continue;
        newGlyf += glyf.mid(offset(g), offset(g + 1) - offset(g));
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
    }
    // One entry more than there are glyphs, as the end of the last outline.
    append32(newLoca, quint32(newGlyf.size()));
    tables["glyf"] = newGlyf;
    tables["loca"] = newLoca;
    head.detach();
    // The new offsets are 32 bits wide whatever the font used before, so the format field has to
    // say so.
    qToBigEndian<quint16>(1, head.data() + 50);   // long offsets
    qToBigEndian<quint32>(0, head.data() + 8);    // the whole-file checksum no reader needs
    return fontFile(0x00010000, tables);
}

void PdfFont::write(PdfObjects& objects, int number) const
{
    // The objects name each other, so their numbers are needed before any is written.
    const int descendant = objects.reserve(), descriptor = objects.reserve(), program = objects.reserve(),
              toUnicode = objects.reserve();
    // Six capitals and a plus sign mark a font as a subset; a CFF font is embedded whole and goes
    // without.
    const QByteArray name = m_kind == Kind::TrueType ? "ORVPDF+" + postScriptName() : postScriptName();
    objects.write(number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
                              QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");

    // widths of the glyphs used, in runs of neighbouring numbers
    QByteArray widths = "[";
    // Starts at -2 so that no glyph number can seem to continue a run. Glyphs 5, 6 and 9 give "[5
    // [w5 w6] 9 [w9]]", with w for each width.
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
                         QByteArray::number(descriptor) + " 0 R /DW 1000 /W " + widths;
    // Text codes are glyph numbers already, and fontProgram() keeps those numbers.
    if (m_kind == Kind::TrueType) cidFont += " /CIDToGIDMap /Identity";
    objects.write(descendant, cidFont + " >>");

    const QByteArray head = m_font.fontTable("head"), post = m_font.fontTable("post");
    auto units = [&](qint16 v) { return QByteArray::number(qRound(v * 1000.0 / m_unitsPerEm)); };
    const bool fixedPitch = u32(post, 12) != 0;
    // A 16.16 fixed-point number with a signed upper half: 0xFFF38000 is -13 + 0.5 = -12.5
    // degrees.
    const double italicAngle = qint16(u16(post, 4)) + u16(post, 6) / 65536.0;
    int flags = 32;   // characters of the standard Latin set
    if (fixedPitch) flags |= 1;
    if (italicAngle != 0) flags |= 64;
    QByteArray angle;
    appendNumber(angle, italicAngle, 2);
    // The box comes from four signed fields of the head table. Descent is negated because PDF
    // measures it upward from the baseline, and StemV is only a rough figure chosen by weight.
    objects.write(descriptor,
                  "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(flags) + " /FontBBox [" +
                      units(qint16(u16(head, 36))) + ' ' + units(qint16(u16(head, 38))) + ' ' + units(qint16(u16(head, 40))) +
                      ' ' + units(qint16(u16(head, 42))) + "] /ItalicAngle " + angle + " /Ascent " +
                      QByteArray::number(qRound(m_font.ascent() * 1000.0 / m_unitsPerEm)) + " /Descent " +
                      QByteArray::number(-qRound(m_font.descent() * 1000.0 / m_unitsPerEm)) + " /CapHeight " +
                      QByteArray::number(qRound(m_font.capHeight() * 1000.0 / m_unitsPerEm)) + " /StemV " +
                      QByteArray(m_font.weight() >= QFont::DemiBold ? "120" : "80") +
                      (m_kind == Kind::TrueType ? " /FontFile2 " : " /FontFile3 ") + QByteArray::number(program) + " 0 R >>");
    const QByteArray file = fontProgram();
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
    // A section of the map may hold at most 100 entries: 250 glyphs make sections of 100, 100 and
    // 50.
    for (size_t start = 0; start < used.size(); start += 100) {
        const size_t end = std::min(used.size(), start + 100);
        map += QByteArray::number(qulonglong(end - start)) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i) {
            const char32_t c = m_charOfGlyph[size_t(used[i])];
            // Characters from 0x10000 up are written as a UTF-16 pair: U+1F600 becomes D83DDE00.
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

} // namespace orv::report
