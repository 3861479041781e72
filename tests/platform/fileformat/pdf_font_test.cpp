// The fonts of the PDF file, read back by a real reader: each subset embedded under a tag of its
// own, TrueType and CFF outlines alike, composite glyphs whole; fonts asked not to be embedded
// named only where their texts keep to the Western set, and placed as the embedded ones.
#include "platform/report/ReportTestSupport.h"

#include "platform/fileformat/PdfFile.h"
#include "platform/report/PageSetup.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::fileformat;
using orv::test::runTool;

namespace {

struct Line {
    QString family;
    QString text;
    bool bold = false;
};

struct FontRow {
    QString name, type;
    bool embedded = false, subset = false;
};

// The fonts pdffonts lists.
QList<FontRow> fontsOf(const QString& pdf)
{
    QList<FontRow> rows;
    const QStringList lines = runTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    for (const QString& line : lines) {
        const QStringList cells = line.simplified().split(' ');
        if (cells.size() < 7) continue;
        const auto n = cells.size();
        rows.append({cells[0], cells.mid(1, n - 7).join(' '), cells[n - 5] == "yes", cells[n - 4] == "yes"});
    }
    return rows;
}

struct Word {
    QString text;
    QRectF box;
};

QList<Word> words(const QString& pdf)
{
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    QList<Word> out;
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        out.append({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                          QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    return out;
}

QStringList textsOf(const QList<Word>& found)
{
    QStringList texts;
    for (const Word& w : found) texts << w.text;
    return texts;
}

// A family of CFF outlines as fontconfig lists it: Cantarell (the setup installs it), else any.
QString cffFamily()
{
    const QStringList families = runTool("fc-list", {":fontformat=CFF", "family"}).split('\n', Qt::SkipEmptyParts);
    for (const QString& f : families)
        if (f.split(',').contains("Cantarell")) return "Cantarell";
    return families.isEmpty() ? QString() : families.first().split(',').first();
}

class PdfFontTest : public ::testing::Test {
protected:
    // One line a text, 250 pixels high at 1200 to the inch, one under the other. Returns the file.
    QString write(const QString& name, const QList<Line>& lines, const QStringList& notEmbedded = {},
                  QStringList* embeddedAnyway = nullptr)
    {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        PdfFile pdf(out, report::PageSetup().pageLayout(), 1200);
        pdf.setNotEmbedded(notEmbedded);
        QPainter p(&pdf);
        double top = 1200;
        for (const Line& l : lines) {
            QFont font(l.family);
            font.setPixelSize(250);
            font.setBold(l.bold);
            EXPECT_EQ(QFontInfo(font).family(), l.family) << "the machine lacks the font " << l.family.toStdString();
            p.setFont(font);
            p.drawText(QRectF(1200, top, 8000, 400), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l.text);
            top += 600;
        }
        EXPECT_TRUE(p.end());
        if (embeddedAnyway) *embeddedAnyway = pdf.embeddedAnyway();
        return out.fileName();
    }

    // The dark pixels of the sheet within a box given in points, rendered at 72 to the inch.
    int ink(const QString& pdf, const QRect& points)
    {
        const QString base = dir.filePath(QFileInfo(pdf).baseName());
        runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, base});
        const QImage sheet(base + ".png");
        EXPECT_FALSE(sheet.isNull());
        int dark = 0;
        for (int y = points.top(); y <= points.bottom(); ++y)
            for (int x = points.left(); x <= points.right(); ++x) dark += qGray(sheet.pixel(x, y)) < 128;
        return dark;
    }

    QTemporaryDir dir;
};

TEST_F(PdfFontTest, EachSubsetIsEmbeddedUnderATagOfItsOwnAndItsTextsReadBack)
{
    const QString cff = cffFamily();
    if (cff.isEmpty()) GTEST_SKIP() << "fontconfig lists no font of CFF outlines (scripts/setup installs fonts-cantarell)";
    // TrueType outlines (accented letters made of other glyphs) in two styles and two families,
    // CFF ones
    const QList<Line> lines = {{"DejaVu Sans", "Ação çã Orçamento"},
                               {"DejaVu Sans", "Direção", true},
                               {cff, "Ação Orçamento"},
                               {"DejaVu Serif", "Total 1992"}};
    const QString pdf = write("fonts.pdf", lines);

    EXPECT_EQ(textsOf(words(pdf)),
              QStringList({"Ação", "çã", "Orçamento", "Direção", "Ação", "Orçamento", "Total", "1992"}));
    const QList<FontRow> fonts = fontsOf(pdf);
    ASSERT_EQ(fonts.size(), 4);
    static const QRegularExpression tagged("^([A-Z]{6})\\+(.+)$");
    QSet<QString> tags;
    for (const FontRow& f : fonts) {
        const auto m = tagged.match(f.name);
        EXPECT_TRUE(m.hasMatch()) << f.name.toStdString();
        EXPECT_TRUE(f.embedded && f.subset) << f.name.toStdString();
        tags << m.captured(1);
    }
    EXPECT_EQ(tags.size(), 4);
    EXPECT_EQ(fonts[2].type, "CID Type 0C (OT)");
    EXPECT_EQ(fonts[0].type, "CID TrueType");

    // the same texts give the same tags again; other glyphs, another tag
    QStringList again, other;
    for (const FontRow& f : fontsOf(write("again.pdf", lines))) again << f.name;
    for (const FontRow& f : fonts) other << f.name;
    EXPECT_EQ(again, other);
    const QString changed = fontsOf(write("changed.pdf", {{"DejaVu Sans", "Ação çã Orçamentos"}})).value(0).name;
    EXPECT_TRUE(changed.endsWith("+DejaVuSans"));
    EXPECT_NE(changed, fonts[0].name);
}

TEST_F(PdfFontTest, GlyphsMadeOfOthersPrintWhole)
{
    // an accented letter has ink beyond its bare letter's: its accent, another glyph, came along
    const QString cff = cffFamily();
    for (const QString& family : {QString("DejaVu Sans"), QString("DejaVu Serif"), cff}) {
        if (family.isEmpty()) continue;
        const QString bare = write("bare.pdf", {{family, "a c"}}), accented = write("accented.pdf", {{family, "ã ç"}});
        // the line's box: 1 inch from the left and top, 8000 by 400 units at 1200 to the inch
        const QRect box(72, 72, 480, 24);
        const int plain = ink(bare, box), marked = ink(accented, box);
        EXPECT_GT(plain, 10) << family.toStdString();
        EXPECT_GT(marked, plain + 5) << family.toStdString();
    }
}

TEST_F(PdfFontTest, AFontNotToEmbedIsNamedWhereItsTextsAreWesternAndEmbeddedWhereTheyAreNot)
{
    struct Case {
        const char* what;
        QList<Line> lines;
        QStringList embeddedAnyway;
        QStringList fonts;   // name, and whether embedded, in the order of their names
    };
    const QList<Case> cases = {
        {"Western texts only", {{"DejaVu Sans", "Direção de Operações"}, {"DejaVu Sans", "€ 1.234 – “sim”"}}, {}, {"DejaVuSans no"}},
        {"a text beyond the Western set",
         {{"DejaVu Sans", "Direção de Operações"}, {"DejaVu Sans", "Ελληνικά"}},
         {"DejaVu Sans"},
         {"+DejaVuSans yes", "DejaVuSans no"}},
        {"a family not marked stays embedded",
         {{"DejaVu Sans", "Direção"}, {"DejaVu Serif", "Direção"}},
         {},
         {"+DejaVuSerif yes", "DejaVuSans no"}},
    };
    for (const Case& c : cases) {
        QStringList anyway;
        const QString pdf = write("named.pdf", c.lines, {"DejaVu Sans"}, &anyway);
        EXPECT_EQ(anyway, c.embeddedAnyway) << c.what;
        QStringList fonts;
        for (const FontRow& f : fontsOf(pdf)) {
            const QString name = f.name.contains('+') ? f.name.mid(f.name.indexOf('+')) : f.name;
            fonts << name + (f.embedded ? " yes" : " no");
            if (!f.embedded) {
                EXPECT_EQ(f.type, "TrueType") << c.what;
            }
        }
        fonts.sort();
        EXPECT_EQ(fonts, c.fonts) << c.what;
        // the texts read back whole, accents and all
        QStringList expected;
        for (const Line& l : c.lines) expected << l.text.split(' ');
        EXPECT_EQ(textsOf(words(pdf)), expected) << c.what;
    }

    // a named font's widths place its texts as the embedded font places them
    const QList<Line> lines = {{"DejaVu Sans", "Direção de Operações"}, {"DejaVu Sans", "234.567,89 Total"}};
    const QList<Word> named = words(write("named.pdf", lines, {"DejaVu Sans"})), embedded = words(write("embedded.pdf", lines));
    ASSERT_EQ(named.size(), embedded.size());
    for (int i = 0; i < named.size(); ++i) {
        EXPECT_NEAR(named[i].box.left(), embedded[i].box.left(), 0.05) << named[i].text.toStdString();
        EXPECT_NEAR(named[i].box.right(), embedded[i].box.right(), 0.05) << named[i].text.toStdString();
    }
}

} // namespace
