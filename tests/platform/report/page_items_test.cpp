// The packed items of a page and the packed entries of a table of contents give back each one whole, as it was added.
#include "platform/report/Document.h"

#include <gtest/gtest.h>

using namespace orv::report;

namespace {

// Adds items to a page, and entries to a table of contents, and checks that each comes back equal
// to the one put in. Whole items are read with at() or by iterating, single fields through getters
// such as rect() and text(), and the ways must agree. Reading back starts only after later items
// were added, because a later one with wider characters, a longer text or a larger box must not
// disturb those before it. Pages built on the same ItemTables share styles, while copies of pages
// and lists must stay independent.
PageItem textItem(const QString& text, const QString& name, int top)
{
    PageItem it;
    it.rect = QRect(100, top, 2000, 270);
    it.text = text;
    it.name = name;
    return it;
}

// Compares field by field with EXPECT, so one bad item reports every field that differs. The image
// is compared by its pixels, but the chart by pointer: the very same ChartData must come back, not
// an equal one.
void expectSame(const PageItem& a, const PageItem& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.font.pointSizeF(), b.font.pointSizeF());
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.wordWrap, b.wordWrap);
    EXPECT_EQ(a.numeric, b.numeric);
    EXPECT_EQ(a.penWidth, b.penWidth);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.chart, b.chart);
    EXPECT_EQ(a.name, b.name);
}

} // namespace

TEST(PageItems, GiveBackEveryKindOfItemAsAdded)
{
    QList<PageItem> made;
    PageItem amount = textItem("1,234.50", "txtAmount", 1440);
    amount.numeric = true;
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    amount.font.setBold(true);
    made << amount;
    PageItem small = textItem("Total", "Label1", 1710);
    // A fractional size shows that point sizes are not cut to whole numbers.
    small.font.setPointSizeF(7.5);
    small.fill = QColor(255, 255, 192);
    small.wordWrap = true;
    made << small;
    // An item without text between items that have one. A null and an empty QString compare equal,
    // so either may come back.
    made << textItem(QString(), "empty", 1980);
    PageItem fill;
    fill.type = PageItem::Type::Fill;
    fill.rect = QRect(0, 0, 12000, 270);
    fill.fill = QColor(224, 224, 224);
    fill.name = "Detail";
    made << fill;
    PageItem line;
    line.type = PageItem::Type::Line;
    // The line runs from right to left while its rect is the ordinary left-to-right box, so the
    // direction cannot be worked out from the rect and must be kept by itself.
    line.line = QLine(1000, 300, 200, 300);
    line.rect = QRect(QPoint(200, 300), QPoint(1000, 300));
    line.color = Qt::red;
    line.penWidth = 30;
    made << line;
    PageItem frame;
    frame.type = PageItem::Type::Frame;
    frame.rect = QRect(50, 50, 500, 500);
    frame.penWidth = 8;
    made << frame;
    PageItem picture;
    picture.type = PageItem::Type::Image;
    picture.image = QImage(4, 4, QImage::Format_RGB32);
    picture.image.fill(Qt::green);
    picture.rect = QRect(10, 10, 60, 60);
    made << picture;
    PageItem chart;
    chart.type = PageItem::Type::Chart;
    auto data = std::make_shared<ChartData>();
    data->title = "Months";
    chart.chart = data;
    chart.rect = QRect(0, 4000, 6000, 3000);
    made << chart;

    Page page;
    for (const PageItem& it : made) page.items << it;
    ASSERT_EQ(page.items.size(), made.size());
    for (int i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(page.items.at(i), made[i]);
        // The single-field getters are checked against the same originals as the whole item.
        EXPECT_EQ(page.items.type(i), made[i].type);
        EXPECT_EQ(page.items.rect(i), made[i].rect);
        EXPECT_EQ(page.items.text(i), made[i].text);
        EXPECT_EQ(page.items.name(i), made[i].name);
    }
    // iterating gives the same items
    int n = 0;
    for (const PageItem& it : page.items) expectSame(it, made[n++]);
    EXPECT_EQ(n, made.size());
}

TEST(PageItems, TextsBeyondLatin1KeepTheTextsBeforeThem)
{
    Page page;
    // The euro sign at index 2 is the first character outside Latin-1. Two texts come before it,
    // and "ÆØÅ" and "last" follow wider ones, so both kinds of text are read on either side of a
    // change.
    const QStringList texts{"Orçamento", "Ação", "Kosten €", "ÆØÅ", "日本", "last"};
    for (int i = 0; i < texts.size(); ++i) page.items << textItem(texts[i], "t", 300 * i);
    for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(page.items.text(i), texts[i]) << i;
    EXPECT_EQ(page.items.at(4).text, "日本");
}

TEST(PageItems, BoxesBeyondSixteenBitsComeBackWhole)
{
    // Boxes at the limits of a signed 16-bit number, -32768 and 32767, and beyond them in position
    // or size; a width of 32768 is over by one. The inverted box has a negative width and the
    // default one is null, and both must come back unchanged. The ordinary box at the end shows
    // that those following large ones are still read rightly.
    const QList<QRect> boxes{QRect(0, 0, 32767, 32767),        QRect(-32768, -32768, 1, 1),
                             QRect(100, 40000, 2000, 270),     QRect(-70000, 10, 500, 500),
                             QRect(10, 10, 100000, 3),         QRect(QPoint(500, 500), QPoint(400, 400)),
                             QRect(),                          QRect(0, 0, 32768, 270),
                             QRect(100, 200, 2000, 270)};
    Page page;
    for (const QRect& box : boxes) {
        PageItem it = textItem("x", "t", 0);
        it.rect = box;
        page.items << it;
    }
    // placed near the edge of the range, a box goes over it
    PageItem moved = textItem("y", "t", 32000);
    // The box itself fits, but the offset is added to its top: 32000 + 1000 = 33000, which is past
    // 32767. The range therefore has to be judged after the move.
    page.items.append(moved, 0, 1000);
    // a line and a picture with texts, among items without: each keeps its own text
    PageItem line = textItem("under the line", "l", 100);
    line.type = PageItem::Type::Line;
    // Its far end at 40000 is out of the 16-bit range too, so the line's own points are tested
    // along with the rect.
    line.line = QLine(0, 100, 40000, 100);
    line.rect = QRect(0, 100, 40001, 1);
    page.items << line;
    PageItem picture = textItem("picture", "p", 400);
    picture.type = PageItem::Type::Image;
    picture.image = QImage(2, 2, QImage::Format_RGB32);
    page.items << picture << textItem("after", "t", 700);
    for (int i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(page.items.rect(i), boxes[i]) << i;
        EXPECT_EQ(page.items.at(i).rect, boxes[i]) << i;
        EXPECT_EQ(page.items.text(i), "x") << i;
    }
    const int n = int(boxes.size());
    EXPECT_EQ(page.items.rect(n), QRect(100, 33000, 2000, 270));
    EXPECT_EQ(page.items.text(n), "y");
    // Line and picture carry extra data as well as a text. Comparing them whole, and then the
    // plain item after them, shows that no item takes the text or data of its neighbour.
    expectSame(page.items.at(n + 1), line);
    expectSame(page.items.at(n + 2), picture);
    EXPECT_EQ(page.items.text(n + 3), "after");
    EXPECT_EQ(page.items.rect(n + 3), QRect(100, 700, 2000, 270));
}

TEST(PageItems, PlacedItemsMoveAndPagesLaidOutTogetherShareTheirStyles)
{
    auto tables = std::make_shared<ItemTables>();
    Page first(tables), second(tables);
    PageItem line;
    line.type = PageItem::Type::Line;
    line.line = QLine(0, 0, 100, 0);
    line.rect = QRect(0, 0, 101, 1);
    // The offset moves both the rect and the line's end points: (0,0)-(100,0) becomes
    // (1440,720)-(1540,720).
    first.items.append(line, 1440, 720);
    EXPECT_EQ(first.items.rect(0), QRect(1440, 720, 101, 1));
    EXPECT_EQ(first.items.at(0).line, QLine(1440, 720, 1540, 720));

    PageItem a = textItem("a", "x", 0), b = textItem("b", "y", 300);
    b.color = Qt::blue;
    second.items << a << b << a;
    // Addresses are compared, not values: equal looks on a page must be one stored style, and the
    // blue item must have another.
    EXPECT_EQ(&second.items.style(0), &second.items.style(2));
    EXPECT_NE(&second.items.style(0), &second.items.style(1));
    EXPECT_EQ(second.items.style(1).color, QColor(Qt::blue));

    // an item put first is drawn first
    PageItem under = b;
    under.type = PageItem::Type::Fill;
    under.text.clear();
    // Items already there move up by one, so "a" goes from index 0 to 1 and "b" to 2, and their
    // texts must move with them.
    second.items.prepend(under);
    ASSERT_EQ(second.items.size(), 4);
    EXPECT_EQ(second.items.type(0), PageItem::Type::Fill);
    EXPECT_EQ(second.items.text(1), "a");
    EXPECT_EQ(second.items.text(2), "b");
}

TEST(PageItems, AControlsItemsKeepEachLookTheyAreAddedIn)
{
    // one name in turn shaded and white, a text and a fill, then with no name (as a band's fill
    // after named controls): each comes back as it was added
    QList<PageItem> made;
    // Odd rounds are shaded and the last two rounds have a bold unnamed item, so the name "Detail"
    // comes back with differing fills and types. A look remembered by name alone would give some
    // of these twelve items the wrong style.
    for (int i = 0; i < 4; ++i) {
        PageItem line = textItem(QString::number(i), "Detail", 270 * i);
        if (i % 2) line.fill = QColor(128, 255, 128);
        made << line;
        PageItem fill = line;
        fill.type = PageItem::Type::Fill;
        made << fill;
        PageItem unnamed = line;
        unnamed.name.clear();
        unnamed.font.setBold(i > 1);
        made << unnamed;
    }
    PageItems items;
    for (const PageItem& it : made) items << it;
    // names made and let go one after another, each as long as the one before
    for (int i = 0; i < 50; ++i) {
        // The number is padded to two digits, which keeps all names from control00 to control49
        // nine characters long, so that only their content tells them apart.
        const PageItem it = textItem("n", QStringLiteral("control%1").arg(i, 2, 10, QLatin1Char('0')), 0);
        items << it;
        made << it;
    }
    ASSERT_EQ(items.size(), made.size());
    for (int i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(items.at(i), made[i]);
    }
}

TEST(PageItems, LongTextsComeBackWhole)
{
    // Lengths just below and at 65535, the largest 16-bit number, and one well past it. The short
    // texts after the long ones would come back wrong if a length were cut or a start misplaced.
    const QList<QString> texts{QString(65534, 'a'), QString(65535, 'b'), "short", QString(70000, 'c'), "end"};
    Page page;
    for (const QString& t : texts) page.items << textItem(t, "t", 100);
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(page.items.text(i), texts[i]) << i;
        EXPECT_EQ(page.items.rect(i), QRect(100, 100, 2000, 270)) << i;
        EXPECT_EQ(page.items.name(i), "t") << i;
    }
}

// A finished page's items move into the memory its document's pages share; items added to it
// after that, of one or two bytes a character, come back with those before them, and the copy
// of a page keeps its own.
TEST(PageItems, AFinishedPageGivesBackItsItemsAndTakesMore)
{
    const auto tables = std::make_shared<ItemTables>();
    // The first round adds only plain ASCII after finishing; the second adds a Latin-1 text and
    // then one that needs two bytes a character. Both rounds use the same tables, so the second
    // page is finished into memory that already holds the first one's items.
    for (const QStringList& later : {QStringList{"after", "more"}, QStringList{"Ação", "日本"}}) {
        SCOPED_TRACE(later.join(' ').toStdString());
        Page page(tables);
        QList<PageItem> made;
        for (int i = 0; i < 300; ++i) made << textItem(QString("line %1").arg(i), "Detail", 10 * i);
        for (const PageItem& it : made) page.items << it;
        page.items.finish();
        // Copied after finish() and before the further items, so the copy must stay at 300 while
        // the page grows to 302.
        const Page copy = page;
        for (const QString& t : later) {
            made << textItem(t, "Later", 5);
            page.items << made.last();
        }
        ASSERT_EQ(page.items.size(), made.size());
        for (int i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            expectSame(page.items.at(i), made[i]);
        }
        ASSERT_EQ(copy.items.size(), 300);
        EXPECT_EQ(copy.items.text(299), "line 299");
    }
}

TEST(TocList, GivesBackEntriesAsAdded)
{
    // Holds a repeated page, a gap in the page numbers, tops that go down and an entry without
    // text, so none of these may be derived from the entry before. The backslash comes back as
    // part of the text.
    const QList<TocEntry> made{{"100 Sales\\5110 Salaries", 0, 1440}, {"Orçamento", 0, 2000}, {QString(), 1, 0},
                               {"日本\\Ação", 2, 300}, {"last", 7, 9000}};
    TocList toc;
    for (const TocEntry& e : made) toc.append(e);
    toc.squeeze();
    ASSERT_EQ(toc.size(), made.size());
    int i = 0;
    for (const TocEntry& e : toc) {
        EXPECT_EQ(e.text, made[i].text) << i;
        EXPECT_EQ(e.page, made[i].page) << i;
        EXPECT_EQ(e.top, made[i].top) << i;
        EXPECT_EQ(toc.text(i), made[i].text) << i;
        ++i;
    }
    EXPECT_EQ(i, made.size());
    // Five entries end at index 4, so 5 and -1 are both out of range. Each gives a default entry
    // with empty text and page 0 instead of failing.
    EXPECT_EQ(toc.value(5).text, QString());
    EXPECT_EQ(toc.value(-1).page, 0);
}

// Entries lie in blocks of a few thousand: a long list crosses them, and a copy keeps its own
// entries while the list it was copied from goes on adding, and the other way round.
TEST(TocList, ManyEntriesAndCopiesThatGoOnApart)
{
    TocList toc;
    // Every field follows from the index, so any entry can be checked without keeping a second
    // list: entry 39999 is "Center 799\Account 39999" on page 999 with top 39.
    for (int i = 0; i < 40000; ++i) toc.append({QString("Center %1\\Account %2").arg(i / 50).arg(i), i / 40, i % 40});
    TocList copy = toc;
    // Both lists now add their own entry at index 40000. If the two still shared the place behind
    // the last common entry, one would overwrite the other.
    toc.append({"after the copy", 1000, 1});
    copy.append({"Ação", 2000, 2});
    ASSERT_EQ(toc.size(), 40001);
    ASSERT_EQ(copy.size(), 40001);
    // The first and last common entries, and those around 16384 and at twice that number, where a
    // step from one block to the next would show.
    for (int i : {0, 16383, 16384, 32768, 39999}) {
        const QString text = QString("Center %1\\Account %2").arg(i / 50).arg(i);
        EXPECT_EQ(toc.text(i), text) << i;
        EXPECT_EQ(copy.text(i), text) << i;
        EXPECT_EQ(copy.page(i), i / 40) << i;
        EXPECT_EQ(copy.top(i), i % 40) << i;
    }
    EXPECT_EQ(toc.at(40000).text, "after the copy");
    EXPECT_EQ(copy.at(40000).text, "Ação");
    EXPECT_EQ(copy.at(40000).page, 2000);
}
