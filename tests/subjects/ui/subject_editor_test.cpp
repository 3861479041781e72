// The subject editor over the tutorial year, driven as a user would: a new subject under a
// checked id with its schedule previewed and stored with its detail rows, a refused duplicate,
// seasonal boxes and their clearing, the value detail window turning detail lines into
// seasonal percentages, and deleting a subject.
#include "../SubjectsFixture.h"

#include "organisation/ui/FrmAccNotes.h"
#include "shell/ui/MDIbudget.h"
#include "subjects/ManualInput.h"
#include "subjects/ui/FrmDetvalue.h"
#include "subjects/ui/FrmMinput.h"
#include "subjects/ui/FrmNewSubject.h"
#include "subjects/ui/SubjectWidgets.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WrappedField.h"
#include "support/MainWindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace orv;
using namespace orv::test;

namespace {

template <class W>
W* child(QWidget* w, const QString& name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

QLineEdit* box(QWidget* w, const QString& name) { return child<QLineEdit>(w, name); }

// Replaces a box's text by typing.
void typeInto(QLineEdit* e, const QString& keys)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, keys);
}

void click(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

void typeInCell(QTableWidget* grid, int row, int col, const QString& keys)
{
    grid->setCurrentCell(row, col);
    grid->edit(grid->model()->index(row, col));
    QWidget* editor = nullptr;
    for (QWidget* c : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) editor = c;
    ASSERT_NE(editor, nullptr);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the grid commits and closes the editor on the next turn
}

QStringList column(QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << subjectui::cellText(grid, r, c);
    return out;
}

int rowOf(QTableWidget* list, const QString& shownId)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (subjectui::cellText(list, r, 0) == shownId) return r;
    return -1;
}

void selectRow(QTableWidget* list, int row)
{
    list->scrollToItem(list->item(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
}

int detailRows(const char* table, const char* id)
{
    return TutorialYear::fyValue(QString("SELECT COUNT(*) FROM %1 WHERE substr(subjectid, 1, 7) = ?").arg(table), {id})
        .toInt();
}

} // namespace

// A new subject that can not be stored for another reason than its id is told why, with the
// engine's number last, and not as a duplicate; OK keeps the entry for another try.
TEST(SubjectEditor, AStoreThatFailsForAnotherReasonIsNotCalledADuplicate)
{
    TutorialYear y;
    y.fy().exec("CREATE TRIGGER refuse_subject BEFORE INSERT ON subject BEGIN SELECT RAISE(ABORT, 'no room'); END");
    FrmNewSubject w;
    w.show();
    click(&w, "Cmdnew");
    typeInto(box(&w, "Text3"), "0012");
    typeInto(box(&w, "Text2"), "006");
    typeInto(box(&w, "Txttitle"), "Visits");
    child<QComboBox>(&w, "CboMstart")->setCurrentIndex(0);
    child<QComboBox>(&w, "CboMexpires")->setCurrentIndex(11);
    y.desk.answers << MsgResult::Ok;
    click(&w, "Cmdsave");
    ASSERT_FALSE(y.desk.messages.isEmpty());
    const QString text = y.desk.lastMessage().text;
    EXPECT_FALSE(text.contains("Duplicated")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("The new subject 0012006 could not be stored.")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("1811 - no room")) << text.toStdString();
    EXPECT_EQ(y.desk.lastMessage().icon, MsgIcon::Critical);
    EXPECT_FALSE(subjects::loadSubject("0012006"));
    // OK: the entry stays on screen for another try.
    EXPECT_EQ(box(&w, "Text3")->text(), "0012");
    EXPECT_EQ(box(&w, "Text2")->text(), "006");
    EXPECT_EQ(box(&w, "Txttitle")->text(), "Visits");

    // Once the file takes it, Save stores it.
    y.fy().exec("DROP TRIGGER refuse_subject");
    click(&w, "Cmdsave");
    EXPECT_TRUE(subjects::loadSubject("0012006"));
}

TEST(SubjectEditor, NewSubjectIsCheckedPreviewedAndStoredWithItsDetailRows)
{
    TutorialYear y;
    FrmNewSubject w;
    w.show();
    w.activateWindow();
    auto* list = child<QTableWidget>(&w, "SSDBGrid1");
    ASSERT_EQ(list->rowCount(), 14);
    EXPECT_EQ(subjectui::cellText(list, 0, 0), "0000-000");
    // The reserved subject: frames, Save and Delete off; the id boxes show its two parts.
    EXPECT_FALSE(child<QGroupBox>(&w, "Frame2")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&w, "Cmdsave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&w, "Cmdnew")->isEnabled());
    EXPECT_EQ(box(&w, "Text3")->text(), "0000");
    EXPECT_EQ(box(&w, "Text2")->text(), "000");

    click(&w, "Cmdnew");
    EXPECT_FALSE(child<QPushButton>(&w, "Cmddel")->isEnabled());
    EXPECT_EQ(box(&w, "TxtYstart")->text(), "1992");
    EXPECT_EQ(box(&w, "Txtfreq")->text(), "00");
    // Group: a letter is refused, a fifth digit is refused and moves the focus on.
    QTest::keyClicks(box(&w, "Text3"), "0a0129");
    EXPECT_EQ(box(&w, "Text3")->text(), "0012");
    EXPECT_FALSE(box(&w, "Text3")->hasFocus());
    typeInto(box(&w, "Text2"), "5");
    click(&w, "Cmdsave");   // the id message, answered OK: the entry stays
    ASSERT_EQ(y.desk.messages.size(), 1);
    EXPECT_TRUE(y.desk.lastMessage().text.startsWith("Error - Subject ID\r\n\r\nSubject Id is composed of 2 parts:"));
    EXPECT_EQ(y.desk.lastMessage().title, "Subject Editor");
    EXPECT_EQ(y.desk.lastMessage().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box(&w, "Text3")->text(), "0012");
    EXPECT_EQ(box(&w, "Text2")->text(), "5");

    QTest::keyClicks(box(&w, "Text2"), "05");
    EXPECT_EQ(box(&w, "Text2")->text(), "505");
    // A full id box takes no further digit; Backspace, Delete and typing over a selection act.
    box(&w, "Text2")->end(false);
    QTest::keyClick(box(&w, "Text2"), Qt::Key_Backspace);
    EXPECT_EQ(box(&w, "Text2")->text(), "50");
    QTest::keyClicks(box(&w, "Text2"), "7");
    box(&w, "Text2")->setSelection(0, 1);
    QTest::keyClicks(box(&w, "Text2"), "1");
    EXPECT_EQ(box(&w, "Text2")->text(), "107");
    box(&w, "Text2")->selectAll();
    QTest::keyClick(box(&w, "Text2"), Qt::Key_Delete);
    QTest::keyClicks(box(&w, "Text2"), "005");
    EXPECT_EQ(box(&w, "Text2")->text(), "005");
    typeInto(box(&w, "Txttitle"), "Field trips");
    // The long description wraps over its lines as it is typed: Enter puts no line break in it,
    // and past its 255 characters a key is refused and moves the focus on.
    auto* description = child<ui::WrappedField>(&w, "Txtlongtitle");
    description->setFocus();
    QTest::keyClicks(description, "Trips to");
    QTest::keyClick(description, Qt::Key_Return);
    const QString sites = QString(" the sites").repeated(25);
    QTest::keyClicks(description, sites);
    const QString longDescription = ("Trips to" + sites).left(255);
    EXPECT_EQ(description->text(), longDescription);
    EXPECT_FALSE(description->hasFocus());
    typeInto(box(&w, "Txtinst"), "2");
    typeInto(box(&w, "Txtusage"), "3");
    typeInto(box(&w, "Txtvalue"), "-50");   // the minus is refused
    EXPECT_EQ(box(&w, "Txtvalue")->text(), "50");
    EXPECT_EQ(box(&w, "Text13")->text(), manual::currencyText(Currency::fromDouble(300)));
    child<QComboBox>(&w, "CboMstart")->setCurrentIndex(0);
    child<QComboBox>(&w, "CboMexpires")->setCurrentIndex(11);
    typeInto(box(&w, "TxtYexpire"), "1993");
    click(&w, "Cmdcompute");
    auto* preview = child<QTableWidget>(&w, "SSDBGrid3");
    EXPECT_EQ(column(preview, 0), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "Tot"}));
    EXPECT_EQ(column(preview, 1), QStringList(12, "300") << "3600");
    EXPECT_EQ(box(&w, "Text4")->text(), "3600");

    // Quarterly from February: four occurrences.
    child<QComboBox>(&w, "CboCycletype")->setCurrentIndex(2);
    EXPECT_EQ(box(&w, "Txtfreq")->text(), "02");
    child<QComboBox>(&w, "CboMstart")->setCurrentIndex(1);
    click(&w, "Cmdcompute");
    EXPECT_EQ(column(preview, 1), QStringList({"0", "300", "0", "0", "300", "0", "0", "300", "0", "0", "300", "0", "1200"}));

    click(&w, "Cmdsave");
    EXPECT_EQ(y.desk.messages.size(), 1);
    std::optional<SubjectRecord> s = subjects::loadSubject("0012005");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "Field trips");
    EXPECT_EQ(s->longDescription, longDescription);
    EXPECT_EQ(s->cycle, "02");
    EXPECT_EQ(s->startMonth, "02");
    EXPECT_EQ(s->endYear, "1993");
    EXPECT_EQ(s->budget, Currency::fromDouble(1200));
    EXPECT_EQ(detailRows("instancesdetail", "0012005"), 32);
    EXPECT_EQ(detailRows("valuedetail", "0012005"), 32);
    ASSERT_EQ(list->rowCount(), 15);
    EXPECT_NE(rowOf(list, "0012-005"), -1);
    EXPECT_EQ(list->currentRow(), 0);   // the list starts again from its first line

    // The same id again: the duplicate message; Cancel abandons the new subject.
    click(&w, "Cmdnew");
    typeInto(box(&w, "Text3"), "0012");
    typeInto(box(&w, "Text2"), "005");
    typeInto(box(&w, "Txttitle"), "Twin");
    child<QComboBox>(&w, "CboMstart")->setCurrentIndex(0);
    child<QComboBox>(&w, "CboMexpires")->setCurrentIndex(11);
    y.desk.answers << MsgResult::Cancel;
    click(&w, "Cmdsave");
    EXPECT_EQ(y.desk.lastMessage().text, "Error - Duplicated Subject ID\r\n");
    EXPECT_EQ(subjects::loadSubject("0012005")->name, "Field trips");
    EXPECT_EQ(list->rowCount(), 15);
    EXPECT_EQ(list->currentRow(), 0);

    // In Portuguese the captions come from the window's caption block.
    session().language = 1;
    {
        FrmNewSubject pt;
        EXPECT_EQ(pt.windowTitle(), "Editor de Assuntos");
        EXPECT_EQ(child<QPushButton>(&pt, "Cmdnew")->text(), "Novo");
    }
    session().language = 2;

    // A look at the editor on the new subject.
    selectRow(list, rowOf(list, "0012-005"));
    EXPECT_EQ(box(&w, "Text1")->text(), "0012005");
    EXPECT_TRUE(box(&w, "Text3")->isReadOnly());
    w.resize(1120, 720);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir::temp().filePath("FrmNewSubject.png")));
}

// A subject without an end month and year would budget nothing: Save refuses it, for a new
// subject and for a stored one alike.
TEST(SubjectEditor, SaveRefusesASubjectWithoutItsEnd)
{
    TutorialYear y;
    FrmNewSubject w;
    w.show();
    w.activateWindow();
    auto* list = child<QTableWidget>(&w, "SSDBGrid1");
    const int rows = list->rowCount();
    const QString refusal = "Please enter the end month and the end year of the subject.";

    click(&w, "Cmdnew");
    typeInto(box(&w, "Text3"), "0012");
    typeInto(box(&w, "Text2"), "007");
    typeInto(box(&w, "Txttitle"), "Open ended");
    child<QComboBox>(&w, "CboMstart")->setCurrentIndex(0);
    click(&w, "Cmdsave"); // no end month chosen
    ASSERT_EQ(y.desk.messages.size(), 1);
    EXPECT_EQ(y.desk.lastMessage().text, refusal);
    EXPECT_EQ(y.desk.lastMessage().title, "Subject Editor");
    EXPECT_FALSE(subjects::loadSubject("0012007"));
    EXPECT_EQ(list->rowCount(), rows);

    child<QComboBox>(&w, "CboMexpires")->setCurrentIndex(5);
    box(&w, "TxtYexpire")->clear(); // no end year
    click(&w, "Cmdsave");
    EXPECT_EQ(y.desk.messages.size(), 2);
    EXPECT_FALSE(subjects::loadSubject("0012007"));

    box(&w, "TxtYexpire")->setText("1993");
    click(&w, "Cmdsave");
    EXPECT_EQ(y.desk.messages.size(), 2);
    ASSERT_TRUE(subjects::loadSubject("0012007"));
    EXPECT_EQ(subjects::loadSubject("0012007")->endMonth, "06");

    // A stored subject whose end year is emptied is not saved either.
    selectRow(list, rowOf(list, "0012-007"));
    box(&w, "TxtYexpire")->clear();
    click(&w, "Cmdsave");
    EXPECT_EQ(y.desk.lastMessage().text, refusal);
    EXPECT_EQ(subjects::loadSubject("0012007")->endYear, "1993");
}

TEST(SubjectEditor, SeasonalBoxesDetailWindowAndDelete)
{
    TutorialYear y;
    session().fyBegins = "04";
    FrmNewSubject w;
    w.show();
    w.activateWindow();
    // Month columns in fiscal order: April first, January ten columns on, March last, each month's
    // number over its column; a row per factor.
    QList<int> columns;
    for (int k = 0; k < 12; ++k) columns << box(&w, QString("T%1%2").arg((3 + k) % 12 + 1).arg(k % 3 + 1))->x();
    EXPECT_TRUE(std::is_sorted(columns.begin(), columns.end()) && columns.first() < columns.last());
    EXPECT_EQ(std::set<int>(columns.begin(), columns.end()).size(), 12u);
    EXPECT_EQ(box(&w, "T11")->x(), columns.at(9));
    EXPECT_EQ(child<QLabel>(&w, "M4")->geometry().center().x(), box(&w, "T41")->geometry().center().x());
    EXPECT_LT(box(&w, "T41")->y(), box(&w, "T42")->y());
    EXPECT_LT(box(&w, "T42")->y(), box(&w, "T43")->y());

    auto* list = child<QTableWidget>(&w, "SSDBGrid1");
    selectRow(list, rowOf(list, "0006-001"));   // sales seminars: March and September, 3,000
    ASSERT_EQ(box(&w, "Text1")->text(), "0006001");

    // A seasonal box: a minus after two characters is refused; an emptied box shows 0.
    QLineEdit* march = box(&w, "T33");
    typeInto(march, "1");
    QTest::keyClicks(march, "0-");
    EXPECT_EQ(march->text(), "10");
    EXPECT_EQ(w.seasonalPercent(3, FrmNewSubject::Value), 10);
    march->selectAll();
    QTest::keyClick(march, Qt::Key_Backspace);
    EXPECT_EQ(march->text(), "0");
    typeInto(march, "-25");
    EXPECT_EQ(w.seasonalPercent(3, FrmNewSubject::Value), -25);

    // Clear of the usage column leaves the others.
    box(&w, "T52")->setText("7");
    child<QCheckBox>(&w, "Chkcum2")->setChecked(true);
    click(&w, "Cmdclear2");
    EXPECT_EQ(box(&w, "T52")->text(), "0");
    EXPECT_FALSE(child<QCheckBox>(&w, "Chkcum2")->isChecked());
    EXPECT_EQ(march->text(), "-25");

    // The value detail window: base usage x value; its variations become the value column.
    const double base = w.factorValue(FrmNewSubject::Usage) * w.factorValue(FrmNewSubject::Value);
    ASSERT_GT(base, 0);
    click(&w, "Cmddetailvalue");
    auto* detail = qobject_cast<FrmDetvalue*>(subjectui::openWindowNamed("FrmDetvalue"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->windowTitle(), "Detailed Value * Usage Table");
    auto* lines = child<QTableWidget>(detail, "SSDBGrid1");
    auto* summary = child<QTableWidget>(detail, "SSDBGrid2");
    EXPECT_EQ(lines->rowCount(), 31);
    EXPECT_EQ(lines->horizontalHeaderItem(1)->text(), QLocale::system().monthName(4));   // the year's first month
    // July (fiscal column 4): line 1 the base, line 2 a third of it; August (column 5): half.
    const QString b = manual::plainNumber(base);
    typeInCell(lines, 0, 4, b);
    typeInCell(lines, 1, 4, manual::plainNumber(base / 3));
    typeInCell(lines, 0, 5, manual::plainNumber(base / 2));
    typeInCell(lines, 2, 5, "abc");   // no number: 0
    EXPECT_EQ(subjectui::cellText(lines, 2, 5), "0");
    EXPECT_EQ(column(summary, 0), QStringList({"Total", "Value $", "Rate %", "Var %"}));
    EXPECT_EQ(subjectui::cellText(summary, 2, 4), "133.33");
    EXPECT_EQ(subjectui::cellText(summary, 3, 4), "33.33");
    EXPECT_EQ(subjectui::cellText(summary, 3, 5), "-50.00");
    EXPECT_EQ(subjectui::cellText(summary, 3, 1), "-100.00");
    EXPECT_NEAR(session().valueDetailGrid[0][7], base * 4 / 3, 1e-6);
    detail->close();   // answered Yes
    // The window's own question, then what each answer does in its words.
    EXPECT_EQ(y.desk.lastMessage().text,
              "Do you want to update the Seasonal effect table with the calculated variations?\r\n\r\n"
              "Update it now (Yes), leave it as it is and close the window (No), or stay in the window (Cancel)?");
    EXPECT_EQ(y.desk.lastMessage().title, "Detailed Value * Usage table");
    EXPECT_EQ(box(&w, "T73")->text(), "33.333");
    EXPECT_EQ(box(&w, "T83")->text(), "-50.000");
    EXPECT_EQ(march->text(), "-100.000");

    // Moving to another subject stores the changes, detail lines included.
    selectRow(list, rowOf(list, "0001-001"));
    std::optional<SubjectRecord> stored = subjects::loadSubject("0006001");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->valuePercent[6], 33.333, 1e-9);
    EXPECT_EQ(stored->valuePercent[2], -100);
    EXPECT_NEAR(TutorialYear::fyValue("SELECT det07 FROM valuedetail WHERE subjectid = '000600100'").toDouble(),
                base * 4 / 3, 1e-6);

    // A subject that a budget rule draws on stays: the refusal names the rule.
    selectRow(list, rowOf(list, "0006-001"));
    y.desk.messages.clear();
    click(&w, "Cmddel");
    ASSERT_EQ(y.desk.messages.size(), 1);
    EXPECT_EQ(y.desk.lastMessage().text, "Subject 0006001 can not be deleted while it is in use:\n"
                                         "Budget rule of cost center 100, account 5340 Training courses");
    EXPECT_EQ(y.desk.lastMessage().title, "Delete subject");
    EXPECT_TRUE(subjects::loadSubject("0006001"));

    // Once the rule draws on no subject, Delete asks first; Cancel keeps the subject, OK removes it
    // with its 64 detail rows.
    Database::openApp(session().fyDatabaseFile)
        .exec("UPDATE budgetrules SET SubjectId = '0000000' WHERE SubjectId = '0006001'");
    y.desk.answers << MsgResult::Cancel;
    click(&w, "Cmddel");
    EXPECT_EQ(y.desk.lastMessage().text, "Are you sure you want to delete this Subject?");
    EXPECT_EQ(y.desk.lastMessage().title, "Delete subject");
    EXPECT_TRUE(subjects::loadSubject("0006001"));
    click(&w, "Cmddel");
    EXPECT_FALSE(subjects::loadSubject("0006001"));
    EXPECT_EQ(detailRows("instancesdetail", "0006001") + detailRows("valuedetail", "0006001"), 0);
    EXPECT_EQ(rowOf(list, "0006-001"), -1);
    EXPECT_EQ(list->currentRow(), 0);
}

TEST(SubjectEditor, CommandsOpenTheWindowsInTheMainFrame)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input belongs to a revised or next year
    QPointer<MDIbudget> main = test::openMainWindow();

    main->dispatch("ID_Manual");
    auto* manualInput = qobject_cast<FrmMinput*>(main->childWindow("FrmMinput"));
    ASSERT_NE(manualInput, nullptr);
    // The notes of the chosen account open in the frame too, for that account.
    auto* tree = child<QTreeWidget>(manualInput, "TreeView1");
    QTreeWidgetItem* sales = tree->topLevelItem(0);
    sales->setExpanded(true);
    tree->setCurrentItem(sales->child(1));
    Q_EMIT tree->itemClicked(sales->child(1), 0);
    manualInput->findChild<QAction*>("ID_Notes")->trigger();
    EXPECT_EQ(session().notesCaller, "M");
    auto* notes = qobject_cast<FrmAccNotes*>(main->childWindow("FrmAccNotes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->noteCenter(), "100");
    EXPECT_EQ(notes->noteAccount(), sales->child(1)->text(0).left(4));

    main->dispatch("ID_Subject");
    QWidget* editor = main->childWindow("FrmNewSubject");
    ASSERT_NE(editor, nullptr);
    click(editor, "Cmddetalinst");
    EXPECT_NE(main->childWindow("FrmDetInst"), nullptr);
    // Closing the program closes the editor, which asks its detail window first.
    main->close();
    EXPECT_EQ(y.desk.lastMessage().title, "Detailed Instance * Usage table");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main.data();
}

// Save, and moving to another line, store the budget computed from the values stored, without
// "Compute budget" first.
TEST(SubjectEditor, StoredBudgetFollowsTheValuesStored)
{
    for (bool bySave : {true, false}) {
        SCOPED_TRACE(bySave ? "Save" : "another line");
        TutorialYear y;
        FrmNewSubject w;
        w.show();
        w.activateWindow();
        auto* list = child<QTableWidget>(&w, "SSDBGrid1");
        selectRow(list, rowOf(list, "0006-001"));
        const Currency before = subjects::loadSubject("0006001")->budget;
        ASSERT_NE(before, Currency());
        const double instances = w.factorValue(FrmNewSubject::Instances);
        typeInto(box(&w, "Txtinst"), manual::plainNumber(instances * 3));
        if (bySave)
            click(&w, "Cmdsave");
        else
            selectRow(list, rowOf(list, "0001-001"));
        const std::optional<SubjectRecord> stored = subjects::loadSubject("0006001");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->instances, instances * 3);
        EXPECT_NE(stored->budget, before);
        // The budget the window computes for the stored subject is the one stored.
        selectRow(list, rowOf(list, "0006-001"));
        EXPECT_EQ(manual::amountOfText(box(&w, "Text4")->text()), stored->budget);
        EXPECT_TRUE(y.desk.messages.isEmpty());
    }
}

// Leaving a new subject not yet saved, by another line or by the close box of its maximised
// window, asks first: Yes saves it, No drops it, Cancel keeps it on screen.
TEST(SubjectEditor, LeavingANewSubjectAsks)
{
    enum class Way { Line, CloseBox, Escape };
    struct Case {
        const char* name;
        Way way;
        MsgResult answer;
        bool stored;
        bool stillEntering; // the new subject still on screen
    };
    const std::vector<Case> cases = {
        {"line, Cancel", Way::Line, MsgResult::Cancel, false, true},
        {"line, No", Way::Line, MsgResult::No, false, false},
        {"line, Yes", Way::Line, MsgResult::Yes, true, false},
        {"close box, Cancel", Way::CloseBox, MsgResult::Cancel, false, true},
        {"close box, No", Way::CloseBox, MsgResult::No, false, false},
        {"close box, Yes", Way::CloseBox, MsgResult::Yes, true, false},
        // The window has no Close of its own: Escape in a box leaves it as the close box does.
        {"Escape, Cancel", Way::Escape, MsgResult::Cancel, false, true},
        {"Escape, Yes", Way::Escape, MsgResult::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool byClose = c.way != Way::Line;
        TutorialYear y;
        QMdiArea area;
        area.resize(1200, 800);
        QPointer<FrmNewSubject> w = new FrmNewSubject;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        area.show();
        auto* list = child<QTableWidget>(w, "SSDBGrid1");
        click(w, "Cmdnew");
        typeInto(box(w, "Text3"), "0012");
        typeInto(box(w, "Text2"), "005");
        typeInto(box(w, "Txttitle"), "Field trips");
        child<QComboBox>(w, "CboMstart")->setCurrentIndex(0);      // a subject needs its start
        child<QComboBox>(w, "CboMexpires")->setCurrentIndex(11);   // and its end
        y.desk.answers << c.answer;
        if (c.way == Way::CloseBox)
            sub->close();
        else if (c.way == Way::Escape)
            QTest::keyClick(box(w, "Txttitle"), Qt::Key_Escape);
        else
            selectRow(list, rowOf(list, "0001-001"));
        QApplication::processEvents();
        ASSERT_EQ(y.desk.messages.size(), 1);
        // Another line asks in the editor's own words; the close path names the subject.
        EXPECT_EQ(y.desk.lastMessage().text,
                  byClose ? QString("The new subject 0012005 \"Field trips\" has not been saved.\r\n\r\n"
                                    "Store the change now (Yes), discard it and close the window (No), or stay in the "
                                    "window (Cancel)?")
                          : QString("The new subject 0012005 \"Field trips\" has not been saved.\r\nDo you want to save it?"));
        EXPECT_EQ(y.desk.lastMessage().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(y.desk.lastMessage().title, byClose ? "Subjects editor" : "Subject Editor");
        EXPECT_EQ(subjects::loadSubject("0012005").has_value(), c.stored);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!w.isNull() && w->isVisible(), !byClose || c.stillEntering);
        if (w && w->isVisible()) {
            EXPECT_EQ(!box(w, "Text3")->isReadOnly(), c.stillEntering);
            if (c.stillEntering) {
                EXPECT_EQ(box(w, "Text3")->text(), "0012");
                EXPECT_EQ(box(w, "Txttitle")->text(), "Field trips");
                EXPECT_EQ(list->currentRow(), -1);
            } else {
                EXPECT_EQ(box(w, "Text1")->text(), "0001001"); // the line clicked
            }
        }
        delete sub.data();
    }
}

// A new subject left before its id is typed is named by the name typed, and the question says
// why it can not be stored as it stands; a new subject with nothing typed is "the new subject".
TEST(SubjectEditor, LeavingANewSubjectNamesItAndWhatItLacks)
{
    const QString idRule = "Subject Id is composed of 2 parts:\r\n\r\n"
                           "Group with 4 digits \r\nSubject number with 3 digits \r\n\r\nRestrictions: \r\n\r\n"
                           "Group 0000 is reserved. \r\nSubject Id 000 is reserved. ";
    const QString choices =
        "\r\n\r\nStore the change now (Yes), discard it and close the window (No), or stay in the window (Cancel)?";
    struct Case {
        const char* name;
        QString group, number, title;
        QString question;
    };
    const std::vector<Case> cases = {
        {"only a name", "", "", "Field trips",
         "The new subject \"Field trips\" has not been saved.\r\n" + idRule + choices},
        {"a group and a name", "0012", "", "Field trips",
         "The new subject 0012 \"Field trips\" has not been saved.\r\n" + idRule + choices},
        {"an id and a name, no dates", "0012", "005", "Field trips",
         "The new subject 0012005 \"Field trips\" has not been saved.\r\n"
         "Please enter the start month and the start year of the subject." + choices},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialYear y;
        QMdiArea area;
        area.resize(1200, 800);
        QPointer<FrmNewSubject> w = new FrmNewSubject;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        area.show();
        click(w, "Cmdnew");
        if (!c.group.isEmpty()) typeInto(box(w, "Text3"), c.group);
        if (!c.number.isEmpty()) typeInto(box(w, "Text2"), c.number);
        typeInto(box(w, "Txttitle"), c.title);
        y.desk.answers << MsgResult::Cancel;
        QTest::keyClick(box(w, "Txttitle"), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(y.desk.messages.size(), 1);
        EXPECT_EQ(y.desk.lastMessage().text, c.question);
        EXPECT_TRUE(w && w->isVisible());
        // No: the new subject goes, nothing of it stored.
        y.desk.answers << MsgResult::No;
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(TutorialYear::fyValue("SELECT count(*) FROM subject WHERE subjectName = ?", {c.title}).toInt(), 0);
        delete sub.data();
    }
}

// A subject without its start month or start year would budget as if it began before the
// year: Save refuses it as it refuses one without its end, and leaving a stored subject whose
// start year was emptied keeps it on screen, unchanged in the table.
TEST(SubjectEditor, SubjectWithoutItsStartIsRefused)
{
    struct Case {
        const char* name;
        bool newSubject;
        bool startMonth;      // a start month picked (a new subject has none until picked)
        bool startYear;       // the start year left as shown (else emptied with Backspace)
        bool leaveByLine;     // another line clicked instead of Save
    };
    const Case cases[] = {
        {"new, no start month", true, false, true, false},
        {"new, start year emptied", true, true, false, false},
        {"stored, start year emptied, Save", false, true, false, false},
        {"stored, start year emptied, another line", false, true, false, true},
    };
    const QString refusal = "Please enter the start month and the start year of the subject.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialYear y;
        FrmNewSubject w;
        w.show();
        w.activateWindow();
        auto* list = child<QTableWidget>(&w, "SSDBGrid1");
        const QList<SubjectRecord> before = subjects::listSubjects();
        const std::optional<SubjectRecord> stored = subjects::loadSubject("0006001");
        ASSERT_TRUE(stored);
        if (c.newSubject) {
            click(&w, "Cmdnew");
            typeInto(box(&w, "Text3"), "0012");
            typeInto(box(&w, "Text2"), "007");
            typeInto(box(&w, "Txttitle"), "No start");
            child<QComboBox>(&w, "CboMexpires")->setCurrentIndex(11);
            if (c.startMonth) child<QComboBox>(&w, "CboMstart")->setCurrentIndex(0);
        } else {
            selectRow(list, rowOf(list, "0006-001"));
            typeInto(box(&w, "Txtinst"), "7");
        }
        if (!c.startYear) {
            typeInto(box(&w, "TxtYstart"), "");
            QTest::keyClick(box(&w, "TxtYstart"), Qt::Key_Backspace);
            ASSERT_EQ(box(&w, "TxtYstart")->text(), "");
        }
        if (c.leaveByLine)
            selectRow(list, rowOf(list, "0001-001"));
        else
            click(&w, "Cmdsave");
        ASSERT_EQ(y.desk.messages.size(), 1);
        EXPECT_EQ(y.desk.lastMessage().text, refusal);
        EXPECT_EQ(y.desk.lastMessage().title, "Subject Editor");
        EXPECT_EQ(subjects::listSubjects().size(), before.size());
        EXPECT_FALSE(subjects::loadSubject("0012007"));
        EXPECT_EQ(subjects::loadSubject("0006001")->instances, stored->instances);
        EXPECT_EQ(subjects::loadSubject("0006001")->startYear, stored->startYear);
        if (!c.newSubject) { EXPECT_EQ(box(&w, "Text1")->text(), "0006001"); }   // still on screen
    }
}

// Without the right "Define subjects" the editor shows the subjects read-only: nothing can be
// typed or picked (so nothing typed is lost on the next line), Save, New and Delete refuse with
// a message, the detail lines take no typing, and leaving a subject stores nothing.
TEST(SubjectEditor, WithoutTheRightToDefineSubjectsNothingCanBeTyped)
{
    TutorialYear y;
    session().userRights.fill(true);
    session().userRights[13] = false;
    FrmNewSubject w;
    w.show();
    w.activateWindow();
    auto* list = child<QTableWidget>(&w, "SSDBGrid1");
    selectRow(list, rowOf(list, "0006-001"));
    const std::optional<SubjectRecord> before = subjects::loadSubject("0006001");
    ASSERT_TRUE(before);
    for (const char* name : {"Txttitle", "Txtinst", "Text8", "Txtusage", "Text11", "Txtvalue", "Text12",
                             "TxtYstart", "TxtYexpire", "T11", "T123"}) {
        SCOPED_TRACE(name);
        QLineEdit* e = box(&w, name);
        const QString shown = e->text();
        typeInto(e, "9");
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), shown);
    }
    {
        auto* description = child<ui::WrappedField>(&w, "Txtlongtitle");
        const QString shown = description->text();
        description->setFocus();
        QTest::keyClicks(description, "9");
        QTest::keyClick(description, Qt::Key_Backspace);
        EXPECT_EQ(description->text(), shown);
    }
    for (const char* name : {"CboCycletype", "CboMstart", "CboMexpires", "Chkrenew", "Chkcfy", "Chkcum1", "Cmdclear1",
                             "VScroll1", "VScroll2"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(child<QWidget>(&w, name)->isEnabled());
    }
    const QString refusal = "You do not have the right \"Define subjects\" that this command needs.";
    for (const char* button : {"Cmdsave", "Cmdnew", "Cmddel"}) {
        SCOPED_TRACE(button);
        y.desk.messages.clear();
        QPushButton* b = child<QPushButton>(&w, button);
        if (!b->isEnabled()) continue;
        click(&w, button);
        ASSERT_FALSE(y.desk.messages.isEmpty());
        EXPECT_EQ(y.desk.messages.first().text, refusal);
    }

    // The value detail lines can be looked at, not typed into; closing them asks nothing.
    y.desk.messages.clear();
    click(&w, "Cmddetailvalue");
    QApplication::processEvents();
    QPointer<QWidget> detail = subjectui::openWindowNamed("FrmDetvalue");
    ASSERT_TRUE(detail);
    auto* lines = child<QTableWidget>(detail, "SSDBGrid1");
    const QString cell = subjectui::cellText(lines, 0, 1);
    lines->setCurrentCell(0, 1);
    QTest::keyClicks(lines, "5");
    QTest::keyClick(lines, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(subjectui::cellText(lines, 0, 1), cell);
    detail->close();
    EXPECT_TRUE(y.desk.messages.isEmpty());

    selectRow(list, rowOf(list, "0001-001"));
    w.close();
    const std::optional<SubjectRecord> after = subjects::loadSubject("0006001");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->instances, before->instances);
    EXPECT_EQ(after->budget, before->budget);
    EXPECT_EQ(after->startYear, before->startYear);
}
