#include "../OrgFixture.h"

#include "data/BusyTimeout.h"
#include "organisation/ui/frmaddCcenter.h"
#include "platform/ui/Leaving.h"
#include "support/LayoutCheck.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"
#include "support/WidgetDriving.h"
#include "support/BusyTimeoutScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

class ChartEditorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (editor) delete editor.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmMergeRpt") delete w;
    }

    frmaddCcenter* open()
    {
        editor = new frmaddCcenter;
        editor->show();
        return editor;
    }
    template <class W>
    W* get(const char* name)
    {
        W* w = editor->findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* button)
    {
        QPushButton* b = get<QPushButton>(button);
        ASSERT_TRUE(b->isEnabled()) << button << " is off";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void pick(const char* list, const QString& prefix)
    {
        ASSERT_TRUE(test::clickEntryStartingWith(get<QListWidget>(list), prefix))
            << list << ": no entry " << prefix.toStdString();
    }
    void type(const char* field, const QString& text)
    {
        QLineEdit* e = get<QLineEdit>(field);
        e->clear();
        QTest::keyClicks(e, text);
    }
    QStringList entries(const char* list)
    {
        QStringList out;
        QListWidget* l = get<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    QStringList messages() { return get<QPlainTextEdit>("TxtErros")->toPlainText().split('\n', Qt::SkipEmptyParts); }
    // Add, Update, Delete, Merge, Properties, Submit, Reset as "1"/"0".
    QString buttons()
    {
        QString s;
        for (const char* b : {"CmdaddCcenter", "CmdchgCCenter", "CmdDelCcenter", "CmdMerCcenter", "CmdfndCcenter",
                              "CmdSubCCenter", "CmdCnlCcenter"})
            s += get<QPushButton>(b)->isEnabled() ? '1' : '0';
        return s;
    }

    // The main center and two working centers, 010 and 020, each with account 100.
    static void twoCentersToMerge()
    {
        OrgYear::center("000", "M");
        OrgYear::center("010", "W");
        OrgYear::center("020", "W");
        OrgYear::account("010", "100", {{1, units(1)}}, {});
        OrgYear::account("020", "100", {{1, units(2)}}, {});
        OrgYear::rule("010", "100", "Own", "001", "001", "S", "E");
    }

    OrgYear year;
    RecordingDesktop desk;
    QPointer<frmaddCcenter> editor;
};

} // namespace

TEST_F(ChartEditorTest, AddsAMissingMainCenter)
{
    open();
    EXPECT_EQ(get<QPlainTextEdit>("TxtErros")->toPlainText(),
              "A main cost has been added. You can change number and name using the change option.");
    EXPECT_EQ(get<QLineEdit>("TxtmainCenter")->text(), "000 Main Cost Center");
    EXPECT_EQ(entries("LstSumCenters"), QStringList{"000 None"});
    EXPECT_EQ(entries("LstVirtualCenters"), QStringList{"000 None"});
    EXPECT_TRUE(entries("lstWorkCenters").isEmpty());
    EXPECT_EQ(OrgYear::fy().scalar("SELECT CostCenterName FROM costcenter WHERE CostCenterType = 'M'").toString(),
              "Main Cost Center");
    EXPECT_EQ(buttons(), "1000101");
    EXPECT_EQ(session().fieldSeparator, "\t");
}

TEST_F(ChartEditorTest, AddsEachKindAndListsTheValidationMessages)
{
    OrgYear::center("000", "M");
    open();
    // A summary and a virtual center.
    for (auto [number, name, kind] : {std::tuple{"500", "Sum", "Summary"}, {"600", "Virt", "Virtual"}}) {
        click("CmdaddCcenter");
        type("txtCenter", number);
        type("Txtname", name);
        pick("LstCcenterType", kind);
        click("CmdSubCCenter");
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    }
    EXPECT_EQ(entries("LstSumCenters"), QStringList({"000 None", "500 Sum"}));
    EXPECT_EQ(entries("LstVirtualCenters"), QStringList({"000 None", "600 Virt"}));
    Database db = OrgYear::fy();
    EXPECT_EQ(db.scalar("SELECT SumCcenter || '|' || SumCCvirtual || '|' || SumMain || '|' || CurrencyId || '|' || "
                        "employees FROM costcenter WHERE costcenterno = '500'")
                  .toString(),
              "   |   |   |   |0");

    // A working center linked to the summary center and to no virtual center.
    click("CmdaddCcenter");
    EXPECT_EQ(buttons(), "1000011");
    type("txtCenter", "100");
    type("Txtname", "Work");
    pick("LstCcenterType", "Working");
    pick("LstSumCenters", "500");
    pick("LstVirtualCenters", "000 None");
    click("CmdSubCCenter");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(entries("lstWorkCenters"), QStringList{"100 Work"});
    EXPECT_EQ(db.scalar("SELECT SumCcenter || '|' || SumCCvirtual || '|' || SumMain || '|' || CurrencyId || '|' || "
                        "CostCenterType || '|' || dailyrate FROM costcenter WHERE costcenterno = '100'")
                  .toString(),
              "500|000|000|001|W|N");
    EXPECT_EQ(editor->pendingWork(), 1);
    EXPECT_EQ(buttons(), "1000101");

    // Faulty submits: the messages accumulate, the count shows the last submit's.
    click("CmdaddCcenter");
    type("txtCenter", "12");
    click("CmdSubCCenter");
    EXPECT_EQ(messages(), QStringList({"Please enter a valid cost Center number.", "You must select a cost Center type.",
                                       "Cost Center must have a name."}));
    EXPECT_EQ(get<QLabel>("Label6")->text(), "3 Message(s)");
    type("txtCenter", "100");
    type("Txtname", "Again");
    pick("LstCcenterType", "Working");
    click("CmdSubCCenter");
    EXPECT_EQ(messages().mid(3), QStringList({"Duplicate Cost Center.", "You must select a summary cost center.",
                                              "You must select a virtual cost center."}));
    EXPECT_EQ(get<QLabel>("Label6")->text(), "3 Message(s)");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM costcenter").toInt(), 4);
}

TEST_F(ChartEditorTest, DeletesCentersAndCleansUpWhenClosed)
{
    OrgYear::center("000", "M");
    OrgYear::center("500", "S", "   ", "   ");
    OrgYear::center("100", "W", "500");
    OrgYear::center("200", "W");
    OrgYear::account("100", "4000", {{1, units(1)}}, {});
    OrgYear::account("200", "4000", {{1, units(2)}}, {});
    OrgYear::rule("100", "4000", "Travel", "001", "001", "H", "E");
    open();

    // A summary center with a linked working center is refused.
    pick("LstSumCenters", "500");
    EXPECT_EQ(entries("lstaddlinks"), QStringList{"100 Center 100"});
    EXPECT_EQ(buttons(), "1110101");   // no merge in a current year
    click("CmdDelCcenter");
    EXPECT_EQ(get<QPlainTextEdit>("TxtErros")->toPlainText(),
              "Deletion failed. There are other cost centers linked to this cost center.To delete a summary cost center "
              "or a virtual cost center first delete all cost centers that are linked to it or change the links.");
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM costcenter WHERE costcenterno = '500'").toInt(), 1);

    // The working center goes; then the summary center can go too.
    pick("lstWorkCenters", "100");
    click("CmdDelCcenter");
    EXPECT_EQ(entries("Lstdeleted"), QStringList{"100 Center 100"});
    EXPECT_EQ(entries("lstWorkCenters"), QStringList{"200 Center 200"});
    EXPECT_EQ(editor->pendingWork(), 2);
    pick("LstSumCenters", "500");
    EXPECT_TRUE(entries("lstaddlinks").isEmpty());
    click("CmdDelCcenter");
    EXPECT_EQ(entries("LstSumCenters"), QStringList{"000 None"});
    EXPECT_EQ(OrgYear::fy().scalar("SELECT group_concat(costcenterno) FROM costcenter").toString(), "000,200");
    // The working center's accounts and rules went with it.
    Database db = OrgYear::fy();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM accounts WHERE ccenterno = '100'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM budgetrules WHERE CcenterNo = '100'").toInt(), 0);

    // Closed by its close box, not by Close: the close waits for the rebuild of the roll-ups, which
    // then runs with the editor's bar, and the editor closes itself once it has ended.
    const QPointer<QProgressBar> bar = get<QProgressBar>("Pbar1");
    std::pair<int, int> barAtSuccess{-1, -1};
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text == "Database update successfully completed!" && bar) barAtSuccess = {bar->maximum(), bar->value()};
    };
    desk.messages.clear();
    const QPointer<frmaddCcenter> closing = editor.data();
    closing->close();
    EXPECT_TRUE(closing && closing->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(waitForRun(closing));
    desk.onMessage = {};
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(db.scalar("SELECT group_concat(costcenterno || typebudget) FROM costcentertots").toString(), "200E");
    ASSERT_EQ(desk.messages.size(), 2) << desk.messageTexts().join("|").toStdString();
    EXPECT_TRUE(desk.messages.first().text.startsWith("The totals of the organisation chart are rebuilt after its changes"));
    EXPECT_EQ(desk.lastMessage().text, "Database update successfully completed!");
    EXPECT_EQ(barAtSuccess.first, db.scalar("SELECT count(*) FROM accounts").toInt());
    EXPECT_EQ(barAtSuccess.second, barAtSuccess.first);
}

TEST_F(ChartEditorTest, CloseWithoutChangesRebuildsNothing)
{
    OrgYear::center("000", "M");
    OrgYear::center("100", "W");
    OrgYear::account("100", "4000", {{1, units(1)}}, {});
    open();
    pick("lstWorkCenters", "100");
    click("Cmdexit");
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM corporate").toInt(), 0);
}

TEST_F(ChartEditorTest, VacationPlanInFiscalOrder)
{
    session().fyBegins = "04";
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    OrgYear::center("100", "W", {}, {}, 20, {{4, 3}, {1, 1}});
    open();
    QTableWidget* grid = get<QTableWidget>("SSDBGrid1");
    QStringList months;
    for (int r = 0; r < 12; ++r) months << grid->item(r, 0)->text();
    EXPECT_EQ(months.join(","), "4,5,6,7,8,9,10,11,12,1,2,3");

    pick("lstWorkCenters", "100");
    EXPECT_EQ(grid->item(0, 1)->text(), "3");
    EXPECT_EQ(grid->item(0, 2)->text(), "15.00");
    EXPECT_EQ(grid->item(9, 1)->text(), "1");
    EXPECT_EQ(get<QLineEdit>("Txtonvacation")->text(), "4");
    EXPECT_EQ(get<QLineEdit>("Txtdif")->text(), "16");
    EXPECT_EQ(buttons(), "1111101");   // a revised year allows the merge of a working center

    // In update mode the percentages follow the employees, rounded half to even.
    click("CmdchgCCenter");
    type("txtemployees", "8");
    EXPECT_EQ(grid->item(9, 2)->text(), "12");   // 1 of 8 = 12.5
    EXPECT_EQ(get<QLineEdit>("Txtdif")->text(), "4");
    // More on vacation than employees is refused.
    grid->item(1, 1)->setText("9");
    click("CmdSubCCenter");
    EXPECT_EQ(messages(), QStringList{"Employees on vacation greater than the number of employees."});
    grid->item(1, 1)->setText("2");
    EXPECT_EQ(grid->item(1, 2)->text(), "25.00");
    click("CmdSubCCenter");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(OrgYear::fy().scalar("SELECT employees || '/' || vacapr || '/' || vacmay || '/' || vacjan FROM costcenter"
                                   " WHERE costcenterno = '100'")
                  .toString(),
              "8/3/2/1");
    EXPECT_EQ(editor->pendingWork(), 0);   // links unchanged
}

// The salary account takes digits and "."; Backspace and typing over a selection always act.
TEST_F(ChartEditorTest, SalaryAccountKeys)
{
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    OrgYear::center("100", "W");
    open();
    pick("lstWorkCenters", "100");
    click("CmdchgCCenter");
    QLineEdit* sal = get<QLineEdit>("Txtsal");
    ASSERT_TRUE(sal->isEnabled());
    sal->setFocus();
    struct Case {
        const char* start;
        bool selectAll;
        const char* keys;   // "\b" for Backspace
        const char* expected;
    };
    const Case cases[] = {{"51", false, "a-:", "51"}, {"51", false, ".1", "51.1"}, {"511", false, "\b", "51"},
                          {"5110", false, "\b", "511"}, {"5110", true, "6", "6"}, {"5110", true, "\b", ""}};
    for (const Case& c : cases) {
        sal->setText(c.start);
        sal->setFocus();
        if (c.selectAll) sal->selectAll();
        else sal->end(false);
        if (QString(c.keys) == "\b") QTest::keyClick(sal, Qt::Key_Backspace);
        else QTest::keyClicks(sal, c.keys);
        EXPECT_EQ(sal->text(), c.expected) << c.start << " " << c.keys;
    }
}

// Delete asks before a center goes, naming what a working center takes along; "No" leaves it in
// the database, in its list and on screen.
TEST_F(ChartEditorTest, DeleteAsksFirst)
{
    OrgYear::center("000", "M");
    OrgYear::center("500", "S", "   ", "   ");
    OrgYear::center("100", "W");
    OrgYear::account("100", "4000", {{1, units(1)}}, {});
    OrgYear::rule("100", "4000", "Travel", "001", "001", "H", "E");

    struct Case {
        const char* list;
        QString center;
        MsgResult answer;
        QString question;
        bool deleted;
        int pending;
    };
    const Case cases[] = {
        {"lstWorkCenters", "100", MsgResult::No,
         "Delete the working cost center 100 Center 100?\r\nWith it go its 1 account, 1 budget rule and 5 payroll "
         "lines.",
         false, 0},
        {"LstSumCenters", "500", MsgResult::No, "Delete the summary cost center 500 Center 500?", false, 0},
        {"LstSumCenters", "500", MsgResult::Yes, "Delete the summary cost center 500 Center 500?", true, 1},
        {"lstWorkCenters", "100", MsgResult::Yes,
         "Delete the working cost center 100 Center 100?\r\nWith it go its 1 account, 1 budget rule and 5 payroll "
         "lines.",
         true, 2},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.center.toStdString() + (c.answer == MsgResult::Yes ? " yes" : " no"));
        desk.messages.clear();
        pick(c.list, c.center);
        const QString shownButtons = buttons();
        desk.answers << c.answer;
        click("CmdDelCcenter");
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.messages[0].text, c.question);
        EXPECT_EQ(desk.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(desk.messages[0].title, "Organization Chart Manager");
        EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM costcenter WHERE costcenterno = ?", {c.center}).toInt(),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(editor->pendingWork(), c.pending);
        if (!c.deleted) {
            EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), c.center);   // still shown
            EXPECT_EQ(buttons(), shownButtons);
            EXPECT_EQ(editor->editMode(), "F");
        }
    }
    EXPECT_EQ(entries("Lstdeleted"), QStringList{"100 Center 100"});
    editor->close();
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM accounts WHERE ccenterno = '100'").toInt(), 0);
}

TEST_F(ChartEditorTest, MergeNeedsTwoCenters)
{
    session().fyStatus = "R";
    twoCentersToMerge();
    open();
    pick("lstWorkCenters", "010");
    EXPECT_FALSE(get<QComboBox>("Combo1")->isVisible()) << "the rules-from box shows only while a merge is prepared";
    click("CmdMerCcenter");
    EXPECT_TRUE(get<QComboBox>("Combo1")->isVisible());
    EXPECT_EQ(buttons(), "0000011");
    EXPECT_EQ(entries("Lstmergecenters"), QStringList{"010 Center 010"});
    EXPECT_EQ(entries("LstWorkCopy"), QStringList{"020 Center 020"});
    EXPECT_EQ(get<QComboBox>("Combo1")->currentText(), "010");

    // Only the target: refused.
    click("CmdSubCCenter");
    EXPECT_EQ(desk.lastMessage().text, "You need two or more cost centers for a merge.");
    EXPECT_EQ(desk.lastMessage().title, "Merging cost centers");
    EXPECT_EQ(entries("Lstmergecenters"), QStringList{"010 Center 010"});

    EXPECT_EQ(buttons(), "1000101");   // back to the load state; the merge lists stay
}

TEST_F(ChartEditorTest, ImportsTheCenterList)
{
    OrgYear::center("000", "M");
    QFile f(year.app.file("F001CC.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("101\tFirst\n102\tSecond\n");
    f.close();
    open();
    // Declined, the question leaves the file and the centers as they were.
    desk.answers << MsgResult::No;
    click("Cmdimport");
    EXPECT_TRUE(entries("lstWorkCenters").isEmpty());
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM costcenter WHERE costcenterno = '101'").toInt(), 0);
    EXPECT_TRUE(QFile::exists(year.app.file("F001CC.TXT")));
    // Answered Yes, the question comes first and the counts once the run has ended.
    desk.messages.clear();
    click("Cmdimport");
    ASSERT_EQ(desk.messages.size(), 2);
    EXPECT_EQ(desk.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(desk.messages[1].text.startsWith("Number of input records: 2\r\n"));
    EXPECT_EQ(entries("lstWorkCenters"), QStringList({"101 First", "102 Second"}));
    EXPECT_FALSE(get<QPushButton>("Cmdimport")->isEnabled());
    EXPECT_EQ(editor->pendingWork(), 0);
}

// Every commit of an employees cell computes its percentage, also when the number typed is the
// one the cell already holds.
TEST_F(ChartEditorTest, VacationPercentageFollowsEveryCommit)
{
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    OrgYear::center("100", "W", {}, {}, 20, {{1, 3}});
    open();
    pick("lstWorkCenters", "100");
    click("CmdchgCCenter");
    QTableWidget* grid = get<QTableWidget>("SSDBGrid1");
    grid->item(0, 2)->setText("99.00");   // a percentage out of step with its row
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    QApplication::processEvents();
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cellEditor);
    cellEditor->selectAll();
    QTest::keyClicks(cellEditor, "3");   // the same number again
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->item(0, 1)->text(), "3");
    EXPECT_EQ(grid->item(0, 2)->text(), "15.00");
    EXPECT_EQ(get<QLineEdit>("Txtonvacation")->text(), "3");
}

// A chart of thousands of centers opens and offers its centers for a merge: each list holds every
// center and still widens to its longest name. (How fast it opens is measured by window_bench.)
TEST_F(ChartEditorTest, OpensAndMergesOnAChartOfThousandsOfCenters)
{
    session().centerSize = 4;
    {
        Database db = OrgYear::fy();
        Transaction t(db);
        const auto add = [&db](const QString& no, const QString& name, const QString& type) {
            db.exec("INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType, SumCcenter, SumCCvirtual,"
                    " SumMain, CurrencyId) VALUES (?, ?, ?, '0000', '0000', '0000', '001')",
                    {no, name, type});
        };
        add("0000", "Main", "M");
        for (int i = 1; i <= 3000; ++i)
            add(QString::number(i).rightJustified(4, '0'), "Center " + QString::number(i), "W");
        add("3001", "A working center with a much longer name than all the others", "W");
        t.commit();
    }
    open();
    QApplication::processEvents();
    QListWidget* working = get<QListWidget>("lstWorkCenters");
    ASSERT_EQ(working->count(), 3001);
    const QString longest = "3001 A working center with a much longer name than all the others";
    EXPECT_EQ(working->item(3000)->text(), longest);
    // The longest name shows whole in the list, on more lines where the list is narrower than it.
    working->scrollToItem(working->item(3000));
    EXPECT_EQ(test::cutEntries(working), QStringList());

    pick("lstWorkCenters", "0002");
    click("CmdMerCcenter");
    EXPECT_EQ(entries("Lstmergecenters"), QStringList{"0002 Center 2"});
    QListWidget* others = get<QListWidget>("LstWorkCopy");
    ASSERT_EQ(others->count(), 3000);
    EXPECT_EQ(others->item(0)->text(), "0001 Center 1");
    EXPECT_EQ(test::cutEntries(get<QListWidget>("Lstmergecenters")), QStringList());
}

// The keyboard alone adds a center, and every list acts on the entry chosen by the keys as on one
// clicked: the fields show it, and Delete acts on it.
TEST_F(ChartEditorTest, TheKeyboardAloneAddsACenterAndEveryListActsOnTheEntryChosen)
{
    OrgYear::center("000", "M");
    OrgYear::center("500", "S", "   ", "   ");
    OrgYear::center("200", "W", "500");
    OrgYear::center("210", "W", "500");
    open();
    QApplication::setActiveWindow(editor);
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // Gives the list the focus as Tab does and moves to its entry with the arrows; the first entry,
    // current from the focus alone, is chosen with Enter.
    const auto arrowTo = [this, press](const char* list, const QString& text) {
        QListWidget* l = get<QListWidget>(list);
        l->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Home);
        for (int i = 0; i < l->count() && l->currentItem()->text() != text; ++i) press(Qt::Key_Down);
        ASSERT_EQ(l->currentItem()->text(), text);
        if (!l->currentItem()->isSelected()) press(Qt::Key_Return);
    };

    // Add new by Space: the number is typed at once, the type chosen with the arrows.
    get<QPushButton>("CmdaddCcenter")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), get<QLineEdit>("txtCenter"));
    QTest::keyClicks(QApplication::focusWidget(), "300");
    EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), "300");
    type("Txtname", "Keys");
    arrowTo("LstCcenterType", "Summary");
    EXPECT_EQ(get<QLineEdit>("txtType")->text(), "Summary");
    EXPECT_FALSE(get<QWidget>("FraCenters")->isEnabled());
    arrowTo("LstCcenterType", "Working");
    EXPECT_EQ(get<QLineEdit>("txtType")->text(), "Working");
    EXPECT_TRUE(get<QWidget>("FraCenters")->isEnabled());
    arrowTo("LstSumCenters", "500 Center 500");
    EXPECT_EQ(get<QLineEdit>("txtSum")->text(), "500");
    arrowTo("LstVirtualCenters", "000 None");
    EXPECT_EQ(get<QLineEdit>("txtVirtual")->text(), "000");
    get<QPushButton>("CmdSubCCenter")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(OrgYear::fy().scalar("SELECT SumCcenter FROM costcenter WHERE costcenterno = '300'").toString(), "500");

    // Properties: a click on 200, then Down shows 210, and Delete acts on 210.
    click("CmdfndCcenter");
    pick("lstWorkCenters", "200");
    EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), "200");
    press(Qt::Key_Down);
    EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), "210");
    desk.answers << MsgResult::Yes;
    click("CmdDelCcenter");
    EXPECT_EQ(OrgYear::fy().scalar("SELECT group_concat(costcenterno) FROM costcenter WHERE CostCenterType = 'W' "
                                   "ORDER BY costcenterno")
                  .toString(),
              "200,300");
    EXPECT_TRUE(get<QLineEdit>("txtCenter")->text().isEmpty());   // the list showed nothing for the one gone

    // An entry chosen again once the fields were cleared shows again; a center shown from one list
    // leaves no other list showing its own.
    click("CmdfndCcenter");
    pick("lstWorkCenters", "200");
    click("CmdaddCcenter");
    click("CmdCnlCcenter");   // Reset Options: back to the properties
    pick("lstWorkCenters", "200");
    EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), "200");
    pick("LstSumCenters", "500");
    EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), "500");
    EXPECT_TRUE(get<QListWidget>("lstWorkCenters")->selectedItems().isEmpty());
    pick("lstWorkCenters", "200");
    EXPECT_EQ(get<QLineEdit>("txtCenter")->text(), "200");

    // The import's field separator chosen with the arrows.
    arrowTo("Lstsep", ",");
    EXPECT_EQ(session().fieldSeparator, ",");
}

// A center being changed or added and not stored stays in the window, and every way of leaving
// it (Close, Escape, the close box) asks about it. After a store the database refused (the year
// file held by another connection) the question carries the refusal while the file is still held,
// and not once it was let go: Yes stores it (and is asked again while the file is still held), No
// gives it up, Cancel keeps the window with the entry.
TEST_F(ChartEditorTest, AnEntryNotStoredIsAskedAboutHoweverTheWindowIsLeft)
{
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    OrgYear::center("100", "W");
    const test::BusyTimeoutScope shortWait;
    const auto closeButton = [this] { click("Cmdexit"); };
    const auto escape = [this] { QTest::keyClick(get<QLineEdit>("Txtname"), Qt::Key_Escape); };
    const auto closeBox = [this] { editor->close(); };
    struct Case {
        const char* name;
        bool submitHeld;   // Submit pressed while the year file is held
        bool holdAtClose;  // the file still held when the window is left
        std::function<void()> leave;
        QList<MsgResult> answers;
        int questions;
        bool closed;
        QString storedName;
    };
    const Case cases[] = {
        {"refused, Close, Yes", true, false, closeButton, {MsgResult::Yes}, 1, true, "Sales Norte"},
        {"refused, Escape, No", true, false, escape, {MsgResult::No}, 1, true, "Center 100"},
        {"refused, close box, Cancel", true, false, closeBox, {MsgResult::Cancel}, 1, false, "Center 100"},
        {"refused, held again, Yes, Cancel", true, true, closeBox, {MsgResult::Yes, MsgResult::Cancel}, 2, false,
         "Center 100"},
        {"typed, Close, No", false, false, closeButton, {MsgResult::No}, 1, true, "Center 100"},
        {"typed, Escape, Yes", false, false, escape, {MsgResult::Yes}, 1, true, "Sales Norte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrgYear::fy().exec("UPDATE costcenter SET CostCenterName = 'Center 100' WHERE costcenterno = '100'");
        desk.messages.clear();
        desk.answers.clear();
        open();
        pick("lstWorkCenters", "100");
        click("CmdchgCCenter");
        type("Txtname", "Sales Norte");
        QString refusal;
        std::optional<Database> holder;
        if (c.submitHeld) {
            holder.emplace(OrgYear::fy());
            holder->exec("BEGIN EXCLUSIVE");
            click("CmdSubCCenter");
            ASSERT_EQ(desk.messages.size(), 1);
            refusal = desk.messages[0].text;
            EXPECT_TRUE(refusal.startsWith("The changes to cost center 100 were not stored.\r\n"))
                << refusal.toStdString();
            EXPECT_EQ(desk.messages[0].icon, MsgIcon::Critical);
            EXPECT_EQ(get<QLineEdit>("Txtname")->text(), "Sales Norte");   // the entry stays
            if (!c.holdAtClose) {
                holder->exec("ROLLBACK");
                holder.reset();
            }
        }
        desk.messages.clear();
        desk.answers << c.answers;
        c.leave();
        if (holder) holder->exec("ROLLBACK");
        holder.reset();
        // The refusal holds while the file is held: let go before the close, the question asks
        // about the changes alone.
        const QString question = ui::leaveQuestion(
            c.submitHeld && c.holdAtClose ? ui::Unsaved{{}, refusal, true}
                                          : ui::Unsaved{"The changes to cost center 100 have not been stored.", {}, true});
        EXPECT_EQ(desk.messageTexts(), QStringList(c.questions, question));
        EXPECT_EQ(desk.messages.value(0).buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(editor->isVisible(), !c.closed);
        EXPECT_EQ(OrgYear::fy().scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = '100'").toString(),
                  c.storedName);
        if (!c.closed) {
            EXPECT_EQ(get<QLineEdit>("Txtname")->text(), "Sales Norte");
        }
        delete editor.data();
    }
}

// While a merge is prepared the keys only move the highlight in the working centers (arrows,
// Home/End, typed letters); Space, Enter or a click adds the highlighted center. A member leaves
// the merge by Delete, Backspace or a double-click in the merging list; the target stays.
TEST_F(ChartEditorTest, MergeMembersAreAddedOnlyBySpaceEnterOrAClickAndRemovedOneByOne)
{
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    for (const char* n : {"100", "110", "120", "130"}) OrgYear::center(n, "W");
    open();
    QApplication::setActiveWindow(editor);
    pick("lstWorkCenters", "100");
    click("CmdMerCcenter");
    pick("lstWorkCenters", "110");
    const QStringList target{"100 Center 100", "110 Center 110"};
    ASSERT_EQ(entries("Lstmergecenters"), target);

    QListWidget* work = get<QListWidget>("lstWorkCenters");
    work->setFocus(Qt::TabFocusReason);
    const auto press = [work](Qt::Key key) { QTest::keyClick(work, key); };
    press(Qt::Key_Down);
    EXPECT_EQ(work->currentItem()->text(), "120 Center 120");
    press(Qt::Key_End);
    press(Qt::Key_Home);
    QTest::keyClicks(work, "13");
    EXPECT_EQ(work->currentItem()->text(), "130 Center 130");
    EXPECT_EQ(entries("Lstmergecenters"), target) << "a key that only moves adds nothing";

    press(Qt::Key_Space);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EQ(entries("Lstmergecenters"),
              QStringList({"100 Center 100", "110 Center 110", "130 Center 130", "120 Center 120"}));
    EXPECT_TRUE(entries("LstWorkCopy").isEmpty());
    QComboBox* rules = get<QComboBox>("Combo1");
    EXPECT_EQ(rules->count(), 4);

    // Out one by one: Delete, Backspace, a double-click; the target stays, and says so.
    QListWidget* members = get<QListWidget>("Lstmergecenters");
    members->setFocus(Qt::TabFocusReason);
    const auto removeBy = [members](int row, Qt::Key key) {
        members->setCurrentRow(row);
        QTest::keyClick(members, key);
    };
    removeBy(2, Qt::Key_Delete);   // 130
    removeBy(2, Qt::Key_Backspace);   // 120
    EXPECT_EQ(entries("LstWorkCopy"), QStringList({"120 Center 120", "130 Center 130"}));
    const QPoint on110 = members->visualItemRect(members->item(1)).center();
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, on110);   // a double-click's first press
    QTest::mouseDClick(members->viewport(), Qt::LeftButton, {}, on110);
    removeBy(0, Qt::Key_Delete);
    EXPECT_EQ(entries("Lstmergecenters"), QStringList{"100 Center 100"});
    EXPECT_EQ(entries("LstWorkCopy"), QStringList({"110 Center 110", "120 Center 120", "130 Center 130"}));
    EXPECT_EQ(rules->count(), 1);
    EXPECT_EQ(rules->itemText(0), "100");
    EXPECT_TRUE(messages().join(" ").contains("The target cost center 100 Center 100 stays in the merge"))
        << messages().join("|").toStdString();

    // A center taken out is added again by a click.
    pick("lstWorkCenters", "120");
    EXPECT_EQ(entries("Lstmergecenters"), QStringList({"100 Center 100", "120 Center 120"}));
    EXPECT_EQ(entries("LstWorkCopy"), QStringList({"110 Center 110", "130 Center 130"}));
    EXPECT_EQ(editor->editMode(), "M");
}

// A new center left with only its name typed is named by it, and the question says what Submit
// would refuse.
TEST_F(ChartEditorTest, ANewCenterLeftBeforeItsNumberIsNamedByItsName)
{
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    OrgYear::center("100", "W");
    open();
    click("CmdaddCcenter");
    type("Txtname", "Logistics");
    desk.messages.clear();
    desk.answers << MsgResult::Cancel;
    editor->close();
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.lastMessage().text.toStdString(),
              "The new cost center \"Logistics\" has not been stored.\r\n"
              "Please enter a valid cost Center number.\r\nYou must select a cost Center type.\r\n\r\n"
              "Store the change now (Yes), discard it and close the window (No), or stay in the window (Cancel)?");
    EXPECT_TRUE(editor->isVisible());
}

// After Submit stored a change the fields take no more typing (nothing could store it), and the
// lists show centers again; a count typed into the vacation plan's open cell is asked about when
// the window is left, as any other field of the center.
TEST_F(ChartEditorTest, AfterSubmitNothingIsTypedInVainAndAnOpenPlanCellIsAskedAbout)
{
    session().fyStatus = "R";
    OrgYear::center("000", "M");
    OrgYear::center("100", "W");
    open();
    pick("lstWorkCenters", "100");
    click("CmdchgCCenter");
    type("Txtname", "Sales Norte");
    click("CmdSubCCenter");
    EXPECT_EQ(OrgYear::fy().scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = '100'").toString(),
              "Sales Norte");

    for (const char* field : {"txtCenter", "Txtname"}) EXPECT_TRUE(get<QLineEdit>(field)->isReadOnly()) << field;
    for (const char* field : {"txtemployees", "Txtsal"}) EXPECT_FALSE(get<QLineEdit>(field)->isEnabled()) << field;
    EXPECT_FALSE(get<QCheckBox>("Chktrans")->isEnabled());
    EXPECT_TRUE(get<QListWidget>("lstWorkCenters")->isEnabled());
    pick("lstWorkCenters", "100");
    EXPECT_EQ(get<QLineEdit>("Txtname")->text(), "Sales Norte");

    click("CmdchgCCenter");
    auto* plan = get<QTableWidget>("SSDBGrid1");
    plan->setCurrentCell(0, 1);
    QTest::keyClick(plan, Qt::Key_F2);
    QWidget* cell = plan->viewport()->focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(cell));
    QTest::keyClicks(cell, "3");
    desk.messages.clear();
    desk.answers << MsgResult::Cancel;
    editor->close();
    // The question says what Submit would refuse before the user answers.
    EXPECT_EQ(desk.messageTexts().join("|").toStdString(),
              "The changes to cost center 100 have not been stored.\r\n"
              "Employees on vacation greater than the number of employees.\r\n\r\n"
              "Store the change now (Yes), discard it and close the window (No), or stay in the window (Cancel)?");
    EXPECT_TRUE(editor->isVisible());
}
