// The layout check finds what a person would see cut: the lines of Qt's own wrapped labels, and
// table cells whatever the window's size, telling a table that scrolls sideways to whole columns
// from one that cuts them or hides its first column.
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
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

} // namespace
