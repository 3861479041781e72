// Runs say nothing to the user themselves: each hands back its messages (kind, title, text and
// buttons, in order) in its result, and its window says them once the run has ended.
#include "budget/GenerationRun.h"
#include "company/CompanyEditor.h"
#include "company/NewCompany.h"
#include "company/YearExchange.h"
#include "company/YearSettingsUpdate.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "exchange/DatabaseUpload.h"
#include "exchange/ExchangeTestSupport.h"
#include "exchange/FtpTestServer.h"
#include "exchange/ImportRun.h"
#include "organisation/CenterListImport.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/Rollups.h"
#include "support/RecordingDesktop.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;

namespace {

// The expected texts are compared to the character, so their breaks must be CR LF; a lone LF would
// fail.
const QString crlf = QStringLiteral("\r\n");

// An import into March of the tutorial's April file: no line is of the month.
RunMessages importOfAnotherMonth(const test::TestAppFolder& app)
{
    // Set after the loop has opened the tutorial year; the next case opens it anew, so this status
    // does not last.
    session().fyStatus = "A";
    ImportSettings st;
    st.file = app.file("MOV001-199204.txt");
    // Months count from 0, so 2 is March, which the expected message prints as "month 03". The
    // file's April would be 3.
    st.month = 2;
    st.incremental = true;   // a full import asks first whether to replace the month's vouchers
    st.types.mode = AccountTypeSettings::Mode::Account;
    st.types.expenseCode = "5";
    st.types.revenueCode = "4";
    // Both kinds of account are ticked and have their codes, which leaves the month as the reason
    // that no line is taken.
    st.expenseTicked = st.revenueTicked = true;
    return ImportRun().run(st).messages;
}

// An upload to a port on which nobody listens.
RunMessages uploadToNobody()
{
    // Lives until the function returns, so the port number stays tied to this object for the whole
    // upload.
    const test::ClosedPort closed;
    // The three settings are written before the upload call below, whose endpoint comes from
    // FtpEndpoint::fromSettings().
    Settings::setValue("upload/server", "127.0.0.1:" + QString::number(closed.port()));
    Settings::setValue("upload/user", test::FtpTestServer::user());
    Settings::setValue("upload/password", "x");
    QList<UploadYear> years = DatabaseUpload::years();
    // Assigns the flag for every year rather than only setting it, so a year that came back
    // selected with another status is cleared.
    for (UploadYear& y : years) y.selected = y.status == "Current";
    DatabaseUpload upload;
    upload.upload(years, "orvtest", FtpEndpoint::fromSettings(), {});
    // Here the messages are fetched from the object once upload() has returned; the other runs
    // carry them in what they return.
    return upload.messages();
}

} // namespace

// Table-driven: each case opens the tutorial year, performs one run and compares the messages
// handed back, field by field and in order, while the recording desktop shows whether the run
// spoke to the user by itself.
TEST(RunMessages, RunsHandBackWhatTheyHaveToSayInOrder)
{
    // One folder serves all the cases, and some lambdas below hold it by reference, so it has to
    // outlive the table.
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    // The summary of a list with no records. The empty-file case adds two breaks and the sentence
    // about the file keeping its name; the case that adds a center spells out its own summary,
    // because there the first count is 1.
    const QString counts0 = "Number of input records: 0" + crlf + "Records not added: 0" + crlf +
                            "------------------------------------" + crlf + "Duplicated cost centers: 0" + crlf +
                            "Error in input file: 0";
    struct Case {
        const char* what;
        // Null and "" differ: null writes nothing and leaves the folder as the case finds it,
        // while "" writes a list of zero bytes.
        const char* listFile;   // written as the cost-center list first, when not null
        // The runs return different result types; each lambda reduces its own to the RunMessages
        // inside, so one loop can check them all.
        std::function<RunMessages()> run;
        // An empty list is an expectation too: the run must hand back no message at all.
        QList<RunMessage> said;
    };
    // Some cases come in pairs that differ in one input. finishChartChanges given 0 says nothing,
    // given 1 it reports the update. An import with month -1 is told to choose a month, while
    // month 2 gets as far as the file and finds no line for it.
    const std::vector<Case> cases{
        {"center list import without its file", nullptr,
         [&] {
             QFile::remove(app.file("F001CC.TXT"));
             return runCenterListImport().messages;
         },
         {{MsgIcon::None, "Importing Cost Centers",
           "File F001CC not found in the application path!" + crlf + "Importation will be cancelled.",
           MsgButtons::OkCancel}}},
        {"center list import of an empty file", "", [] { return runCenterListImport().messages; },
         {{MsgIcon::Exclamation, "Importing Cost Centers",
           counts0 + crlf + crlf + "No cost center was added; the file F001CC.TXT keeps its name.", MsgButtons::Ok}}},
        {"center list import adding a center", "777\tStores\r\n", [] { return runCenterListImport().messages; },
         {{MsgIcon::None, "Importing Cost Centers",
           "Number of input records: 1" + crlf + "Records not added: 0" + crlf + "------------------------------------" +
               crlf + "Duplicated cost centers: 0" + crlf + "Error in input file: 0",
           MsgButtons::Ok}}},
        {"chart editor closing unchanged", nullptr, [] { return finishChartChanges(session().fyDatabaseFile, 0); }, {}},
        {"chart editor closing changed", nullptr, [] { return finishChartChanges(session().fyDatabaseFile, 1); },
         {{MsgIcon::None, "Database update", "Database update successfully completed!", MsgButtons::Ok}}},
        {"movement import of a file without a line of the month", nullptr, [&] { return importOfAnotherMonth(app); },
         {{MsgIcon::Exclamation, "Importing...",
           "No line of MOV001-199204.txt was imported for month 03; the year is unchanged.", MsgButtons::Ok}}},
        {"new company of a number taken", nullptr,
         [] {
             NewCompanyEntries e;
             e.number = "001";
             e.name = "Again";
             return prepareNewCompany(e).messages;
         },
         {{MsgIcon::Critical, "New company", "NC001 This company already exists.", MsgButtons::Ok}}},
        {"year settings of a year without its row", nullptr,
         [] {
             session().fyStatus = "N";
             return loadYearForUpdate().messages;
         },
         {{MsgIcon::Critical, "Fiscal year update", "NY003 This fiscal year can not be updated.", MsgButtons::Ok}}},
        {"company update of a company the list does not hold", nullptr,
         [] {
             OpenYear year = OpenYear::ofSession();
             year.companyNumber = "999";
             return runCompanyUpdate(CompanyEdit{}, year).messages;
         },
         {{MsgIcon::Critical, "Edit company",
           "The company could not be updated." + crlf + "Step: Writing the company's row" + crlf +
               "The company 999 is not in the company list.",
           MsgButtons::Ok}}},
        {"deletion of the tutorial company", nullptr, [] { return refuseCompanyDeletion(); },
         {{MsgIcon::None, "Delete Company", "Can not delete Tutorial company!", MsgButtons::Ok}}},
        {"replacement of a current year", nullptr, [] { return replaceCurrentYear().messages; },
         {{MsgIcon::Exclamation, "Orvanta", "This command is not available for a Current fiscal year.",
           MsgButtons::Ok}}},
        {"movement import without a month", nullptr,
         [] {
             ImportSettings st;
             st.month = -1;
             return ImportRun().run(st).messages;
         },
         {{MsgIcon::Exclamation, "Importing...", "Choose the month you are importing.", MsgButtons::Ok}}},
        {"budget generation in the current year", nullptr, [] { return runBudgetGeneration(nullptr).messages; },
         {{MsgIcon::Exclamation, "Orvanta", "This command is not available for a Current fiscal year.",
           MsgButtons::Ok}}},
        {"roll-ups rebuilt", nullptr, [] { return rebuildRollups(); },
         {{MsgIcon::None, "Database update", "Database update successfully completed!", MsgButtons::Ok}}},
        {"upload to a port on which nobody listens", nullptr, [] { return uploadToNobody(); },
         {{MsgIcon::Exclamation, "Orvanta uploading", "Error Internet port." + crlf + "Can not upload files now.",
           MsgButtons::Ok}}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to each failure in this round, since the checks below print
        // only the message's index.
        SCOPED_TRACE(c.what);
        // Needed in every round because cases change the session. One sets fyStatus to "N", and
        // the replacement case two places later still expects to be refused for a Current year.
        test::openTutorialYear();
        // Comes after the year is opened and before the run, so the import finds exactly this
        // list.
        if (c.listFile) test::writeFile(app, "F001CC.TXT", c.listFile);
        // Drops what earlier rounds or the opening above may have recorded, so that the check
        // after the run concerns the run alone.
        desktop.messages.clear();
        const RunMessages said = c.run();
        // The rule under test: the run itself showed nothing. The text after << is evaluated only
        // on failure, so first() is not called on an empty list.
        EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messages.first().text.toStdString();
        // An ASSERT because the loop below indexes both lists with the same i. A differing count
        // ends the whole test, and the cases after it are not run.
        ASSERT_EQ(said.list.size(), c.said.size());
        for (qsizetype i = 0; i < said.list.size(); ++i) {
            EXPECT_EQ(said.list[i].kind, c.said[i].kind) << i;
            EXPECT_EQ(said.list[i].title, c.said[i].title) << i;
            // Compared as std::string, which the test framework prints readably, with the line
            // breaks visible when two texts differ.
            EXPECT_EQ(said.list[i].text.toStdString(), c.said[i].text.toStdString()) << i;
            EXPECT_EQ(said.list[i].buttons, c.said[i].buttons) << i;
        }
    }
}
