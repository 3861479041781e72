#include "exchange/TextLineReader.h"
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {
QStringList readAll(const QString& path)
{
    TextLineReader reader;
    EXPECT_TRUE(reader.open(path));
    QStringList lines;
    QString line;
    while (reader.readLine(line)) lines << line;
    return lines;
}
} // namespace

TEST(TextLineReader, LineEndsAndLastLine)
{
    test::TestAppFolder app;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},          // no phantom line after the last break
        {"a\nb", {"a", "b"}},                // a last line without a break counts
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\n\nc\r\rd", {"a", "", "b", "", "c", "", "d"}},   // blank lines are lines
        {"\n", {""}},
        {"", {}},
        {"caf\xe9 \x80 \x93x\x94", {QString::fromUtf8("café € “x”")}},   // Windows-1252
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(test::writeFile(app, "t.txt", c.bytes)), c.lines) << c.bytes.toStdString();

    // A CR LF split between two reads of the file still ends one line.
    QByteArray big(65535, 'x');
    big += "\r\ny\r\n";
    const QStringList lines = readAll(test::writeFile(app, "big.txt", big));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 65535);
    EXPECT_EQ(lines[1], "y");

    TextLineReader missing;
    QString why;
    EXPECT_FALSE(missing.open(app.file("none.txt"), &why));
    EXPECT_FALSE(why.isEmpty());
}

// Read line after line into one string that nobody else holds, the reader writes each line
// into the string's own buffer: shorter lines leave nothing of longer ones, and Windows-1252
// is decoded there too.
TEST(TextLineReader, LinesReadIntoOneString)
{
    test::TestAppFolder app;
    TextLineReader reader;
    ASSERT_TRUE(reader.open(test::writeFile(app, "t.txt", "long line \x80\r\nab\r\n\x93q\x94\r\n\r\nz")));
    QString line;
    QStringList seen;
    while (reader.readLine(line)) seen << QString(line.constData(), line.size());   // a deep copy
    EXPECT_EQ(seen, QStringList({QString::fromUtf8("long line €"), "ab", QString::fromUtf8("“q”"), "", "z"}));
}
