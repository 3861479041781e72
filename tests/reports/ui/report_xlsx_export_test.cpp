// Every report of the program exported to an Excel workbook, in English and in Portuguese, and
// read back by openpyxl: each text of the preview is a cell of its own, and every amount, count,
// year and percentage of the preview is a number in its cell (codes in digits stay texts), in a
// column wide enough to show it, whatever the minimum column width.
#include "ReportLayouts.h"
#include "ReportsFixture.h"

#include "platform/report/ExcelExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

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

class ReportXlsxExport : public test::TutorialYear {};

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

} // namespace
