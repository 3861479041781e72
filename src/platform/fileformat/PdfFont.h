#pragma once
#include <QByteArray>
#include <QRawFont>
#include <atomic>
#include <mutex>
#include <vector>

namespace orv::fileformat {

class PdfObjects;

// A font as a PDF file writes it, in one of two forms:
// - embedded: a composite font of glyph numbers whose program is cut down to the glyphs its texts
//   used (TrueType or CFF outlines alike), with the characters each glyph shows, so that texts
//   can be searched and copied;
// - named only: a reference to the font by its name in the Western (Windows Latin) encoding,
//   with the font's widths, which the reader fills with the font itself or one like it.
class PdfFont {
public:
    explicit PdfFont(const QRawFont& font);
    // A font whose outlines cannot be read is not valid: its texts are drawn as shapes.
    bool isValid() const { return m_kind != Kind::None; }
    // Whether its outlines are CFF ones (embedded as an OpenType font).
    bool isOpenType() const { return m_kind == Kind::Cff; }
    QString familyName() const { return m_font.familyName(); }

    // The glyph showing a character (0: the font has none). Threads may ask side by side.
    quint16 glyph(char32_t c);
    // A glyph's advance, in thousandths of the font's size.
    double width(quint16 glyph) const { return glyph < m_widths.size() ? m_widths[glyph] : 0; }
    // Notes a glyph as shown in the embedded form, for the character it was found for (the first
    // one given stays). One thread at a time.
    void use(quint16 glyph, char32_t c);
    int glyphCount() const { return m_glyphCount; }

    // A character's code in the encoding of the named form, 0 when it has none.
    static quint8 westernCode(char32_t c);

    // Writes the embedded form under `number` (a composite font of the glyph numbers), and the
    // objects it refers to under numbers taken from `objects`.
    void write(PdfObjects& objects, int number) const;
    // Writes the named form under `number`, and its descriptor under a number taken from `objects`.
    void writeNamed(PdfObjects& objects, int number) const;

private:
    enum class Kind { None, TrueType, Cff };
    QByteArray wholeProgram() const;
    QByteArray subsetProgram() const;
    QByteArray subsetTag() const;
    QByteArray postScriptName() const;
    // The descriptor's entries but its font program, with its "<<" and without its ">>".
    QByteArray descriptor(const QByteArray& name) const;
    quint16 lookUp(char32_t c) const;

    QRawFont m_font;   // at the size of its units per em: advances are in font units
    Kind m_kind = Kind::None;
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    std::vector<std::atomic<quint32>> m_glyphOfChar;   // glyph + 1 by character of the basic plane; 0 = not looked up
    std::mutex m_lookUpLock;
    std::vector<char32_t> m_charOfGlyph;  // the character a glyph shown embedded was first asked for; 0 = unused
    std::vector<float> m_widths;          // thousandths of the size, by glyph, once looked up
};

} // namespace orv::fileformat
