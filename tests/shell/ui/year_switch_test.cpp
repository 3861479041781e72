// Opening another year while windows of the open year are on screen: they close first and
// finish their work in the year they loaded, before the session names the other year.
#include "organisation/ui/frmaddCcenter.h"
#include "support/RunWaiting.h"
#include "support/TutorialMainWindow.h"

#include <QApplication>
#include <QMdiArea>

using namespace orv;
using namespace orv::test;

namespace {

class YearSwitchTest : public TutorialMainWindow {};

} // namespace

// The chart editor left open with a deleted center owes the rebuild of the roll-ups: File > Open of
// another year is told that the rebuild comes first and does not open it; the rebuild runs in the
// year the editor loaded, with the session and the caption still naming that year, and the editor
// closes itself. Then the other year opens, its file untouched.
TEST_F(YearSwitchTest, AnOpenChartEditorFinishesInItsOwnYear)
{
    const QStringList revisedBefore = contents(revised);
    QPointer<QWidget> editor = openChartEditor();
    ASSERT_TRUE(editor);
    deleteCenter(editor, "310", MsgResult::Yes);
    QStringList whileFinishing;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text == "Database update successfully completed!") whileFinishing << session().fyDatabaseFile << caption();
    };
    desk.messages.clear();

    openYear("1992 Revised");
    EXPECT_TRUE(waitForRun(QPointer<frmaddCcenter>(qobject_cast<frmaddCcenter*>(editor.data()))));
    processDeletes();
    desk.onMessage = {};
    EXPECT_TRUE(desk.messages.value(0).text.startsWith("The totals of the organisation chart are rebuilt after its "
                                                       "changes before the window closes"))
        << desk.messageTexts().join("|").toStdString();
    EXPECT_EQ(whileFinishing.join(" / ").toStdString(),
              std::string(current) + " / Orvanta (Tutorial Company-1992 Current)");
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(session().fyDatabaseFile.toStdString(), current);

    main->mdiArea()->closeAllSubWindows();
    processDeletes();
    openYear("1992 Revised");
    EXPECT_EQ(session().fyDatabaseFile.toStdString(), revised);
    EXPECT_EQ(caption(), "Orvanta (Tutorial Company-1992 Revised)");
    for (const char* sql : {"SELECT count(*) FROM costcenter WHERE costcenterno = ?",
                            "SELECT count(*) FROM accounts WHERE ccenterno = ?",
                            "SELECT count(*) FROM budgetrules WHERE CcenterNo = ?",
                            "SELECT count(*) FROM costcentertots WHERE costcenterno = ?"})
        EXPECT_EQ(count(current, sql, {"310"}), 0) << sql;
    EXPECT_EQ(contents(revised), revisedBefore);
}

// A window that will not close keeps the year it works in: the other year is not opened and
// the session, the caption and that window stay as they were; once it closes, the year opens.
TEST_F(YearSwitchTest, AWindowThatStaysOpenKeepsItsYear)
{
    run("ID_CorporateGroups");
    QPointer<QWidget> groups = main->childWindow("frmCgroup");
    ASSERT_TRUE(groups);
    // A new group typed and not stored: closing asks whether to store it.
    auto* grid = child<QTableWidget>(groups, "SSDBGrid1");
    const int newRow = grid->rowCount() - 1;
    grid->setCurrentCell(newRow, 0);
    grid->edit(grid->model()->index(newRow, 0));
    QWidget* cell = QApplication::focusWidget();
    ASSERT_TRUE(cell);
    QTest::keyClicks(cell, "099");
    QTest::keyClick(cell, Qt::Key_Tab);

    struct Case {
        MsgResult answer;
        bool opened;
    };
    for (const Case& c : {Case{MsgResult::Cancel, false}, Case{MsgResult::No, true}}) {
        SCOPED_TRACE(c.opened ? "dropped" : "kept");
        desk.messages.clear();
        desk.answers << c.answer;
        openYear("1992 Revised");
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(session().fyDatabaseFile.toStdString(), c.opened ? revised : current);
        EXPECT_EQ(caption().toStdString(),
                  c.opened ? "Orvanta (Tutorial Company-1992 Revised)" : "Orvanta (Tutorial Company-1992 Current)");
        EXPECT_EQ(groups.isNull(), c.opened);
        EXPECT_EQ(main->childWindow("openFY1") == nullptr, c.opened);
        if (!c.opened) main->closeChild("openFY1");
    }
}
