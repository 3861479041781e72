#include "exchange/MovementReadAhead.h"
#include "exchange/TextLineReader.h"
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Lines of a movement file whose center field is the line's number; line `loneQuoteAt`
// (1-based, 0 for none) has a lone double quote for its account.
QByteArray movementLines(int count, int loneQuoteAt = 0)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "04/10/92\t" + QByteArray::number(i) + "\t" + (i == loneQuoteAt ? QByteArray("\"") : "5110") +
                "\tSalaries\t1010\tBank\t040001\t04/10/92\t1000\t10.00\tE\r\n";
    return text;
}

} // namespace

// Many more lines than are read ahead at once come in file order, each with its number and its
// fields, however the caller's pace and the reading thread's interleave.
TEST(MovementReadAhead, LinesComeInFileOrderWithTheirFields)
{
    test::TestAppFolder app;
    TextLineReader reader;
    ASSERT_TRUE(reader.open(test::writeFile(app, "m.txt", movementLines(2000))));
    MovementReadAhead lines(reader);
    int n = 0;
    while (MovementReadAhead::Line* line = lines.next()) {
        ++n;
        ASSERT_EQ(line->number, n);
        ASSERT_FALSE(line->loneQuote);
        ASSERT_EQ(line->movement.Ccusto(), QString::number(n));
        ASSERT_TRUE(line->text.startsWith("04/10/92\t" + QString::number(n) + "\t5110"));
    }
    EXPECT_EQ(n, 2000);
    EXPECT_EQ(lines.next(), nullptr);   // and stays at the end
}

// A line with a lone double quote is the last one handed out; an empty file has no line; a
// caller that stops early is not kept waiting by the reading thread.
TEST(MovementReadAhead, LoneQuoteEmptyFileAndEarlyStop)
{
    test::TestAppFolder app;
    {
        TextLineReader reader;
        ASSERT_TRUE(reader.open(test::writeFile(app, "q.txt", movementLines(1000, 700))));
        MovementReadAhead lines(reader);
        MovementReadAhead::Line* last = nullptr;
        int n = 0;
        while (MovementReadAhead::Line* line = lines.next()) {
            last = line;
            ++n;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(n, 700);
        EXPECT_EQ(last->number, 700);
        EXPECT_TRUE(last->loneQuote);
    }
    {
        TextLineReader reader;
        ASSERT_TRUE(reader.open(test::writeFile(app, "e.txt", "")));
        MovementReadAhead lines(reader);
        EXPECT_EQ(lines.next(), nullptr);
    }
    {
        TextLineReader reader;
        ASSERT_TRUE(reader.open(test::writeFile(app, "s.txt", movementLines(5000))));
        MovementReadAhead lines(reader);
        for (int i = 0; i < 3; ++i) ASSERT_NE(lines.next(), nullptr);
    }
}
