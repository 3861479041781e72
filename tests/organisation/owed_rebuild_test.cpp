// A rebuild that failed after its changes were stored is owed by the year until one succeeds.
#include "data/DbError.h"
#include "organisation/OwedRebuild.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

const QString year = QStringLiteral("F0011992A.mdb");

DbError lockedYear() { return DbError(5, "database is locked", "Opening", year); }

} // namespace

// The mark keeps the larger debt, and a rebuild clears it only when it covers what is owed.
TEST(OwedRebuild, TheMarkKeepsTheLargerDebtUntilARebuildCoversIt)
{
    struct Step {
        bool mark;            // mark, else a rebuild that paid `what`
        OwedRebuild what;
        OwedRebuild owed;     // afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"roll-ups owed, then rebuilt",
         {{true, OwedRebuild::Rollups, OwedRebuild::Rollups}, {false, OwedRebuild::Rollups, OwedRebuild::None}}},
        {"account totals owed: a rebuild of the roll-ups alone does not pay them",
         {{true, OwedRebuild::AccountTotals, OwedRebuild::AccountTotals},
          {true, OwedRebuild::Rollups, OwedRebuild::AccountTotals},
          {false, OwedRebuild::Rollups, OwedRebuild::AccountTotals},
          {false, OwedRebuild::AccountTotals, OwedRebuild::None}}},
        {"a larger debt after a smaller one",
         {{true, OwedRebuild::Rollups, OwedRebuild::Rollups},
          {true, OwedRebuild::AccountTotals, OwedRebuild::AccountTotals}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAppFolder app;
        EXPECT_EQ(owedRebuild(year), OwedRebuild::None);
        for (const Step& s : c.steps) {
            if (s.mark)
                EXPECT_TRUE(markOwedRebuild(year, s.what));
            else
                clearOwedRebuild(year, s.what);
            EXPECT_EQ(owedRebuild(year), s.owed);
        }
        // Another year owes nothing of it.
        EXPECT_EQ(owedRebuild("F0011992R.mdb"), OwedRebuild::None);
    }
}

// A failed rebuild asks: Retry runs it again, Cancel leaves it owed by the year; one that
// succeeds pays what the year owed.
TEST(OwedRebuild, AFailedRebuildIsOfferedAgainOrOwed)
{
    struct Case {
        const char* name;
        QList<MsgResult> answers;
        int failures;          // the rebuild fails this many times, then succeeds
        bool rebuilt;
        int questions;
        OwedRebuild owed;
    };
    const std::vector<Case> cases = {
        {"succeeds at once and pays an earlier debt", {}, 0, true, 0, OwedRebuild::None},
        {"Retry, then it succeeds", {MsgResult::Retry}, 1, true, 1, OwedRebuild::None},
        {"Retry, fails again, Cancel", {MsgResult::Retry, MsgResult::Cancel}, 5, false, 2, OwedRebuild::Rollups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAppFolder app;
        RecordingDesktop desk;   // nothing is said through the seam: the caller asks
        QList<MsgResult> answers = c.answers;
        QList<RunMessage> asked;
        ASSERT_TRUE(markOwedRebuild(year, OwedRebuild::Rollups));   // from an earlier failure
        int runs = 0;
        const bool rebuilt = rebuildOrOwe(
            year,
            [&] {
                if (runs++ < c.failures) throw lockedYear();
            },
            "The roll-ups were not rebuilt.", "The changes are stored.", "Title", [&](const RunMessage& m) {
                asked << m;
                return answers.isEmpty() ? MsgResult::Retry : answers.takeFirst();
            });
        EXPECT_EQ(rebuilt, c.rebuilt);
        EXPECT_TRUE(desk.messages.isEmpty());
        ASSERT_EQ(asked.size(), c.questions);
        for (const RunMessage& m : asked) {
            EXPECT_EQ(m.kind, MsgIcon::Critical);
            EXPECT_EQ(m.buttons, MsgButtons::RetryCancel);
            EXPECT_EQ(m.title, "Title");
            EXPECT_EQ(m.text.toStdString(),
                      "The roll-ups were not rebuilt.\r\n"
                      "The file F0011992A.mdb is being changed by another user or program (an import or a budget"
                      " generation, for instance) and did not become free in time. Try again when that run has ended."
                      "\r\nThe changes are stored.\r\n"
                      "Retry rebuilds them now; Cancel leaves them as they are until the fiscal year F0011992A.mdb is"
                      " next opened, which rebuilds them.\r\n"
                      "5 - database is locked");
        }
        EXPECT_EQ(owedRebuild(year), c.owed);
        EXPECT_EQ(QFile::exists(app.file("F0011992A.rebuild")), c.owed != OwedRebuild::None);
    }
}
