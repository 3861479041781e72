#include "../BudgetFixture.h"
#include "GridEditor.h"
#include "budget/BudgetRulesModel.h"
#include "budget/ui/ARBudgetRules.h"
#include "budget/ui/frmBdrules.h"
#include "data/Recordset.h"
#include "platform/report/PdfExport.h"
#include "platform/ui/PrinterService.h"
#include "support/BusyTimeoutScope.h"
#include "support/HeldFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;
using namespace orv::budgettest;

namespace {

class RulesEditor : public ::testing::Test {
protected:
    BudgetYear year;
    std::unique_ptr<frmBdrules> window;

    void SetUp() override
    {
        session().userRights[7] = true;
        year.rule("010", "5310", "H", "E", -1.5, "5320");
        year.rule("002", "5340", "K", "E", 0, " ", "0000000");
        year.rule("002", "5110", "S", "E", 28);
    }
    void open()
    {
        window = std::make_unique<frmBdrules>();
        window->show();
    }
    QTableView* grid() { return window->findChild<QTableView*>("SSDBGrid1"); }
    QModelIndex cell(int row, int column) { return window->model()->index(row, column); }
    // Types into a cell as a user: opens its editor, sends the keys, confirms.
    QString type(int row, int column, const QString& keys, bool clearFirst = true)
    {
        QTableView* g = grid();
        g->setCurrentIndex(cell(row, column));
        g->edit(cell(row, column));
        QLineEdit* line = openEditor(g);
        if (!line) return "<no editor>";
        if (clearFirst) line->clear();
        QTest::keyClicks(line, keys);
        const QString typed = line->text();
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        return typed;
    }
    QString stored(const char* column, const char* account)
    {
        return year.fy()
            .scalar(QString("SELECT ") + column + " FROM budgetrules WHERE AccNumber = ?", {account})
            .toString();
    }
};

} // namespace

TEST_F(RulesEditor, ChangesOnlyInARevisedOrNextYearWithRight7)
{
    struct Case {
        const char* status;
        bool right7;
        bool editable;
    };
    for (const Case& c : {Case{"A", true, false}, Case{"B", true, false}, Case{"C", true, false},
             Case{"R", false, false}, Case{"R", true, true}, Case{"N", true, true}}) {
        session().fyStatus = c.status;
        session().userRights[7] = c.right7;
        year.desk.messages.clear();
        open();
        BudgetRulesModel* m = window->model();
        EXPECT_EQ(bool(m->flags(cell(0, BudgetRulesModel::CalcMode)) & Qt::ItemIsEditable), c.editable) << c.status;
        // The model refuses what a view might still send.
        EXPECT_EQ(m->setData(cell(0, BudgetRulesModel::CalcMode), "R"), c.editable) << c.status;
        for (int col = 0; col <= 2; ++col) EXPECT_FALSE(m->flags(cell(0, col)) & Qt::ItemIsEditable);
        EXPECT_FALSE(m->setData(cell(0, BudgetRulesModel::AccName), "Renamed"));
    }
    EXPECT_EQ(stored("AccName", "5310"), "Account 5310");
}

TEST_F(RulesEditor, CellRulesAndChecksBeforeSaving)
{
    session().accountSize = 4;
    open();
    BudgetRulesModel* m = window->model();
    // The constant: digits, minus and the decimal separator pass, letters do not.
    EXPECT_EQ(type(0, BudgetRulesModel::CalcConstant, "-1.5x"), "-1.5");
    EXPECT_EQ(stored("CalcConstant", "5310").toDouble(), -1.5);
    EXPECT_EQ(cell(0, BudgetRulesModel::CalcConstant).data(Qt::BackgroundRole).value<QBrush>().color(),
        QColor(0xFF, 0xFF, 0x00));
    EXPECT_FALSE(cell(2, BudgetRulesModel::CalcConstant).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m->setData(cell(0, BudgetRulesModel::CalcConstant), "1.5.2")); // no number
    // A full base account takes no further character; Backspace, Delete and typing over a
    // selection act on it.
    QTableView* g = grid();
    g->setCurrentIndex(cell(0, BudgetRulesModel::BaseAccount));
    g->edit(cell(0, BudgetRulesModel::BaseAccount));
    QLineEdit* line = openEditor(g);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "5320");
    line->end(false);
    QTest::keyClicks(line, "9");
    EXPECT_EQ(line->text(), "5320");
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), "532");
    QTest::keyClicks(line, "19");
    EXPECT_EQ(line->text(), "5321");
    line->setSelection(0, 1);
    QTest::keyClicks(line, "4");
    EXPECT_EQ(line->text(), "4321");
    line->home(false);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(line->text(), "321");
    line->selectAll();
    QTest::keyClicks(line, "5110");
    EXPECT_EQ(line->text(), "5110");
    QTest::keyClick(line, Qt::Key_Escape);
    // No base account for a subject rule; a flag that takes none clears it.
    EXPECT_FALSE(m->flags(cell(1, BudgetRulesModel::BaseAccount)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(cell(1, BudgetRulesModel::BaseAccount), "5110"));
    EXPECT_EQ(type(0, BudgetRulesModel::CalcFlag, "S"), "S");
    EXPECT_EQ(stored("CalcFlag", "5310"), "S");
    EXPECT_EQ(stored("BaseAccount", "5310"), " ");
    // Flags and types are stored in upper case, and only the known ones.
    EXPECT_TRUE(m->setData(cell(0, BudgetRulesModel::CalcFlag), "b"));
    EXPECT_EQ(stored("CalcFlag", "5310"), "B");
    EXPECT_FALSE(m->setData(cell(0, BudgetRulesModel::CalcFlag), "X"));
    EXPECT_FALSE(m->setData(cell(0, BudgetRulesModel::CalcMode), "Q"));
    EXPECT_TRUE(m->setData(cell(0, BudgetRulesModel::CalcMode), "r"));
    EXPECT_EQ(stored("CalcMode", "5310"), "R");
    EXPECT_FALSE(m->setData(cell(0, BudgetRulesModel::BaseAccount), "51100")); // longer than an account
    // The vacation link is a check box; the subject shows as group and number.
    EXPECT_TRUE(m->setData(cell(2, BudgetRulesModel::VacationLink), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(stored("VacationLink", "5110"), "1");
    EXPECT_EQ(cell(1, BudgetRulesModel::SubjectId).data().toString(), "0000-000");
}

// The rules keep a value shared by many rules once: typing a new value into one rule's cell
// changes that cell alone, in the grid as in the file.
TEST_F(RulesEditor, AChangeLeavesTheSameValueOfOtherRules)
{
    session().fyStatus = "R";
    open();
    auto shown = [this](int column) {
        QStringList values;
        for (int row = 0; row < window->model()->rowCount(); ++row) values << cell(row, column).data().toString();
        return values;
    };
    ASSERT_EQ(shown(BudgetRulesModel::CalcMode), QStringList({"E", "E", "E"}));
    EXPECT_EQ(type(1, BudgetRulesModel::CalcMode, "R"), "R");
    EXPECT_EQ(type(2, BudgetRulesModel::CalcConstant, "-1.5"), "-1.5"); // as rule 0's constant
    EXPECT_EQ(type(0, BudgetRulesModel::CalcConstant, "3"), "3");
    const QStringList modes = {"E", "R", "E"}, constants = {"3", "0", "-1.5"};
    EXPECT_EQ(shown(BudgetRulesModel::CalcMode), modes);
    EXPECT_EQ(shown(BudgetRulesModel::CalcConstant), constants);
    window->model()->reload();
    EXPECT_EQ(shown(BudgetRulesModel::CalcMode), modes);
    EXPECT_EQ(shown(BudgetRulesModel::CalcConstant), constants);
}

// The columns come out as wide as a plain table makes them on the same rules, but for the
// constant, as wide as the largest amount it may be given; a name longer than those shown, of a
// rule further down, widens its column too.
TEST_F(RulesEditor, ColumnsAsWideAsTheirCaptionsAndLongestTexts)
{
    session().fyStatus = "R";
    year.rule("010", "5320", "B", "R", 28, "5310");
    year.rule("011", "5310", "H", "E", -1.5, "5320", "0000000", true);
    year.fy().exec("UPDATE budgetrules SET AccName = 'Maintenance of buildings and grounds' WHERE AccNumber = '5340'");
    open();
    auto widths = [](QTableView* t) {
        QList<int> w;
        for (int c = 0; c < BudgetRulesModel::ColumnCount; ++c) w << t->columnWidth(c);
        return w;
    };
    QTableView plain;
    plain.setModel(window->model());
    plain.show();
    plain.resizeColumnsToContents();
    QList<int> opened = widths(grid()), plainWidths = widths(&plain);
    EXPECT_GT(opened.takeAt(BudgetRulesModel::CalcConstant), plainWidths.takeAt(BudgetRulesModel::CalcConstant));
    EXPECT_EQ(opened, plainWidths);

    // Rules below the rows shown, the last of a longer name.
    const int shortName = grid()->columnWidth(BudgetRulesModel::AccName);
    year.fy().exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 1500)"
                   " INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CalcFlag, CalcMode, CalcConstant)"
                   " SELECT '500', printf('%04d', 6000 + i), 'Account ' || i, 'H', 'E', 0 FROM n");
    const QString longName = "Maintenance of buildings, grounds, roads and the parking places of the plant";
    year.fy().exec("UPDATE budgetrules SET AccName = ? WHERE AccNumber = '7499'", {longName});
    open();
    const QModelIndex last = window->model()->index(window->model()->rowCount() - 1, BudgetRulesModel::AccName);
    ASSERT_EQ(last.data().toString(), longName);
    EXPECT_FALSE(grid()->viewport()->rect().intersects(grid()->visualRect(last)));
    EXPECT_GT(grid()->columnWidth(BudgetRulesModel::AccName), shortName);
    EXPECT_GE(grid()->columnWidth(BudgetRulesModel::AccName), grid()->fontMetrics().horizontalAdvance(longName));
}

// The rules of a large year are all in the grid from the start, in their stored order, whether
// rules were deleted between others or not; a rule is read as the grid shows it. While another
// program holds the file, a rule not read yet shows nothing and can not be changed, the user is
// told so once, and Print says that the rules can not be read (and prints nothing); once the file
// is let go, the rule comes, without a word more, and takes a change.
TEST_F(RulesEditor, ALargeYearsRulesAreReadAsTheGridShowsThem)
{
    session().fyStatus = "R";
    const test::BusyTimeoutScope shortWait;
    QTemporaryDir printed;
    const QString pdf = printed.filePath("rules.pdf");
    ui::PrinterService::instance().setPrintToFile(pdf);
    year.fy().exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 40000)"
                   " INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag,"
                   " CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId)"
                   " SELECT printf('%03d', 100 + i / 400), printf('%04d', 6000 + i % 400), 'Large ' || i, '001', '001',"
                   " 'H', 'E', i % 2, i % 50 - 25, ' ', '0000000' FROM n");
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "rules deleted between others" : "no rule deleted");
        if (deleted) year.fy().exec("DELETE FROM budgetrules WHERE rowid % 7 = 3 OR rowid BETWEEN 1000 AND 1100");
        QStringList stored;
        for (Recordset rs = year.fy().query("SELECT CcenterNo, AccNumber, AccName FROM budgetrules ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            stored << rs.text(0) + '|' + rs.text(1) + '|' + rs.text(2);
        year.desk.messages.clear();
        open();
        BudgetRulesModel* m = window->model();
        auto shown = [m](int row) {
            return QStringList{m->index(row, BudgetRulesModel::CcenterNo).data().toString(),
                               m->index(row, BudgetRulesModel::AccNumber).data().toString(),
                               m->index(row, BudgetRulesModel::AccName).data().toString()}.join('|');
        };
        ASSERT_EQ(m->rowCount(), stored.size());
        EXPECT_EQ(shown(0), stored.first());

        const int lastRow = int(stored.size()) - 1;
        int unread = -1;   // a rule near the end that was not read before the file was held
        {
            test::HeldFile held(session().fyDatabaseFile);
            grid()->setFocus();
            QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(grid()->currentIndex().row(), lastRow);
            for (int r = lastRow; r > lastRow - 300 && unread < 0; --r)
                if (shown(r) == "||") unread = r;
            ASSERT_GE(unread, 0);
            EXPECT_FALSE(m->flags(m->index(unread, BudgetRulesModel::CalcMode)) & Qt::ItemIsEditable);
            // Told once, however many rules could not be read.
            QApplication::processEvents();
            ASSERT_EQ(year.desk.messages.size(), 1);
            EXPECT_TRUE(year.desk.lastMessage().text.startsWith("The budget rules of the open fiscal year can not be read."));
            EXPECT_TRUE(year.desk.lastMessage().text.contains("The rules not read yet show once the file is free."))
                << year.desk.lastMessage().text.toStdString();
            year.desk.messages.clear();
            QTest::mouseClick(window->findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
            ASSERT_EQ(year.desk.messages.size(), 1);
            EXPECT_TRUE(year.desk.lastMessage().text.startsWith("The budget rules of the open fiscal year can not be read."))
                << year.desk.lastMessage().text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pdf));
            year.desk.messages.clear();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(unread) == stored.at(unread); }, 5000));
        EXPECT_TRUE(year.desk.messages.isEmpty());
        EXPECT_EQ(type(unread, BudgetRulesModel::CalcMode, "R"), "R");
        EXPECT_EQ(year.fy().scalar("SELECT CalcMode FROM budgetrules WHERE CcenterNo || '|' || AccNumber || '|' || AccName = ?",
                                   {stored.at(unread)}).toString(), "R");
        QStringList all;
        for (int r = 0; r < m->rowCount(); ++r) all << shown(r);
        EXPECT_EQ(all, stored);

    }
    ui::PrinterService::instance().setPrintToFile({});
}

// Print prints every rule under the year's header.
TEST_F(RulesEditor, PrintsEveryRuleUnderTheYearsHeader)
{
    QTemporaryDir printed;
    const QString pdf = printed.filePath("rules.pdf");
    ui::PrinterService::instance().setPrintToFile(pdf);
    open();
    QTest::mouseClick(window->findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
    ui::PrinterService::instance().setPrintToFile({});
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Budget Rules 2004 Revised")) << text.toStdString();
    for (const char* account : {"5310", "5340", "5110"}) EXPECT_TRUE(text.contains(account)) << account;
}

// The drop-down lists are offered from the first cell reached on, by the keys as by a click.
TEST_F(RulesEditor, DropDownsFromTheFirstCellReachedOn)
{
    year.fy().exec("DELETE FROM CorpGroup");
    year.fy().exec("INSERT INTO CorpGroup (GRcorpGroup, GRCorpAccount, GRcorpName, GRcorpClass) VALUES"
                   " ('001', ' ', 'Expenses', 'E'), ('004', '5110', 'Personnel', 'E')");
    open();
    QTableView* g = grid();
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentIndex(cell(0, BudgetRulesModel::CorporateGroup));
    g->edit(cell(0, BudgetRulesModel::CorporateGroup));
    QLineEdit* text = openEditor(g);
    ASSERT_TRUE(text);
    auto* combo = qobject_cast<QComboBox*>(text->parentWidget());
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    QTest::keyClick(text, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored("CorporateGroup", "5310"), "004");
}

TEST_F(RulesEditor, BudgetRulesReportByCostCenter)
{
    session().companyName = "Tutorial Company";
    session().logoFile = " ";
    session().rptGreenBar = "8454016";
    year.rule("002", "5120", "S", "E", 0, " ", "0001001");
    ARBudgetRules& r = ARBudgetRules::instance();
    r.run();
    ASSERT_GE(r.pageCount(), 1);
    QStringList toc;
    for (const report::TocEntry& e : r.pages()->toc) toc << e.text;
    EXPECT_EQ(toc,
        QStringList({"002  \\5110 Account 5110", "002  \\5120 Account 5120", "002  \\5340 Account 5340",
            "010  \\5310 Account 5310"}));
    QList<QColor> fills;
    QStringList texts;
    for (const report::PageItem& it : r.pages()->pages[0].items) {
        if (it.type == report::PageItem::Type::Fill && it.name == "Detail") fills << it.fill;
        if (it.type == report::PageItem::Type::Text) texts << it.text;
    }
    ASSERT_EQ(fills.size(), 4);
    EXPECT_EQ(fills[0], QColor(Qt::white));
    EXPECT_EQ(fills[1], QColor(128, 255, 128));
    EXPECT_EQ(fills[2], QColor(Qt::white));
    EXPECT_EQ(fills[3], QColor(Qt::white)); // a new cost center starts white
    EXPECT_TRUE(texts.contains("0001-001"));
    EXPECT_TRUE(texts.contains("2004R"));
    EXPECT_TRUE(texts.contains("Page  1"));

    const QString pdf = year.app.file("ARBudgetRules.pdf");
    report::PdfExport e;
    e.fileName = pdf;
    e.exportPages(*r.pages());
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Accounts - Budget Rules"));
    EXPECT_LT(text.indexOf("5340"), text.indexOf("5310")); // center 002 before 010
}

// A group or subject cell, reached by a click or the keys and typed into, takes the value typed in
// place of the one it held, or refuses (with a message) a value that names no group or subject of
// the year; the editor inside a maximised window of the main window's area.
TEST_F(RulesEditor, TypedGroupsAndSubjectsReplaceOrAreRefused)
{
    year.fy().exec("DELETE FROM CorpGroup");
    year.fy().exec("DELETE FROM PersonalGroup");
    year.fy().exec("INSERT INTO CorpGroup (GRcorpGroup, GRcorpName) VALUES ('006', 'Sales'), ('007', 'Services')");
    year.fy().exec("INSERT INTO PersonalGroup (GRpersGroup, GRpersName) VALUES ('002', 'Sales'), ('003', 'Other')");
    year.fy().exec("INSERT INTO subject (subjectid, subjectName) VALUES ('0000000', 'No subject'),"
                   " ('0001001', 'Consulting')");
    year.fy().exec("UPDATE budgetrules SET CorporateGroup = '006', PersonalGroup = '002'");
    struct Case {
        const char* name;
        int column;
        const char* keys;
        const char* stored; // afterwards
        bool refused;
    };
    const std::vector<Case> cases = {
        {"corp group replaced", BudgetRulesModel::CorporateGroup, "007", "007", false},
        {"corp group: no such group", BudgetRulesModel::CorporateGroup, "7", "006", true},
        {"pers group replaced", BudgetRulesModel::PersonalGroup, "003", "003", false},
        {"pers group: no such group", BudgetRulesModel::PersonalGroup, "7", "002", true},
        {"subject replaced", BudgetRulesModel::SubjectId, "0001001", "0001001", false},
        {"subject typed as shown", BudgetRulesModel::SubjectId, "0001-001", "0001001", false},
        {"subject: no such subject", BudgetRulesModel::SubjectId, "7", "0000000", true},
    };
    const char* const fields[] = {"", "", "", "CorporateGroup", "PersonalGroup", "", "", "", "", "", "SubjectId"};
    for (bool clicked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (clicked ? " (clicked)" : " (by the keys)"));
            year.fy().exec("UPDATE budgetrules SET CorporateGroup = '006', PersonalGroup = '002',"
                           " SubjectId = '0000000' WHERE AccNumber = '5340'");
            year.desk.messages.clear();
            QMdiArea area;
            auto* w = new frmBdrules;
            area.addSubWindow(w)->showMaximized();
            area.resize(1200, 800);
            area.show();
            auto* g = w->findChild<QTableView*>("SSDBGrid1");
            const QModelIndex target = w->model()->index(1, c.column); // 002/5340
            ASSERT_EQ(target.siblingAtColumn(BudgetRulesModel::AccNumber).data().toString(), "5340");
            g->scrollTo(target);
            if (clicked)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(target).center());
            else
                g->setCurrentIndex(target); // as the arrow keys move it
            ASSERT_EQ(g->currentIndex(), target);
            for (QChar k : QString::fromLatin1(c.keys)) {
                QWidget* to = openEditor(g) ? static_cast<QWidget*>(openEditor(g)) : g;
                QTest::keyClick(to, k.toLatin1());
            }
            QLineEdit* editor = openEditor(g);
            ASSERT_TRUE(editor);
            EXPECT_TRUE(qobject_cast<QComboBox*>(editor->parentWidget()));   // the list, either way
            EXPECT_EQ(editor->text(), c.keys);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(stored(fields[c.column], "5340"), c.stored);
            EXPECT_EQ(target.data(Qt::EditRole).toString(), c.stored);
            ASSERT_EQ(year.desk.messages.size(), c.refused ? 1 : 0);
            if (c.refused) {
                EXPECT_TRUE(year.desk.lastMessage().text.contains("does not exist")) << year.desk.lastMessage().text.toStdString();
                EXPECT_EQ(year.desk.lastMessage().title, "Budget Rules Editor");
            }
        }
    }
}
