// The field for a long text: its longest text shows whole at whatever width its window gives it,
// and it takes what a line edit takes (one line, at most its length, pasted text included).
#include "platform/ui/WrappedField.h"
#include "support/LayoutCheck.h"
#include "support/LimitsCompany.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A window holding a text box over a stretch, shown at a width.
struct TextWindow {
    QWidget window;
    explicit TextWindow(QWidget* box, int width)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addStretch();
        window.resize(width, 700);
        window.show();
        QApplication::processEvents();
    }
};

} // namespace

TEST(WrappedField, ShowsItsLongestTextWholeAtEveryWidth)
{
    const QString longest = test::wideText("desc 1 ", test::kDescriptionLength);
    for (int width : {260, 400, 640, 1000}) {
        SCOPED_TRACE(width);
        auto* field = new ui::WrappedField;
        field->setObjectName("Description");
        field->setMaxLength(test::kDescriptionLength);
        field->setMinimumCharacters(20);
        field->setText(longest);
        TextWindow shown(field, width);
        EXPECT_EQ(field->text(), longest);
        EXPECT_EQ(test::layoutProblems(&shown.window), QStringList());
    }
    // A box without scroll bars too low for the text is found cutting it, and hiding it while
    // the window has the room under it to show it.
    auto* low = new QPlainTextEdit(longest);
    low->setObjectName("Low");
    low->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    low->setFixedHeight(low->fontMetrics().lineSpacing() * 2);
    TextWindow shown(low, 400);
    const QStringList found = test::layoutProblems(&shown.window);
    ASSERT_EQ(found.size(), 2) << found.join('\n').toStdString();
    EXPECT_EQ(found.filter(QRegularExpression("^Low: text ")).size(), 1) << found.join('\n').toStdString();
    EXPECT_EQ(found.filter(QRegularExpression("^Low: hides \\d+ px of what it holds")).size(), 1) << found.join('\n').toStdString();
}

TEST(WrappedField, TakesOneLineOfAtMostItsLength)
{
    auto* field = new ui::WrappedField;
    field->setMaxLength(10);
    TextWindow shown(field, 300);
    field->setFocus();
    QTest::keyClicks(field, "one");
    QTest::keyClick(field, Qt::Key_Return);   // no line break: Enter is the window's
    QTest::keyClicks(field, " two three");
    EXPECT_EQ(field->text(), "one two th");

    // Pasted lines become one, cut at the length; a selection pasted over makes room.
    field->selectAll();
    QApplication::clipboard()->setText("first\nsecond line");
    field->paste();
    EXPECT_EQ(field->text(), "first seco");
    field->setText("a\nb");
    EXPECT_EQ(field->text(), "a b");
}
