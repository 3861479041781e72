// The keys of stored rows in every editing grid, tried as a user tries them on the tutorial
// company: a double-click, F2 or plain typing on the key cell, Enter, a click on another row and
// the close box. A key that other rows name is typed once, for a new row: nothing in any database
// changes, the rows that name the key still find it, and nothing is said. The sweep over every
// grid of every window (keys_sweep_test.cpp) tries each key column a grid tells; these cases add
// the rows that name a key, every way of starting an edit and the key of a new row.
#include "support/TutorialMainWindow.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <functional>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

class StoredKeysTest : public TutorialMainWindow {
protected:
    // Every database file the windows below read or write, with all its rows.
    QStringList allContents() const
    {
        QStringList out;
        for (const QString& file : {currencyFileName(), companyListFileName(), companyDatabaseFileName("001"),
                                    QString(current), QString(revised)})
            out << "== " + file << contents(file);
        return out;
    }

    // Whether a cell editor of the grid is open (a shown child of its viewport).
    static bool editorOpen(QAbstractItemView* grid)
    {
        for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) return true;
        return false;
    }
    // Keys go to whatever has the focus, as the keyboard's do.
    static void press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, key);
    }
    static void typeText(const QString& keys)
    {
        for (const QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            QTest::keyClick(focus, c.toLatin1());
        }
    }
};

enum class Attempt { DoubleClick, F2, Typing };

struct Case {
    const char* name;
    bool revisedYear;      // tried in 1992 Revised, else in 1992 Current
    const char* tool;      // the command that opens the window
    const char* window;
    const char* grid;
    int column;            // the key column tried
    QString key;           // the stored key in that column
    QString typed;         // what the user types over it
    std::function<void()> arrange;
    // Counts of rows that name a key which is not there (each must stay 0), on the open year or
    // currency.mdb.
    QStringList yearOrphans;
    QStringList currencyOrphans;
};

} // namespace

TEST_F(StoredKeysTest, KeysOfStoredRowsCanNotBeRetyped)
{
    const auto onYear = [](const char* sql) {
        return [sql] { Database::openApp(session().fyDatabaseFile).exec(sql); };
    };
    const std::vector<Case> cases{
        {"currency", false, "ID_Currency", "frmCurrency", "SSDBGrid1", 0, "002", "009", {}, {},
         {"SELECT count(*) FROM currencyrate WHERE CurrencyId NOT IN (SELECT CurrencyID FROM currency)",
          "SELECT count(*) FROM curraverages WHERE CurrencyId NOT IN (SELECT CurrencyID FROM currency)"}},
        {"economic index", false, "ID_EconomicIndexes", "frmecoIndex", "SSDBGrid1", 0, "001", "009", {}, {},
         {"SELECT count(*) FROM ecorates WHERE indiceid NOT IN (SELECT indiceID FROM ecoindex)"}},
        {"corporate group", false, "ID_CorporateGroups", "frmCgroup", "SSDBGrid1", 0, "004", "009", {},
         {"SELECT count(*) FROM budgetrules WHERE trim(CorporateGroup) NOT IN ('', '0', '000') AND CorporateGroup NOT "
          "IN (SELECT GRcorpGroup FROM CorpGroup)"},
         {}},
        {"personal group", false, "ID_PersonalGroups", "frmPgroup", "SSDBGrid1", 0, "004", "009", {},
         {"SELECT count(*) FROM budgetrules WHERE trim(PersonalGroup) NOT IN ('', '0', '000') AND PersonalGroup NOT "
          "IN (SELECT GRpersGroup FROM PersonalGroup)"},
         {}},
        // The last stored row, next to the new row.
        {"last personal group", false, "ID_PersonalGroups", "frmPgroup", "SSDBGrid1", 0, "006", "009", {},
         {"SELECT count(*) FROM budgetrules WHERE trim(PersonalGroup) NOT IN ('', '0', '000') AND PersonalGroup NOT "
          "IN (SELECT GRpersGroup FROM PersonalGroup)"},
         {}},
        {"mask row", false, "ID_Mask", "FrmeditMask", "SSDBGrid2", 0, "5000", "5999",
         onYear("INSERT INTO mask (accnumber, accname, acctype, contrdel) SELECT '5000', 'Total for mask  1', 'E', ' '"
                " WHERE NOT EXISTS (SELECT 1 FROM mask WHERE accnumber = '5000')"),
         {}, {}},
        {"payroll line's center", false, "ID_Payroll", "FrmUpdtpay", "SSDBGrid1", 0, "100", "200", {}, {}, {}},
        {"payroll line's employee", false, "ID_Payroll", "FrmUpdtpay", "SSDBGrid1", 1, "E1001", "E9", {}, {},
         {}},
        {"budget rule's center", true, "ID_BudgetRules", "frmBdrules", "SSDBGrid1", 0, "100", "200", {}, {}, {}},
        {"budget rule's account", true, "ID_BudgetRules", "frmBdrules", "SSDBGrid1", 1, "4110", "4999", {},
         {}, {}},
    };
    const std::vector<std::pair<Attempt, const char*>> attempts{
        {Attempt::DoubleClick, "double-click"}, {Attempt::F2, "F2"}, {Attempt::Typing, "typing"}};

    for (const Case& tc : cases) {
        const QString year = tc.revisedYear ? revised : current;
        if (session().fyDatabaseFile != year) openYear(tc.revisedYear ? "1992 Revised" : "1992 Current");
        ASSERT_EQ(session().fyDatabaseFile, year);
        if (tc.arrange) tc.arrange();
        for (const auto& [attempt, how] : attempts) {
            SCOPED_TRACE(std::string(tc.name) + ", " + how);
            const QStringList before = allContents();
            desk.messages.clear();

            run(tc.tool);
            QPointer<QWidget> w = main->childWindow(tc.window);
            ASSERT_TRUE(w);
            auto* grid = child<QAbstractItemView>(w, tc.grid);
            ASSERT_TRUE(grid);
            QAbstractItemModel* m = grid->model();
            int row = -1;
            for (int r = 0; r < m->rowCount() && row < 0; ++r)
                if (m->index(r, tc.column).data(Qt::EditRole).toString().trimmed() == tc.key) row = r;
            ASSERT_GE(row, 0) << tc.key.toStdString();
            const QModelIndex cell = m->index(row, tc.column);
            const QString shown = cell.data().toString();

            QApplication::setActiveWindow(main);
            grid->setFocus();
            grid->scrollTo(cell);
            const QPoint at = grid->visualRect(cell).center();
            switch (attempt) {
            case Attempt::DoubleClick:
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                break;
            case Attempt::F2:
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                press(Qt::Key_F2);
                break;
            case Attempt::Typing: QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); break;
            }
            EXPECT_FALSE(editorOpen(grid)) << "the key cell opened an editor";
            // An editor that opened all the same: what it holds is selected, as a user would.
            if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) line->selectAll();
            typeText(tc.typed);
            press(Qt::Key_Return);
            QApplication::processEvents();

            EXPECT_EQ(m->index(row, tc.column).data().toString(), shown);

            // The rest of the row is reached from the key cell by the keyboard.
            grid->setCurrentIndex(cell);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Right);
            EXPECT_EQ(grid->currentIndex().row(), row);
            EXPECT_EQ(grid->currentIndex().column(), tc.column + 1);

            // Another row, then the close box.
            const QModelIndex other = m->index(row == 0 ? 1 : 0, 1);
            grid->scrollTo(other);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
            QTest::qWait(5);
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            ASSERT_TRUE(sub);
            sub->close();
            processDeletes();
            EXPECT_TRUE(w.isNull());

            EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
            EXPECT_EQ(allContents(), before);
            for (const QString& sql : tc.yearOrphans) EXPECT_EQ(count(session().fyDatabaseFile, sql), 0) << sql.toStdString();
            for (const QString& sql : tc.currencyOrphans) EXPECT_EQ(count(currencyFileName(), sql), 0) << sql.toStdString();
        }
    }
}

// A key is typed once: a row added in the window is a stored row as soon as it is left, its key
// locked like the others', and closing the window then has nothing to ask.
TEST_F(StoredKeysTest, AKeyTypedForANewRowIsLockedOnceStored)
{
    struct NewRow {
        const char* name;
        const char* tool;
        const char* window;
        QStringList cells;   // typed into the new row's first columns, in order ("" skips a column)
        QString file;
        QString storedSql;   // the new row as stored
        QString stored;
    };
    const std::vector<NewRow> cases{
        {"currency", "ID_Currency", "frmCurrency", {"079", "Pound"}, currencyFileName(),
         "SELECT CurrencyName FROM currency WHERE CurrencyID = '079'", "Pound"},
        {"economic index", "ID_EconomicIndexes", "frmecoIndex", {"079", "Wages"}, currencyFileName(),
         "SELECT indiceName FROM ecoindex WHERE indiceID = '079'", "Wages"},
        {"corporate group", "ID_CorporateGroups", "frmCgroup", {"079", "", "Travel"}, current,
         "SELECT GRcorpName FROM CorpGroup WHERE GRcorpGroup = '079'", "Travel"},
    };
    for (const NewRow& tc : cases) {
        SCOPED_TRACE(tc.name);
        desk.messages.clear();
        run(tc.tool);
        QPointer<QWidget> w = main->childWindow(tc.window);
        ASSERT_TRUE(w);
        auto* grid = child<QAbstractItemView>(w, "SSDBGrid1");
        QAbstractItemModel* m = grid->model();
        const int row = m->rowCount() - 1;
        QApplication::setActiveWindow(main);
        grid->setFocus();
        for (int c = 0; c < tc.cells.size(); ++c) {
            if (tc.cells[c].isEmpty()) continue;
            const QModelIndex cell = m->index(row, c);
            grid->setCurrentIndex(cell);
            QTest::keyClick(grid, Qt::Key_F2);
            ASSERT_TRUE(editorOpen(grid)) << c;
            typeText(tc.cells[c]);
            if (editorOpen(grid)) press(Qt::Key_Return);
        }
        const QModelIndex other = m->index(0, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
        QTest::qWait(5);
        EXPECT_EQ(rows(tc.file, tc.storedSql), QStringList{tc.stored});

        // Its key takes no edit now; the rest of the row does.
        const QModelIndex key = m->index(row, 0);
        EXPECT_FALSE(key.flags() & Qt::ItemIsEditable);
        grid->setCurrentIndex(key);
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_FALSE(editorOpen(grid));
        EXPECT_TRUE(m->index(row, int(tc.cells.size()) - 1).flags() & Qt::ItemIsEditable);

        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(sub);
        sub->close();
        processDeletes();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
    }
}
