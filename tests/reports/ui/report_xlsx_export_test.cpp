// Every report of the program exported to an Excel workbook, in English and in Portuguese, and
// read back by openpyxl: each text of the preview is a cell of its own, and every amount, count,
// year and percentage of the preview is a number in its cell (codes in digits stay texts), in a
// column wide enough to show it, whatever the minimum column width. Each caption of every layout
// shares its column with the values it stands over.
#include "ReportLayouts.h"
#include "ReportsFixture.h"

#include "budget/ui/FrmbudCalc.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/ReportPreview.h"
#include "reports/ui/FrmRptmanager.h"

#include <QApplication>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

using namespace orv;

namespace {

struct Language {
    const char* name;
    int number;
    const char* decimal;
    const char* thousands;
};

// The number a text of the preview shows, read with the separators it was printed with: an
// amount (digits, groups, the decimal separator and its digits) of any field or label, and a whole
// number (a count, a year) of a numeric field. Codes are text: "002", "01".
std::optional<double> numberShown(const QString& text, bool numericField, const Language& lang)
{
    const QString d = QRegularExpression::escape(lang.decimal), t = QRegularExpression::escape(lang.thousands);
    const QRegularExpression amount(QString("^-?(\\d{1,3}(%1\\d{3})+|\\d+)%2\\d+$").arg(t, d));
    const QRegularExpression whole(QString("^-?(\\d{1,3}(%1\\d{3})+|0|[1-9]\\d*)$").arg(t));
    if (!amount.match(text).hasMatch() && !(numericField && whole.match(text).hasMatch())) return std::nullopt;
    QString plain = text;
    plain.remove(lang.thousands).replace(lang.decimal, ".");
    return plain.toDouble();
}

// A cell as the test compares them: "number 14250.65" or "text Month".
QString numberCell(double v) { return "number " + QString::number(v, 'f', 4); }
QString textCell(const QString& s) { return "text " + s; }

// Fields that print counts, years and percentages, whatever their columns store (text or
// number): their whole numbers are numbers in the workbook too. Codes written in digits
// (accounts "4110", centers "100", groups "003", months "02") are texts wherever they print.
const QStringList CountFields{"txtCorrectionCycle", "txtPaymentCycle", "txtsubYear", "txtSubyearEnd", "txtEmployees",
                              "txtCalcConstant", "txtPerc", "txtsubjectInstances", "txtsubjectusage"};
const QStringList CodeFields{"txtAccNumber", "txtAccounts_AccNumber", "txtBaseAccount", "txtCcenterNo", "txtCode1",
                             "txtCode2", "txtCode3", "txtCorporateGroup", "txtPersonalGroup", "txtCostCenterNo",
                             "txtCostCenterAccount", "txtCurrencyId", "txtSumCcenter", "txtSumCCVirtual", "txtMo",
                             "txtsubStart", "txtSubMonthEnd", "txtsubFreq", "Field1", "Field3"};

// The cells the preview's pages ask for, sheet by sheet (one sheet of every page when together);
// the count fields printed with a whole number go to counted.
QList<QStringList> expectedCells(const report::Document& doc, const Language& lang, bool together, QSet<QString>& counted)
{
    QList<QStringList> sheets;
    for (const report::Page& page : doc.pages) {
        if (!together || sheets.isEmpty()) sheets.append(QStringList());
        for (int i = 0; i < page.items.size(); ++i) {
            if (page.items.type(i) != report::PageItem::Type::Text) continue;
            const QString text = page.items.text(i).trimmed();
            if (text.isEmpty()) continue;
            const QString& name = page.items.name(i);
            const bool count = CountFields.contains(name);
            const std::optional<double> n = CodeFields.contains(name)
                ? std::nullopt
                : numberShown(text, count || page.items.style(i).numeric, lang);
            if (count && n) counted << name;
            sheets.last() << (n ? numberCell(*n) : textCell(text));
        }
        sheets.last().sort();
    }
    return sheets;
}

// The cells of each workbook as openpyxl reads them, and the numbers too wide for their column
// (a spreadsheet shows "###" for them): {path: {"sheets": [[cell, ...] per sheet], "narrow": [...]}}.
QJsonObject workbookCells(const QStringList& paths)
{
    const QString script = QStringLiteral(
        "import json,sys,openpyxl\n"
        "def shown(c):\n"
        "  f=c.number_format; d=len(f.split('.')[1]) if '.' in f else 0\n"
        "  return ('{:,.%df}' if ',' in f else '{:.%df}').replace('%d',str(d)).format(c.value)\n"
        "out={}\n"
        "for path in sys.argv[1:]:\n"
        "  wb=openpyxl.load_workbook(path)\n"
        "  sheets=[];narrow=[]\n"
        "  for ws in wb.worksheets:\n"
        "    cells=[c for r in ws.iter_rows() for c in r if c.value is not None]\n"
        "    sheets.append(sorted(('number %.4f' % c.value) if isinstance(c.value,(int,float)) else 'text '+str(c.value) for c in cells))\n"
        "    narrow+=['%s!%s %s' % (ws.title,c.coordinate,shown(c)) for c in cells if isinstance(c.value,(int,float))"
        " and ws.column_dimensions[c.column_letter].width < len(shown(c))]\n"
        "  out[path]={'sheets':sheets,'narrow':narrow}\n"
        "print(json.dumps(out))\n");
    return QJsonDocument::fromJson(test::runTool(test::python(), QStringList{"-c", script} + paths).toUtf8()).object();
}

// What one list has that the other lacks, for a failure's message.
QString difference(const QStringList& expected, const QStringList& actual)
{
    QStringList missing = expected, extra = actual;
    for (const QString& s : actual) missing.removeOne(s);
    for (const QString& s : expected) extra.removeOne(s);
    return "missing: [" + missing.mid(0, 12).join(" | ") + "] in their place: [" + extra.mid(0, 12).join(" | ") + "]";
}

class ReportXlsxExport : public test::ReportsTutorialYear {};

TEST_F(ReportXlsxExport, EveryFieldIsACellAndEveryAmountANumber)
{
    const std::vector<test::ReportLayout>& layouts = test::everyReportLayout();
    const Language languages[] = {{"English", 2, ".", ","}, {"Portuguese", 1, ",", "."}};
    // The dialog's options, and a minimum column width and row height wider and higher than
    // most fields with every page on one sheet.
    struct Options {
        const char* name;
        int minColumnWidth, minRowHeight;
        bool together;
    };
    const Options options[] = {{"defaults", 1011, 128, false}, {"wide minimum, one sheet", 4000, 600, true}};

    QTemporaryDir dir;
    QStringList paths;
    QMap<QString, QList<QStringList>> expected;
    QMap<QString, QString> caseOf, layoutOfPath;
    QSet<QString> counted;
    for (const Language& lang : languages) {
        session().language = lang.number;
        session().decimalSep = lang.decimal;
        session().thousandsSep = lang.thousands;
        for (const test::ReportLayout& l : layouts) {
            std::unique_ptr<report::Report> r = l.make();
            r->run();
            ASSERT_TRUE(r->pages()) << l.name << " " << lang.name;
            for (const Options& o : options) {
                report::ExcelExport xls;
                xls.fileName = dir.filePath(QString("%1-%2-%3.xlsx").arg(l.name, lang.name).arg(paths.size()));
                xls.minColumnWidth = o.minColumnWidth;
                xls.minRowHeight = o.minRowHeight;
                xls.multiSheet = !o.together;
                xls.exportPages(*r->pages());
                paths << xls.fileName;
                expected[xls.fileName] = expectedCells(*r->pages(), lang, o.together, counted);
                caseOf[xls.fileName] = QString("%1, %2, %3").arg(l.name, lang.name, o.name);
                layoutOfPath[xls.fileName] = l.name;
            }
        }
    }

    const QJsonObject read = workbookCells(paths);
    QSet<QString> withAmounts;
    for (const QString& path : paths) {
        SCOPED_TRACE(caseOf[path].toStdString());
        const QJsonArray sheets = read[path].toObject()["sheets"].toArray();
        QStringList narrow;
        for (const QJsonValue& v : read[path].toObject()["narrow"].toArray()) narrow << v.toString();
        EXPECT_EQ(narrow.mid(0, 12).join(", ").toStdString(), "");
        ASSERT_EQ(sheets.size(), expected[path].size());
        for (int s = 0; s < sheets.size(); ++s) {
            QStringList actual;
            for (const QJsonValue& v : sheets[s].toArray()) actual << v.toString();
            actual.sort();
            const QStringList& want = expected[path][s];
            if (!want.filter(QRegularExpression("^number ")).isEmpty()) withAmounts << layoutOfPath[path];
            EXPECT_TRUE(actual == want) << "sheet " << s + 1 << ": " << difference(want, actual).toStdString();
        }
    }
    // Every layout printed amounts to find, but the generation report's cover and properties,
    // which are texts.
    QStringList without;
    for (const test::ReportLayout& l : layouts)
        if (!withAmounts.contains(l.name)) without << l.name;
    EXPECT_EQ(without, QStringList{"ARgera"});
    // Every count field printed a whole number to find as a number.
    QStringList unseen;
    for (const QString& f : CountFields)
        if (!counted.contains(f)) unseen << f;
    EXPECT_EQ(unseen.join(", ").toStdString(), "");
}

// The generation report prints the generation window's properties: the years and counts among
// them are numbers in the workbook, the codes (accounts, months) and words stay texts.
TEST_F(ReportXlsxExport, TheGenerationReportsYearsAndCountsAreNumbers)
{
    FrmbudCalc window;
    window.show();
    const QTableWidget* grid = window.findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->rowCount(), 24);
    ARgera& r = ARgera::instance();
    r.run();
    ASSERT_TRUE(r.pages());
    QTemporaryDir dir;
    report::ExcelExport xls;
    xls.fileName = dir.filePath("ARgera.xlsx");
    xls.multiSheet = false;
    xls.exportPages(*r.pages());
    QStringList cells;
    for (const QJsonValue& v : workbookCells({xls.fileName})[xls.fileName].toObject()["sheets"].toArray()[0].toArray())
        cells << v.toString();
    // fiscal year, previous fiscal year, past fiscal years of history, months processed
    for (const int row : {0, 10, 19, 24})
        EXPECT_TRUE(cells.contains(numberCell(grid->item(row, 1)->text().toDouble())))
            << grid->item(row, 0)->text().toStdString() << " " << grid->item(row, 1)->text().toStdString();
    // first month, salary account
    for (const int row : {2, 4})
        EXPECT_TRUE(cells.contains(textCell(grid->item(row, 1)->text())))
            << grid->item(row, 0)->text().toStdString() << " " << grid->item(row, 1)->text().toStdString();
}

// ---- captions and the values they head

// Where a text of a page lies and what it is: a caption (a label of a header in a row of labels:
// one that names a field beside it, "Supplier: 000002", heads no column) or a value (any text of
// the detail or of a footer of a group or of the report).
struct Placed {
    int item;
    QString name, text;
    int left, right, top;
    bool caption, value, field;
    double points = 0;   // the size of its font
};

// How far two boxes overlap across (0: not at all).
int overlapAcross(const Placed& a, const Placed& b) { return std::max(0, std::min(a.right, b.right) - std::max(a.left, b.left)); }

// The texts of a page of a report with their roles, by the sections their controls lie in.
QList<Placed> placedTexts(report::Report& r, const report::Page& page)
{
    QList<Placed> out;
    for (int i = 0; i < page.items.size(); ++i) {
        if (page.items.type(i) != report::PageItem::Type::Text) continue;
        const QString text = page.items.text(i).trimmed();
        const QString& name = page.items.name(i);
        const QRect box = page.items.rect(i);
        Placed p{i, name, text, box.left(), box.left() + box.width(), box.top(), false, false, false,
                 page.items.style(i).font.pointSizeF()};
        report::Control* c = r.findControl(name);
        if (!c || text.isEmpty()) {
            out << p;
            continue;
        }
        using Kind = report::Section::Kind;
        Kind kind = Kind::Detail;
        for (report::Section* s : {&r.reportHeader(), &r.pageHeader(), &r.detail(), &r.pageFooter(), &r.reportFooter()})
            if (s->find(name)) kind = s->kind();
        for (int g = 0; g < r.groupCount(); ++g) {
            if (r.groupHeader(g).find(name)) kind = Kind::GroupHeader;
            if (r.groupFooter(g).find(name)) kind = Kind::GroupFooter;
        }
        p.caption = c->kind() == report::Control::Kind::Label &&
                    (kind == Kind::ReportHeader || kind == Kind::PageHeader || kind == Kind::GroupHeader);
        p.value = kind == Kind::Detail || kind == Kind::GroupFooter || kind == Kind::ReportFooter;
        p.field = c->kind() == report::Control::Kind::Field;
        out << p;
    }
    for (Placed& c : out)
        for (const Placed& f : out)
            if (c.caption && f.field && std::abs(f.top - c.top) <= 59) c.caption = false;
    // Of a page or report header, the rows of column headings are its lowest row of labels and
    // those close above it (a heading of two lines): a title, the company or the year printed
    // higher up heads no column.
    for (const report::Section* s : {&r.pageHeader(), &r.reportHeader()}) {
        QList<int> rows;
        for (const Placed& c : out)
            if (c.caption && s->find(c.name)) rows << c.top;
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        int highest = rows.isEmpty() ? 0 : rows.first();
        for (const int top : rows)
            if (highest - top <= 400) highest = top;
        // the first row of a header that has rows below it is its title
        const int title = rows.isEmpty() ? 0 : rows.last();
        for (Placed& c : out)
            if (c.caption && s->find(c.name) && (c.top < highest || (c.top == title && rows.first() != title)))
                c.caption = false;
    }
    return out;
}

// The values each caption of a page heads, as a reader finds them (by index; empty: none). The
// values of one control are a column; a caption heads the column below it whose boxes it
// overlaps most across, and of columns it overlaps alike, the one whose values begin nearest
// below it; of that column, the values its box overlaps. How the texts are aligned, and how near
// their edges lie, does not count: a reader reads what stands over what. A value under a
// heading of two rows (the name over the months of a line, "Description" over "February") is
// headed by the caption nearest above it: a caption heads no value another caption stands over
// between them.
QList<QList<int>> valuesUnder(const QList<Placed>& texts)
{
    QList<QList<int>> out(texts.size());
    auto nearerCaption = [&](int c, const Placed& v) {
        for (const Placed& n : texts)
            if (n.caption && n.top > texts[c].top && n.top < v.top && overlapAcross(n, v) > 0) return true;
        return false;
    };
    for (int c = 0; c < texts.size(); ++c) {
        if (!texts[c].caption) continue;
        std::map<QString, std::pair<int, int>> columns;   // by control: the most overlap, minus the nearest distance down
        for (const Placed& v : texts) {
            if (!v.value || v.top <= texts[c].top || nearerCaption(c, v)) continue;
            const int across = overlapAcross(texts[c], v);
            // a caption heads a column of about its own width: a title or a name running across
            // the page heads none
            const int cw = texts[c].right - texts[c].left, vw = v.right - v.left;
            // nor does a title, printed larger than the values
            if (across == 0 || 2 * cw < vw || 2 * vw < cw || texts[c].points > 1.25 * v.points) continue;
            auto& [most, near] = columns.try_emplace(v.name, 0, INT_MIN).first->second;
            most = std::max(most, across);
            near = std::max(near, texts[c].top - v.top);
        }
        QString best;
        std::pair<int, int> bestRank;
        for (const auto& [name, rank] : columns)
            if (best.isEmpty() || rank > bestRank) {
                best = name;
                bestRank = rank;
            }
        // a caption standing across several columns (a title) heads none of them
        if (2 * bestRank.first < texts[c].right - texts[c].left) continue;
        for (int v = 0; v < texts.size() && !best.isEmpty(); ++v)
            if (texts[v].value && texts[v].name == best && texts[v].top > texts[c].top && overlapAcross(texts[c], texts[v]) > 0 &&
                !nearerCaption(c, texts[v]))
                out[c] << v;
    }
    return out;
}

// The pages again with each text a tag of its own ("@page.item"), so that the cell of every text
// is found in the workbook: where a text goes does not depend on what it says.
report::Document tagged(const report::Document& doc)
{
    report::Document out;
    out.title = doc.title;
    out.setup = doc.setup;
    auto tables = std::make_shared<report::ItemTables>();
    for (int p = 0; p < doc.pages.size(); ++p) {
        report::Page page(tables);
        for (int i = 0; i < doc.pages[p].items.size(); ++i) {
            report::PageItem it = doc.pages[p].items.at(i);
            if (it.type == report::PageItem::Type::Text && !it.text.trimmed().isEmpty()) it.text = QString("@%1.%2").arg(p).arg(i);
            page.items.append(it);
        }
        out.pages << page;
    }
    return out;
}

// The cell of each tag of each workbook: {path: {tag: "sheet column row"}}, then the numbers of
// the first and the last column the cell takes (a merged cell takes several).
QJsonObject tagCells(const QStringList& paths)
{
    const QString script = QStringLiteral(
        "import json,sys,openpyxl\n"
        "out={}\n"
        "for path in sys.argv[1:]:\n"
        "  wb=openpyxl.load_workbook(path);cells={}\n"
        "  for s,ws in enumerate(wb.worksheets):\n"
        "    last={}\n"
        "    for m in ws.merged_cells.ranges: last[(m.min_row,m.min_col)]=m.max_col\n"
        "    for r in ws.iter_rows():\n"
        "      for c in r:\n"
        "        if isinstance(c.value,str) and c.value.startswith('@'):\n"
        "          cells[c.value]='%d %s %d %d %d' % (s,c.column_letter,c.row,c.column,last.get((c.row,c.column),c.column))\n"
        "  out[path]=cells\n"
        "print(json.dumps(out))\n");
    return QJsonDocument::fromJson(test::runTool(test::python(), QStringList{"-c", script} + paths).toUtf8()).object();
}

// A workbook exported from a report's pages, each text tagged, and what it was made from.
struct Made {
    QString path, what;
    std::shared_ptr<const report::Document> doc;
    report::Report* layout;
};

// Exports the pages tagged, on a sheet per page and on one sheet, into dir.
void exportTagged(const QTemporaryDir& dir, const std::shared_ptr<const report::Document>& doc, report::Report* layout,
                  const QString& what, QList<Made>& made)
{
    const report::Document tags = tagged(*doc);
    for (const bool together : {false, true}) {
        report::ExcelExport xls;
        xls.fileName = dir.filePath(QString("%1.xlsx").arg(made.size()));
        xls.multiSheet = !together;
        xls.exportPages(tags);
        made << Made{xls.fileName, what + (together ? ", one sheet" : ", a sheet a page"), doc, layout};
    }
}

// Each caption of the workbooks is in the column of the values it heads, and takes the columns
// after it of the other values that stand wholly under it (a date's month beside its year under
// "Start date"); the number of values headed.
int captionsOverValues(const QList<Made>& made)
{
    QStringList paths;
    for (const Made& m : made) paths << m.path;
    const QJsonObject read = tagCells(paths);
    int pairs = 0;
    for (const Made& m : made) {
        SCOPED_TRACE(m.what.toStdString());
        const QJsonObject cells = read[m.path].toObject();
        // "sheet column" of a text, and its row
        auto cellOf = [&](int p, int i) { return cells[QString("@%1.%2").arg(p).arg(i)].toString(); };
        auto column = [](const QString& cell) { return cell.section(' ', 0, 1); };
        QStringList wrong;
        for (int p = 0; p < m.doc->pages.size(); ++p) {
            const QList<Placed> texts = placedTexts(*m.layout, m.doc->pages[p]);
            const QList<QList<int>> heads = valuesUnder(texts);
            for (int c = 0; c < texts.size(); ++c) {
                for (const int v : heads[c]) {
                    ++pairs;
                    const QString at = cellOf(p, texts[c].item), under = cellOf(p, texts[v].item);
                    if (at.isEmpty() || under.isEmpty())
                        wrong << QString("page %1: \"%2\" or \"%3\" has no cell").arg(p + 1).arg(texts[c].text, texts[v].text);
                    else if (column(at) != column(under))
                        wrong << QString("page %1: \"%2\" (%3) at %4, its value \"%5\" (%6) at %7")
                                     .arg(p + 1).arg(texts[c].text, texts[c].name, at.section(' ', 1), texts[v].text,
                                          texts[v].name, under.section(' ', 1));
                }
                // the values standing wholly under the caption, in columns beside its own
                if (!texts[c].caption) continue;
                const QString at = cellOf(p, texts[c].item);
                for (int v = 0; v < texts.size(); ++v) {
                    const Placed& u = texts[v];
                    if (!u.value || u.top <= texts[c].top || u.left < texts[c].left || u.right > texts[c].right ||
                        texts[c].points > 1.25 * u.points || heads[c].contains(v))
                        continue;
                    bool nearer = false;
                    for (const Placed& n : texts)
                        nearer = nearer || (n.caption && n.top > texts[c].top && n.top < u.top && overlapAcross(n, u) > 0);
                    const QString under = cellOf(p, u.item);
                    if (nearer || at.isEmpty() || under.isEmpty() || at.section(' ', 0, 0) != under.section(' ', 0, 0)) continue;
                    const int col = under.section(' ', 3, 3).toInt();
                    if (col <= at.section(' ', 3, 3).toInt()) continue;   // its own column, or a value set apart before it
                    ++pairs;
                    if (col > at.section(' ', 4, 4).toInt())
                        wrong << QString("page %1: \"%2\" (%3) at %4, \"%5\" (%6) under it at %7, outside its cell")
                                     .arg(p + 1).arg(texts[c].text, texts[c].name, at.section(' ', 1, 2), u.text, u.name,
                                          under.section(' ', 1, 2));
                }
            }
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " values apart from their captions, the first:\n"
                                     << wrong.mid(0, 8).join("\n").toStdString();
    }
    return pairs;
}

// The layouts of the Report Manager, one case each, as its list gives them (checked below).
constexpr int ManagerReports = 12;

class ReportXlsxColumns : public test::ReportsTutorialYear, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("orv::report::ReportPreview")) w->close();
        test::ReportsTutorialYear::TearDown();
    }
};

TEST_F(ReportXlsxExport, TheReportManagerListsTheLayoutsChecked)
{
    FrmRptmanager manager;
    EXPECT_EQ(manager.reportNames().size(), ManagerReports);
    EXPECT_FALSE(FrmRptmanager::runReport(ManagerReports));
}

// A layout of the Report Manager, as its Run shows it, exported in English and in Portuguese, on a
// sheet per page and on one sheet: each caption is in the column of the values it heads.
TEST_P(ReportXlsxColumns, EachCaptionSharesItsValuesColumn)
{
    const Language languages[] = {{"English", 2, ".", ","}, {"Portuguese", 1, ",", "."}};
    QTemporaryDir dir;
    QList<Made> made;
    for (const Language& lang : languages) {
        session().language = lang.number;
        session().decimalSep = lang.decimal;
        session().thousandsSep = lang.thousands;
        ASSERT_TRUE(FrmRptmanager::runReport(GetParam()));
        report::ReportPreview* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::ReportPreview*>(w); p && p->isVisible()) preview = p;
        ASSERT_NE(preview, nullptr) << lang.name;
        ASSERT_TRUE(preview->document()) << lang.name;
        exportTagged(dir, preview->document(), preview->report(), QString("%1, %2").arg(preview->report()->name, lang.name), made);
        preview->close();
    }
    // every layout of the list has captions over its values
    EXPECT_GT(captionsOverValues(made), 0);
}
INSTANTIATE_TEST_SUITE_P(ReportManagerLayouts, ReportXlsxColumns, ::testing::Range(0, ManagerReports));

// Every layout of the program (those the windows export besides the Report Manager's), run on the
// tutorial year and exported in English and in Portuguese: each caption is in the column of the
// values it heads.
TEST_F(ReportXlsxExport, EveryLayoutsCaptionsShareTheirValuesColumns)
{
    const Language languages[] = {{"English", 2, ".", ","}, {"Portuguese", 1, ",", "."}};
    QTemporaryDir dir;
    QList<Made> made;
    std::vector<std::unique_ptr<report::Report>> layouts;
    for (const Language& lang : languages) {
        session().language = lang.number;
        session().decimalSep = lang.decimal;
        session().thousandsSep = lang.thousands;
        for (const test::ReportLayout& l : test::everyReportLayout()) {
            layouts.push_back(l.make());
            layouts.back()->run();
            ASSERT_TRUE(layouts.back()->pages()) << l.name << " " << lang.name;
            exportTagged(dir, layouts.back()->pages(), layouts.back().get(), QString("%1, %2").arg(l.name, lang.name), made);
        }
    }
    EXPECT_GT(captionsOverValues(made), 0);
}

} // namespace
