// The layout check finds what a person would see cut: the lines of Qt's own wrapped labels, and
// table cells whatever the window's size, telling a table that scrolls sideways to whole columns
// from one that cuts them or hides its first column; tab captions shortened or behind scroll
// arrows; chart axes that leave out, cut or repeat labels; lists, trees and tables showing fewer
// than three whole entries; tree entries cut unless the tree scrolls sideways to them; tables that
// scroll to rows their window could show by growing in its area, or beside another table's empty room;
// any view that scrolls where the room its window leaves unused would show what it hides.
#include "platform/ui/ChartLabels.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/RowsShown.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString kWords = "Miscellaneous vendors of office supplies";

QStringList labelProblems(const QString& text, Qt::TextFormat format, int lines, int width)
{
    QWidget window;
    auto* label = new QLabel(text, &window);
    label->setObjectName("Name");
    label->setTextFormat(format);
    label->setWordWrap(true);
    label->setGeometry(0, 0, width, lines * label->fontMetrics().lineSpacing() + 1);
    window.resize(600, 200);
    window.show();
    QApplication::processEvents();
    return test::layoutProblems(&window);
}

TEST(LayoutCheck, QtWrappedLabelsAreLaidOutAsTheyWrap)
{
    const int wordsWidth = QFontMetrics(QApplication::font()).horizontalAdvance(kWords);
    const int longestWord = QFontMetrics(QApplication::font()).horizontalAdvance("Miscellaneous");
    struct Case {
        const char* name;
        QString text;
        Qt::TextFormat format;
        int lines;
        int width;
        const char* found;   // the start of what is found, "" when whole
    };
    const Case cases[] = {
        {"one line", kWords, Qt::PlainText, 1, wordsWidth + 4, ""},
        {"wrapped into its lines", kWords, Qt::PlainText, 3, wordsWidth / 2 + 10, ""},
        {"wrapped below its height", kWords, Qt::PlainText, 1, wordsWidth / 2 + 10, "Name: text \"Miscellaneous vendors of office supplies\" needs"},
        {"a word wider than the label", kWords, Qt::PlainText, 6, longestWord - 10, "Name: text \"Miscellaneous vendors of office supplies\" needs"},
        {"rich text below its height", "<b>" + kWords + "</b>", Qt::RichText, 1, wordsWidth / 2 + 10, "Name: text \"<b>Miscellaneous"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList found = labelProblems(c.text, c.format, c.lines, c.width);
        if (QString(c.found).isEmpty()) {
            EXPECT_EQ(found, QStringList());
        } else {
            ASSERT_EQ(found.size(), 1) << found.join("\n").toStdString();
            EXPECT_TRUE(found.first().startsWith(c.found)) << found.first().toStdString();
        }
    }
}

// A window (not in an MDI area: it could not grow) holding a table of two columns, the second
// holding a long number.
struct TableWindow {
    QWidget window;
    QTableWidget* table = new QTableWidget(3, 2, &window);
    TableWindow()
    {
        table->setObjectName("List");
        table->setHorizontalHeaderLabels({"Code", "Number"});
        for (int r = 0; r < 3; ++r) {
            table->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            table->setItem(r, 1, new QTableWidgetItem(QString("RL-1990-%1WMWMWMWMWM").arg(r + 1)));
        }
        table->resizeColumnsToContents();
        table->setWordWrap(false);
        (new QVBoxLayout(&window))->addWidget(table);
        window.resize(140, 200);
        window.show();
        QApplication::processEvents();
    }
    QStringList problems() { return test::layoutProblems(&window); }
};

TEST(LayoutCheck, TableCellsCutAtAnySizeAndColumnsReachedOnlyByScrolling)
{
    {
        // Wider than the table: scrolled to sideways, each column as wide as its cells.
        TableWindow shown;
        ASSERT_GT(shown.table->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(shown.problems(), QStringList());
        // Scrolled there, the first column is out of view.
        shown.table->horizontalScrollBar()->setValue(shown.table->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        const QStringList found = shown.problems();
        ASSERT_EQ(found.size(), 1) << found.join("\n").toStdString();
        EXPECT_TRUE(found.first().startsWith("List: its first column 0 \"Code\" lies")) << found.first().toStdString();
    }
    {
        // No scroll bar reaches the number: the table's edge cuts it.
        TableWindow shown;
        shown.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QApplication::processEvents();
        const QStringList found = shown.problems();
        ASSERT_EQ(found.size(), 2) << found.join("\n").toStdString();
        EXPECT_TRUE(found[0].startsWith("List: column 1 \"Number\" ends at")) << found[0].toStdString();
        EXPECT_TRUE(found[1].startsWith("List: column 1 \"Number\" entry \"RL-1990-1")) << found[1].toStdString();
    }
    {
        // A column narrower than its cells cuts them, scroll bar or not.
        TableWindow shown;
        shown.table->setColumnWidth(1, shown.table->columnWidth(1) / 2);
        QApplication::processEvents();
        const QStringList found = shown.problems();
        ASSERT_EQ(found.size(), 1) << found.join("\n").toStdString();
        EXPECT_TRUE(found.first().startsWith("List: column 1 \"Number\" entry \"RL-1990-1")) << found.first().toStdString();
    }
}

// What the check finds in a window holding one control of `width` × `height` (nothing found: "").
QString firstProblem(QWidget& window, QWidget* control, int width, int height)
{
    control->setParent(&window);
    control->setGeometry(0, 0, width, height);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    return test::layoutProblems(&window).join("\n");
}

// What was found starts as expected; an expectation of "" means nothing was found.
bool foundAsExpected(const QString& found, const char* expected)
{
    return *expected ? found.startsWith(QString::fromUtf8(expected)) : found.isEmpty();
}

TEST(LayoutCheck, TabCaptionsShowWhole)
{
    struct Case {
        const char* name;
        Qt::TextElideMode elide;
        bool scrollArrows;
        int width;
        const char* found;   // the start of what is found, "" when whole
    };
    const Case cases[] = {
        {"room for both", Qt::ElideRight, true, 600, ""},
        {"shortened", Qt::ElideRight, false, 150, "Tabs: tab \"Realizado x or"},
        {"behind scroll arrows", Qt::ElideNone, true, 150, "Tabs: tab \"Realizado x or"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* tabs = new QTabWidget;
        tabs->setObjectName("Tabs");
        tabs->setElideMode(c.elide);
        tabs->setUsesScrollButtons(c.scrollArrows);
        tabs->addTab(new QWidget, QString::fromUtf8("Realizado x orçado até a data"));
        tabs->addTab(new QWidget, QString::fromUtf8("Realizado x orçado"));
        const QString found = firstProblem(window, tabs, c.width, 200);
        EXPECT_TRUE(foundAsExpected(found, c.found)) << found.toStdString();
    }
    // Tabs made to show their captions whole ask their layout for the room.
    QWidget window;
    QTabWidget* whole = orv::tabs(&window, "Tabs");
    whole->addTab(new QWidget, QString::fromUtf8("Realizado x orçado até a data"));
    whole->addTab(new QWidget, QString::fromUtf8("Realizado x orçado"));
    (new QVBoxLayout(&window))->addWidget(whole);
    window.resize(150, 200);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(test::layoutProblems(&window), QStringList());
}

// A bar chart of the twelve months, its category axis given the labels as they are or fitted to
// the plot, its value axis over 0 to 1 with whole-number labels or as the program sets it.
TEST(LayoutCheck, ChartAxesWriteEveryLabelOnce)
{
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QLocale().monthName(m, QLocale::ShortFormat);
    struct Case {
        const char* name;
        int width;
        bool fitted;
        const char* found;
    };
    const Case cases[] = {
        {"wide", 900, false, ""},
        {"narrow", 260, false, "QChartView: its axis writes"},
        {"narrow, fitted", 260, true, ""},
        {"flat values, whole-number labels", 900, false, "QChartView: its value axis writes 0, 0, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* view = new QChartView;
        QChart* chart = view->chart();
        auto* set = new QBarSet("Budget");
        const bool flat = QString(c.name).startsWith("flat");
        for (int m = 0; m < 12; ++m) *set << (flat ? 0 : 100 * (m + 1));
        auto* bars = new QBarSeries;
        bars->append(set);
        chart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        auto* y = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        if (c.fitted) ui::setReadableCategories(chart, x, months);
        else x->append(months);
        if (c.fitted || !flat) ui::setReadableRange(chart, y, 0, flat ? 0 : 1200);
        else {
            y->setRange(0, 1);
            y->setLabelFormat("%.0f");
        }
        bars->attachAxis(x);
        bars->attachAxis(y);
        const QString found = firstProblem(window, view, c.width, 300);
        EXPECT_TRUE(foundAsExpected(found, c.found)) << found.toStdString();
    }
}

// A small chart of four quarters up to a million, its value axis written as it is (every
// amount, five ticks) or as the program fits it: the check finds the labels Qt elides for want of
// width or of height.
TEST(LayoutCheck, ValueAxisLabelsAreWholeOrFound)
{
    struct Case {
        const char* name;
        int width, height;
        bool fitted;
        const char* found;
    };
    const Case cases[] = {
        {"room enough", 300, 300, false, ""},
        {"narrow", 115, 300, false, "QChartView: its value axis writes \""},
        {"short", 300, 110, false, "QChartView: its value axis writes \"...\""},
        {"narrow, fitted", 115, 300, true, ""},
        {"short, fitted", 300, 110, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* view = new QChartView;
        QChart* chart = view->chart();
        chart->legend()->hide();
        chart->setMargins(QMargins(4, 4, 4, 4));
        auto* set = new QBarSet("Budget");
        *set << 250000 << 1000000 << 400000 << 600000;
        auto* bars = new QBarSeries;
        bars->append(set);
        chart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        auto* y = new QValueAxis;
        QFont small = y->labelsFont();
        small.setPointSize(7);
        y->setLabelsFont(small);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        ui::setReadableCategories(chart, x, {"1", "2", "3", "4"});
        if (c.fitted) ui::setReadableRange(chart, y, 0, 1000000);
        else {
            y->setRange(0, 1000000);
            y->setTickCount(6);
            y->setLabelFormat("%.0f");
        }
        bars->attachAxis(x);
        bars->attachAxis(y);
        const QString found = firstProblem(window, view, c.width, c.height);
        EXPECT_TRUE(foundAsExpected(found, c.found)) << found.toStdString();
    }
}

// Lists, trees and tables of five entries shown over the height of `rows` entries; a tree entry
// longer than the tree, its column stretched to the tree or as wide as its entries.
TEST(LayoutCheck, ViewsShowThreeWholeEntriesAndTreesTheirEntriesWhole)
{
    struct Case {
        const char* name;
        const char* kind;   // "list", "table", "tree", "wide tree"
        int entries;
        double rows;        // the entries' heights the view shows
        const char* found;
        bool longFirst = false;   // the first entry longer than the view is wide
        int byDesign = 0;         // the entries the program made the list show (ui::showRows)
    };
    const Case cases[] = {
        {"list of five, three shown", "list", 5, 3.2, ""},
        {"list of five, two and a half shown", "list", 5, 2.5, "View: its first 3 entries need"},
        {"list of two, one shown", "list", 2, 1.2, ""},
        {"list of five made one entry high", "list", 5, 1, "", false, 1},
        {"table of five, two shown", "table", 5, 2.2, "View: its first 3 entries need"},
        {"tree of five, two shown", "tree", 5, 2.4, "View: its first 3 entries need"},
        {"tree cutting a long entry", "tree", 3, 4, "View: entry \"0005-003 Courier shipments", true},
        {"tree scrolling sideways to it", "wide tree", 3, 4, "", true},
    };
    const QString longEntry = "0005-003 Courier shipments - Maintenance of the delivery vans and their tyres";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QAbstractItemView* view = nullptr;
        int rowHeight = 0;
        const QString kind = c.kind;
        if (kind == "list") {
            auto* list = new QListWidget;
            for (int i = 0; i < c.entries; ++i) list->addItem(QString("Entry %1").arg(i));
            view = list;
            rowHeight = list->sizeHintForRow(0);
        } else if (kind == "table") {
            auto* table = new QTableWidget(c.entries, 1);
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            for (int i = 0; i < c.entries; ++i) table->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
            view = table;
            rowHeight = table->rowHeight(0);
        } else {
            auto* tree = new QTreeWidget;
            tree->setHeaderHidden(true);
            for (int i = 0; i < c.entries; ++i) tree->addTopLevelItem(new QTreeWidgetItem(QStringList{i == 0 && c.longFirst ? longEntry : QString::number(i)}));
            if (kind == "wide tree") {
                tree->header()->setStretchLastSection(false);
                tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            }
            view = tree;
            rowHeight = tree->visualItemRect(tree->topLevelItem(0)).height();
            if (rowHeight == 0) rowHeight = tree->sizeHintForRow(0);
        }
        view->setObjectName("View");
        if (c.byDesign) ui::showRows(view, c.byDesign);
        const int frame = 2 * static_cast<QFrame*>(view)->frameWidth();
        const int scrollBar = kind == "wide tree" ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        const QString found = firstProblem(window, view, 200, int(c.rows * rowHeight) + frame + scrollBar);
        EXPECT_TRUE(foundAsExpected(found, c.found)) << found.toStdString();
    }
}

// A table in a work window of an area 600 px high: one that scrolls to rows the area could show
// is found while its window stands shorter than the area, and not once the window takes the
// height; a table with more rows than any window of the area shows scrolls as it must.
TEST(LayoutCheck, TablesThatScrollWhileTheirWindowCouldGrowAreFound)
{
    struct Case {
        const char* name;
        int rows;
        int windowHeight;     // 0: as high as the area
        const char* found;    // what the check says of the table ("" for nothing)
    };
    const Case cases[] = {
        {"rows the area holds, window short", 12, 320, "List: its 12 rows need"},
        {"rows the area holds, window as high as the area", 12, 0, ""},
        {"more rows than the area holds", 400, 320, ""},
    };
    for (const Case& c : cases) {
        QMdiArea area;
        area.resize(800, 600);
        auto* window = new QWidget;
        window->setObjectName("Window");
        auto* table = new QTableWidget(c.rows, 1, window);
        table->setObjectName("List");
        table->setHorizontalHeaderLabels({"Code"});
        for (int r = 0; r < c.rows; ++r) table->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
        (new QVBoxLayout(window))->addWidget(table);
        QMdiSubWindow* sub = area.addSubWindow(window);
        area.show();
        sub->setGeometry(0, 0, 400, c.windowHeight > 0 ? c.windowHeight : area.viewport()->height());
        sub->show();
        QApplication::processEvents();
        QString about;
        for (const QString& p : test::layoutProblems(window))
            if (p.startsWith("List: its")) about += p + "\n";
        EXPECT_TRUE(foundAsExpected(about, c.found)) << c.name << ": " << about.toStdString();
    }
}

// Two tables side by side in a work window as high as its area: the one that scrolls is found
// while the other leaves empty room below its few rows, and not where the other fills its height.
TEST(LayoutCheck, ATableThatScrollsBesideEmptyRoomIsFound)
{
    struct Case {
        const char* name;
        int otherRows;
        const char* found;   // what the check says ("" for nothing)
    };
    const Case cases[] = {
        {"few rows beside", 3, "Long: its rows need"},
        {"rows filling the table beside", 40, ""},
    };
    for (const Case& c : cases) {
        QMdiArea area;
        area.resize(800, 600);
        auto* window = new QWidget;
        window->setObjectName("Window");
        auto* layout = new QHBoxLayout(window);
        for (const auto& [name, rows] : {std::pair{"Long", 18}, {"Other", c.otherRows}}) {
            auto* table = new QTableWidget(rows, 1, window);
            table->setObjectName(name);
            table->setHorizontalHeaderLabels({"Code"});
            for (int r = 0; r < rows; ++r) table->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
            layout->addWidget(table);
        }
        QMdiSubWindow* sub = area.addSubWindow(window);
        area.show();
        sub->setGeometry(QRect(QPoint(0, 0), area.viewport()->size()));
        sub->show();
        QApplication::processEvents();
        QString about;
        for (const QString& p : test::layoutProblems(window))
            if (p.contains("empty below its rows")) about += p + "\n";
        EXPECT_TRUE(foundAsExpected(about, c.found)) << c.name << ": " << about.toStdString();
    }
}

// A view that scrolls is found when the room its window leaves unused would show what it hides:
// another view's empty room below its few rows, a layout's empty stretch, the area's room around a
// window that is not maximised. A view given that room, and one holding more than any room of a
// full screen, are not.
TEST(LayoutCheck, AViewHidingWhatTheUnusedRoomOfItsWindowWouldShowIsFound)
{
    enum class Beside { EmptyList, Stretch, Nothing };
    struct Case {
        const char* name;
        int rows;            // the rows of the table, the lines of the help box
        bool helpBox;        // a help box holds them rather than a table
        Beside beside;       // what stands under the view in the window
        bool viewStretched;  // the layout gives its room to the view
        int windowHeight;    // 0: the window maximised in the area
        const char* found;   // what the check says of the view ("" for nothing)
    };
    const Case cases[] = {
        {"a table over an empty list that takes the room", 10, false, Beside::EmptyList, false, 640, "View: hides"},
        {"the table given the room", 10, false, Beside::EmptyList, true, 640, ""},
        {"a help box over an empty stretch", 30, true, Beside::Stretch, false, 400, "View: hides"},
        {"a table in a short window, the area free", 10, false, Beside::Nothing, true, 200, "View: hides"},
        {"a table filling a maximised window", 10, false, Beside::Nothing, true, 0, ""},
        {"more rows than a full screen shows", 200, false, Beside::Nothing, true, 0, ""},
    };
    for (const Case& c : cases) {
        QMdiArea area;
        area.resize(900, 800);
        auto* window = new QWidget;
        window->setObjectName("Window");
        auto* layout = new QVBoxLayout(window);
        QWidget* view = nullptr;
        if (c.helpBox) {
            QStringList lines;
            for (int i = 0; i < c.rows; ++i) lines << QString("Line %1 of the help").arg(i + 1);
            view = new QPlainTextEdit(lines.join('\n'), window);
        } else {
            auto* table = new QTableWidget(c.rows, 1, window);
            table->setHorizontalHeaderLabels({"Code"});
            for (int r = 0; r < c.rows; ++r) table->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
            view = table;
        }
        view->setObjectName("View");
        layout->addWidget(view, c.viewStretched ? 1 : 0);
        if (c.beside == Beside::EmptyList) {
            auto* list = new QListWidget(window);
            list->setObjectName("Empty");
            layout->addWidget(list, c.viewStretched ? 0 : 1);
        } else if (c.beside == Beside::Stretch) {
            layout->addStretch(1);
        }
        QMdiSubWindow* sub = area.addSubWindow(window);
        area.show();
        if (c.windowHeight > 0) {
            sub->setGeometry(0, 0, 400, c.windowHeight);
            sub->show();
        } else {
            sub->showMaximized();
        }
        QApplication::processEvents();
        QString about;
        for (const QString& p : test::layoutProblems(window))
            if (p.contains("unused")) about += p + "\n";
        EXPECT_TRUE(foundAsExpected(about, c.found)) << c.name << ": " << about.toStdString();
    }
}

} // namespace
