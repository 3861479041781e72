/*
 * Checks the way of a payroll line from the text file to a row of the payroll table, first one
 * record at a time, then a whole file per run. A record reads its line with delimitedString, and
 * StoreNewItem then applies the run's options, finds the exchange rate and stores the row; each
 * step can refuse the line with a reason. importPayrollFile goes through a whole file and tells
 * two outcomes apart: a failure that ends the run with the table as it was, and lines rejected
 * while the others are stored. The separators are taken from the shared session, so the tests set
 * them before reading. The last tests cover the salary review figures and what the update window
 * is given.
 */
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "reference/Clspayroll.h"
#include "reference/PayrollImport.h"
#include "reference/PayrollUpdate.h"
#include "support/TestAppFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;

namespace {

// GoogleTest builds a new fixture for each test. The folder is a member, so it is there before the
// constructor's body opens the tutorial year and goes away only after the test has ended.
struct PayrollFile : ::testing::Test {
    test::TestAppFolder app;
    PayrollFile()
    {
        test::openTutorialYear();
        session().fyEnds = "12";
        session().fyStatus = "R";   // the payroll import runs in a revised or next year
    }
    // The stored row as "field=value" texts, in the order of the table.
    static QString lastRow()
    {
        // The highest rowid is taken as the row stored last, so call this right after a store and
        // before anything else adds to the table.
        Database fy = Database::openApp(session().fyDatabaseFile);
        Recordset rs = fy.query("SELECT PayCostCenter, PayEmployeeID, PayEmployeeName, PayLocalSalary, "
                                "PayBudgetSalary, PaySalaryType, PayIncrease, PayStartMonth, PayVacationMonth, "
                                "payexchangerate, payincreasetype, paycurrency, paybeginpay, payendpay "
                                "FROM payroll ORDER BY rowid DESC LIMIT 1");
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            // The column's position chooses its form, so a change to the SELECT must be followed
            // here. Columns 3 and 4, the two salaries, show two decimals (2500.00); 6 and 9, the
            // increase and the exchange rate, show as plain numbers (3.5, and 1 for 1.0). A NULL
            // is written as "null" to keep it apart from an empty text, which leaves nothing
            // between the bars.
            out << (v.isNull() ? QStringLiteral("null")
                    : i == 3 || i == 4 ? rs.currency(i).toString(2)
                    : i == 6 || i == 9 ? QString::number(rs.real(i))
                                       : rs.text(i));
        }
        return out.join('|');
    }
    // Center 310 pays in currency 002, which has a rate of 2 on 10 March 1992 and an average of
    // 1.5 for that month.
    static void useForeignCenter()
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec("UPDATE costcenter SET CurrencyId = '002' WHERE costcenterno = '310'");
        Database cur = Database::openApp(currencyFileName());
        // The whole year's rates of 002 go before the one day and the one month are added. That is
        // what lets the cases count on 11 March 1992 having no rate and April 1992 no average.
        cur.exec("DELETE FROM currencyrate WHERE CurrencyId = '002' AND CurrencyYear = '1992'");
        cur.exec("DELETE FROM curraverages WHERE CurrencyId = '002' AND CurrencyYear = '1992'");
        cur.exec("INSERT INTO currencyrate (CurrencyId, CurrencyYear, CurrencyMonth, CurrencyDay, ExchangeRate) "
                 "VALUES ('002', '1992', '03', '10', 2.0)");
        cur.exec("INSERT INTO curraverages (CurrencyId, CurrencyYear, CurrencyMo, AvgExchRate, daysnegotiated) "
                 "VALUES ('002', '1992', '03', 1.5, 1)");
    }
};

} // namespace

// One line of a payroll file through the record: the row it stores, or its refusal.
TEST_F(PayrollFile, LinesBecomeRows)
{
    struct Case {
        const char* name;
        QString separator;
        QString company;
        QString decimalSep;
        QString line;
        std::function<void(PayrollOptions&)> options;
        // The stored row; "E: why" refused while reading; "status 1: why" refused while storing.
        QString expected;
    };
    const auto file = [](PayrollOptions&) {};
    // The text is captured by value because the returned function runs later, in the loop over the
    // cases, when the parameter of this lambda is long gone. The rate stays text here: reading it,
    // and refusing "0.5x", is left to the code under test.
    const auto rate = [](QString text) {
        return [text](PayrollOptions& o) {
            o.translate = o.byRate = true;
            o.rateText = text;
        };
    };
    // Sets one of the two ways to look up a stored rate, by day or by monthly average. Year, month
    // and day are filled in for both, and the average cases show that the day does not count
    // there: "Text1" or an empty day still finds the average of 1992-03.
    const auto stored = [](bool byDay, QString year, QString month, QString day) {
        return [=](PayrollOptions& o) {
            o.translate = true;
            (byDay ? o.byDate : o.byAverage) = true;
            o.year = year;
            o.month = month;
            o.day = day;
        };
    };
    useForeignCenter();
    // An expected row reads center, employee, name, local salary, budget salary, M or A, increase,
    // start month, vacation month, rate, increase type, currency, first and last month of pay.
    // Fields the line leaves out become increase 0, start month 01 and vacation month 00. With a
    // rate only the budget salary changes: 1000 at 0.5 is stored as 1000.00 local and 500.00
    // budget. The increase type is 1 from the file, 0 from the run and 2 from the table.
    const std::vector<Case> cases{
        {"full line", ";", "001", ".", "100;E01;Employee 1;2500;3.5;07;12", file,
         "100|E01|Employee 1|2500.00|2500.00|M|3.5|07|12|1|1|001|01|12"},
        {"no name, three fields missing", ";", "001", ".", "100;E02;;1800", file,
         "100|E02|xx..........xx|1800.00|1800.00|M|0|01|00|1|1|001|01|12"},
        {"a start month of one digit is refused", ";", "001", ".", "100;E03;Employee 3;1800;;7", file,
         "status 1: The increase start month \"7\" is not a month from 01 to 12."},
        {"a vacation month out of range is refused", ";", "001", ".", "100;E03;Employee 3;1800;;03;13", file,
         "status 1: The vacation month \"13\" is not a month from 01 to 12."},
        {"start month 00 is refused", ";", "001", ".", "100;E03;Employee 3;1800;2;00", file,
         "status 1: The increase start month \"00\" is not a month from 01 to 12."},
        {"vacation 00: no vacation month", ";", "001", ".", "100;E03;Employee 3;1800;2;03;00", file,
         "100|E03|Employee 3|1800.00|1800.00|M|2|03|00|1|1|001|01|12"},
        {"ends after an empty salary", ";", "001", ".", "100;E04;Employee 4;;", file,
         "100|E04|Employee 4|0.00|0.00|M|0|01|00|1|1|001|01|12"},
        {"quoted fields", ",", "001", ".", "\"100\",\"E05\",\"Employee 5\",\"900\"", file,
         "100|E05|Employee 5|900.00|900.00|M|0|01|00|1|1|001|01|12"},
        {"a quoted name holding the separator is one field", ",", "001", ".", "100,E05,\"Office, North\",900,2", file,
         "100|E05|Office, North|900.00|900.00|M|2|01|00|1|1|001|01|12"},
        {"a doubled quote inside quotes is one quote", ";", "001", ".", "100;E05;\"The \"\"Boss\"\"\";900", file,
         "100|E05|The \"Boss\"|900.00|900.00|M|0|01|00|1|1|001|01|12"},
        {"a quoted salary with a thousands separator", ",", "001", ".", "100,E05,N,\"1,234.50\",,03", file,
         "100|E05|N|1234.50|1234.50|M|0|03|00|1|1|001|01|12"},
        {"an empty quoted field", ",", "001", ".", "100,\"\",N,5", file,
         "100||N|5.00|5.00|M|0|01|00|1|1|001|01|12"},
        {"a quote that is never closed", ",", "001", ".", "100,E05,\"Office, North,900", file,
         "E: A field that begins with a double quote has no closing quote."},
        {"a lone quote as a field", ";", "001", ".", "100;\";N;900", file,
         "E: A field that begins with a double quote has no closing quote."},
        {"tutorial company reads '.' whatever the locale", ";", "001", ",", "100;E06;A;1234.50;1.5", file,
         "100|E06|A|1234.50|1234.50|M|1.5|01|00|1|1|001|01|12"},
        {"another company in its own locale", ";", "002", ",", "100;E07;B;1234,50", file,
         "100|E07|B|1234.50|1234.50|M|0|01|00|1|1|001|01|12"},
        {"annual salaries, default increase of the run", "\t", "001", ".", "200\tE08\tC\t96000\t9\t04\t07",
         [](PayrollOptions& o) {
             // The line brings increase 9, start month 04 and vacation month 07. The run's 2.5 and
             // 03 take the place of the first two, while 07 still comes from the line. An annual
             // salary is stored undivided, as 96000.00 with type A.
             o.monthly = false;
             o.increase = PayrollOptions::Increase::Run;
             o.runPercent = "2.5";
             o.runStartMonth = "03";
         },
         "200|E08|C|96000.00|96000.00|A|2.5|03|07|1|0|001|01|12"},
        {"salary review table", "\t", "001", ".", "200\tE09\tD\t1000\t9\t04\t07",
         [](PayrollOptions& o) { o.increase = PayrollOptions::Increase::Table; },
         "200|E09|D|1000.00|1000.00|M|0|01|07|1|2|001|01|12"},
        {"typed rate", "\t", "001", ".", "200\tE10\tE\t1000", rate(" 0.5"),
         "200|E10|E|1000.00|500.00|M|0|01|00|0.5|1|001|01|12"},
        {"typed rate in a comma locale", "\t", "002", ",", "200\tE10\tE\t1000", rate("1,25"),
         "200|E10|E|1000.00|1250.00|M|0|01|00|1.25|1|001|01|12"},
        {"empty typed rate", "\t", "001", ".", "200\tE11\tF\t1000", rate(""),
         "status 1: The conversion rate \"\" is not a number above 0."},
        {"typed rate that is not a number", "\t", "001", ".", "200\tE11\tF\t1000", rate("0.5x"),
         "status 1: The conversion rate \"0.5x\" is not a number above 0."},
        {"typed rate of 0", "\t", "001", ".", "200\tE11\tF\t1000", rate("0"),
         "status 1: The conversion rate \"0\" is not a number above 0."},
        {"rate of the day", "\t", "001", ".", "310\tE12\tG\t1000", stored(true, "1992", "03", "10"),
         "310|E12|G|1000.00|2000.00|M|0|01|00|2|1|002|01|12"},
        {"no rate on the day", "\t", "001", ".", "310\tE12\tG\t1000", stored(true, "1992", "03", "11"),
         "status 1: No exchange rate above 0 is stored for currency 002, day 1992-03-11."},
        {"no day picked", "\t", "001", ".", "310\tE12\tG\t1000", stored(true, "Text1", "Text1", "Text1"),
         "status 1: No exchange rate above 0 is stored for currency 002, day Text1-Text1-Text1."},
        {"average of the month", "\t", "001", ".", "310\tE12\tG\t1000", stored(false, " 1992", "03", "Text1"),
         "310|E12|G|1000.00|1500.00|M|0|01|00|1.5|1|002|01|12"},
        {"no average for the month", "\t", "001", ".", "310\tE12\tG\t1000", stored(false, "1992", "04", ""),
         "status 1: No average rate above 0 is stored for currency 002, month 1992-04."},
        {"a dollar center is translated by 1", "\t", "001", ".", "200\tE12\tG\t1000",
         stored(true, "1992", "03", "11"), "200|E12|G|1000.00|1000.00|M|0|01|00|1|1|001|01|12"},
        {"unknown cost center", "\t", "001", ".", "999\tE13\tH\t1000", file, "E: Cost center 999 does not exist."},
        {"empty line", "\t", "001", ".", "", file, "E: The line is empty."},
        {"increase that is not a number", "\t", "001", ".", "100\tE14\tI\t1000\tabc", file,
         "status 1: The increase \"abc\" is not a number."},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        session().fieldSeparator = tc.separator;
        session().companyNumber = tc.company;
        session().decimalSep = tc.decimalSep;
        // The thousands separator is always the opposite sign of the decimal one, so the two never
        // coincide. The salary "1,234.50" depends on this: its comma must be read as grouping.
        session().thousandsSep = tc.decimalSep == "," ? "." : ",";
        // Context and record are made anew for each case, after the session is set, so nothing
        // they hold from one case reaches the next. The table does keep the rows of earlier cases,
        // and some of those share a center and employee number.
        PayrollContext context;
        Clspayroll record;
        // Reading reports through this text: it stays "A" for a line that was taken and becomes
        // "E" for a refused one, with the reason in refusal(). Refused lines stop here and are not
        // passed to StoreNewItem.
        QString status = "A";
        record.delimitedString(tc.line, context, status);
        if (tc.expected.startsWith("E: ")) {
            EXPECT_EQ(status, "E");
            EXPECT_EQ(record.refusal(), tc.expected.mid(3));
            continue;
        }
        ASSERT_EQ(status, "A");
        PayrollOptions options;
        // The options come in after the line has been read, so a bad rate, or a day without one,
        // shows up as a refusal by StoreNewItem and not by delimitedString.
        tc.options(options);
        Database fy = Database::openApp(session().fyDatabaseFile);
        Recordset rs = fy.table("payroll");
        // Neither of the two results, 1 for refused and 2 for stored, so the checks below prove
        // that StoreNewItem set it.
        int storeStatus = -1;
        const bool stored = record.StoreNewItem(rs, storeStatus, options, context);
        if (tc.expected.startsWith("status 1: ")) {
            EXPECT_FALSE(stored);
            EXPECT_EQ(storeStatus, 1);
            EXPECT_EQ(record.refusal(), tc.expected.mid(10));
            continue;
        }
        EXPECT_TRUE(stored);
        EXPECT_EQ(storeStatus, 2);
        EXPECT_EQ(lastRow(), tc.expected);
    }
}

// A salary that is not a number ends the run before anything is stored, naming its line; a
// quoted name that holds the separator no longer spills into the salary.
TEST_F(PayrollFile, SalaryThatIsNotANumberEndsTheRun)
{
    session().fieldSeparator = ",";
    const qint64 before = test::fyScalar("SELECT count(*) FROM payroll").toLongLong();
    const QString file = test::writeFile(app, "pay.txt",
                                         "100,E05,\"Office, North\",900\r\n110,E06,\"Smith, John\",1.000\r\n"
                                         "200,E07,\"Doe, Jane\",n/a\r\n");
    PayrollRunResult run = importPayrollFile(file, PayrollOptions{}, true);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.failure, "Line 3: the salary \"n/a\" is not a number.");
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), before);

    session().fieldSeparator = "\t";
    // Writes over the same pay.txt, so the path in file still holds for the second run. The
    // separator was changed to a tab just before, to match the new lines.
    test::writeFile(app, "pay.txt", "100\tA1\tOne\t10\r\n110\tA2\tTwo\tabc\r\n");
    run = importPayrollFile(file, PayrollOptions{}, true);
    EXPECT_EQ(run.failure, "Line 2: the salary \"abc\" is not a number.");
}

// The shipped payroll of the tutorial year, imported over the rows present.
TEST_F(PayrollFile, ShippedFileImports)
{
    const QString file = app.file("PAY001-1992.txt");
    PayrollOptions options;
    const qint64 before = test::fyScalar("SELECT count(*) FROM payroll").toLongLong();
    // With false the 25 lines are added to what the table holds; with true, further down, they
    // take its place and the count is 25 whatever was there before.
    PayrollRunResult run = importPayrollFile(file, options, false);
    ASSERT_TRUE(run.completed) << run.failure.toStdString();
    EXPECT_EQ(run.counts.inputRecords, 25);
    EXPECT_EQ(run.counts.imported(), 25);
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), before + 25);

    run = importPayrollFile(file, options, true);
    ASSERT_TRUE(run.completed);
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), 25);
    // Vacation month and start month joined in that order: "00" for no vacation month, then "01"
    // for the start month.
    EXPECT_EQ(test::fyScalar("SELECT PayVacationMonth || PayStartMonth FROM payroll WHERE PayEmployeeID = 'E1005'")
                  .toString(),
              "0001");
    EXPECT_EQ(test::fyScalar("SELECT PayIncrease FROM payroll WHERE PayEmployeeID = 'E2001'").toDouble(), 4.0);
    // The sum is in ten-thousandths, as the column stores its amounts: 833500000 stands for
    // 83350.00.
    EXPECT_EQ(test::fyScalar("SELECT sum(PayBudgetSalary) FROM payroll").toLongLong(), 833500000);
}

// Sets the two kinds of trouble in a file side by side: a salary that is not a number ends the
// whole run, while an unknown center, an empty line or a bad percent costs just that line. The
// table's count is followed from one run to the next, so the order of the runs matters: 25 rows at
// first, 6 after the one that completes, and still 6 after those that do not.
TEST_F(PayrollFile, CountsAndFailedRuns)
{
    // A salary that is not a number ends the run while reading.
    const QString file = test::writeFile(app, "pay.txt",
                                         "100\tA1\tOne\t10\r\n110\tA2\tTwo\t20\r\n999\tA3\tX\t30\r\n"
                                         "200\tA4\tFour\t40\r\n998\tA5\tY\t50\r\n210\tA6\tSix\t60\r\n"
                                         "\r\n300\tA8\tEight\t80\r\n310\tA9\tNine\tabc\r\n");
    PayrollRunResult run = importPayrollFile(file, PayrollOptions{}, true);
    EXPECT_FALSE(run.completed);   // line 9's salary is not a number: nothing is stored
    EXPECT_EQ(run.failure, "Line 9: the salary \"abc\" is not a number.");
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), 25);

    // Ten lines: two unknown centers, an empty line, a percent a field will not take.
    test::writeFile(app, "pay.txt",
                    "100\tA1\tOne\t10\r\n110\tA2\tTwo\t20\r\n999\tA3\tX\t30\r\n200\tA4\tFour\t40\r\n"
                    "998\tA5\tY\t50\r\n210\tA6\tSix\t60\r\n\r\n300\tA8\tEight\t80\r\n310\tA9\tNine\t90\r\n"
                    "310\tA10\tTen\t100\tnot a percent\r\n");
    run = importPayrollFile(file, PayrollOptions{}, true);
    ASSERT_TRUE(run.completed) << run.failure.toStdString();
    EXPECT_EQ(run.counts.inputRecords, 10);
    // As LinesBecomeRows shows, a record refuses unknown centers and empty lines on reading but a
    // bad percent on storing. Both kinds are counted here as input errors. The empty line also
    // counts as a record and keeps its number, so the lines after it are numbered as in the file.
    EXPECT_EQ(run.counts.inputErrors, 4);   // two centers, the empty line, the percent
    EXPECT_EQ(run.counts.duplicated, 0);
    EXPECT_EQ(run.counts.rejected(), 4);
    EXPECT_EQ(run.counts.imported(), 6);
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), 6);
    // Each line not stored, by its number, with why and as it was read.
    QStringList rejected;
    for (const PayrollRejectedLine& r : run.rejected) rejected << QString::number(r.line) + "|" + r.reason + "|" + r.text;
    EXPECT_EQ(rejected, (QStringList{"3|Cost center 999 does not exist.|999\tA3\tX\t30",
                                     "5|Cost center 998 does not exist.|998\tA5\tY\t50", "7|The line is empty.|",
                                     "10|The increase \"not a percent\" is not a number.|310\tA10\tTen\t100\tnot a percent"}));

    EXPECT_FALSE(importPayrollFile({}, PayrollOptions{}, true).completed);
    EXPECT_FALSE(importPayrollFile(app.file("missing.txt"), PayrollOptions{}, true).completed);

    // More lines than the counters hold: the run ends before anything is stored.
    QByteArray big;
    // The <= makes MaxPayrollLines + 1 lines, one more than allowed. The lines are all alike and
    // well formed, which leaves their number as the reason the run ends.
    for (int i = 0; i <= MaxPayrollLines; ++i) big += "100\tB\tName\t1\r\n";
    test::writeFile(app, "big.txt", big);
    run = importPayrollFile(app.file("big.txt"), PayrollOptions{}, true);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), 6);
}

// Translation options that cannot give a rate stop the run before anything is stored; a line
// whose currency has no rate is an input error and is not stored.
TEST_F(PayrollFile, TranslationWithoutARate)
{
    // Center 310 now pays in 002 while center 200 stays in 001. The file has one line of 1000 for
    // center 200 and lines of 1000 and 500 for 310, so a missing rate for 002 costs two of the
    // three.
    useForeignCenter();
    const QString file = test::writeFile(app, "pay.txt",
                                         "200\tA1\tOne\t1000\r\n310\tA2\tTwo\t1000\r\n310\tA3\tThree\t500\r\n");
    struct Case {
        const char* name;
        QString decimalSep;
        std::function<void(PayrollOptions&)> options;
        QString failure;    // the run is refused with it; empty: the run completes
        int imported;
        int inputErrors;
        qint64 budgetTotal;   // sum of PayBudgetSalary, ten-thousandths
    };
    auto byRate = [](QString text) {
        return [text](PayrollOptions& o) {
            o.translate = o.byRate = true;
            o.rateText = text;
        };
    };
    auto byDate = [](QString year, QString month, QString day) {
        return [=](PayrollOptions& o) {
            o.translate = o.byDate = true;
            o.year = year;
            o.month = month;
            o.day = day;
        };
    };
    // The totals follow from the three salaries. A typed rate applies to every line: 2500 at 1.25
    // is 3125. A stored rate applies to 310 alone: 1000 + 1500 at 2 is 4000, and without a rate
    // that day just the 1000 of center 200 is left. A run refuses "Text1" as nothing chosen before
    // it looks at any line, whereas a single record in LinesBecomeRows merely finds no rate for
    // it.
    const std::vector<Case> cases{
        {"translation without a way to translate", ".", [](PayrollOptions& o) { o.translate = true; },
         "Choose how to translate: a rate, a day or a month's average.", 0, 0, 0},
        {"empty rate box", ".", byRate(""), "No conversion rate was typed.", 0, 0, 0},
        {"rate that is not a number", ".", byRate("1.2.5"), "The conversion rate \"1.2.5\" is not a number.", 0, 0, 0},
        {"rate of 0", ".", byRate("0"), "Conversion rate can not be zero or negative!", 0, 0, 0},
        {"rate in a comma locale", ",", byRate("1,25"), "", 3, 0, 3125 * 10000},
        {"date option, no day picked", ".", byDate("Text1", "Text1", "Text1"),
         "No day was chosen for the rate: pick it in the calendar.", 0, 0, 0},
        {"average option, no month picked", ".",
         [](PayrollOptions& o) {
             o.translate = o.byAverage = true;
             o.year = o.month = "Text1";
         },
         "No month was chosen for the average rate: pick it in the calendar.", 0, 0, 0},
        {"a day without a rate for 002", ".", byDate(" 1992", "03", "11"), "", 1, 2, 1000 * 10000},
        {"a day with a rate for 002", ".", byDate(" 1992", "03", "10"), "", 3, 0, 4000 * 10000},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The amounts in the file have no decimals, so the separators matter here to the typed
        // rate alone.
        session().decimalSep = tc.decimalSep;
        session().thousandsSep = tc.decimalSep == "," ? "." : ",";
        PayrollOptions options;
        tc.options(options);
        // Counted again for each case, because a case that completes replaces the rows: the
        // refused ones after the comma rate start from its 3 rows.
        const qint64 before = test::fyScalar("SELECT count(*) FROM payroll").toLongLong();
        const PayrollRunResult run = importPayrollFile(file, options, true);
        if (!tc.failure.isEmpty()) {
            EXPECT_FALSE(run.completed);
            EXPECT_EQ(run.failure, tc.failure);
            EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), before);
            continue;
        }
        ASSERT_TRUE(run.completed) << run.failure.toStdString();
        EXPECT_EQ(run.counts.inputRecords, 3);
        EXPECT_EQ(run.counts.imported(), tc.imported);
        EXPECT_EQ(run.counts.inputErrors, tc.inputErrors);
        EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), tc.imported);
        EXPECT_EQ(test::fyScalar("SELECT sum(PayBudgetSalary) FROM payroll").toLongLong(), tc.budgetTotal);
        // A rate is stored with each row, also for center 200, whose currency needs no translation
        // and gets 1.
        EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll WHERE payexchangerate IS NULL").toLongLong(), 0);
    }
}

// Loads the salary review, changes its first month and saves it twice, to show that weeks and
// percentages can be saved apart.
TEST_F(PayrollFile, SalaryReviewRows)
{
    SalaryReview review = loadSalaryReview();
    EXPECT_EQ(review.percent[6], 3.0);
    EXPECT_EQ(weeksTotal(review.weeks), 16);
    // The total is rounded after each addition, a half going to the even number. Rounding halves
    // up would give 2, 3 and then 4.
    EXPECT_EQ(weeksTotal({1.5, 0.5, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 2);   // 2, then 2.5 -> 2 twice
    review.weeks[0] = 3;
    review.percent[0] = 1.5;
    // Without percentages only the weeks are written: the 1.5 set above is not saved and the
    // stored 0 stays. Passing their address, as below, saves them too.
    saveSalaryReview(nullptr, review.weeks);
    SalaryReview back = loadSalaryReview();
    EXPECT_EQ(back.weeks[0], 3.0);
    EXPECT_EQ(back.percent[0], 0.0);
    saveSalaryReview(&review.percent, review.weeks);
    EXPECT_EQ(loadSalaryReview().percent[0], 1.5);
}

// What the payroll update window offers: the working centers with their currencies, the merit
// percentages of the year, and the currency of a center typed on a line.
TEST_F(PayrollFile, UpdateWindowSetup)
{
    const PayrollUpdateSetup setup = readPayrollUpdateSetup();
    QStringList centers;
    // useForeignCenter() is not called in this test, so 310 is listed with 001 like the others.
    for (const PayrollCenter& c : setup.centers) centers << c.number + ' ' + c.name + ' ' + c.currency;
    EXPECT_EQ(centers, QStringList({"100 Sales 001", "110 Customer Service 001", "200 Production 001",
                                    "210 Maintenance 001", "300 Finance 001", "310 Human Resources 001"}));
    // An ASSERT, because the lines below dereference merit and must not run when there is none.
    ASSERT_TRUE(setup.merit);
    EXPECT_EQ((*setup.merit)[6], 3);   // July
    EXPECT_EQ((*setup.merit)[0], 0);
    EXPECT_EQ(payrollCenterCurrency("100"), "001");
    // An unknown center gives no value at all, which a caller can tell from a center with an empty
    // currency.
    EXPECT_EQ(payrollCenterCurrency("999"), std::nullopt);
}
