// A user without rights reaches the runs directly (not through the tool bar): every run that a
// right or the year's status governs refuses before it changes anything.
#include "access/CommandAccess.h"
#include "budget/GenerationRun.h"
#include "company/CompanyEditor.h"
#include "company/CompanyFixture.h"
#include "company/YearExchange.h"
#include "company/YearSettingsUpdate.h"
#include "exchange/ImportRun.h"
#include "reference/PayrollImport.h"
#include "subjects/ManualInput.h"

#include <QCryptographicHash>

using namespace orv;

namespace {

class RefusedRuns : public test::CompanyTest {
protected:
    // A fingerprint of every file of the application folder: nothing may change.
    QByteArray folderState() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QFileInfo& f : QDir(app.path()).entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(f.filePath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            hash.addData(f.fileName().toUtf8());
            hash.addData(file.readAll());
        }
        return hash.result();
    }
    static QString lastMessage(const test::RecordingDesktop& d)
    {
        return d.messages.isEmpty() ? QString() : d.lastMessage().text;
    }
};

} // namespace

TEST_F(RefusedRuns, NoRunWritesForAUserWithoutRights)
{
    // A revised year to generate in, then the user loses every right.
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("R")), NewYearOutcome::Created);
    openYear("001", "1992", "R");
    session().monthsProcessed = 3;
    session().userRights.fill(false);
    const QByteArray before = folderState();
    const QString missing = "You do not have the right \"%1\" that this command needs.";

    struct Case {
        const char* run;
        std::function<bool()> refused;   // true when the run refused
        QString message;
    };
    // What a run that hands its messages back for its window to say handed back.
    RunMessages handed;
    const std::vector<Case> cases{
        {"generation",
         [&] {
             const GenerationOutcome r = runBudgetGeneration(nullptr);
             handed = r.messages;
             return r.status == GenerationResult::Refused;
         },
         missing.arg("Create new budgets")},
        {"import",
         [&] {
             const ImportResult r = ImportRun().run(ImportSettings{});
             handed = r.messages;
             return r.status == ImportStatus::Refused;
         },
         missing.arg("Import accounting data")},
        // The manual input's window says the refusal before it stores (access/ui/RequireCommand.h).
        {"manual budget", [] { return !manual::storeManualBudget("100", "4110", {}, 1, {}, {}); }, {}},
        {"manual flag", [] { return !manual::clearManualFlag("100", "4110"); }, {}},
        {"year close",
         [&] {
             const YearRunResult r = closeCurrentYear();
             handed = r.messages;
             return !r.done;
         },
         missing.arg("Close fiscal year")},
        {"replace",
         [&] {
             const YearRunResult r = replaceCurrentYear();
             handed = r.messages;
             return !r.done;
         },
         missing.arg("Replace current fiscal year")},
        {"year properties",
         [&] {
             const YearSettingsSave r = saveYearSettings(loadYearForUpdate().year->fields);
             handed = r.messages;
             return !r.saved;
         },
         missing.arg("Edit fiscal year properties")},
        {"company properties",
         [&] {
             const CompanyUpdate r = updateCompany(CompanyEdit{});
             handed = r.messages;
             return !r.saved;
         },
         missing.arg("Edit company properties")},
        {"company deletion",
         [&] {
             const CompanyDeletion r = deleteCompany();
             handed = r.messages;
             return !r.deleted;
         },
         missing.arg("Edit company properties")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        desk.messages.clear();
        handed = {};
        EXPECT_TRUE(c.refused());
        // Handed back for the run's window to say: the run itself says nothing.
        EXPECT_TRUE(desk.messages.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(handed.isEmpty());
            continue;
        }
        ASSERT_EQ(handed.list.size(), 1);
        EXPECT_EQ(handed.list[0].text, c.message);
        EXPECT_EQ(handed.list[0].kind, MsgIcon::Exclamation);
        EXPECT_EQ(handed.list[0].title, "Orvanta");
    }
    EXPECT_EQ(folderState(), before);

    // The payroll import needs no right, but a revised or next year.
    session().fyStatus = "A";
    const PayrollRunResult payroll = importPayrollFile(app.file("PAY001-1992.txt"), {}, true);
    EXPECT_FALSE(payroll.completed);
    EXPECT_EQ(payroll.failure, "This command is not available for a Current fiscal year.");
    EXPECT_EQ(folderState(), before);
}

TEST_F(RefusedRuns, TheYearsStatusIsCheckedAtTheRunToo)
{
    // Every right, but a current year: the generation refuses (a window left open across a change
    // of year, or a run started from code, is no way around it).
    session().userRights.fill(true);
    const QByteArray before = folderState();
    const GenerationOutcome generation = runBudgetGeneration(nullptr);
    EXPECT_EQ(generation.status, GenerationResult::Refused);
    ASSERT_EQ(generation.messages.list.size(), 1);
    EXPECT_EQ(generation.messages.list[0].text, "This command is not available for a Current fiscal year.");
    EXPECT_FALSE(manual::storeManualBudget("100", "4110", {}, 1, {}, {}));
    EXPECT_FALSE(replaceCurrentYear().done);
    EXPECT_EQ(folderState(), before);
}
