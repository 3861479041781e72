// The report engine on small layouts fed from rows in memory: the order of the events, group
// breaks and sums, paging, page numbers, the table of contents, sub-reports and page breaks,
// and a data source on a database file.
#include "platform/report/ReportTestSupport.h"

#include "data/Currency.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "platform/report/ReportPreview.h"
#include "support/LayoutCheck.h"
#include "support/RecordingDesktop.h"

#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QScrollBar>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::report;
using orv::test::TestReport;
using orv::test::textsOf;
using orv::test::allTexts;
using orv::test::itemNamed;

namespace {

QVariant amount(const char* text) { return QVariant::fromValue(Currency::parse(QString::fromLatin1(text))); }

// Logs both events of a section under its name; the detail and group footer also log the
// current row's key, read by name and by ordinal.
void logSection(TestReport& r, Section& s, QStringList& log)
{
    const QString n = s.name();
    s.onFormat = [&r, &log, n, &s] {
        QString entry = n + ".Format";
        if (s.kind() == Section::Kind::Detail || s.kind() == Section::Kind::GroupFooter)
            entry += ':' + r.text(QStringLiteral("name")) + '/' + r.text(1);
        log << entry;
    };
    s.onBeforePrint = [&log, n] { log << n + ".BeforePrint"; };
}

} // namespace

TEST(ReportEngine, RaisesTheEventsInTheirOrder)
{
    QStringList log;
    TestReport r;
    r.setRows({"grp", "name"}, {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}});
    r.layout = [&log](TestReport& rep) {
        for (Section* s : {&rep.reportHeader(), &rep.pageHeader(), &rep.detail(), &rep.pageFooter(), &rep.reportFooter()}) {
            s->height = 300;
            logSection(rep, *s, log);
        }
        Section& gh = rep.addGroup("GroupHeader1", "GroupFooter1", "grp");
        gh.height = 300;
        rep.groupFooter(0).height = 300;
        logSection(rep, gh, log);
        logSection(rep, rep.groupFooter(0), log);
    };
    r.start = [&log](TestReport&) { log << "ReportStart"; };
    r.end = [&log](TestReport&) { log << "ReportEnd"; };
    r.run();

    const QStringList expected{
        "ReportStart",
        "PageHeader.Format", "PageHeader.BeforePrint",
        "ReportHeader.Format", "ReportHeader.BeforePrint",
        "GroupHeader1.Format", "GroupHeader1.BeforePrint",
        "Detail.Format:a1/a1", "Detail.BeforePrint",
        "Detail.Format:a2/a2", "Detail.BeforePrint",
        "GroupFooter1.Format:a2/a2", "GroupFooter1.BeforePrint",
        "GroupHeader1.Format", "GroupHeader1.BeforePrint",
        "Detail.Format:b1/b1", "Detail.BeforePrint",
        "GroupFooter1.Format:b1/b1", "GroupFooter1.BeforePrint",
        "ReportFooter.Format", "ReportFooter.BeforePrint",
        "PageFooter.Format", "PageFooter.BeforePrint",
        "ReportEnd"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(r.pageCount(), 1);
}

TEST(ReportEngine, BreaksGroupsOnEveryLevelAndSumsRawValues)
{
    // Region and center; a center number that repeats under a new region is a new group.
    // Amounts of 0.005 print as 0.00 each, but their sum is taken from the stored values.
    TestReport r;
    r.setRows({"region", "center", "amt", "share"},
              {{"R1", "C1", amount("10.00"), 0.1},
               {"R1", "C1", amount("2.50"), 0.2},
               {"R1", "C2", amount("1.25"), 0.0},
               {"R2", "C2", amount("100"), 0.0},
               {"R3", "C9", amount("0.005"), 0.0},
               {"R3", "C9", amount("0.005"), 0.0},
               {"R3", "C9", amount("0.005"), 0.0}});
    r.layout = [](TestReport& rep) {
        rep.addGroup("RegionHeader", "RegionFooter", "region").height = 200;
        rep.addGroup("CenterHeader", "CenterFooter", "center").height = 200;
        auto sumField = [](Section& s, const QString& name, const QString& column, Field::Summary summary, const QString& group,
                           bool currency) {
            Field& f = s.addField(name, 0, 0, 1440, 200, column);
            f.summary = summary;
            f.summaryGroup = group;
            f.currency = currency;
            f.outputFormat = "##,###,###,##0.00";
        };
        rep.groupFooter(1).height = 200;
        sumField(rep.groupFooter(1), "centerSum", "amt", Field::Summary::Group, "CenterHeader", true);
        rep.groupFooter(0).height = 200;
        sumField(rep.groupFooter(0), "regionSum", "amt", Field::Summary::Group, "", true);   // its own group
        sumField(rep.groupFooter(0), "regionShare", "share", Field::Summary::Group, "", false);
        rep.reportFooter().height = 200;
        sumField(rep.reportFooter(), "grandSum", "amt", Field::Summary::Report, "", true);
        rep.detail().height = 200;
        Field& a = rep.detail().addField("detailAmt", 0, 0, 1440, 200, "amt");
        a.currency = true;
        a.outputFormat = "##,###,###,##0.00";
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    const Page& p = r.pages()->pages[0];
    EXPECT_EQ(textsOf(p, "centerSum"), QStringList({"12.50", "1.25", "100.00", "0.02"}));
    EXPECT_EQ(textsOf(p, "regionSum"), QStringList({"13.75", "100.00", "0.02"}));
    EXPECT_EQ(textsOf(p, "regionShare"), QStringList({"0.30", "0.00", "0.00"}));
    EXPECT_EQ(textsOf(p, "grandSum"), QStringList({"113.76"}));
    EXPECT_EQ(textsOf(p, "detailAmt").mid(4), QStringList({"0.00", "0.00", "0.00"}));
    EXPECT_EQ(r.field("grandSum").value.value<Currency>(), Currency::parse("113.765"));
}

TEST(ReportEngine, AFieldsOwnFormattingPrintsEachBoundValueAndSumOnce)
{
    TestReport r;
    r.setRows({"grp", "amt"}, {{"A", amount("1.5")}, {"A", QVariant()}, {"B", amount("-2")}});
    QList<QVariant> formatted;
    r.layout = [&formatted](TestReport& rep) {
        auto byHand = [&formatted](const QVariant& v, QString& text) {
            formatted << v;
            text = "<" + v.value<Currency>().toString(2) + ">";
        };
        rep.addGroup("GroupHeader1", "GroupFooter1", "grp");
        rep.detail().height = 200;
        Field& line = rep.detail().addField("line", 0, 0, 1440, 200, "amt");
        line.currency = true;
        line.outputFormat = "0.00";   // the field's own formatting comes first
        line.formatText = byHand;
        rep.groupFooter(0).height = 200;
        Field& total = rep.groupFooter(0).addField("total", 0, 0, 1440, 200, "amt");
        total.currency = true;
        total.summary = Field::Summary::Group;
        total.formatText = byHand;
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    const Page& p = r.pages()->pages[0];
    EXPECT_EQ(textsOf(p, "line"), QStringList({"<1.50>", "", "<-2.00>"}));   // an empty value prints nothing
    EXPECT_EQ(textsOf(p, "total"), QStringList({"<1.50>", "<-2.00>"}));
    EXPECT_EQ(formatted.size(), 4);   // once per value printed, none for the empty one
}

TEST(ReportEngine, AFieldWhoseDataFieldChangesBindsTheColumnItNamesNow)
{
    TestReport r;
    r.setRows({"x", "y"}, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    r.layout = [](TestReport& rep) {
        rep.detail().height = 200;
        Field& v = rep.detail().addField("v", 0, 0, 1440, 200, "x");
        // the next line binds the other column, named by a text made anew each time
        rep.detail().onFormat = [&v] { v.dataField = QString(v.dataField == "x" ? "Y" : "X").toLower(); };
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(textsOf(r.pages()->pages[0], "v"), QStringList({"1", "20", "3", "40"}));
}

// A text measured once is not taken for another: the same text grows in a narrow box and not
// in a wide one, line after line alike, and grows further once its font is larger.
TEST(ReportEngine, AGrowingFieldIsMeasuredInItsOwnWidthAndFont)
{
    const QString name = "Maintenance of the regional warehouse fleet and its yearly service";
    TestReport r;
    r.setRows({"t"}, {{name}, {name}, {"ab"}, {name}});
    r.layout = [](TestReport& rep) {
        rep.detail().height = 300;
        Field& narrow = rep.detail().addField("narrow", 0, 0, 1200, 300, "t");
        rep.detail().addField("wide", 1300, 0, 12000, 300, "t");
        int line = 0;
        rep.detail().onFormat = [&narrow, line]() mutable { narrow.setFontSize(++line == 4 ? 14 : 9); };
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    QList<int> narrow, wide;
    for (const PageItem& it : r.pages()->pages[0].items) {
        if (it.name == "narrow") narrow << it.rect.height();
        if (it.name == "wide") wide << it.rect.height();
    }
    ASSERT_EQ(narrow.size(), 4);
    EXPECT_GT(narrow[0], 300);
    EXPECT_EQ(narrow[1], narrow[0]);
    EXPECT_EQ(narrow[2], 300);
    EXPECT_GT(narrow[3], narrow[0]);
    EXPECT_EQ(wide, QList<int>({300, 300, 300, 300}));
}

TEST(ReportEngine, PagesBandsThatDoNotFitAndNumbersThePages)
{
    // Letter, one-inch margins: 15840 - 2 x 1440 - header 500 - footer 400 = 12060 twips of
    // body, room for 12 detail lines of 1000.
    TestReport r;
    QList<QVariantList> rows;
    for (int i = 1; i <= 30; ++i) rows.append({QString::number(i)});
    r.setRows({"n"}, rows);
    r.layout = [](TestReport& rep) {
        rep.pageHeader().height = 500;
        rep.pageHeader().addLabel("title", 0, 0, 4000, 300, "Title");
        rep.detail().height = 1000;
        rep.detail().addField("n", 0, 0, 1000, 300, "n");
        rep.detail().onFormat = [&rep] { rep.addTocEntry("Line " + rep.text("n")); };
        rep.pageFooter().height = 400;
        Label& page = rep.pageFooter().addLabel("Label21", 0, 0, 1440, 300, "Page");
        rep.pageFooter().onBeforePrint = [&rep, &page] { page.caption = "Page " + QString(' ') + QString::number(rep.pageNumber()); };
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 3);
    const Document& d = *r.pages();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(textsOf(d.pages[p], "title"), QStringList{"Title"}) << p;
        EXPECT_EQ(textsOf(d.pages[p], "Label21"), QStringList{QString("Page  %1").arg(p + 1)}) << p;
        EXPECT_EQ(textsOf(d.pages[p], "n").size(), p < 2 ? 12 : 6) << p;
    }
    EXPECT_EQ(textsOf(d.pages[1], "n").first(), "13");
    // the footer stands at the bottom margin, every detail line above it
    const auto footer = itemNamed(d.pages[0], "Label21");
    EXPECT_EQ(footer->rect.top(), 15840 - 1440 - 400);
    for (const PageItem& it : d.pages[0].items)
        if (it.name == "n") {
            EXPECT_LE(it.rect.top() + 1000, 15840 - 1440 - 400);
        }
    // contents entries point at the page and place of their line
    ASSERT_EQ(d.toc.size(), 30);
    EXPECT_EQ(d.toc[12].text, "Line 13");
    EXPECT_EQ(d.toc[12].page, 1);
    EXPECT_EQ(d.toc[12].top, 1440 + 500);
    EXPECT_EQ(d.toc[29].page, 2);
}

TEST(ReportEngine, ABandsLinesFramesAndPicturesPrintInOrderWhetherItsTextsGrowOrNot)
{
    // Lines of a band whose texts fit are put on the page without a chunk made first; a line
    // whose text wraps is made as a chunk. Both print the same items in the controls' order,
    // each in its place on the band, the shading taking turns between two colours.
    TestReport r;
    r.setRows({"n"}, {{"1"}, {"a name far too long for its box, which wraps onto more lines"}, {"3"}});
    r.layout = [&r](TestReport& rep) {
        Section& d = rep.detail();
        d.height = 600;
        d.backStyle = BackStyle::Opaque;
        d.addLine("rule", 0, 10, 5000, 10);
        d.addField("n", 100, 0, 2000, 300, "n");
        Shape& box = d.addShape("box", 2500, 0, 500, 300);
        box.backStyle = BackStyle::Opaque;
        box.backColor = Qt::yellow;
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::red);
        d.addImage("dot", 3200, 0, 200, 200).picture = dot;
        d.addLabel("tail", 3600, 0, 800, 300, "end");
        int line = 0;
        d.onFormat = [&d, line]() mutable { d.backColor = line++ % 2 ? QColor(Qt::green) : QColor(Qt::white); };
        (void)r;
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    QList<PageItem> items;
    for (const PageItem& it : r.pages()->pages[0].items) items << it;
    ASSERT_EQ(items.size(), 18);
    const int left = r.pageSetup.leftMargin;
    const QList<PageItem::Type> order{PageItem::Type::Fill, PageItem::Type::Line, PageItem::Type::Text,
                                      PageItem::Type::Frame, PageItem::Type::Image, PageItem::Type::Text};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const QList<PageItem> band = items.mid(line * 6, 6);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(band[i].type, order[i]) << i;
        const int top = band[0].rect.top();
        EXPECT_EQ(band[0].fill, line == 1 ? QColor(Qt::green) : QColor(Qt::white));
        EXPECT_EQ(band[1].line, QLine(left, top + 10, left + 5000, top + 10));
        EXPECT_EQ(band[2].rect.topLeft(), QPoint(left + 100, top));
        EXPECT_EQ(band[2].rect.height() > 300, line == 1) << "only the long name wraps";
        EXPECT_EQ(band[3].rect, QRect(left + 2500, top, 500, 300));
        EXPECT_EQ(band[3].fill, QColor(Qt::yellow));
        EXPECT_EQ(band[4].rect, QRect(left + 3200, top, 200, 200));
        EXPECT_FALSE(band[4].image.isNull());
        EXPECT_EQ(band[5].rect, QRect(left + 3600, top, 800, 300));
        EXPECT_EQ(band[5].text, "end");
        if (line > 0) EXPECT_EQ(top, items[(line - 1) * 6].rect.bottom() + 1);
    }
}

TEST(ReportEngine, GroupHeaderPagingSettings)
{
    // 10 lines of 1000 fit on a page of this layout (12060 of body, header of 1500 first).
    auto layoutWith = [](std::function<void(Section&)> setting) {
        return [setting](TestReport& rep) {
            rep.pageHeader().height = 500;
            rep.pageFooter().height = 400;
            Section& gh = rep.addGroup("GroupHeader1", "GroupFooter1", "g");
            gh.height = 1500;
            gh.addField("key", 0, 0, 1000, 300, "g");
            setting(gh);
            rep.detail().height = 1000;
            rep.detail().addField("n", 0, 0, 1000, 300, "n");
        };
    };
    auto rowsOf = [](std::initializer_list<std::pair<const char*, int>> groups) {
        QList<QVariantList> rows;
        int n = 0;
        for (auto [g, count] : groups)
            for (int i = 0; i < count; ++i) rows.append({QString(g), ++n});
        return rows;
    };

    {   // a new page before every group, but none before the first
        TestReport r;
        r.setRows({"g", "n"}, rowsOf({{"A", 2}, {"B", 2}, {"C", 1}}));
        r.layout = layoutWith([](Section& s) { s.newPage = Section::NewPage::Before; });
        r.run();
        ASSERT_EQ(r.pageCount(), 3);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(textsOf(r.pages()->pages[p], "key"), QStringList{QString(QChar('A' + p))});
    }
    {   // a header kept with its first line: B's header would fit at the foot of page 1, its line not
        TestReport r;
        r.setRows({"g", "n"}, rowsOf({{"A", 9}, {"B", 1}}));
        r.layout = layoutWith([](Section& s) { s.keepWithFirstDetail = true; });
        r.run();
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(textsOf(r.pages()->pages[1], "key"), QStringList{"B"});
        TestReport loose;
        loose.setRows({"g", "n"}, rowsOf({{"A", 9}, {"B", 1}}));
        loose.layout = layoutWith([](Section&) {});
        loose.run();
        EXPECT_EQ(textsOf(loose.pages()->pages[0], "key"), QStringList({"A", "B"}));
    }
    {   // an outer header kept with its first line keeps the inner header between them too: B's
        // header alone would fit at the foot of page 1 (2060 left), with its inner header and
        // line not
        QList<QVariantList> rows;
        for (int i = 1; i <= 8; ++i) rows.append({"A", "x", i});
        rows.append({"B", "y", 9});
        TestReport r;
        r.setRows({"g", "h", "n"}, rows);
        r.layout = [](TestReport& rep) {
            rep.pageHeader().height = 500;
            rep.pageFooter().height = 400;
            for (const char* key : {"g", "h"}) {
                Section& gh = rep.addGroup(QString("GroupHeader_") + key, QString("GroupFooter_") + key, key);
                gh.height = 1000;
                gh.addField(QString("key_") + key, 0, 0, 1000, 300, key);
                gh.keepWithFirstDetail = true;
            }
            rep.detail().height = 1000;
            rep.detail().addField("n", 0, 0, 1000, 300, "n");
        };
        r.run();
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(textsOf(r.pages()->pages[0], "key_g"), QStringList{"A"});
        EXPECT_EQ(textsOf(r.pages()->pages[1], "key_g"), QStringList{"B"});
        EXPECT_EQ(textsOf(r.pages()->pages[1], "key_h"), QStringList{"y"});
    }
    {   // a header repeated on every page of its group
        TestReport r;
        r.setRows({"g", "n"}, rowsOf({{"A", 15}}));
        r.layout = layoutWith([](Section& s) { s.repeatOnEachPage = true; });
        r.run();
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(textsOf(r.pages()->pages[1], "key"), QStringList{"A"});
        EXPECT_EQ(itemNamed(r.pages()->pages[1], "key")->rect.top(), 1440 + 500);
    }
}

TEST(ReportEngine, EveryRunStartsFromTheDesignAndHandlersChangeControls)
{
    bool change = true;
    TestReport r;
    r.setRows({"a", "b"}, {{"x", 1}, {"y", 2}});
    r.layout = [](TestReport& rep) {
        rep.pageHeader().height = 600;
        rep.pageHeader().addLabel("title", 100, 100, 3000, 300, "Stored title");
        rep.pageHeader().addLabel("note", 100, 400, 3000, 200, "note");
        rep.detail().height = 300;
        rep.detail().addField("f", 0, 0, 2000, 300, "a");
    };
    r.start = [&change](TestReport& rep) {
        if (!change) return;
        rep.label("title").caption = "Changed";
        rep.label("title").move(500, 50);
        rep.label("note").visible = false;
        rep.field("f").dataField = "b";
    };
    r.run();
    const Page& first = r.pages()->pages[0];
    EXPECT_EQ(textsOf(first, "title"), QStringList{"Changed"});
    EXPECT_EQ(itemNamed(first, "title")->rect.topLeft(), QPoint(1440 + 500, 1440 + 50));
    EXPECT_FALSE(itemNamed(first, "note"));
    EXPECT_EQ(textsOf(first, "f"), QStringList({"1", "2"}));

    change = false;
    r.run();
    const Page& second = r.pages()->pages[0];
    EXPECT_EQ(textsOf(second, "title"), QStringList{"Stored title"});
    EXPECT_EQ(itemNamed(second, "title")->rect.topLeft(), QPoint(1440 + 100, 1440 + 100));
    EXPECT_EQ(textsOf(second, "note"), QStringList{"note"});
    EXPECT_EQ(textsOf(second, "f"), QStringList({"x", "y"}));
}

TEST(ReportEngine, PageBreakControlAndSubReportGrowTheBand)
{
    auto child = std::make_shared<TestReport>();
    child->setRows({"v"}, {{"c1"}, {"c2"}, {"c3"}});
    child->layout = [](TestReport& rep) {
        rep.pageHeader().height = 300;
        rep.pageHeader().addLabel("childHeader", 0, 0, 1000, 300, "not printed");
        rep.detail().height = 400;
        rep.detail().addField("v", 0, 0, 1000, 300, "v");
    };
    TestReport r;   // no data source: the detail prints once
    r.layout = [child](TestReport& rep) {
        Section& h = rep.reportHeader();
        h.height = 4000;
        h.addLabel("cover", 0, 0, 3000, 400, "Cover");
        h.addPageBreak("PageBreak1", 2000);
        h.addLabel("second", 0, 2500, 3000, 400, "Second page");
        SubReport& s = h.addSubReport("SubReport1", 720, 3000, 4000, 500);
        s.report = child;
        h.addLabel("after", 0, 3600, 3000, 300, "After");
        rep.detail().height = 300;
        rep.detail().addLabel("once", 0, 0, 1000, 300, "Detail");
    };
    r.run();
    ASSERT_EQ(r.pageCount(), 2);
    const Document& d = *r.pages();
    EXPECT_EQ(allTexts(d.pages[0]), QStringList{"Cover"});
    EXPECT_EQ(allTexts(d.pages[1]), QStringList({"Second page", "c1", "c2", "c3", "After", "Detail"}));
    const int top = 1440;
    EXPECT_EQ(itemNamed(d.pages[1], "second")->rect.top(), top + 500);
    const auto c1 = itemNamed(d.pages[1], "v");
    EXPECT_EQ(c1->rect.topLeft(), QPoint(1440 + 720, top + 1000));
    // "After" stood 100 below the sub-report's box; the box grew from 500 to 3 x 400
    EXPECT_EQ(itemNamed(d.pages[1], "after")->rect.top(), top + 1000 + 1200 + 100);
}

TEST(ReportEngine, ReadsItsRowsFromADatabaseWithBoundParameters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.db");
    {
        Database db(path, false, Database::Mode::Create);
        db.exec("CREATE TABLE t (name TEXT, amount CURRENCY)");
        db.exec("INSERT INTO t VALUES ('b', 120000), ('a', 35000), ('c', 990000), ('it''s', 60000)");
    }
    TestReport r;
    r.layout = [](TestReport& rep) {
        rep.detail().height = 300;
        rep.detail().addField("name", 0, 0, 1000, 300, "NAME");   // names without regard to case
        Field& a = rep.detail().addField("amount", 1000, 0, 1000, 300, "amount");
        a.currency = true;
        a.outputFormat = "####0.00";
    };
    r.start = [path](TestReport& rep) { rep.setDataSource(path, "SELECT name, amount FROM t WHERE amount > ? ORDER BY name", QVariantList{QVariant::fromValue(Currency::parse("5"))}); };
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(textsOf(r.pages()->pages[0], "name"), QStringList({"b", "c", "it's"}));
    EXPECT_EQ(textsOf(r.pages()->pages[0], "amount"), QStringList({"12.00", "99.00", "6.00"}));

    // a data source that fails: the run throws, the report has no pages, and showing it says so
    r.start = [path](TestReport& rep) { rep.setDataSource(path, "SELECT nothing FROM missing"); };
    EXPECT_THROW(r.run(), DbError);
    EXPECT_EQ(r.pageCount(), 0);
    test::RecordingDesktop desk;
    r.show();
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(r.preview(), nullptr);
}

TEST(ReportEngine, ReadsManyRowsInOrderAndStopsOnAnErrorOfTheEnginePartWay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.db");
    constexpr int rows = 3000;   // many batches of rows read ahead
    {
        Database db(path, false, Database::Mode::Create);
        db.exec("CREATE TABLE t (n INTEGER)");
        db.exec("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?) INSERT INTO t SELECT n FROM k",
                {rows});
    }
    int printed = 0, inOrder = 0;
    TestReport r;
    r.layout = [&](TestReport& rep) {
        rep.detail().height = 300;
        rep.detail().addField("n", 0, 0, 1000, 300, "n");
        rep.detail().onFormat = [&] { inOrder += rep.value("n").toInt() == ++printed; };
    };
    r.start = [&](TestReport& rep) { rep.setDataSource(path, "SELECT n FROM t ORDER BY n"); };
    r.run();
    EXPECT_EQ(printed, rows);
    EXPECT_EQ(inOrder, rows);

    // the engine fails at a row far past the first: the lines before it were laid out, then the
    // run throws and the report has no pages
    printed = inOrder = 0;
    r.start = [&](TestReport& rep) {
        rep.setDataSource(path, "SELECT CASE WHEN n < 2500 THEN n ELSE abs(-9223372036854775807 - 1) END AS n FROM t ORDER BY rowid");
    };
    EXPECT_THROW(r.run(), DbError);
    EXPECT_EQ(printed, 2499);
    EXPECT_EQ(r.pageCount(), 0);

    // a run that fails in its own event after a few lines leaves the rows read ahead unread
    printed = 0;
    r.start = [&](TestReport& rep) { rep.setDataSource(path, "SELECT n FROM t ORDER BY n"); };
    r.layout = [&](TestReport& rep) {
        rep.detail().height = 300;
        rep.detail().onFormat = [&] {
            if (++printed == 10) throw DbError(3021, "No current record.");
        };
    };
    EXPECT_THROW(r.run(), DbError);
    EXPECT_EQ(printed, 10);
}

namespace {

// A layout whose events touch no widget: it is laid out on a thread of its own.
class BackgroundReport : public TestReport {
protected:
    bool layoutOffGuiThread() const override { return true; }
};

} // namespace

TEST(ReportEngine, ShowLaysOutOffTheGuiThreadWhileTheEventLoopRunsOn)
{
    test::RecordingDesktop desk;
    BackgroundReport r;
    QList<QVariantList> rows;
    for (int i = 1; i <= 40; ++i) rows << QVariantList{i};
    r.setRows({"n"}, rows);
    int runs = 0;
    QStringList onGuiThread;
    r.start = [&](TestReport&) { ++runs; };
    r.layout = [&onGuiThread](TestReport& rep) {
        rep.detail().height = 300;
        rep.detail().addField("n", 0, 0, 1000, 300, "n");
        rep.detail().onFormat = [&rep, &onGuiThread] {
            if (QThread::currentThread() == qApp->thread()) onGuiThread << rep.text("n");
            QThread::msleep(5);
        };
    };
    // timers fire while the pages are laid out; a second show meanwhile starts no second run
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 2) r.show();
    });
    timer.start();
    r.show();
    timer.stop();
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(onGuiThread, QStringList());
    ASSERT_NE(r.preview(), nullptr);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(allTexts(r.pages()->pages[0]).size(), 40);

    // a run that fails off the GUI thread is reported on it, and leaves no pages
    QStringList messageThreads;
    desk.onMessage = [&](const test::RecordedMessage&) {
        messageThreads << (QThread::currentThread() == qApp->thread() ? "GUI" : "other");
    };
    r.start = [](TestReport&) { throw DbError(3078, "The table 'nothing' was not found."); };
    r.show();
    EXPECT_EQ(messageThreads, QStringList({"GUI"}));
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(desk.messages[0].text.contains("3078")) << desk.messages[0].text.toStdString();
    EXPECT_EQ(r.pageCount(), 0);
    r.preview()->close();
}

// The contents tree as text: a node's text, then its children in brackets.
static QString treeText(const QAbstractItemModel* m, const QModelIndex& parent = {})
{
    QStringList nodes;
    for (int row = 0; row < m->rowCount(parent); ++row) {
        const QModelIndex i = m->index(row, 0, parent);
        nodes << i.data().toString() + (m->rowCount(i) > 0 ? "(" + treeText(m, i) + ")" : QString());
    }
    return nodes.join(',');
}

TEST(ReportEngine, ContentsEntriesShareThePathsTheyAgreeOnInTheOrderTheyCame)
{
    TestReport r;
    const QStringList entries{"A\\B\\x", "A\\B\\y", "top leaf", "A\\z", "C\\w", "A\\B\\v", "\\lead", "\\again", "A\\B\\y"};
    QList<QVariantList> rows;
    for (const QString& e : entries) rows.append({e});
    r.setRows({"entry"}, rows);
    r.layout = [](TestReport& rep) {
        rep.detail().height = 300;
        rep.detail().onFormat = [&rep] { rep.addTocEntry(rep.text("entry")); };
    };
    r.show();
    ASSERT_NE(r.preview(), nullptr);
    EXPECT_EQ(treeText(r.preview()->tableOfContents()->model()), "A(B(x,y,v,y),z),top leaf,C(w),(lead,again)");
    r.preview()->close();
}

// A report with an entry for each of thousands of lines: its entries are written beside the
// layout, batch after batch, and come out in order, each with its page and place, and the tree
// over them as for a few.
TEST(ReportEngine, ThousandsOfContentsEntriesKeepTheirOrderPlacesAndTree)
{
    TestReport r;
    QList<QVariantList> rows;
    QStringList expectedTops;
    for (int center = 0; center < 180; ++center) {
        QStringList accounts;
        for (int account = 0; account < 50; ++account) {
            rows.append({QString("%1 Center").arg(center, 4, 10, QChar('0')), QString("Account %1").arg(account)});
            accounts << QString("Account %1").arg(account);
        }
        expectedTops << QString("%1 Center(%2)").arg(center, 4, 10, QChar('0')).arg(accounts.join(','));
    }
    r.setRows({"center", "account"}, rows);
    r.layout = [](TestReport& rep) {
        rep.pageHeader().height = 500;
        rep.detail().height = 1000;
        rep.detail().addField("account", 0, 0, 2000, 300, "account");
        rep.detail().onFormat = [&rep] { rep.addTocEntry(rep.text("center") + "\\" + rep.text("account")); };
    };
    r.show();
    ASSERT_NE(r.preview(), nullptr);
    const Document& d = *r.pages();
    ASSERT_EQ(d.toc.size(), 9000);
    // 12 lines of 1000 below the header on each page of 12060 twips of body
    for (int line : {0, 11, 12, 4095, 4096, 4097, 8191, 8192, 8999}) {
        EXPECT_EQ(d.toc[line].text, QString("%1 Center\\Account %2").arg(line / 50, 4, 10, QChar('0')).arg(line % 50)) << line;
        EXPECT_EQ(d.toc[line].page, line / 12) << line;
        EXPECT_EQ(d.toc[line].top, 1440 + 500 + (line % 12) * 1000) << line;
    }
    EXPECT_EQ(treeText(r.preview()->tableOfContents()->model()), expectedTops.join(','));
    r.preview()->close();
}

// A preview's contents show their longest entries whole beside the page, and Escape or Ctrl+W
// close the window, wherever the focus is.
TEST(ReportEngine, PreviewShowsItsContentsWholeAndClosesFromTheKeyboard)
{
    struct Case {
        const char* name;
        QKeySequence keys;
        bool focusOnContents;
    };
    const Case cases[] = {
        {"Escape in the contents", QKeySequence(Qt::Key_Escape), true},
        {"Escape on the pages", QKeySequence(Qt::Key_Escape), false},
        {"Ctrl+W", QKeySequence(Qt::CTRL | Qt::Key_W), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestReport r;
        r.caption = "Contents";
        r.setRows({"a"}, {{"0005-003 Courier shipments - Maintenance of the delivery vans"}, {"0005-004 Postage"}});
        r.layout = [](TestReport& rep) {
            rep.detail().height = 500;
            rep.detail().addField("a", 0, 0, 3000, 300, "a");
            rep.detail().onFormat = [&rep] { rep.addTocEntry(rep.text("a")); };
        };
        r.show();
        QPointer<ReportPreview> view = r.preview();
        ASSERT_TRUE(view);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        ASSERT_TRUE(view->tableOfContents()->isVisible());
        EXPECT_EQ(test::layoutProblems(view).join("\n").toStdString(), "");
        QWidget* focus = c.focusOnContents ? static_cast<QWidget*>(view->tableOfContents()) : view->findChild<QWidget*>("PageView");
        ASSERT_TRUE(focus);
        focus->setFocus();
        QTest::keySequence(focus, c.keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!view || !view->isVisible());
    }
}

// The contents panel opens wide enough for the entries under a collapsed node too: expanding it
// shows them whole, with nothing to scroll sideways to.
TEST(ReportEngine, ContentsShowTheirEntriesWholeWhenExpanded)
{
    TestReport r;
    r.caption = "Contents";
    r.setRows({"c", "a"}, {{"100 Sales", "5130 Sales commissions of the regions"},
                           {"110 Customer Service", "5110 Salaries"}});
    r.layout = [](TestReport& rep) {
        rep.detail().height = 500;
        rep.detail().addField("a", 0, 0, 3000, 300, "a");
        rep.detail().onFormat = [&rep] { rep.addTocEntry(rep.text("c") + "\\" + rep.text("a")); };
    };
    r.show();
    ReportPreview* view = r.preview();
    ASSERT_TRUE(view);
    QTreeView* toc = view->tableOfContents();
    ASSERT_TRUE(toc->isVisible());
    toc->expandAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(toc->horizontalScrollBar()->maximum(), 0) << "an entry needs scrolling sideways";
    const QModelIndex leaf = toc->model()->index(0, 0, toc->model()->index(0, 0));
    ASSERT_TRUE(leaf.isValid());
    EXPECT_TRUE(toc->viewport()->rect().contains(toc->visualRect(leaf)))
        << toc->visualRect(leaf).right() << " in " << toc->viewport()->width() << ", window " << view->width();
}

TEST(ReportEngine, PreviewShowsPagesContentsAndTools)
{
    TestReport r;
    r.caption = "Preview test";
    r.setRows({"c", "a"}, {{"100 Sales", "5110 Wages"}, {"100 Sales", "5120 Rent"}, {"200 Production", "5110 Wages"}});
    r.layout = [](TestReport& rep) {
        rep.detail().height = 5000;
        rep.detail().addField("a", 0, 0, 3000, 300, "a");
        rep.detail().onFormat = [&rep] { rep.addTocEntry(rep.text("c") + "\\" + rep.text("a")); };
    };
    r.start = [](TestReport& rep) { rep.addTool("Export"); };
    r.show();
    ReportPreview* view = r.preview();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Preview test");
    EXPECT_EQ(r.pageCount(), 2);

    QTreeView* toc = view->tableOfContents();
    const QAbstractItemModel* m = toc->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), "100 Sales");
    ASSERT_EQ(m->rowCount(m->index(0, 0)), 2);
    EXPECT_EQ(m->index(1, 0, m->index(0, 0)).data().toString(), "5120 Rent");
    EXPECT_EQ(m->index(0, 0, m->index(0, 0)).parent(), m->index(0, 0));
    // the third line stands on page 2: a click on its entry leads there, and Enter on the
    // first one back to page 1
    ASSERT_TRUE(toc->isVisible());
    toc->expandAll();
    const QModelIndex third = m->index(0, 0, m->index(1, 0));
    QTest::mouseClick(toc->viewport(), Qt::LeftButton, {}, toc->visualRect(third).center());
    EXPECT_EQ(view->currentPage(), 1);
    toc->setFocus();
    toc->setCurrentIndex(m->index(0, 0, m->index(0, 0)));
    QTest::keyClick(toc, Qt::Key_Return);
    EXPECT_EQ(view->currentPage(), 0);

    QAction* exportTool = view->tool("Export");
    ASSERT_NE(exportTool, nullptr);
    exportTool->trigger();
    exportTool->trigger();
    EXPECT_EQ(r.toolClicks, QStringList({"Export", "Export"}));

    // showing it again runs it again into the same window, with one Export tool; the pages
    // shown before are let go before the new ones are made
    const std::weak_ptr<const Document> shown = r.pages();
    bool shownHeld = true;
    r.start = [&](TestReport& rep) {
        rep.addTool("Export");
        shownHeld = !shown.expired();
    };
    r.show();
    EXPECT_FALSE(shownHeld);
    EXPECT_EQ(r.preview(), view);
    int exportTools = 0;
    for (QAction* a : view->findChildren<QAction*>())
        if (a->text() == "Export") ++exportTools;
    EXPECT_EQ(exportTools, 1);
    view->close();
}
