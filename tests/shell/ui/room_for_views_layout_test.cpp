// Windows that hid rows and lines of their views while they had room to show them, opened through
// the main window on a 1280×1024 and a 1024×768 screen in English and Portuguese: the help texts
// whole, the grids' rows shown where the window has the room (an empty list keeping only a few
// rows), the windows inside the area, and totals standing under the columns they total.
#include "data/Session.h"
#include "platform/ui/ScrollPanel.h"
#include "platform/ui/TextBoxHeight.h"
#include "shell/ui/MDIbudget.h"
#include "support/TreeCenters.h"
#include "support/LanguageCases.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class ViewsRoomLayout : public test::YearLayoutSweep {
protected:
    QMdiSubWindow* frameOf(QWidget* w) const { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    QSize area() const { return main->mdiArea()->viewport()->size(); }

    // The window's frame lies inside the area.
    std::string outsideArea(QWidget* w) const
    {
        QMdiSubWindow* sub = frameOf(w);
        if (!sub) return "no frame";
        if (QRect(QPoint(0, 0), area()).contains(sub->geometry())) return "";
        const QRect r = sub->geometry();
        return QString("%1 at %2,%3 %4x%5 outside the area %6x%7")
            .arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .arg(area().width()).arg(area().height()).toStdString();
    }

    // How many rows of the table do not show whole.
    static int rowsHidden(const QTableView* table)
    {
        int rows = 0;
        for (int r = 0; r < table->model()->rowCount(table->rootIndex()); ++r)
            if (!table->isRowHidden(r)) ++rows;
        return rows - test::wholeRowsShown(table);
    }

    // A help or instructions box shows its text whole.
    static std::string cutText(const QPlainTextEdit* box)
    {
        const int need = ui::heightOfText(box, box->width());
        if (box->verticalScrollBar()->maximum() == 0 && need <= box->height() + 2) return "";
        return QString("%1 needs %2 px for its text, has %3").arg(box->objectName()).arg(need).arg(box->height()).toStdString();
    }

    // How many entries of the list do not show whole.
    static int entriesHidden(const QListWidget* list)
    {
        int hidden = 0;
        for (int r = 0; r < list->count(); ++r)
            if (!list->viewport()->rect().contains(list->visualItemRect(list->item(r)))) ++hidden;
        return hidden;
    }

    // The window as a person sees it on a desktop: maximised, then in an area shorter by a
    // window manager's title bar (40 px), standing as wide as the area; with shorterArea the area
    // itself is that much shorter (the main window under the title bar), so that a view's rows
    // hidden there are weighed against the room that area has, not against the 40 px.
    template <class Look>
    void onADesktop(QWidget* w, Look look, bool shorterArea = false)
    {
        frameOf(w)->showMaximized();
        settleLayout();
        look("maximised");
        frameOf(w)->showNormal();
        if (shorterArea) {
            // The area itself shorter by the title bar, as a desktop gives it: the window as tall
            // as that area, which has no more room to give it.
            main->setGeometry(QRect(QPoint(0, 0), screen() - QSize(0, 40)));
            settleLayout();
        }
        frameOf(w)->setGeometry(0, 0, area().width(),
                                std::max(frameOf(w)->minimumSizeHint().height(), area().height() - (shorterArea ? 0 : 40)));
        settleLayout();
        look("40 px shorter");
    }

    // A window whose view still hides rows stands as tall as the area lets it.
    bool fillsAreaHeight(QWidget* w) const
    {
        QMdiSubWindow* sub = frameOf(w);
        return sub && (sub->isMaximized() || sub->height() >= area().height() - 2);
    }

    // The window as it stands on a real desktop, where the window manager's title bar leaves the
    // area shorter by about 40 px than offscreen: the frame as tall as that area and as wide as the
    // area. The window itself (maximised, without its frame's title) fits that area.
    void standInDesktopArea(QWidget* w) const
    {
        QMdiSubWindow* sub = frameOf(w);
        sub->showNormal();
        sub->setGeometry(0, 0, area().width(), area().height() - 40);
        settleLayout();
    }
    std::string pastDesktopArea(QWidget* w) const
    {
        const QSize least = w->minimumSizeHint();
        if (least.height() <= area().height() - 40 && least.width() <= area().width()) return "";
        return QString("%1 needs %2x%3, a desktop's area is %4x%5").arg(w->objectName()).arg(least.width())
            .arg(least.height()).arg(area().width()).arg(area().height() - 40).toStdString();
    }

    // A table hides rows only where its window already stands as tall as the area lets it.
    void expectRowsShownOrAreaFilled(QWidget* w, const QTableView* table, const std::string& what) const
    {
        if (const int hidden = rowsHidden(table); hidden > 0)
            EXPECT_TRUE(fillsAreaHeight(w)) << hidden << " " << what << " hidden";
    }
};

// The ranking windows' help texts show whole beside their rankings: the windows grow to them.
TEST_P(ViewsRoomLayout, RankingHelpTextsWhole)
{
    for (const char* command : {"ID_Top20", "ID_Contrib"}) {
        QWidget* w = run(command);
        ASSERT_TRUE(w) << command << desktop.messageTexts().join("|").toStdString();
        QApplication::processEvents();
        EXPECT_EQ(cutText(test::child<QPlainTextEdit>(w, "Text1")), "") << command;
        EXPECT_EQ(outsideArea(w), "");
        closeAll();
    }
}

// Add contracts shows every account and the twelve audit flags: as it opens, maximised, and in an
// area shorter by a desktop's title bar.
TEST_P(ViewsRoomLayout, ContractEntryShowsItsAccountsAndFlags)
{
    QWidget* w = run("ID_addcontracts");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* accounts = test::child<QTableView>(w, "SSDBGrid1");
    auto* flags = test::child<ui::ScrollPanel>(w, "Frame4Flags");
    ASSERT_GE(accounts->model()->rowCount(), 8);
    EXPECT_EQ(pastDesktopArea(w), "");
    for (const char* state : {"opened", "maximised", "in a desktop's area"}) {
        if (std::string(state) == "maximised") frameOf(w)->showMaximized();
        if (std::string(state) == "in a desktop's area") standInDesktopArea(w);
        settleLayout();
        EXPECT_EQ(rowsHidden(accounts), 0) << state << ": accounts hidden";
        EXPECT_EQ(flags->verticalScrollBar()->maximum(), 0) << state << ": px of audit flags hidden";
        EXPECT_EQ(outsideArea(w), "") << state;
    }
}

// The query manager's field list shows its four columns and takes the height of the window: the
// results under it keep three rows while they are empty, and all the fields show on the larger
// screen.
TEST_P(ViewsRoomLayout, QueryFieldsTakeTheRoomOfEmptyResults)
{
    QWidget* w = run("ID_QueryManager");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* fields = test::child<QTableView>(w, "SSDBGrid1");
    auto* results = test::child<QTableView>(w, "SSDBGrid2");
    auto* conditions = test::child<QListWidget>(w, "List1");
    ASSERT_EQ(results->model()->rowCount(), 0);
    ASSERT_EQ(conditions->count(), 0);
    EXPECT_EQ(pastDesktopArea(w), "");
    for (const char* state : {"opened", "maximised", "in a desktop's area"}) {
        if (std::string(state) == "maximised") frameOf(w)->showMaximized();
        if (std::string(state) == "in a desktop's area") standInDesktopArea(w);
        settleLayout();
        EXPECT_EQ(fields->horizontalScrollBar()->maximum(), 0) << state << ": the fields' columns scroll sideways";
        EXPECT_LE(results->height(), results->minimumHeight() + 2) << state;
        if (screen().height() >= 1024) EXPECT_EQ(rowsHidden(fields), 0) << state << ": fields hidden";
        EXPECT_GE(test::wholeRowsShown(fields), 16) << state;
        EXPECT_EQ(cutText(test::child<QPlainTextEdit>(w, "Text3")), "") << state;
        EXPECT_EQ(outsideArea(w), "") << state;
    }
}

// Payroll import shows the twelve months of the salary review beside the empty list of rejected
// lines, and its help whole; the payroll table gives its lines the room its help does not need;
// the budget by vendor its years and vendors.
TEST_P(ViewsRoomLayout, PayrollAndVendorGridsShowTheirRows)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    QWidget* w = run("ID_PayrollImport");
    session().fyStatus = "A";
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    EXPECT_EQ(rowsHidden(test::child<QTableView>(w, "SSDBGrid1")), 0);
    EXPECT_EQ(cutText(test::child<QPlainTextEdit>(w, "Text3")), "");
    EXPECT_EQ(outsideArea(w), "");
    closeAll();

    w = run("ID_Payroll");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* help = test::child<QPlainTextEdit>(w, "Text1");
    EXPECT_EQ(cutText(help), "");
    EXPECT_LE(help->height(), ui::heightOfText(help, help->width()) + 2) << "the help keeps empty lines";
    auto* lines = test::child<QTableView>(w, "SSDBGrid1");
    expectRowsShownOrAreaFilled(w, lines, "lines");
    EXPECT_EQ(outsideArea(w), "");
    closeAll();

    w = run("ID_VendorBudget");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    for (const char* name : {"SSDBGrid4", "SSDBGrid3", "SSDBGrid1"}) {
        auto* grid = test::child<QTableView>(w, name);
        expectRowsShownOrAreaFilled(w, grid, std::string(name) + ": rows");
    }
    EXPECT_EQ(outsideArea(w), "");
}

// On a desktop, maximised or in an area shorter by a title bar: payroll import shows the twelve
// months of its review table and of its start month, beside the rejected lines and the file list
// that keep empty rows, and its help whole.
TEST_P(ViewsRoomLayout, PayrollImportMonthsShownOnADesktop)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    QWidget* w = run("ID_PayrollImport");
    session().fyStatus = "A";
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    onADesktop(w, [&](const char* state) {
        EXPECT_EQ(rowsHidden(test::child<QTableView>(w, "SSDBGrid1")), 0) << state << ": months of the review hidden";
        EXPECT_EQ(entriesHidden(test::child<QListWidget>(w, "Lstmonth")), 0) << state << ": start months hidden";
        EXPECT_EQ(cutText(test::child<QPlainTextEdit>(w, "Text3")), "") << state;
        EXPECT_EQ(outsideArea(w), "") << state;
    });
}

// On a desktop the payroll table's lines take the larger part of its height: the review table
// stands beside the help, the constants in two lines beside the commands, under the lines; the
// help no taller than its text.
TEST_P(ViewsRoomLayout, PayrollLinesTakeMostOfTheHeightOnADesktop)
{
    QWidget* w = run("ID_Payroll");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* lines = test::child<QTableView>(w, "SSDBGrid1");
    auto* help = test::child<QPlainTextEdit>(w, "Text1");
    onADesktop(w, [&](const char* state) {
        if (rowsHidden(lines) > 0)
            EXPECT_GE(lines->height(), w->height() / 2) << state << ": " << test::wholeRowsShown(lines) << " lines shown";
        EXPECT_EQ(cutText(help), "") << state;
        EXPECT_LE(help->height(), ui::heightOfText(help, help->width()) + 2) << state << ": the help keeps empty lines";
        EXPECT_EQ(rowsHidden(test::child<QTableView>(w, "SSDBGrid2")), 0) << state;
        EXPECT_EQ(outsideArea(w), "") << state;
    });
}

// The room a table or list keeps empty below its rows, beyond the three it keeps however few it holds.
static int emptyBelowRows(const QAbstractItemView* view)
{
    const int rows = view->model()->rowCount(view->rootIndex());
    int content = 0, row = view->sizeHintForRow(0);
    for (int r = 0; r < rows; ++r) content += view->sizeHintForRow(r);
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        content = table->verticalHeader()->length();
        row = table->verticalHeader()->defaultSectionSize();
    }
    return view->viewport()->height() - std::max(content, 3 * std::max(row, 1));
}

// On a desktop, budget by vendor shares the height among its vendors, contracts, years and months
// as their rows need it: one scrolls only where none of the others keeps a row's room empty
// below its rows, and the list of renewals beside the months scrolls only where the months do.
TEST_P(ViewsRoomLayout, VendorRowsShareTheHeightOnADesktop)
{
    QWidget* w = run("ID_VendorBudget");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    const QList<QAbstractItemView*> views{test::child<QTableView>(w, "SSDBGrid4"), test::child<QTableView>(w, "SSDBGrid2"),
                                          test::child<QTableView>(w, "SSDBGrid3"), test::child<QTableView>(w, "SSDBGrid1")};
    onADesktop(w, [&](const char* state) {
        for (QAbstractItemView* view : views) {
            if (rowsHidden(static_cast<QTableView*>(view)) == 0) continue;
            for (const QAbstractItemView* other : views)
                if (other != view)
                    EXPECT_LT(emptyBelowRows(other), 21) << state << ": " << view->objectName().toStdString() << " scrolls beside "
                                                         << emptyBelowRows(other) << " px empty in " << other->objectName().toStdString();
        }
        if (entriesHidden(test::child<QListWidget>(w, "Lstrenew")) > 0)
            EXPECT_GT(rowsHidden(test::child<QTableView>(w, "SSDBGrid1")), 0) << state << ": renewals scroll beside every month";
        EXPECT_EQ(outsideArea(w), "") << state;
    });
}

// The fiscal year's properties, opened alone, show their rows as far as the area's height lets
// them: the window moves up where the room below its place is short.
TEST_P(ViewsRoomLayout, FiscalYearPropertiesTakeTheAreaHeight)
{
    QWidget* w = run("ID_FiscalYear");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* rows = test::child<QTableView>(w, "SSDBGrid1");
    expectRowsShownOrAreaFilled(w, rows, "rows");
    EXPECT_EQ(outsideArea(w), "");
}

// An account's notes opened from the working cost centers, not maximised, stand inside the area.
TEST_P(ViewsRoomLayout, NotesOpenInsideTheArea)
{
    QWidget* w = run("ID_Accounts");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    frameOf(w)->showNormal();
    QApplication::processEvents();
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    test::openCenters(tree);
    const QList<QTreeWidgetItem*> found = tree->findItems("4110", Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    tree->setCurrentItem(found.first());
    QApplication::processEvents();
    QAction* notes = w->findChild<QAction*>("ID_Notes");
    ASSERT_TRUE(notes && notes->isEnabled());
    notes->trigger();
    processDeletes();
    QWidget* n = main->childWindow("FrmAccNotes");
    ASSERT_TRUE(n) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(outsideArea(n), "");
}

// The corporate group's thirteen month rows show where the window has the room.
TEST_P(ViewsRoomLayout, CorporateGroupMonthsShownWithRoom)
{
    QWidget* w = run("ID_ViewCgroup");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* months = test::child<QTableView>(w, "SSDBGrid1");
    expectRowsShownOrAreaFilled(w, months, "months");
    // rows that all show need no scroll bar
    if (rowsHidden(months) == 0) EXPECT_EQ(months->verticalScrollBar()->maximum(), 0) << "a scroll bar beside every row";
    EXPECT_EQ(outsideArea(w), "");
    // maximised, as a person looks at it on the smaller screen
    frameOf(w)->showMaximized();
    settleLayout();
    expectRowsShownOrAreaFilled(w, months, "months, maximised");
    if (rowsHidden(months) == 0) EXPECT_EQ(months->verticalScrollBar()->maximum(), 0) << "maximised: a scroll bar beside every row";
    // in an area shorter by a window manager's title bar, the chart above gives up its room first
    frameOf(w)->showNormal();
    frameOf(w)->setGeometry(0, 0, area().width(), std::max(frameOf(w)->minimumSizeHint().height(), area().height() - 40));
    settleLayout();
    EXPECT_EQ(rowsHidden(months), 0) << "the months hidden under a chart of "
                                     << test::child<QWidget>(w, "Frame1")->height() << " px";
}

// A subject's detail tables: each total stands under the column of its month, no column stretched.
TEST_P(ViewsRoomLayout, DetailTotalsUnderTheirColumns)
{
    QWidget* editor = run("ID_Subject");
    ASSERT_TRUE(editor) << desktop.messageTexts().join("|").toStdString();
    for (const char* button : {"Cmddetailvalue", "Cmddetalinst"}) {
        QTest::mouseClick(test::child<QPushButton>(editor, button), Qt::LeftButton);
        processDeletes();
        QApplication::processEvents();
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        ASSERT_TRUE(active && active->widget() != editor) << button;
        QWidget* detail = active->widget();
        auto* lines = test::child<QTableView>(detail, "SSDBGrid1");
        auto* totals = test::child<QTableView>(detail, "SSDBGrid2");
        for (int c = 0; c < lines->model()->columnCount(); ++c) {
            EXPECT_EQ(totals->columnViewportPosition(c), lines->columnViewportPosition(c)) << button << " column " << c;
            EXPECT_EQ(totals->columnWidth(c), lines->columnWidth(c)) << button << " column " << c;
            const int need = std::max({static_cast<const QAbstractItemView*>(lines)->sizeHintForColumn(c),
                                       static_cast<const QAbstractItemView*>(totals)->sizeHintForColumn(c),
                                       lines->horizontalHeader()->sectionSizeHint(c)});
            EXPECT_LE(lines->columnWidth(c), need + 24) << button << " column " << c << " stretched";
        }
        EXPECT_EQ(rowsHidden(totals), 0) << button;
        EXPECT_EQ(outsideArea(detail), "");
        active->close();
        processDeletes();
    }
}

// The subject editor: its frames show whole without scrolling, and the budget's months show their
// rows, as far as the height lets them while the list of subjects keeps no empty room (on the
// larger screen all of them): as it opens, maximised, and in an area shorter by a desktop's title
// bar. The room check finds nothing the window hides beside room it leaves unused.
TEST_P(ViewsRoomLayout, SubjectFramesAndBudgetMonthsOnADesktop)
{
    QWidget* w = run("ID_Subject");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* frames = test::child<ui::ScrollPanel>(w, "Subjectframes");
    auto* months = test::child<QTableView>(w, "SSDBGrid3");
    auto* subjects = test::child<QTableView>(w, "SSDBGrid1");
    ASSERT_EQ(months->model()->rowCount(), 13);
    EXPECT_EQ(pastDesktopArea(w), "");
    const auto look = [&](const char* state) {
        EXPECT_EQ(frames->verticalScrollBar()->maximum(), 0) << state << ": the frames scroll";
        EXPECT_EQ(months->horizontalScrollBar()->maximum(), 0) << state << ": the months scroll sideways";
        if (const int hidden = rowsHidden(months); hidden > 0) {
            EXPECT_LT(screen().height(), 1024) << state << ": " << hidden << " months hidden";
            EXPECT_GE(test::wholeRowsShown(months), 3) << state;
            EXPECT_LT(emptyBelowRows(subjects), subjects->verticalHeader()->defaultSectionSize())
                << state << ": " << hidden << " months hidden beside empty subject rows";
        }
        QStringList found;
        test::layout_detail::checkHiddenBesideUnusedRoom(w, found);
        EXPECT_EQ(found.join("\n").toStdString(), "") << state;
        EXPECT_EQ(outsideArea(w), "") << state;
    };
    look("opened");
    onADesktop(w, look, true);
}

ORV_LAYOUT_LANGUAGES(ViewsRoomLayout);

} // namespace
