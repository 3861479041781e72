// Every report of the program prints each text whole when the names, titles and descriptions it
// prints are as long as they can be stored: a text longer than its box wraps and its box grows.
// With ORVANTA_GALLERY set to a folder, the first page of each report is saved there.
#include "ReportLayouts.h"
#include "ReportsFixture.h"

#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/report/PageRenderer.h"
#include "support/PrintedFit.h"

#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// The length the windows let a name, title or description be typed to.
constexpr int kStoredLength = 50;

// A text of the stored length read as a person writes one: words of several lengths.
QString longText(int row)
{
    const QString words = QString("Courier shipments - Maintenance of the regional warehouse fleet %1 ").arg(row);
    QString text;
    while (text.size() < kStoredLength) text += words;
    return text.left(kStoredLength).trimmed().leftJustified(kStoredLength, 'x');
}

// Every name, title and description column of a database's tables, filled to the stored length.
void fillTexts(Database db)
{
    static const QRegularExpression textColumn("(name|desc|title)$", QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (Recordset rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table'"); !rs.eof(); rs.moveNext())
        tables << rs.value(0).toString();
    for (const QString& table : tables)
        for (const QString& column : db.columns(table))
            if (textColumn.match(column).hasMatch())
                db.exec(QString("UPDATE \"%1\" SET \"%2\" = ?").arg(table, column), {longText(7)});
    // A subject whose cycle prints its longest text: every 10 months.
    db.exec("UPDATE subject SET subFreq = '09'");
}

class ReportTextFit : public test::ReportsTutorialYear {};

TEST_F(ReportTextFit, EveryReportPrintsNamesOfTheirStoredLengthWhole)
{
    fillTexts(Database::openApp(session().fyDatabaseFile));
    {
        Database company = Database::openApp(session().companyDatabaseFile);
        for (const char* sql : {"UPDATE vendors SET vdname = ?", "UPDATE Contracts SET cttitle = ?",
                                "UPDATE Contracts SET ctdescription = ?"})
            company.exec(sql, {longText(3)});
    }
    session().companyName = longText(1);

    const std::vector<test::ReportLayout>& cases = test::everyReportLayout();
    QStringList withoutLongTexts;
    for (const test::ReportLayout& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<report::Report> r = c.make();
        r->run();
        ASSERT_TRUE(r->pages()) << c.name;
        ASSERT_GE(r->pageCount(), 1);
        QStringList cut;
        int longTexts = 0;
        for (const report::Page& page : r->pages()->pages)
            for (const report::PageItem& it : page.items) {
                if (it.type != report::PageItem::Type::Text) continue;
                if (it.text.contains("Courier shipments")) ++longTexts;
                if (!test::printedTextFits(it)) cut << it.name + ": " + it.text;
            }
        EXPECT_EQ(cut.join("\n").toStdString(), "");
        if (longTexts == 0) withoutLongTexts << c.name;
        // With ORVANTA_GALLERY set to a folder, the first page goes there for a person to look at.
        if (const QString folder = qEnvironmentVariable("ORVANTA_GALLERY"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            report::PageRenderer::render(*r->pages(), 0, 96).save(QDir(folder).filePath(QString(c.name) + "-long-names.png"));
        }
    }
    // The filled texts reached the reports that print names.
    EXPECT_EQ(withoutLongTexts.join(" ").toStdString(), "");
}

} // namespace
