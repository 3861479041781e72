// The cost-center editor on the tutorial company, reached through the main window as a user
// reaches it: File > Open, Edit > Organization Chart.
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
        // Each case starts from the tutorial year and company as shipped.
        for (const QString& file : {QString(current), companyFile}) {
            QFile::remove(app.file(file));
            ASSERT_TRUE(QFile::copy(QDir(test::shippedAppFolder()).filePath(file), app.file(file)));
        }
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
        if (deleted)
            for (const Holder& h : holders)
                EXPECT_EQ(count(fileOf(h), QString("SELECT count(*) FROM ") + h.table + " WHERE " + h.centerColumn + " = ?",
                                {c.center}),
                          0)
                    << h.table;
        QTest::mouseClick(child<QPushButton>(editor, "Cmdexit"), Qt::LeftButton);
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
