// Commands over a file that went missing after its year was opened, or that another program holds:
// the message says which command was not carried out and names the file as it was on disk.
#include "data/BusyTimeout.h"
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/BusyTimeoutScope.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

class MissingFilesTest : public TutorialMainWindow {};

} // namespace

TEST_F(MissingFilesTest, ACommandSaysWhatItDidNotDoAndNamesTheFileAsOnDisk)
{
    struct Case {
        const char* year;       // the year opened
        const char* removed;    // the file taken away, as on disk
        const char* command;
        QString message;
    };
    const Case cases[] = {
        {"1992 Revised", revised, "ID_ViewCorp",
         "View > Company Totals could not be opened.\r\nThe file F0011992R.mdb is missing: it was moved or deleted."},
        {"1992 Current", "DBCT001.mdb", "ID_contmaint",
         "Contracts > Contract Editor could not be opened.\r\nThe file DBCT001.mdb is missing: it was moved or "
         "deleted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        openYear(c.year);
        const QString aside = app.file(QString(c.removed) + ".aside");
        ASSERT_TRUE(QFile::rename(app.file(c.removed), aside));
        desk.messages.clear();
        run(c.command);
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.lastMessage().text, c.message);
        EXPECT_EQ(desk.lastMessage().icon, MsgIcon::Critical);
        ASSERT_TRUE(QFile::rename(aside, app.file(c.removed)));
    }
}

// An editor whose rows can not be read (another program holds the year's file) says what was not
// done and why, and does not open: no empty grid without its columns is left on the screen.
TEST_F(MissingFilesTest, AnEditorWhoseRowsCanNotBeReadDoesNotOpen)
{
    const test::BusyTimeoutScope shortWait;
    const std::pair<const char*, const char*> editors[] = {
        {"ID_CorporateGroups", "frmCgroup"}, {"ID_PersonalGroups", "frmPgroup"}, {"ID_Mask", "FrmeditMask"}};
    for (const auto& [command, window] : editors) {
        SCOPED_TRACE(command);
        desk.messages.clear();
        {
            HeldFile held(current);
            run(command);
        }
        processDeletes();
        ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
        const QString text = desk.lastMessage().text;
        EXPECT_TRUE(text.contains(main->tool(command)->iconText() +
                                  " could not be opened.\r\nThe file F0011992A.mdb is being changed by another"))
            << text.toStdString();
        EXPECT_EQ(desk.lastMessage().icon, MsgIcon::Critical);
        EXPECT_EQ(main->childWindow(window), nullptr);
    }
}

// The notes of an account whose file another program holds: the opener says the notes can not be
// read, and no notes window opens with an empty list.
TEST_F(MissingFilesTest, NotesThatCanNotBeReadOpenNoWindow)
{
    const test::BusyTimeoutScope shortWait;
    run("ID_ViewCorp");
    QWidget* totals = main->childWindow("FrmViewCorp2");
    ASSERT_TRUE(totals);
    auto* tree = totals->findChild<QTreeWidget*>("TreeView1");
    const QList<QTreeWidgetItem*> found = tree->findItems("4110 Product sales", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentItem(found[0]);
    QAction* notes = totals->findChild<QAction*>("ID_Notes");
    ASSERT_TRUE(notes && notes->isEnabled());
    desk.messages.clear();
    {
        HeldFile held(current);
        notes->trigger();
    }
    processDeletes();
    ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(desk.lastMessage().text.startsWith("The notes can not be read.\r\nThe file F0011992A.mdb is being changed"))
        << desk.lastMessage().text.toStdString();
    EXPECT_EQ(main->childWindow("FrmAccNotes"), nullptr);
}

// The wrong-entry criteria of a year whose file another program holds: Define Wrong Entry of the
// import says the criteria can not be read, and no editor opens as an empty list taking typing.
TEST_F(MissingFilesTest, WrongEntryCriteriaThatCanNotBeReadOpenNoEditor)
{
    const test::BusyTimeoutScope shortWait;
    run("ID_ImportExpenses");
    QWidget* import = main->childWindow("frmimport");
    ASSERT_TRUE(import);
    QTest::mouseClick(child<QCheckBox>(import, "Check1"), Qt::LeftButton, {}, QPoint(4, 8));
    auto* define = child<QPushButton>(import, "CmdWED");
    ASSERT_TRUE(define->isEnabled());
    desk.messages.clear();
    {
        HeldFile held(current);
        QTest::mouseClick(define, Qt::LeftButton);
    }
    processDeletes();
    ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(desk.lastMessage().text.startsWith(
        "Define Wrong Entry could not be opened.\r\nThe file F0011992A.mdb is being changed by another"))
        << desk.lastMessage().text.toStdString();
    EXPECT_EQ(desk.lastMessage().icon, MsgIcon::Critical);
    EXPECT_EQ(main->childWindow("FrmWedRules"), nullptr);
    // with the file free again, the editor opens with the stored criteria
    QTest::mouseClick(define, Qt::LeftButton);
    EXPECT_NE(main->childWindow("FrmWedRules"), nullptr);
}
