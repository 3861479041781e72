/*
 * Runs one table of texts through two readers, movementAmount and localeNumber, and compares raw
 * values in ten-thousandths, so 1.00 is 10000. movementAmount is also given a thousands separator
 * and, with tutorialCents, takes the field as hundredths and reads only as far as it makes a
 * number. localeNumber knows the decimal separator alone and refuses a field that is not a number
 * as a whole. A new row therefore needs an expected result for each reader.
 */
#include "exchange/MovementNumbers.h"

#include <gtest/gtest.h>

using namespace orv;

// Amount fields and locale numbers over the shapes a movement file can hold: exponents, signs
// before and after, blanks, leading zeros, digits of other scripts, the edges of the amount
// range, rounding half to even at the fourth decimal, and text after the number.
TEST(MovementNumbers, ReadsFieldsAndLocaleNumbers)
{
    // With tutorialCents "7.05" means 0.0705, so amount is 705 while numberValue stays 70500. A
    // refused amount must come back as 0; numberValue is not compared when number is false.
    struct Case {
        const char16_t* field;
        char dec, thou;
        bool tutorialCents;
        qint64 amount;       // movementAmount, ten-thousandths
        bool amountOk;
        bool number;         // localeNumber
        qint64 numberValue;
    };
    // A tie goes to the even neighbour: 3.00005 is 30000.5 ten-thousandths and gives 30000,
    // 3.00015 is 30001.5 and gives 30002. The range is the same on both sides of zero:
    // 922337203685477.5807 fills a qint64, and -922337203685477.5808 is refused although its raw
    // value would still fit.
    const Case cases[] = {
        {u"1D2", '.', ',', false, 1000000, true, true, 1000000},
        {u"2E-2", '.', ',', false, 200, true, true, 200},
        {u"- 12", '.', ',', false, -120000, true, true, -120000},
        {u" 12 ", '.', ',', false, 120000, true, true, 120000},
        {u"922337203685477.5807", '.', ',', false, 9223372036854775807, true, true, 9223372036854775807},
        {u"922337203685477.5808", '.', ',', false, 0, false, false, 0},
        {u"-922337203685477.5808", '.', ',', false, 0, false, false, 0},
        {u"00012.30", '.', ',', false, 123000, true, true, 123000},
        {u"\u0661\u0662", '.', ',', false, 120000, true, true, 120000},
        {u"1e2", '.', ',', true, 10000, true, true, 1000000},
        {u"99999999999999999999", '.', ',', true, 0, false, false, 0},
        {u"12 34-", '.', ',', false, 0, false, false, 0},
        {u"1,5", ',', ',', false, 15000, true, true, 15000},
        {u".5", '.', ',', false, 5000, true, true, 5000},
        {u"5.", '.', ',', false, 50000, true, true, 50000},
        {u"-", '.', ',', false, 0, false, false, 0},
        {u"1e", '.', ',', false, 0, false, false, 0},
        {u"1e+", '.', ',', false, 0, false, false, 0},
        {u"0.000049999", '.', ',', false, 0, true, true, 0},
        {u"3.00005", '.', ',', false, 30000, true, true, 30000},
        {u"3.00015", '.', ',', false, 30002, true, true, 30002},
        {u"3.000150", '.', ',', false, 30002, true, true, 30002},
        {u"1E400", '.', ',', false, 0, false, false, 0},
        {u"1E-400", '.', ',', false, 0, true, true, 0},
        {u"+-1", '.', ',', false, 0, false, false, 0},
        {u"- 1 -", '.', ',', false, 0, false, false, 0},
        {u"\t7\t", '.', ',', false, 70000, true, true, 70000},
        {u" 1 2 . 5 x", '.', ',', true, 1250, true, false, 0},
        {u"-.5e1x", '.', ',', true, -500, true, false, 0},
        {u"000000000000000000000000001", '.', ',', false, 10000, true, true, 10000},
        {u"12.345.678", '.', ',', false, 123457, true, false, 0},
        {u"1'234", '.', '\'', false, 12340000, true, false, 0},
        {u"0", '.', ',', false, 0, true, true, 0},
        {u"-0", '.', ',', false, 0, true, true, 0},
        {u"0.00005", '.', ',', true, 0, true, true, 0},
        {u"0.0005", '.', ',', true, 0, true, true, 5},
        {u"5E-5", '.', ',', true, 0, true, true, 0},
        // Plain digits with a few decimals, the usual shape of a movement file.
        {u"99999999999999", '.', ',', false, 999999999999990000, true, true, 999999999999990000},
        {u"123.4567", '.', ',', false, 1234567, true, true, 1234567},
        {u"7.05", '.', ',', true, 705, true, true, 70500},
        {u"3,5", ',', '.', false, 35000, true, true, 35000},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the check below.
        bool ok = !c.amountOk;
        const Currency amount = movementAmount(field, QChar(c.dec), QChar(c.thou), c.tutorialCents, &ok);
        EXPECT_EQ(amount.raw(), c.amount) << field.toStdString();
        EXPECT_EQ(ok, c.amountOk) << field.toStdString();
        Currency value;
        EXPECT_EQ(localeNumber(field, QChar(c.dec), &value), c.number) << field.toStdString();
        if (c.number) EXPECT_EQ(value.raw(), c.numberValue) << field.toStdString();
    }
}
