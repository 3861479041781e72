#include "OrgFixture.h"

#include "organisation/MaskTotals.h"
#include "platform/Progress.h"
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Segments: {use, start, length, size}.
void defineMask(std::initializer_list<std::array<int, 4>> segments)
{
    auto& def = session().maskDefinition;
    def = {};
    def[0][0] = 1;
    session().maskSupport = 1;
    int i = 1;
    for (const auto& seg : segments) def[size_t(i++)] = seg;
}

struct MaskRowText {
    QString key, name, type;
    qint64 janActual, janBudget, ytdActual, ytdBudget, budgetCy, average;
};

QList<MaskRowText> maskRows()
{
    QList<MaskRowText> rows;
    Database db = OrgYear::fy();
    for (Recordset rs = db.query("SELECT accnumber, accname, acctype, janactual, janbud, yeartodateactual,"
                                 " yeartodatebudget, budgetcy, moavgytd, contrdel FROM mask ORDER BY accnumber");
         !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text(9), " ") << "run mark left on " << rs.text(0).toStdString();
        rows << MaskRowText{rs.text(0),      rs.text(1),      rs.text(2),      rs.integer(3), rs.integer(4),
                            rs.integer(5),   rs.integer(6),   rs.integer(7),   rs.integer(8)};
    }
    return rows;
}

} // namespace

TEST(MaskTotals, SegmentsAsDefined)
{
    OrgYear year;
    RecordingDesktop desk;
    // Segment 1 keeps one character and adds two zeros, segment 2 keeps two and adds one,
    // segment 3 is defined but not used.
    defineMask({{1, 2, 1, 2}, {1, 3, 1, 1}, {0, 2, 1, 5}});
    session().monthsProcessed = 2;
    session().monthProcessed[0] = true;   // January and February
    session().monthProcessed[1] = true;
    OrgYear::center("100", "W");
    // 503 has no rule and comes first: row 500 keeps class E although 512 is a revenue account.
    OrgYear::account("100", "503", {{1, units(4)}}, {{1, units(10)}, {3, units(5)}});
    OrgYear::account("100", "512", {{1, units(1)}}, {});
    OrgYear::account("100", "534", {{1, units(2)}}, {});
    OrgYear::rule("100", "512", "x", "001", "001", "H", "R");
    OrgYear::rule("100", "534", "y", "001", "001", "H", "E");
    // A row renamed in the mask window keeps its name and class; a row no account reaches goes.
    Database db = OrgYear::fy();
    db.exec("INSERT INTO mask (accnumber, accname, janactual, acctype, contrdel) VALUES ('510', 'Renamed', 990000, 'C', ' ')");
    db.exec("INSERT INTO mask (accnumber, accname, janactual, acctype, contrdel) VALUES ('900', 'Gone', 1, 'E', ' ')");
    PlainProgressBar b1, b2, b3;
    const ProgressScope bars(RunBars{.rollups = {&b1, &b2, &b3}, .maskTotals = {&b1, &b2}});

    rebuildMaskTotals();

    // Both segments give 503 the key 500: it counts there once; 512 and 534 reach it by segment 1.
    const QList<MaskRowText> expected = {
        {"500", "Total for mask  1", "E", units(7), units(10), units(7), units(10), units(15), units(7) / 2},
        {"510", "Renamed", "C", units(1), 0, units(1), 0, 0, units(1) / 2},
        {"530", "Total for mask  2", "E", units(2), 0, units(2), 0, 0, units(1)},
    };
    const QList<MaskRowText> rows = maskRows();
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].key.toStdString());
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].type, expected[i].type);
        EXPECT_EQ(rows[i].janActual, expected[i].janActual);
        EXPECT_EQ(rows[i].janBudget, expected[i].janBudget);
        EXPECT_EQ(rows[i].ytdActual, expected[i].ytdActual);
        EXPECT_EQ(rows[i].ytdBudget, expected[i].ytdBudget);
        EXPECT_EQ(rows[i].budgetCy, expected[i].budgetCy);
        EXPECT_EQ(rows[i].average, expected[i].average);
    }
    EXPECT_EQ(b1.value(), 3);
    EXPECT_EQ(b2.value(), 3);
    EXPECT_EQ(b3.value(), 0);   // the mask totals drive their own bars, not the roll-ups'
    EXPECT_TRUE(desk.messages.isEmpty());

    // A second run gives the same table.
    const QStringList first = OrgYear::dump(db, "mask", true);
    rebuildMaskTotals();
    EXPECT_EQ(OrgYear::dump(db, "mask", true), first);
}

TEST(MaskTotals, ShortAccountNumbersAndNoAverage)
{
    OrgYear year;
    defineMask({{1, 3, 2, 2}});
    session().monthsProcessed = 0;
    OrgYear::center("100", "W");
    OrgYear::account("100", "7", {{1, units(3)}}, {});
    rebuildMaskTotals();
    const QList<MaskRowText> rows = maskRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].key, "700");
    EXPECT_EQ(rows[0].ytdActual, units(3));
    EXPECT_EQ(rows[0].average, 0);
}

TEST(MaskTotals, NoAccountsLeavesTheTable)
{
    OrgYear year;
    defineMask({{1, 2, 1, 2}});
    Database db = OrgYear::fy();
    db.exec("INSERT INTO mask (accnumber, accname, janactual, acctype, contrdel) VALUES ('500', 'Kept', 1, 'E', '*')");
    const QStringList before = OrgYear::dump(db, "mask");
    rebuildMaskTotals();
    EXPECT_EQ(OrgYear::dump(db, "mask"), before);
}

TEST(MaskTotals, OnTheCallersConnectionInsideItsTransaction)
{
    OrgYear year;
    defineMask({{1, 2, 1, 2}});
    session().monthsProcessed = 1;
    OrgYear::center("100", "W");
    OrgYear::account("100", "503", {{1, units(4)}}, {});
    Database db = OrgYear::fy();
    {
        // The rebuild sees the caller's uncommitted change and goes with the caller's rollback.
        Transaction tx(db);
        db.exec("UPDATE accounts SET janactual = ?", {units(9)});
        rebuildMaskTotals(db);
        EXPECT_EQ(db.scalar("SELECT janactual FROM mask WHERE accnumber = '500'").toLongLong(), units(9));
    }
    EXPECT_TRUE(maskRows().isEmpty());
    {
        Transaction tx(db);
        rebuildMaskTotals(db);
        tx.commit();
    }
    const QList<MaskRowText> rows = maskRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].key, "500");
    EXPECT_EQ(rows[0].janActual, units(4));
}
