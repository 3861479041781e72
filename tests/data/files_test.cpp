/*
 * Checks how application files are found, named and classed as protected, and how a position in
 * the fiscal year maps to a calendar month. File names carry company and year, so some helpers
 * build a name and others derive one name from another. The month test runs calendarMonth and
 * fiscalMonth against each other, since one must undo the other.
 */
#include "data/Files.h"
#include "data/Months.h"
#include "data/Session.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv;

namespace {
void touch(const QString& path)
{
    QFile f(path);
    // ASSERT_TRUE leaves just this helper, not the calling test, and it needs a function that
    // returns void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(Files, FileExistsCases)
{
    test::TestAppFolder app;
    touch(app.file("plain.txt"));
    touch(app.file(".hidden"));
    QDir(app.path()).mkdir("folder");
    struct Case { QString path; bool expected; };
    // Directories count as absent, with a closing separator or without. A pattern is true when at
    // least one file matches, so *.mdb is met by the databases in the folder.
    const Case cases[] = {
        {"", false},
        {app.path(), false},                       // ends with the separator
        {app.path().chopped(1) + "\\", false},
        {app.file("folder"), false},
        {app.file(".hidden"), false},
        {app.file("plain.txt"), true},
        {app.file("PLAIN.TXT"), true},             // names match without regard to case
        {app.file("missing.txt"), false},
        {app.file("*.mdb"), true},
        {app.file("*.nothing"), false},
        {app.file("dbct001.mdb"), true},           // the file is shipped as DBCT001.mdb
    };
    for (const Case& c : cases) EXPECT_EQ(fileExists(c.path), c.expected) << c.path.toStdString();
}

TEST(Files, NamesAndQuotes)
{
    EXPECT_EQ(sqlQuote("001"), "'001'");
    EXPECT_EQ(sqlQuote(""), "''");
    EXPECT_EQ(fiscalYearFileName("007", "2005", "R"), "F0072005R.mdb");
    EXPECT_EQ(companyDatabaseFileName("007"), "dbct007.mdb");
    // A new file gets an upper-case name while the lookup name is lower case, so finding it again
    // depends on ignoring case.
    EXPECT_EQ(newCompanyDatabaseFileName("007"), "DBCT007.mdb");
    EXPECT_EQ(Session::companyDatabaseFileFor("F0072005R.mdb"), "dbct007.mdb");
    EXPECT_EQ(Session::fyDatabaseFileFor("F0011992A"), "F0011992A.mdb");
    EXPECT_EQ(Session::nextYearOf("1992"), "1993");
    EXPECT_TRUE(isProtectedFile("company.mdb"));
    EXPECT_TRUE(isProtectedFile("LANGUAGE.MDB"));
    EXPECT_TRUE(isProtectedFile("DBCT001.mdb"));
    EXPECT_FALSE(isProtectedFile("currency.mdb"));
    EXPECT_FALSE(isProtectedFile("F0011992A.mdb"));
}

TEST(Months, FiscalOrderWrapsAfterDecember)
{
    // A year beginning in October shows October to December first, then January to September.
    const int expectedOct[12] = {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int expectedApr[12] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    for (int k = 1; k <= 12; ++k) {
        // Position k lies k - 1 months after the first month: with an October start, k = 4 gives
        // 10 + 3 = 13, which wraps to 1, January.
        EXPECT_EQ(calendarMonth(k, "10"), expectedOct[k - 1]);
        EXPECT_EQ(calendarMonth(k, 4), expectedApr[k - 1]);
        EXPECT_EQ(calendarMonth(k, "01"), k);
        EXPECT_EQ(fiscalMonth(expectedOct[k - 1], 10), k);
    }
    ASSERT_EQ(monthBlockColumns().size(), 24);
    EXPECT_EQ(monthBlockColumns().first(), "janactual");
    EXPECT_EQ(monthBlockColumns()[12], "janbud");
    EXPECT_EQ(monthBlockColumns().last(), "decbud");
}
