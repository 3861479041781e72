// The organisation chart report over a fiscal-year database: groups and their order, shading,
// contents, logo, Portuguese captions, the preview with its Export tool, printing.
#include "organisation/ui/ARorgchart.h"

#include "data/Database.h"
#include "data/Session.h"
#include "platform/report/DateText.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/PrinterService.h"
#include "platform/report/frmExport.h"
#include "platform/report/TextExport.h"
#include "support/GoldenFile.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <numeric>

using namespace orv;
using namespace orv::report;

namespace {

// Only visible dialogs count: one that was closed remains a top-level widget until it is deleted.
QList<frmExport*> exportDialogs()
{
    QList<frmExport*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmExport*>(w); d && d->isVisible()) out << d;
    return out;
}

// The background of every detail line in the order printed.
QList<QColor> detailFills(const Document& doc)
{
    QList<QColor> out;
    for (const Page& p : doc.pages)
        for (const PageItem& it : p.items)
            if (it.type == PageItem::Type::Fill && it.name == "Detail") out << it.fill;
    return out;
}

} // namespace

// Runs each test on its own application folder and desktop recorder, with the session set to a
// known year. The report takes the year, company, logo, language and bar colour from the session
// and not from arguments, so a test that wants other values changes the session before run() or
// show().
class OrgChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session& s = session();
        s.fyDatabaseFile = "F0011992A.mdb";
        // The year and the status after it print joined, as 1992A.
        s.openFiscalYear = "1992";
        s.fyStatus = "A";
        s.companyName = "Tutorial Company";
        // A single blank stands for no logo; the report writes the same value back when a named
        // file is missing.
        s.logoFile = " ";
        s.language = 2;
        // A colour packed as red + 256 x green + 65536 x blue: 128 + 65280 + 8388608 = 8454016.
        s.rptGreenBar = "8454016";
        // The report prints its time of generation, so the clock has to stand still for the text
        // to be comparable.
        desk.clock = QDateTime(QDate(1992, 5, 4), QTime(9, 30, 0));
    }
    void TearDown() override
    {
        // A deletion posted on closing waits for an event loop, and none runs between tests, so it
        // is carried out here. That happens while app and desk still exist, since they go with the
        // fixture after TearDown.
        for (frmExport* d : exportDialogs()) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Replaces the year's cost centers: number, type, name.
    void centers(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows)
    {
        // The year comes with centers of its own, which are deleted first. Each new row gets the
        // same filler: 3 employees, account 6100 and 000 for its links. The name is bound before
        // the type, the reverse of their order in the tuple.
        Database db = Database::openApp(session().fyDatabaseFile);
        db.exec("DELETE FROM costcenter");
        for (auto [no, type, name] : rows)
            db.exec("INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType, SumCcenter, SumCCvirtual, SumMain,"
                    " CurrencyId, employees, CostCenterAccount, translation, avgrate, dailyrate) VALUES (?, ?, ?, '000', '000', '000',"
                    " '001', 3, '6100', 'N', 'N', 'Y')",
                    {QString(no), QString(name), QString(type)});
    }

    // Declared before desk, so it is created first and outlives it.
    test::TestAppFolder app;
    test::RecordingDesktop desk;
};

TEST_F(OrgChart, GroupsByTypeWithShadingAndContents)
{
    // The rows go in out of order, so the sequence M, S, V, W with rising numbers inside each type
    // is the report's doing.
    centers({{"300", "W", "Finance"}, {"000", "M", "Company"}, {"900", "V", "Virtual"}, {"800", "S", "Sum B"},
             {"100", "W", "Sales"}, {"700", "S", "Sum A"}, {"200", "W", "Plant"}});
    ARorgchart r;
    r.run();
    ASSERT_EQ(r.pageCount(), 1);
    const Document& d = *r.pages();
    const Page& p = d.pages[0];
    EXPECT_EQ(test::textsOf(p, "lblTypeCaption"),
              QStringList({"Main Cost Center", "Summary Cost Centers", "Virtual Cost Centers", "Working Cost Centers"}));
    EXPECT_EQ(test::textsOf(p, "txtCostCenterType"), QStringList({"M", "S", "V", "W"}));
    EXPECT_EQ(test::textsOf(p, "txtCostCenterNo"), QStringList({"000", "700", "800", "900", "100", "200", "300"}));
    // every group starts white; lines alternate with the colour of rptGreenBar
    const QColor white(Qt::white), green(128, 255, 128);
    // Read by group: 000, then 700 and 800, then 900, then 100, 200 and 300. Without the new start
    // at each group, 700 as the second line would be green.
    EXPECT_EQ(detailFills(d), QList<QColor>({white, white, green, white, white, green, white}));
    // One entry for each center; the types get none.
    ASSERT_EQ(d.toc.size(), 7);
    EXPECT_EQ(d.toc[0].text, "000 Company");
    EXPECT_EQ(d.toc[6].text, "300 Finance");
    EXPECT_EQ(test::textsOf(p, "Label23"), QStringList{"1992A"});
    EXPECT_EQ(test::textsOf(p, "Label21"), QStringList{"Page  1"});
    EXPECT_EQ(test::textsOf(p, "Label24"), QStringList{"Generated at: " + report::generalDateText(desk.clock)});
    EXPECT_EQ(test::textsOf(p, "Label16"), QStringList{"Tutorial Company"});
    EXPECT_EQ(r.tools(), QStringList{"Export"});
}

// The fields of a cost center's line print apart, as a reader tells them: between the ink of one
// field and the next lies at least the room of two digits in the line's font, so that an employee
// count and the salary account never read as one number ("5 5110"). Counts up to five digits.
TEST_F(OrgChart, TheFieldsOfALinePrintApart)
{
    centers({{"000", "M", "Company"}, {"800", "S", "Commercial"}, {"900", "V", "Customer Facing"}, {"100", "W", "Sales"},
             {"110", "W", "Customer Service"}, {"200", "W", "Production"}});
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        // One count of a single digit and one of five; the other centers keep 3.
        db.exec("UPDATE costcenter SET employees = 5 WHERE costcenterno = '100'");
        db.exec("UPDATE costcenter SET employees = 12345 WHERE costcenterno = '110'");
        db.exec("UPDATE costcenter SET CostCenterAccount = '5110'");
    }
    ARorgchart r;
    r.run();
    ASSERT_TRUE(r.pages());
    QStringList close;
    int lines = 0;
    // The maps below share one key, the top of a field's box, and start empty on every page, so
    // lines at the same height on two pages stay apart.
    for (const Page& p : r.pages()->pages) {
        // the ink of each field of the detail, by line
        QMap<int, QList<std::pair<double, double>>> ink;
        QMap<int, QStringList> names;
        QMap<int, double> room;
        for (const PageItem& it : p.items) {
            // Captions are left out by their prefix, the type because it prints once for a group
            // and not on a center's line, and blank texts because they have no ink.
            if (it.type != PageItem::Type::Text || !it.name.startsWith("txt") || it.name == "txtCostCenterType" ||
                it.text.trimmed().isEmpty())
                continue;
            QFont font = it.font;
            // The boxes are measured in twips, 20 to a point, so a font of 20 pixels per point
            // gives widths in the same unit: 8 points become 160. The lower bound covers a font
            // without a point size, for which Qt returns -1.
            font.setPixelSize(qMax(1, qRound(it.font.pointSizeF() * 20)));   // twips
            const QFontMetricsF fm(font);
            const double width = fm.horizontalAdvance(it.text.trimmed());
            // The ink is placed by the text's own width, so a text too wide for its box is seen to
            // spill over. QRect::right() is one less than the left edge plus the width, hence the
            // + 1.
            const double left = it.alignment & Qt::AlignRight ? it.rect.right() + 1 - width
                                : it.alignment & Qt::AlignHCenter ? it.rect.center().x() - width / 2
                                                                  : it.rect.left();
            ink[it.rect.top()] << std::pair(left, left + width);
            names[it.rect.top()] << it.name + " \"" + it.text.trimmed() + "\"";
            room[it.rect.top()] = fm.horizontalAdvance("00");
        }
        for (auto line = ink.begin(); line != ink.end(); ++line) {
            ++lines;
            // Items need not come from left to right. Indices are sorted instead of the pairs,
            // because names holds its texts at the same positions as ink.
            QList<int> order(line->size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](int a, int b) { return (*line)[a].first < (*line)[b].first; });
            for (int k = 1; k < order.size(); ++k) {
                // Overlapping fields give a negative gap, which is below the room as well.
                const double gap = (*line)[order[k]].first - (*line)[order[k - 1]].second;
                if (gap < room[line.key()])
                    close << QString("%1 and %2: %3 twips apart").arg(names[line.key()][order[k - 1]], names[line.key()][order[k]]).arg(gap);
            }
        }
    }
    // One line for each of the six centers; without this count a run that measured no field at all
    // would pass.
    EXPECT_EQ(lines, 6);
    EXPECT_TRUE(close.isEmpty()) << close.join("\n").toStdString();
}

TEST_F(OrgChart, TextOfTheReportMatchesItsReference)
{
    centers({{"000", "M", "Company"}, {"800", "S", "Commercial"}, {"900", "V", "Customer Facing"}, {"100", "W", "Sales"},
             {"110", "W", "Customer Service"}, {"200", "W", "Production"}});
    // A QLocale built without arguments copies the current default, which is put back after run().
    // The reference text needs the same date and number forms on every machine.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ARorgchart r;
    r.run();
    QLocale::setDefault(saved);
    TextExport text;
    text.textDelimiter = " | ";
    test::expectMatchesGolden(text.text(*r.pages()), "organisation/ui/golden/ARorgchart.txt");
}

TEST_F(OrgChart, LogoOrNone)
{
    // a logo named but missing: no picture, the caption beside the company frame, no logo after
    session().logoFile = "logo.png";
    ARorgchart r;
    r.run();
    const Page& p = r.pages()->pages[0];
    EXPECT_FALSE(test::itemNamed(p, "Image2"));
    // Without a picture the caption starts at 7540, with one at 6730: 810 further left, which is
    // the width of the picture. Both count from an offset of 720.
    EXPECT_EQ(test::itemNamed(p, "LblCo")->rect.left(), 720 + 7540);
    // run() changes the session here, so the name has to be set again before the second run below.
    EXPECT_EQ(session().logoFile, " ");

    QImage logo(60, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 160));
    ASSERT_TRUE(logo.save(app.file("logo.png")));
    session().logoFile = "logo.png";
    r.run();
    const Page& q = r.pages()->pages[0];
    ASSERT_TRUE(test::itemNamed(q, "Image2"));
    EXPECT_EQ(test::itemNamed(q, "Image2")->rect, QRect(720 + 7830, 720 + 90, 810, 810));
    EXPECT_EQ(test::itemNamed(q, "LblCo")->rect.left(), 720 + 6730);
    EXPECT_EQ(session().logoFile, "logo.png");
}

TEST_F(OrgChart, PortugueseCaptionsFromTheLanguageDatabase)
{
    // centers() is not called, so the report shows the year's own centers; the caption checked
    // below needs a working center among them.
    session().language = 1;
    ARorgchart r;
    r.run();
    const Page& p = r.pages()->pages[0];
    EXPECT_EQ(r.pages()->title, "Organograma");
    EXPECT_EQ(test::textsOf(p, "Label17"), QStringList{"Organograma"});
    EXPECT_EQ(test::textsOf(p, "lblSalAccount"), QStringList{"Conta sal."});
    EXPECT_TRUE(test::textsOf(p, "lblTypeCaption").contains("Working Cost Centers"));   // stays English

    // without its text block every caption stays English
    {
        // The language stays 1 and only the text block goes, so the English captions that follow
        // come from the fallback.
        Database lang = Database::openApp("language.mdb");
        lang.exec("DELETE FROM Portuguese WHERE textid = 'HF065001'");
    }
    r.run();
    EXPECT_EQ(r.pages()->title, "Organization Chart");
    EXPECT_EQ(test::textsOf(r.pages()->pages[0], "lblSalAccount"), QStringList{"Sal. Account"});
}

TEST_F(OrgChart, TutorialCompanyPreviewsPrintsAndExports)
{
    QImage logo(80, 80, QImage::Format_RGB32);
    logo.fill(QColor(0, 84, 147));
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x) logo.setPixelColor(x, y, QColor(255, 196, 0));
    ASSERT_TRUE(logo.save(app.file("logo.png")));
    session().logoFile = "logo.png";
    // Counted in the database and not written down as a number, so the checks follow the content
    // of the year.
    qint64 centers = 0;
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        centers = db.scalar("SELECT COUNT(*) FROM costcenter").toLongLong();
    }

    // Unlike the local reports above, this one is shared and lives on after the test, so its
    // preview is closed at the end.
    ARorgchart& r = ARorgchart::instance();
    r.show();
    ReportPreview* view = r.preview();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "ARorgchart");
    EXPECT_EQ(view->windowTitle(), "Organization Chart");
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(r.pages()->toc.size(), centers);
    const QAbstractItemModel* toc = view->tableOfContents()->model();
    // Walks the tree with a list of indices still to be opened, starting from the invalid index
    // that Qt uses for the root. Rows of every level are counted, so types shown as nodes of their
    // own would raise the count above the number of centers.
    int entries = 0;
    for (QModelIndexList open{QModelIndex()}; !open.isEmpty();) {
        const QModelIndex at = open.takeLast();
        for (int row = 0; row < toc->rowCount(at); ++row, ++entries) open.append(toc->index(row, 0, at));
    }
    EXPECT_EQ(entries, centers);

    // a look at the preview
    view->resize(1300, 900);
    // Lets the pending events of the resize take effect before the picture is taken.
    QCoreApplication::processEvents();
    const QString shot = QDir::temp().filePath("ARorgchart_preview.png");
    EXPECT_TRUE(view->grab().save(shot));

    // printing goes into a PDF here (kept beside the picture)
    ui::PrinterService& ps = ui::PrinterService::instance();
    const QString pdf = QDir::temp().filePath("ARorgchart_print.pdf");
    ps.setPrintToFile(pdf);
    view->print();
    // The service is shared, so the target is taken back; otherwise later prints would go to this
    // file too.
    ps.setPrintToFile({});
    // Needs pdftotext on the machine; the last dash sends its text to standard output.
    const QString printed = test::runTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(printed.contains("Organization Chart"));
    EXPECT_TRUE(printed.contains("Main Cost Center"));
    EXPECT_TRUE(printed.contains("Sal. Account"));

    // every Export click opens its own dialog; each writes its format
    QAction* exportTool = view->tool("Export");
    ASSERT_NE(exportTool, nullptr);
    // The position is both the index in the format box and the number in the name of the file
    // field, so the order must match the dialog's. Entry 2 is HTML and has no ending because it is
    // a prefix: the first page becomes org1.html.
    const char* names[6] = {"org.rtf", "org.pdf", "org", "org.xlsx", "org.tif", "org.txt"};
    for (int format = 0; format < 6; ++format) {
        exportTool->trigger();
        const QList<frmExport*> open = exportDialogs();
        // Exactly one, since the dialog of the previous round is gone by now.
        ASSERT_EQ(open.size(), 1);
        frmExport* dlg = open[0];
        EXPECT_EQ(dlg->pages(), r.pages());
        dlg->findChild<QComboBox*>("cboExportFormat")->setCurrentIndex(format);
        // HTML takes a file prefix and a folder; the others a file name
        const QString name = format == frmExport::Html ? QString(names[format]) : app.file(names[format]);
        dlg->findChild<QLineEdit*>(QString("txtFilename_%1").arg(format))->setText(name);
        if (format == frmExport::Html) dlg->findChild<QLineEdit*>("txtHTMLFolder")->setText(app.file("html"));
        if (format == frmExport::Html) dlg->findChild<QLineEdit*>("txtAuxFolder")->setText(app.file("html"));
        QTest::mouseClick(dlg->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join('\n').toStdString();
        EXPECT_TRUE(exportDialogs().isEmpty()) << format;
    }
    for (const char* n : {"org.rtf", "org.pdf", "org.xlsx", "org.tif", "org.txt", "html/org1.html"})
        EXPECT_GT(QFileInfo(app.file(n)).size(), 0) << n;
    // A dialog that blocked would keep the second click from happening. The two stay open side by
    // side and are closed in TearDown.
    exportTool->trigger();
    exportTool->trigger();
    EXPECT_EQ(exportDialogs().size(), 2);
    view->close();
}
