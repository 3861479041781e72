/*
 * Parses delimited movement lines into ClsMovin records and checks the fields, the converted
 * amounts and the rows that StoreNewItem hands to a sink. The separators, the company number and
 * the positions of month, day and account type all come from the shared session, so a test sets
 * the session first, then parses, then stages. Staging also takes an AccountTypeSettings, which
 * decides the sides that become rows and their signs, and in Select mode it writes back to both
 * the settings and the session.
 */
#include "data/Session.h"
#include "exchange/ClsMovin.h"
#include "exchange/MovementNumbers.h"
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The company number matters as much as the separators: "001" has amounts read as hundredths,
// "002" as whole units.
void setSeparators(const char* company, const char* dec, const char* thou, const char* field = ",")
{
    // Comes before the assignments, so that positions and sizes set by an earlier test do not
    // carry over into this one.
    resetSession();
    session().companyNumber = company;
    session().decimalSep = dec;
    session().thousandsSep = thou;
    session().fieldSeparator = field;
    session().voucherSize = 6;
}

// The line is split with the separators the session holds at this moment, so setSeparators has to
// run first. A MovementLineError passes through to the caller.
ClsMovin parsed(const QString& line)
{
    ClsMovin m;
    m.delimitedString(line);
    return m;
}

} // namespace

TEST(MovementRecord, SplitsLinesIntoFields)
{
    setSeparators("002", ".", ",");
    struct Case {
        QString line;
        QStringList fields;   // date, center, debit, debit text, credit, credit text, voucher, day
        QString acctype;
    };
    // In the third row the first field ends at the comma inside the quotes and is "a with its
    // opening quote; dropping that quote and the last character leaves nothing. The next field,
    // b", does not begin with a quote and keeps the one at its end.
    const Case cases[] = {
        {"04/01/92,100,5110,Salaries,1010,Bank,V1,01,10,10,R", {"04/01/92", "100", "5110", "Salaries", "1010", "Bank", "V1", "01"}, "R"},
        // A quoted field loses its quote and the character before the separator.
        {"\"Main street\",100", {"Main street", "100", "", "", "", "", "", ""}, "E"},
        // Quotes do not protect a separator.
        {"\"a,b\",", {"", "b\"", "", "", "", "", "", ""}, "E"},
        // A line that ends with a separator leaves its empty last field unread.
        {"d,100,", {"d", "100", "", "", "", "", "", ""}, "E"},
        // An empty type field gives "E"; a twelfth field is ignored.
        {"d,c,a,x,b,y,v,dd,1,1,,Z", {"d", "c", "a", "x", "b", "y", "v", "dd"}, "E"},
        {"d,c,a,x,b,y,v,dd,1,1,C,Z", {"d", "c", "a", "x", "b", "y", "v", "dd"}, "C"},
        {"", {"", "", "", "", "", "", "", ""}, "E"},
    };
    for (const Case& c : cases) {
        const ClsMovin m = parsed(c.line);
        // The getters stand in the order of the fields list in Case; the two lists are compared
        // position by position.
        const QStringList got = {m.dateField(), m.Ccusto(), m.Conta(), m.Desconta(),
                                 m.Contacr(), m.Descontacr(), m.Docum(), m.Dia()};
        EXPECT_EQ(got, c.fields) << c.line.toStdString();
        EXPECT_EQ(m.acctype(), c.acctype) << c.line.toStdString();
    }
    // A field made of a lone double quote cannot be cut out.
    EXPECT_THROW(parsed("d,\",x"), MovementLineError);
    // The same holds when the lone quote ends the line and no separator follows it.
    EXPECT_THROW(parsed("d,\""), MovementLineError);
}

// The import reads every line into one record: nothing of a line stays for the next.
TEST(MovementRecord, OneRecordReadsLineAfterLine)
{
    setSeparators("002", ".", ",");
    ClsMovin m;
    m.delimitedString("04/01/92,100,5110,Salaries,1010,Bank,V1,01,x,10,R");
    // The ninth field is "x", which is no number for company 002. The flag is set here so that the
    // next line has something to clear.
    EXPECT_TRUE(m.amountFlag());
    const QString kept = m.Conta();   // a copy taken from the record stays as it was
    // This line has ten fields, so the type "R" of the line before must fall back to "E", and its
    // empty credit fields must replace "1010" and "Bank".
    m.delimitedString("d,200,5120,Rent,,,V2,02,5,6");
    EXPECT_EQ(QStringList({m.dateField(), m.Ccusto(), m.Conta(), m.Desconta(), m.Docum(), m.Dia()}),
              QStringList({"d", "200", "5120", "Rent", "V2", "02"}));
    EXPECT_FALSE(m.amountFlag());
    EXPECT_EQ(m.Valor().raw(), 50000);
    EXPECT_EQ(m.acctype(), "E");
    EXPECT_EQ(kept, "5110");
    // Stops after the second field: the texts after it must become empty and the amounts 5 and 6
    // of the line before must return to 0.
    m.delimitedString("e,300");
    EXPECT_EQ(QStringList({m.Ccusto(), m.Conta(), m.Desconta(), m.Contacr(), m.Docum(), m.Dia()}),
              QStringList({"300", "", "", "", "", ""}));
    EXPECT_EQ(m.Valor().raw(), 0);
    EXPECT_EQ(m.Dolares().raw(), 0);
}

TEST(MovementRecord, ConvertsAmounts)
{
    struct Case {
        const char *company, *dec, *thou;
        QString amount, dollars;
        qint64 valor, dolares;   // ten-thousandths
        bool amountFlag, dollarFlag;
    };
    // For company 001 "12345" is 123.45, raw 1234500, and "12.5" is 0.125, raw 1250. For company
    // 002 with a decimal comma "1,2,3" keeps its first comma and becomes 1.23, raw 12300. A value
    // beyond the amount range, such as 99999999999999999, gives 0 and sets the flag just as text
    // does.
    const Case cases[] = {
        // The tutorial company writes local amounts in hundredths and dollars with ".".
        {"001", ".", ",", "12345", "12.50", 1234500, 125000, false, false},
        {"001", ".", ",", "12.5", "0", 1250, 0, false, false},
        {"001", ",", ".", "12345", "12.50", 1234500, 125000, false, false},
        {"001", ".", ",", "abc", "", 0, 0, false, false},   // read as far as it makes a number
        {"001", ".", ",", " -1 234", "-3.5", -123400, -35000, false, false},
        // Other companies: thousands separators dropped, the first decimal separator kept.
        {"002", ",", ".", "1.234,56", "1,2,3", 12345600, 12300, false, false},
        {"002", ".", ",", "1,234.5", "", 12345000, 0, false, false},
        {"002", ".", ",", "abc", "7", 0, 70000, true, false},
        {"002", ".", ",", "5", "x1", 50000, 0, false, true},
        {"002", ".", ",", "15.5-", "+2", -155000, 20000, false, false},   // a trailing sign
        {"002", ".", ",", "0.00005", "0.00015", 0, 2, false, false},      // half to even
        {"002", ".", ",", "1e3", "99999999999999999", 10000000, 0, false, true},
    };
    for (const Case& c : cases) {
        // A semicolon separates the fields here because the amounts themselves contain commas and
        // points.
        setSeparators(c.company, c.dec, c.thou, ";");
        const ClsMovin m = parsed("d;c;a;x;b;y;v;dd;" + c.amount + ";" + c.dollars);
        const std::string what = std::string(c.company) + " " + c.dec + " [" + c.amount.toStdString() + "] [" +
                                 c.dollars.toStdString() + "]";
        EXPECT_EQ(m.Valor().raw(), c.valor) << what;
        EXPECT_EQ(m.Dolares().raw(), c.dolares) << what;
        EXPECT_EQ(m.amountFlag(), c.amountFlag) << what;
        EXPECT_EQ(m.dollarFlag(), c.dollarFlag) << what;
    }
    // The text has the given decimal separator, no thousands separator and no trailing zeros: raw
    // 10000000 is 1000.0000 and prints as "1000".
    EXPECT_EQ(plainAmountText(Currency::fromRaw(-1234500), ','), "-123,45");
    EXPECT_EQ(plainAmountText(Currency::fromRaw(10000000), '.'), "1000");
}

TEST(MovementRecord, StagesSidesWithTheirSigns)
{
    using Mode = AccountTypeSettings::Mode;
    // The sign applies to both amounts of the row, the local one and the dollars.
    struct Side {
        QString account;
        int sign;
    };
    struct Case {
        const char* what;
        Mode mode;
        int list;
        QString expense, revenue;
        long start, length;
        QString debit, credit;
        bool answer;
        std::vector<Side> rows;
        QString expenseAfter;
    };
    // An expense account counts plus on the debit side and minus on the credit side, a revenue
    // account the other way round; a side matching neither code gives no row, and the answer is
    // still true. In "third digit" the type digit of 412 is its third, 2, which equals the revenue
    // code, so the debit is -1. In "select: credit account last" the credit account 2100 turns the
    // expense code into "2", so only the credit side matches, with -1.
    const std::vector<Case> cases = {
        {"expense debit, revenue credit", Mode::Account, 0, "4", "3", 1, 1, "4110", "3100", true, {{"4110", 1}, {"3100", 1}}, "4"},
        {"swapped", Mode::Account, 0, "4", "3", 1, 1, "3100", "4110", true, {{"3100", -1}, {"4110", -1}}, "4"},
        {"equal codes: revenue wins", Mode::Account, 0, "4", "4", 1, 1, "4110", "4200", true, {{"4110", -1}, {"4200", 1}}, "4"},
        {"no code", Mode::Account, 0, "5", "4", 1, 1, "1010", "2110", true, {}, "5"},
        // The type digits are compared with the first characters of the code.
        {"third digit", Mode::Account, 0, "9", "2", 3, 1, "412", "2", true, {{"412", -1}}, "9"},
        {"code as wide as the account", Mode::Account, 0, "9", "002", 3, 1, "412", "1", true, {}, "9"},
        {"select: credit account last", Mode::Select, 0, "1", "1", 9, 9, "4100", "2100", true, {{"2100", -1}}, "2"},
        {"select: blank credit", Mode::Select, 0, "1", "1", 9, 9, "4100", "  ", true, {{"4100", 1}}, "4"},
        {"select: zero account passed over", Mode::Select, 0, "7", "1", 9, 9, "4100", "0000", true, {{"4100", 1}}, "4"},
        {"select: account not a number", Mode::Select, 0, "1", "1", 9, 9, "41A0", "2100", false, {}, "1"},
        {"select capital: codes kept", Mode::Select, 2, "5", "4", 9, 9, "5110", "4110", true, {{"5110", 1}, {"4110", 1}}, "5"},
    };
    for (const Case& c : cases) {
        setSeparators("002", ".", ",");
        session().accTypeStart = c.start;
        session().accTypeLength = c.length;
        // Made anew for each case, because StoreNewItem can change the expense code and a later
        // case would start from the changed one.
        AccountTypeSettings types;
        types.mode = c.mode;
        types.listChoice = c.list;
        types.expenseCode = c.expense;
        types.revenueCode = c.revenue;
        test::CollectedRows sink;
        const ClsMovin m = parsed("04/01/92,100," + c.debit + ",d," + c.credit + ",c,V1,01,10,2");
        EXPECT_EQ(m.StoreNewItem(sink, types), c.answer) << c.what;
        ASSERT_EQ(sink.rows.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(sink.rows[i].conta, c.rows[i].account) << c.what;
            EXPECT_EQ(sink.rows[i].valor.raw(), c.rows[i].sign * 100000) << c.what;
            EXPECT_EQ(sink.rows[i].dolares.raw(), c.rows[i].sign * 20000) << c.what;
        }
        EXPECT_EQ(types.expenseCode, c.expenseAfter) << c.what;
        if (c.mode == Mode::Select) {
            // The start position 9 is replaced by 1 in the session, even in the case where
            // StoreNewItem answers false.
            EXPECT_EQ(session().accTypeStart, 1) << c.what;
        }
    }
}

TEST(MovementRecord, StagedRowFields)
{
    setSeparators("002", ".", ",", "\t");
    Session& s = session();
    // Positions count from 0: in "15/04/1992" the month "04" begins at 3 and the day at 0.
    s.monthLoc = 3;   // "01/04/1992": the month follows the day
    s.dayLoc = 0;
    s.voucherSize = 4;
    s.accTypeStart = 1;
    s.accTypeLength = 1;
    AccountTypeSettings types;
    types.expenseCode = "5";
    types.revenueCode = "4";
    // The character takes two bytes in UTF-8, so the limit of 40 checked below must count
    // characters and not bytes.
    const QString longText = QString(45, QChar(0x00E9));   // 45 characters, each one character
    const QString longType = QString(260, 'T');
    const ClsMovin m = parsed("15/04/1992\t300\t5310\t" + longText + "\t4170\tInterest\tAB12345\t15 April\t7\t8\t" + longType);
    EXPECT_EQ(m.Mes().toString(), "04");
    test::CollectedRows sink;
    ASSERT_TRUE(m.StoreNewItem(sink, types));
    ASSERT_EQ(sink.rows.size(), 2u);
    // The debit side is staged before the credit side. Both references point into sink.rows and
    // must not be read after it is cleared further down.
    const StagedRow& debit = sink.rows[0];
    const StagedRow& credit = sink.rows[1];
    EXPECT_EQ(debit.mes, "04");
    EXPECT_EQ(debit.dia, "15");
    EXPECT_EQ(debit.docum, "AB12");
    EXPECT_EQ(debit.desconta, longText.left(40));
    EXPECT_EQ(debit.accType.size(), 250);
    EXPECT_EQ(debit.subconta, "001");
    EXPECT_EQ(debit.budType, "H");
    EXPECT_EQ(credit.conta, "4170");
    EXPECT_EQ(credit.desconta, "Interest");
    EXPECT_EQ(credit.chaveIn, "3005310");   // the debit account on the credit row too
    EXPECT_EQ(credit.valor.raw(), 70000);

    // A line of eight fields stages its sides with amount 0.
    const ClsMovin eight = parsed("01/04/1992\t300\t5310\tx\t4170\ty\tV\t01");
    // The sink gathers rows over calls; without clearing it the count below would include the
    // first line's two rows.
    sink.rows.clear();
    ASSERT_TRUE(eight.StoreNewItem(sink, types));
    ASSERT_EQ(sink.rows.size(), 2u);
    EXPECT_TRUE(sink.rows[0].valor.isZero());
    // An amount that is not a number stages nothing.
    sink.rows.clear();
    // Both accounts match a type code here, so it is the amount "abc" alone that makes the answer
    // false.
    EXPECT_FALSE(parsed("01/04/1992\t300\t5310\tx\t4170\ty\tV\t01\tabc\t1").StoreNewItem(sink, types));
    EXPECT_TRUE(sink.rows.empty());
}
