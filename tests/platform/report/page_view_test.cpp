// The preview paints its page straight from the page's items, only where the view is exposed:
// what it shows, whole, in part, scrolled, zoomed and on another page, is the page's picture.
#include "platform/report/PageRenderer.h"
#include "platform/report/PageView.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv::report;

namespace {

// Two pages: the first a long list of lines in a few looks, with rules, frames and a picture;
// the second a chart.
PageCollection sampleDocument()
{
    auto doc = std::make_shared<Document>();
    doc->title = "Page view";
    auto tables = std::make_shared<ItemTables>();
    Page first(tables);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    PageItem image;
    image.type = PageItem::Type::Image;
    image.rect = QRect(9000, 600, 1200, 600);
    image.image = logo;
    first.items << image;
    QFont bold("DejaVu Sans", 12, QFont::Bold);
    for (int row = 0; row < 60; ++row) {
        const int top = 1440 + row * 240;
        PageItem name;
        name.rect = QRect(1440, top, 4000, 240);
        name.text = QString("%1 Account number %2").arg(5000 + row).arg(row);
        name.font = row % 10 == 0 ? bold : QFont("DejaVu Sans", 9);
        if (row % 7 == 0) name.fill = QColor(230, 230, 255);
        first.items << name;
        PageItem amount = name;
        amount.rect = QRect(5600, top, 2400, 240);
        amount.text = QString::number(row * 12345.67, 'f', 2);
        amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
        amount.numeric = true;
        first.items << amount;
        PageItem rule;
        rule.type = PageItem::Type::Line;
        rule.line = QLine(1440, top + 240, 10800, top + 240);
        rule.penWidth = row % 10 == 9 ? 30 : 10;
        first.items << rule;
    }
    PageItem frame;
    frame.type = PageItem::Type::Frame;
    frame.rect = QRect(1300, 1300, 9600, 60 * 240 + 280);
    frame.penWidth = 20;
    first.items << frame;
    PageItem wrapped;
    wrapped.rect = QRect(8200, 1440, 2400, 1200);
    wrapped.wordWrap = true;
    wrapped.text = "A note long enough to break over a few lines of its box";
    first.items << wrapped;
    doc->pages << first;

    Page second(tables);
    auto chart = std::make_shared<ChartData>();
    chart->title = "Budget";
    chart->categories = {"Jan", "Feb", "Mar"};
    chart->series = {{"Actual", {10, 30, 20}, {}}};
    PageItem chartItem;
    chartItem.type = PageItem::Type::Chart;
    chartItem.rect = QRect(1440, 1440, 7200, 4320);
    chartItem.chart = chart;
    second.items << chartItem;
    doc->pages << second;
    return doc;
}

QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// The picture of the page at a zoom, as printing and export draw it.
QImage pagePicture(const PageCollection& doc, int page, double zoom)
{
    return rgb(PageRenderer::render(*doc, page, 96.0 * zoom));
}

} // namespace

TEST(PageView, ShowsThePagePictureWholeInPartScrolledZoomedAndOnEveryPage)
{
    const PageCollection doc = sampleDocument();
    auto* preview = new ReportPreview(nullptr);
    preview->setDocument(doc, {});
    preview->resize(700, 500);
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    auto* view = preview->findChild<PageView*>("PageView");
    ASSERT_NE(view, nullptr);
    auto* scroll = preview->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);

    // the whole page, and a part painted alone over another picture: only that part changes
    QImage picture = pagePicture(doc, 0, 1.0);
    ASSERT_EQ(view->size(), picture.size());
    EXPECT_EQ(rgb(view->grab().toImage()), picture);
    const QRect part(150, 200, 300, 120);
    QImage painted(view->size(), QImage::Format_RGB32);
    painted.fill(Qt::red);
    view->render(&painted, part.topLeft(), QRegion(part));
    EXPECT_EQ(painted.copy(part), picture.copy(part));
    EXPECT_EQ(painted.pixel(part.left() - 1, part.top()), QColor(Qt::red).rgb());

    // scrolled down by the keyboard: the window shows the page's lower part
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_Down);
    QTest::keyClick(scroll, Qt::Key_Down);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 250);
    QApplication::processEvents();
    const int dy = scroll->verticalScrollBar()->value();
    ASSERT_GT(dy, 250);
    const QPoint at = scroll->viewport()->mapTo(preview, QPoint(0, 0));
    const QImage shown = rgb(preview->screen()->grabWindow(preview->winId(), at.x(), at.y(), scroll->viewport()->width(),
                                                            scroll->viewport()->height()).toImage());
    const QPoint origin = view->mapTo(scroll->viewport(), QPoint(0, 0));
    const QRect onPage = QRect(-origin, scroll->viewport()->size()).intersected(picture.rect());
    ASSERT_FALSE(onPage.isEmpty());
    EXPECT_EQ(shown.copy(onPage.translated(origin)), picture.copy(onPage));

    // zoomed to 150 % by the zoom box
    auto* zoom = preview->findChild<QComboBox*>("Zoom");
    zoom->setFocus();
    zoom->setCurrentIndex(zoom->findText("150%"));
    EXPECT_EQ(preview->zoom(), 1.5);
    picture = pagePicture(doc, 0, 1.5);
    EXPECT_EQ(rgb(view->grab().toImage()), picture);

    // the next page, a chart, at 100 %
    zoom->setCurrentIndex(zoom->findText("100%"));
    preview->setFocus();
    QTest::keyClick(preview, Qt::Key_PageDown);
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(rgb(view->grab().toImage()), pagePicture(doc, 1, 1.0));
    QTest::keyClick(preview, Qt::Key_PageUp);
    EXPECT_EQ(rgb(view->grab().toImage()), pagePicture(doc, 0, 1.0));

    // no pages: the view says so
    preview->setDocument(nullptr, {});
    EXPECT_FALSE(view->grab().isNull());
    preview->close();
}
