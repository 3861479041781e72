/*
 * Checks the text lines, the file and the mail that BudgetExport makes from a year's budgets. The
 * fixture replaces the accounts and rules of the tutorial year with four known accounts and gives
 * the corporate groups known budgets, so each expected line can be worked out by hand. Amounts are
 * stored as whole numbers, 10000 standing for 1.00. The separators, the first month and the
 * default-group switch are taken from the session, which the tests change between calls.
 */
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "exchange/BudgetExport.h"
#include "ExchangeTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orv;

namespace {

struct ExportFixture : ::testing::Test {
    test::TestAppFolder app;
    ExportFixture()
    {
        test::openTutorialYear();
        // Must follow openTutorialYear, which sets the start to "01".
        session().fyBegins = "04";   // the year runs April to March
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec("DELETE FROM accounts");
        fy.exec("DELETE FROM budgetrules");
        QStringList cols;
        // Columns and values both run January to December here; the fiscal order in the expected
        // lines comes from the export alone.
        for (int m = 1; m <= 12; ++m) cols << budgetColumn(m);
        auto account = [&](const char* center, const char* acc, const char* vendor, QList<qint64> months, const char* mode) {
            QVariantList values = {center, acc, vendor};
            qint64 year = 0;
            for (qint64 v : months) {
                values << v;
                year += v;
            }
            // The thirteenth value, the sum of the twelve months, goes into budgetcy.
            values << year;
            fy.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber, " + cols.join(", ") +
                        ", budgetcy) VALUES (?, ?, ?" + QString(", ?").repeated(13) + ")",
                    values);
            // A null mode stores the account without a rule.
            if (mode)
                fy.exec("INSERT OR IGNORE INTO budgetrules (CcenterNo, AccNumber, AccName, CalcMode) VALUES (?, ?, 'x', ?)",
                        {center, acc, mode});
        };
        // Center 200 is stored before 100, so the expected order of centers cannot come from
        // insertion order. The fourth value, April, opens the fiscal year as -15.00; December's
        // 12.50 lands in ninth place, and the year comes to -2.50.
        account("200", "5220", "001", {0, 0, 0, -150000, 0, 0, 0, 0, 0, 0, 0, 125000}, "E");
        account("100", "5110", "001", {10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 110000, 120000}, "E");
        account("100", "4110", "001", {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "R");   // revenue: not exported
        account("300", "5310", "001", {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr);   // no rule
        QStringList groupBudgets;
        for (const char* m : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
            groupBudgets << QString("grcorpb%1 = 0").arg(m);
        // No WHERE: every group is zeroed first, which is why group 005 later shows 0.00.
        fy.exec("UPDATE CorpGroup SET " + groupBudgets.join(", "));
        // November and December hold 10.004 each, which prints as 10.00. The stored sum is 10 x
        // 100000 + 2 x 100040 = 1200080, so the year prints as 120.01, where adding the printed
        // months would give 120.00.
        fy.exec("UPDATE CorpGroup SET " + QStringList{"grcorpbjan = 100000", "grcorpbfeb = 100000", "grcorpbmar = 100000",
                                                      "grcorpbapr = 100000", "grcorpbmay = 100000", "grcorpbjun = 100000",
                                                      "grcorpbjul = 100000", "grcorpbaug = 100000", "grcorpbsep = 100000",
                                                      "grcorpboct = 100000", "grcorpbnov = 100040", "grcorpbdec = 100040"}
                                                .join(", ") +
                " WHERE GRcorpGroup = '004'");
    }
    // Read back without text mode, so the CRLF line ends are compared as written.
    QByteArray exported(const QStringList& lines)
    {
        BudgetExport::writeFile(app.file("BE.txt"), lines);
        QFile f(app.file("BE.txt"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST_F(ExportFixture, CostCentersInFiscalOrderByteExact)
{
    session().rptAccType = "R";   // left by another window: the export takes the type it is given
    const QByteArray bytes = exported(BudgetExport::centerLines("E"));
    EXPECT_EQ(bytes, QByteArray("100\t5110\t4.00\t5.00\t6.00\t7.00\t8.00\t9.00\t10.00\t11.00\t12.00\t1.00\t2.00\t3.00\t78.00\r\n"
                                "200\t5220\t-15.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t12.50\t0.00\t0.00\t0.00\t-2.50\r\n"));
    // The call leaves its account type and level behind in the session.
    EXPECT_EQ(session().rptAccType, "E");
    EXPECT_EQ(session().rptLevel, "W");

    session().fieldSeparator = ";";
    session().decimalSep = ",";
    // With a January start the same stored months come out as 1,00 to 12,00, without storing the
    // accounts again.
    session().fyBegins = "01";
    const QStringList lines = BudgetExport::centerLines("E");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "100;5110;1,00;2,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,00;11,00;12,00;78,00");

    // Revenue accounts when the revenue type is chosen.
    EXPECT_EQ(BudgetExport::centerLines("R"), QStringList{"100;4110;1,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;1,00"});
    EXPECT_EQ(session().rptAccType, "R");
}

TEST_F(ExportFixture, CorporateGroups)
{
    session().rptAccType = "R";   // the export takes the type it is given, not the session's
    session().exportDefaultGroups = false;
    QStringList lines = BudgetExport::groupLines("E");
    ASSERT_EQ(lines.size(), 2);   // 004 and 005; the default group 001 left out
    // The yearly amount is the sum of the stored months (120.008), formatted to the cent.
    EXPECT_EQ(lines[0], "004\t5110\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t10.00\t120.01");
    EXPECT_TRUE(lines[1].startsWith("005\t5210\t0.00"));
    session().exportDefaultGroups = true;
    lines = BudgetExport::groupLines("E");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("001\t"));
    session().exportDefaultGroups = false;
    lines = BudgetExport::groupLines("R");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("006\t4110\t"));

    // The accounts themselves stay; without rules none of them is exported.
    Database::openApp("F0011992A.mdb").exec("DELETE FROM budgetrules");
    EXPECT_TRUE(BudgetExport::centerLines("E").isEmpty());
}

TEST_F(ExportFixture, FileNameSubjectAndMail)
{
    EXPECT_EQ(BudgetExport::defaultFileName(), app.file("BE0011992A.txt"));
    const QString subject = BudgetExport::subject(QDateTime(QDate(1992, 5, 4), QTime(9, 30, 15)));
    // Only the start and the closing time are compared; the text between them is left open.
    EXPECT_TRUE(subject.startsWith("Budget export: 001-1992A-")) << subject.toStdString();
    EXPECT_TRUE(subject.endsWith("09:30:15"));
    const MailMessage m = BudgetExport::mail("a@b.example", subject, app.file("BE.txt"), false);
    EXPECT_EQ(m.to, QStringList{"a@b.example"});
    EXPECT_EQ(m.body, " \r\nFile exported by Orvanta:\r\nCompany: 001\r\nFiscal year : 1992A\r\nType of export: Corporate Groups");
    EXPECT_EQ(m.attachment, app.file("BE.txt"));
    // The parent folder does not exist, so the failure to write must reach the caller as an
    // exception.
    EXPECT_THROW(BudgetExport::writeFile(app.file("no/such/folder/BE.txt"), {"x"}), ExportFileError);
}
