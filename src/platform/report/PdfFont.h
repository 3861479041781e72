#pragma once
#include <QByteArray>
#include <QRawFont>
#include <vector>

namespace orv::report {

class PdfObjects;

// A font as a PDF file embeds it: the glyphs of the texts written in it, found by character and
// noted as used, with their widths; at the end the font program (TrueType outlines cut down to
// the glyphs used, CFF outlines whole) and its tables of widths and of the characters each glyph
// shows, so that texts can be searched and copied.
class PdfFont {
public:
    explicit PdfFont(const QRawFont& font);
    // A font whose outlines cannot be read is not valid: its texts are drawn as shapes.
    bool isValid() const { return m_kind != Kind::None; }
    // Whether its outlines are CFF ones (embedded whole, as an OpenType font).
    bool isOpenType() const { return m_kind == Kind::Cff; }

    // The glyph showing a character (0: the font has none), noted as used.
    quint16 glyph(char32_t c);
    // A glyph's advance, in thousandths of the font's size.
    double width(quint16 glyph) const { return glyph < m_widths.size() ? m_widths[glyph] : 0; }

    // Writes the font under `number` (a composite font of the glyph numbers), and the objects it
    // refers to under numbers taken from `objects`.
    void write(PdfObjects& objects, int number) const;

private:
    enum class Kind { None, TrueType, Cff };
    QByteArray fontProgram() const;
    QByteArray postScriptName() const;

    QRawFont m_font;   // at the size of its units per em: advances are in font units
    Kind m_kind = Kind::None;
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    std::vector<quint32> m_glyphOfChar;   // glyph + 1 by character of the basic plane; 0 = not looked up
    std::vector<char32_t> m_charOfGlyph;  // the character a used glyph was first asked for; 0 = unused
    std::vector<float> m_widths;          // thousandths of the size, by glyph, once used
};

} // namespace orv::report
