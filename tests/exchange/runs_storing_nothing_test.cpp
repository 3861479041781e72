// Every run that replaces stored rows from a file, given a file of which nothing can be stored:
// the run says so and the databases and files of the application folder are as they were.
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "exchange/ImportRun.h"
#include "organisation/CenterListImport.h"
#include "reference/PayrollImport.h"
#include "support/DatabaseRows.h"
#include "support/RecordingDesktop.h"

#include <QCryptographicHash>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;

namespace {

// The rows of every table of the application folder's databases and the bytes of its other
// files, one text per table row or file. The import's staging table holds copies of vouchers
// that every import empties first, and is left out.
QStringList folderContents(const test::TestAppFolder& app)
{
    QStringList all;
    for (const QFileInfo& f : QDir(app.path()).entryInfoList(QDir::Files, QDir::Name)) {
        if (f.suffix().compare("mdb", Qt::CaseInsensitive) != 0) {
            QFile file(f.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            all << f.fileName() + " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            continue;
        }
        all << test::databaseRows(f.fileName());
    }
    return all;
}

// What a run said: the payroll import's result as the window words it, or the last message.
struct Said {
    bool storedNothing = false;
    QString text;
};

Said payroll(const QString& file, bool reinitialise)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    const PayrollRunResult run = importPayrollFile(session().appPath + file, PayrollOptions{}, reinitialise);
    EXPECT_TRUE(run.completed) << run.failure.toStdString();
    EXPECT_EQ(run.replaced, 0);
    return {run.storedNothing(), QString::number(run.counts.inputRecords) + " read, " +
                                     QString::number(run.counts.rejected()) + " rejected"};
}

} // namespace

TEST(RunsStoringNothing, LeaveEverythingAsItWasAndSaySo)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    const auto centers = [&]() -> Said {
        const CenterImportResult r = runCenterListImport();
        return {r.completed && r.added.isEmpty(), r.messages.list.value(r.messages.list.size() - 1).text.section("\r\n", -1)};
    };
    const auto movements = [&]() -> Said {
        session().fyStatus = "A";
        ImportSettings st;
        st.file = app.file("MOV001-199204.txt");
        st.month = 2;   // March, imported already: a full import replaces its vouchers
        st.replaceYes = true;   // the window asked first, and the answer was Yes
        st.types.mode = AccountTypeSettings::Mode::Account;
        st.types.expenseCode = "5";
        st.types.revenueCode = "4";
        st.expenseTicked = st.revenueTicked = true;
        const ImportResult r = ImportRun().run(st);
        return {r.status == ImportStatus::NothingImported, r.messages.list.value(r.messages.list.size() - 1).text};
    };
    struct Case {
        const char* what;
        QByteArray file;   // written as the run's file
        const char* name;
        std::function<Said()> run;
        QString said;
    };
    const QByteArray unknownCenters = "999\tE1\tOne\t1000\r\n998\tE2\tTwo\t2000\r\n";
    const std::vector<Case> cases{
        {"payroll reinitialized from the cost-center list", {}, "F001CC.TXT",
         [] { return payroll("F001CC.TXT", true); }, "4 read, 4 rejected"},
        {"payroll reinitialized from lines of unknown centers", unknownCenters, "pay.txt",
         [] { return payroll("pay.txt", true); }, "2 read, 2 rejected"},
        {"payroll reinitialized from an empty file", "", "pay.txt", [] { return payroll("pay.txt", true); },
         "0 read, 0 rejected"},
        {"payroll added from lines of unknown centers", unknownCenters, "pay.txt",
         [] { return payroll("pay.txt", false); }, "2 read, 2 rejected"},
        {"cost-center list of centers there already", "100\tAdministration\r\n200\tSales\r\n", "F001CC.TXT", centers,
         "No cost center was added; the file F001CC.TXT keeps its name."},
        {"empty cost-center list", "", "F001CC.TXT", centers,
         "No cost center was added; the file F001CC.TXT keeps its name."},
        {"full movement import of a file without a line of the month", {}, "MOV001-199204.txt", movements,
         "No line of MOV001-199204.txt was imported for month 03; the year is unchanged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::openTutorialYear();
        // The copy an earlier list import kept, which a run that adds nothing must keep too.
        test::writeFile(app, "F001CC.TX_", "110\tKept\r\n");
        if (!c.file.isNull()) test::writeFile(app, c.name, c.file);
        ASSERT_GT(test::fyScalar("SELECT count(*) FROM payroll").toInt(), 0);
        const QStringList before = folderContents(app);
        desktop.messages.clear();
        const Said said = c.run();
        EXPECT_TRUE(said.storedNothing);
        EXPECT_EQ(said.text, c.said);
        const QStringList after = folderContents(app);
        EXPECT_TRUE(before == after) << test::firstDifference(before, after);
    }
}
