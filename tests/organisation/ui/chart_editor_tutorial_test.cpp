#include "organisation/ui/frmaddCcenter.h"
// The cost-center editor on the tutorial company, reached through the main window as a user
// reaches it: File > Open, Edit > Organization Chart.
#include "support/RunWaiting.h"
#include "support/TutorialMainWindow.h"

#include <QDir>

using namespace orv;
using namespace orv::test;

namespace {

// The tables that hold rows of a working center, by the column naming the center.
struct Holder {
    bool inCompany;   // the company database, else the fiscal year's
    const char* table;
    const char* centerColumn;
};
const Holder holders[] = {
    {false, "costcenter", "costcenterno"}, {false, "accounts", "ccenterno"}, {false, "budgetrules", "CcenterNo"},
    {false, "formula", "ccenterno"},       {false, "payroll", "PayCostCenter"}, {false, "Accnotes", "Costcenter"},
    {true, "Contracts", "ctcostcenter"},   {true, "CTnotes", "ctcostcenter"},
};

class ChartEditorTutorialTest : public TutorialMainWindow {};

} // namespace

// Deleting a working center asks with a question that names what it holds; Yes takes all of it
// away at once, in the year file and in the company's database, and nothing of any other center;
// No, or a company database that can not be read, changes nothing.
TEST_F(ChartEditorTutorialTest, DeletingAWorkingCenterTakesAllItHoldsOrNothing)
{
    const QString companyFile = "DBCT001.mdb";
    struct Case {
        QString center;
        MsgResult answer;
        bool companyMissing;
        QString message;
        QStringList subjectsLeft;   // of the groups 0003 and 0005
    };
    const QStringList allSubjects{"0003001", "0003002", "0005001", "0005002", "0005003", "0005004", "0005005"};
    const Case cases[] = {
        {"200", MsgResult::No, false,
         "Delete the working cost center 200 Production?\r\nWith it go its 13 accounts, 13 budget rules, 8 payroll "
         "lines, 1 account note and 2 contracts.",
         allSubjects},
        // Group 0005 is also linked by other centers' rules: its subjects stay.
        {"200", MsgResult::Yes, false,
         "Delete the working cost center 200 Production?\r\nWith it go its 13 accounts, 13 budget rules, 8 payroll "
         "lines, 1 account note and 2 contracts.",
         allSubjects},
        // Group 0003 is linked by 310's rule alone: its subjects go with 310.
        {"310", MsgResult::Yes, false,
         "Delete the working cost center 310 Human Resources?\r\nWith it go its 10 accounts, 10 budget rules, 2 "
         "payroll lines, 2 contracts and 2 subjects (0003-001, 0003-002).",
         allSubjects.mid(2)},
        {"310", MsgResult::Yes, true,
         "The cost center 310 Human Resources was not deleted: what it holds in the company database can not be read.",
         allSubjects},
    };
    const QString subjectsSql = "SELECT subjectid FROM subject WHERE substr(subjectid, 1, 4) IN ('0003', '0005') "
                                "ORDER BY subjectid";
    const QString detailSql = "SELECT DISTINCT substr(subjectid, 1, 7) FROM %1 WHERE substr(subjectid, 1, 4) IN "
                              "('0003', '0005') ORDER BY 1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.center.toStdString() + (c.answer == MsgResult::Yes ? " yes" : " no") +
                     (c.companyMissing ? ", no company database" : ""));
        // Each case starts from the tutorial year and company as shipped; 1992 Revised is listed,
        // but its file is not there, so no other year holds the center.
        for (const QString& file : {QString(current), companyFile}) {
            QFile::remove(app.file(file));
            ASSERT_TRUE(QFile::copy(QDir(test::shippedAppFolder()).filePath(file), app.file(file)));
        }
        QFile::remove(app.file(revised));
        const auto fileOf = [&](const Holder& h) { return h.inCompany ? companyFile : QString(current); };
        const auto othersSql = [](const Holder& h) {
            return QString("SELECT * FROM ") + h.table + " WHERE " + h.centerColumn + " IS NOT ? ORDER BY rowid";
        };
        QStringList othersBefore;
        for (const Holder& h : holders) othersBefore << rows(fileOf(h), othersSql(h), {c.center});
        const QStringList yearBefore = contents(current);
        const QStringList companyBefore = contents(companyFile);
        if (c.companyMissing) QFile::rename(app.file(companyFile), app.file("moved.mdb"));

        QPointer<QWidget> editor = openChartEditor();
        ASSERT_TRUE(editor);
        desk.messages.clear();
        deleteCenter(editor, c.center, c.answer);
        ASSERT_FALSE(desk.messages.isEmpty());
        EXPECT_TRUE(desk.messages[0].text.startsWith(c.message)) << desk.messages[0].text.toStdString();
        const bool deleted = c.answer == MsgResult::Yes && !c.companyMissing;
        EXPECT_EQ(desk.messages[0].buttons, deleted || c.answer == MsgResult::No ? MsgButtons::YesNo : MsgButtons::Ok);
        EXPECT_EQ(desk.messages.size(), 1);
        // Gone at once, before the window closes.
        if (deleted) {
            for (const Holder& h : holders)
                EXPECT_EQ(count(fileOf(h), QString("SELECT count(*) FROM ") + h.table + " WHERE " + h.centerColumn + " = ?",
                                {c.center}),
                          0)
                    << h.table;
        }
        QTest::mouseClick(child<QPushButton>(editor, "Cmdexit"), Qt::LeftButton);
        // Close runs the rebuild the deletion owes, then the editor closes itself.
        EXPECT_TRUE(waitForRun(QPointer<frmaddCcenter>(qobject_cast<frmaddCcenter*>(editor.data()))));
        processDeletes();
        ASSERT_TRUE(editor.isNull());
        if (c.companyMissing) QFile::rename(app.file("moved.mdb"), app.file(companyFile));

        if (!deleted) {
            EXPECT_EQ(contents(current), yearBefore);
            EXPECT_EQ(contents(companyFile), companyBefore);
            continue;
        }
        QStringList othersAfter;
        for (const Holder& h : holders) othersAfter << rows(fileOf(h), othersSql(h), {c.center});
        EXPECT_EQ(othersAfter, othersBefore);
        EXPECT_EQ(rows(current, subjectsSql), c.subjectsLeft);
        EXPECT_EQ(rows(current, detailSql.arg("valuedetail")), c.subjectsLeft);
        EXPECT_EQ(rows(current, detailSql.arg("instancesdetail")), c.subjectsLeft);
        EXPECT_EQ(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = ?", {c.center}), 0);
        EXPECT_EQ(desk.lastMessage().text, "Database update successfully completed!");
    }
}

// The contracts and their notes live in the company's database, shared by its years: while
// another year's file still holds the center they stay, and the question says so; a year not
// listed for the company, or listed without its file, does not count. The other year's file is
// never touched.
TEST_F(ChartEditorTutorialTest, DeletingACenterKeepsTheContractsAnotherYearStillHolds)
{
    const QString companyFile = "DBCT001.mdb";
    const QString listFile = companyListFileName();
    ASSERT_TRUE(QFile::copy(app.file(listFile), app.file("list.keep")));
    enum class Other { NotListed, Holding, FileMissing };
    const QString asked = "Delete the working cost center 200 Production?\r\nWith it go its 13 accounts, 13 budget "
                          "rules, 8 payroll lines";
    const struct {
        Other other;
        QString question;
        bool contractsStay;
    } cases[] = {
        {Other::NotListed, asked + ", 1 account note and 2 contracts.", false},
        {Other::Holding,
         asked + " and 1 account note.\r\nIts 2 contracts stay: cost center 200 is still in the fiscal year 1992 "
                 "Revised.",
         true},
        {Other::FileMissing, asked + ", 1 account note and 2 contracts.", false},
    };
    const QString shipped = QDir(test::shippedAppFolder()).filePath(current);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other == Other::NotListed ? "1992 Revised not listed"
                     : c.other == Other::Holding ? "1992 Revised holds 200"
                                                 : "1992 Revised listed, its file missing");
        for (const auto& [from, to] : {std::pair{shipped, QString(current)}, {shipped, QString(revised)},
                                       {QDir(test::shippedAppFolder()).filePath(companyFile), companyFile},
                                       {app.file("list.keep"), listFile}}) {
            QFile::remove(app.file(to));
            ASSERT_TRUE(QFile::copy(from, app.file(to)));
        }
        if (c.other == Other::NotListed)
            Database::openApp(listFile).exec("DELETE FROM fiscalyear WHERE fyfilename = 'F0011992R'");
        if (c.other == Other::FileMissing) QFile::remove(app.file(revised));
        const bool revisedThere = c.other != Other::FileMissing;
        const QStringList revisedBefore = revisedThere ? contents(revised) : QStringList();
        const QStringList companyBefore = contents(companyFile);

        QPointer<QWidget> editor = openChartEditor();
        ASSERT_TRUE(editor);
        desk.messages.clear();
        deleteCenter(editor, "200", MsgResult::Yes);
        ASSERT_FALSE(desk.messages.isEmpty());
        EXPECT_EQ(desk.messages[0].text.toStdString(), c.question.toStdString());
        QTest::mouseClick(child<QPushButton>(editor, "Cmdexit"), Qt::LeftButton);
        // Close runs the rebuild the deletion owes, then the editor closes itself.
        EXPECT_TRUE(waitForRun(QPointer<frmaddCcenter>(qobject_cast<frmaddCcenter*>(editor.data()))));
        processDeletes();
        ASSERT_TRUE(editor.isNull());
        EXPECT_EQ(desk.lastMessage().text, "Database update successfully completed!");

        for (const Holder& h : holders) {
            if (h.inCompany) continue;
            EXPECT_EQ(count(current, QString("SELECT count(*) FROM ") + h.table + " WHERE " + h.centerColumn + " = ?",
                            {"200"}),
                      0)
                << h.table;
        }
        if (revisedThere) {
            EXPECT_TRUE(contents(revised) == revisedBefore) << "1992 Revised changed";
        } else {
            EXPECT_FALSE(QFile::exists(app.file(revised)));
        }
        QStringList companyAfter = companyBefore;
        if (!c.contractsStay) {
            companyAfter.removeIf([](const QString& row) {
                return row.startsWith("Contracts: 001|200|") || row.startsWith("CTnotes: 001|200|");
            });
            ASSERT_LT(companyAfter.size(), companyBefore.size());
        }
        EXPECT_EQ(contents(companyFile).join('\n').toStdString(), companyAfter.join('\n').toStdString());
    }
}
