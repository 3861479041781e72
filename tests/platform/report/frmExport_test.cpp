// The report export dialog driven as a user would: its opening rules, the option rules of the
// OK button, the file and folder pickers, and what a failed export leaves.
#include "platform/report/frmExport.h"

#include "platform/report/ReportTestSupport.h"
#include "support/FullDisk.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::report;

namespace {

// Drives the export dialog through its real widgets, found by object name, and checks the request
// it builds, the messages it raises and the files it leaves on disk. Each test starts with one
// dialog already opened on a one-page document; a format is chosen, a name typed and OK pressed.
// The recording desktop supplies the answers of the file pickers and collects message texts, so a
// test queues answers before a click and reads messages after it. A format's number serves as
// combo index and as the suffix of its name box and options panel. A closed dialog is destroyed by
// a deferred delete, so tests flush those events before they expect the pointer to be null.
PageCollection onePage()
{
    auto doc = std::make_shared<Document>();
    doc->title = "One page";
    Page p;
    PageItem it;
    it.rect = QRect(1440, 1440, 4000, 300);
    it.text = "Hello export";
    p.items << it;
    doc->pages << p;
    return doc;
}

// Matches both type and object name, so a right name on a widget of another class fails too. The
// gtest ASSERT macros cannot be used in a function that returns a value, so a miss is recorded
// with the name looked for and null is still returned to the caller.
template <class T> T* child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// The dialogs have no parent, so they are found among the application's top-level widgets. The
// visibility check leaves out a dialog that is closed but still waits for its deferred delete.
QList<frmExport*> openDialogs()
{
    QList<frmExport*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmExport*>(w); d && d->isVisible()) out << d;
    return out;
}

} // namespace

// Fixture that holds one open dialog per test. Tests needing another document close this one and
// point dlg at a new dialog; tests that loop over cases open their own beside it.
class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg = frmExport::openFor(onePage());
        ASSERT_NE(dlg, nullptr);
    }
    // Closes whatever dialogs the test left open, including extra ones, then runs the deferred
    // deletes by hand because no event loop does it between tests. This happens before the
    // fixture's members are destroyed, so the dialogs go while desk and dir still exist.
    void TearDown() override
    {
        for (frmExport* d : openDialogs()) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sets the index from code, so the combo box signals a change only when the format differs
    // from the current one.
    void choose(int format) { child<QComboBox>(dlg, "cboExportFormat")->setCurrentIndex(format); }
    QLineEdit* fileBox(int i) { return child<QLineEdit>(dlg, QString("txtFilename_%1").arg(i)); }
    void clickOK() { QTest::mouseClick(child<QPushButton>(dlg, "btnOK"), Qt::LeftButton); }

    test::RecordingDesktop desk;
    // Turns null by itself when the dialog is destroyed, which is how tests tell a dialog that
    // closed after its export from one that stayed open.
    QPointer<frmExport> dlg;
    QTemporaryDir dir;
};

TEST_F(ExportDialog, OpensFreshForEveryExportWithItsStartValues)
{
    EXPECT_EQ(frmExport::openFor(std::make_shared<Document>()), nullptr);   // no pages, no dialog
    EXPECT_EQ(frmExport::openFor(nullptr), nullptr);
    // Opened while the dialog from SetUp is still up, hence two visible dialogs: a second export
    // neither reuses nor replaces the first.
    frmExport* second = frmExport::openFor(onePage());
    EXPECT_EQ(openDialogs().size(), 2);
    EXPECT_EQ(second->windowTitle(), "Export");
    EXPECT_EQ(second->parentWidget(), nullptr);
    EXPECT_FALSE(second->isModal());

    EXPECT_EQ(child<QComboBox>(dlg, "cboExportFormat")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(dlg, "cboExportFormat")->count(), 6);
    EXPECT_EQ(child<QComboBox>(dlg, "cboAcrobatVersion")->currentText(), "1 - Acrobat 3.x");
    EXPECT_EQ(child<QComboBox>(dlg, "cboPDFJPGQuality")->currentText(), "75");
    EXPECT_EQ(child<QComboBox>(dlg, "cboHTMLVersion")->currentText(), "1 - Dynamic HTML");
    EXPECT_EQ(child<QComboBox>(dlg, "cboTOCFormat")->currentText(), "0 - None");
    EXPECT_EQ(child<QComboBox>(dlg, "cboXLSVersion")->currentText(), "8.x");
    EXPECT_EQ(child<QLineEdit>(dlg, "txtXLSMinColWidth")->text(), "1011");
    EXPECT_TRUE(child<QCheckBox>(dlg, "chkXLSTrimEmptySpace")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dlg, "chkTXTUnicode")->isChecked());
    EXPECT_GT(child<QListWidget>(dlg, "lstPDFFonts")->count(), 0);
    EXPECT_FALSE(child<QLabel>(dlg, "LblwaitMsg")->isVisible());
    // With the format index at -1 none of the six option panels may show.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(child<QWidget>(dlg, QString("picOptions_%1").arg(i))->isVisible());
    // Looks the button up directly, since the child helper would record a failure for a widget
    // that is meant to be absent.
    EXPECT_EQ(dlg->findChild<QPushButton*>("btnBrowse_2"), nullptr);   // HTML has a prefix, no browse

    choose(frmExport::Excel);
    // Choosing Excel, number 3, shows panel 3 and keeps the other five hidden.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(child<QWidget>(dlg, QString("picOptions_%1").arg(i))->isVisible(), i == 3);
}

TEST_F(ExportDialog, OkWithoutFormatOrFileNameWritesNothing)
{
    // No format is chosen yet, so the click ends before the wait label is shown. In the second
    // half a format is set but the name box is empty: there the label is left showing, with the
    // dialog open and no message raised. A failed export, by contrast, hides the label again.
    clickOK();
    EXPECT_FALSE(child<QLabel>(dlg, "LblwaitMsg")->isVisible());
    EXPECT_TRUE(dlg->isVisible());

    choose(frmExport::Pdf);
    clickOK();
    EXPECT_TRUE(child<QLabel>(dlg, "LblwaitMsg")->isVisible());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(desk.messages.isEmpty());
}

TEST_F(ExportDialog, OptionRules)
{
    // numbers of the Excel boxes: the number at the start, rounded half to even
    const struct { const char* typed; int passed; } cases[] = {
        {"abc", 0}, {"12.5", 12}, {"13.5", 14}, {"1011", 1011}, {" 59 twips", 59}, {"-2.5", -2}, {"", 0}, {".5", 0}, {"7x3", 7}};
    choose(frmExport::Excel);
    fileBox(3)->setText("out");
    // Parsing stops at the first character that cannot belong to the number, so "7x3" gives 7 and
    // " 59 twips" gives 59 after its leading blank; text with no number at the start gives 0.
    // Halves go to the even neighbour: 12.5 becomes 12, 13.5 becomes 14, -2.5 becomes -2 and .5
    // becomes 0.
    for (const auto& c : cases) {
        child<QLineEdit>(dlg, "txtXLSMinColWidth")->setText(c.typed);
        // The request is built from the widgets each time it is asked for, so changed options can
        // be checked without pressing OK or writing a file.
        EXPECT_EQ(dlg->request().excel.minColumnWidth, c.passed) << c.typed;
    }
    child<QComboBox>(dlg, "cboXLSVersion")->setCurrentIndex(0);
    child<QCheckBox>(dlg, "chkXLSMultisheet")->setChecked(false);
    // The first entry of the version list stands for file version 2, so the list index is not what
    // is passed on.
    EXPECT_EQ(dlg->request().excel.fileVersion, 2);
    EXPECT_FALSE(dlg->request().excel.multiSheet);
    // The extension is already in the request: "out" typed in the box leaves the dialog as
    // "out.xlsx".
    EXPECT_EQ(dlg->request().excel.fileName, "out.xlsx");   // the format's extension added

    // text: an emptied delimiter is passed empty
    choose(frmExport::Text);
    child<QLineEdit>(dlg, "txtTXTTextDelimiter")->clear();
    EXPECT_EQ(dlg->request().text.textDelimiter, "");

    // PDF: no font marked gives an empty list; marked fonts each end with ";"
    choose(frmExport::Pdf);
    EXPECT_EQ(dlg->request().pdf.noEmbedFonts, "");
    EXPECT_EQ(dlg->request().pdf.jpegQuality, 75);
    auto* fonts = child<QListWidget>(dlg, "lstPDFFonts");
    fonts->item(0)->setCheckState(Qt::Checked);
    // The separator follows every name, the last one included, so a single marked font still ends
    // in a semicolon.
    EXPECT_EQ(dlg->request().pdf.noEmbedFonts, fonts->item(0)->text() + ";");
    child<QComboBox>(dlg, "cboPDFJPGQuality")->setCurrentIndex(0);
    // The first entry passes 25, not its index 0; the start entry passed 75 above.
    EXPECT_EQ(dlg->request().pdf.jpegQuality, 25);

    // HTML: empty folders are the program's folder; single page means not multi-page
    choose(frmExport::Html);
    child<QCheckBox>(dlg, "chkSinglePage")->setChecked(true);
    // Taken once as a copy, so all the HTML checks below look at the same state of the boxes.
    const frmExport::ExportRequest r = dlg->request();
    EXPECT_EQ(r.html.htmlOutputPath, QCoreApplication::applicationDirPath());
    EXPECT_EQ(r.html.auxOutputPath, QCoreApplication::applicationDirPath());
    EXPECT_FALSE(r.html.multiPage);
    EXPECT_EQ(r.html.charSet, "");
    EXPECT_EQ(r.html.htmlVersion, 1);
}

TEST_F(ExportDialog, BrowseAndFolderPickers)
{
    // Picker answers are used in the order queued, and an empty string stands for a cancelled
    // picker. The first click fills the box; the second must leave the earlier name in place
    // rather than clear it.
    desk.saveFileNames << dir.filePath("picked.pdf") << "";
    choose(frmExport::Pdf);
    QTest::mouseClick(child<QPushButton>(dlg, "btnBrowse_1"), Qt::LeftButton);
    EXPECT_EQ(fileBox(1)->text(), dir.filePath("picked.pdf"));
    QTest::mouseClick(child<QPushButton>(dlg, "btnBrowse_1"), Qt::LeftButton);   // cancelled
    EXPECT_EQ(fileBox(1)->text(), dir.filePath("picked.pdf"));

    desk.folders << dir.path() << "";
    choose(frmExport::Html);
    QTest::mouseClick(child<QPushButton>(dlg, "btnHTMLFolder"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dlg, "txtHTMLFolder")->text(), dir.path());
    QTest::mouseClick(child<QPushButton>(dlg, "btnAuxFolder"), Qt::LeftButton);   // cancelled
    EXPECT_EQ(child<QLineEdit>(dlg, "txtAuxFolder")->text(), "");
    // The first two recorded titles belong to the save pickers above, so mid(2) leaves those of
    // the two folder pickers. A cancelled picker is recorded as well.
    EXPECT_EQ(desk.fileDialogTitles.mid(2), QStringList({"Select the HTML pages folder", "Select the HTML images folder"}));
}

TEST_F(ExportDialog, FailedExportKeepsTheDialogAndItsValues)
{
    choose(frmExport::Text);
    // The folder does not exist, so the text file cannot be created and the export fails after the
    // options were accepted.
    fileBox(5)->setText(dir.filePath("missing/folder/out.txt"));
    child<QLineEdit>(dlg, "txtTXTTextDelimiter")->setText("|");
    clickOK();
    ASSERT_EQ(desk.messages.size(), 1);
    // The message is made of lines parted by CR LF: the outcome first, then the reason with the
    // full path, and the error number last.
    const QStringList lines = desk.messages[0].text.split("\r\n");
    EXPECT_EQ(lines.first(), "The document was not exported.");
    EXPECT_TRUE(lines.value(1).contains(dir.filePath("missing/folder/out.txt"))) << desk.messages[0].text.toStdString();
    EXPECT_EQ(lines.last(), "Error 75");
    EXPECT_EQ(desk.messages[0].title, "Error Exporting Document");
    EXPECT_EQ(desk.messages[0].buttons, MsgButtons::Ok);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    // Nothing runs any more: the wait message is gone.
    EXPECT_FALSE(child<QLabel>(dlg, "LblwaitMsg")->isVisible());

    // another format and back: every panel keeps what was typed; a good name then exports
    choose(frmExport::Rtf);
    // Going to another format and back swaps the visible panel twice, and the delimiter typed
    // before the failure must still be there for the next try.
    choose(frmExport::Text);
    EXPECT_EQ(child<QLineEdit>(dlg, "txtTXTTextDelimiter")->text(), "|");
    fileBox(5)->setText(dir.filePath("out"));
    clickOK();
    // The click only schedules the deletion of the dialog; without this flush dlg would still be
    // set in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());   // closed after the export
    QFile f(dir.filePath("out.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Hello export"));
}

// Uses 300 pages of 40 lines, 12,000 items, so that the export lasts long enough for a 5 ms timer
// to fire while it runs.
TEST_F(ExportDialog, WritesALongReportWhileTheEventLoopRunsOn)
{
    auto doc = std::make_shared<Document>();
    doc->title = "Long";
    for (int n = 0; n < 300; ++n) {
        Page p;
        for (int line = 0; line < 40; ++line) {
            PageItem it;
            it.rect = QRect(1440, 1440 + 300 * line, 4000, 300);
            it.text = QString("page %1 line %2").arg(n + 1).arg(line + 1);
            p.items << it;
        }
        doc->pages << p;
    }
    // Replaces the one-page dialog from SetUp. Resetting dlg matters because choose, fileBox and
    // clickOK all act on whatever dialog it points to.
    dlg->close();
    dlg = frmExport::openFor(doc);
    choose(frmExport::Pdf);
    fileBox(frmExport::Pdf)->setText(dir.filePath("long.pdf"));
    int ticks = 0;
    bool waitShown = false;
    QTimer timer;
    timer.setInterval(5);
    // The click returns only once the export is over, so a tick can come only from events handled
    // while the file is being written. Testing dlg first guards against a tick after the dialog is
    // gone, and waitShown keeps a single sighting of the label.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (dlg) waitShown = waitShown || child<QLabel>(dlg, "LblwaitMsg")->isVisible();
    });
    timer.start();
    clickOK();
    timer.stop();
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(desk.messages.isEmpty());
    QFile f(dir.filePath("long.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The end marker is the last thing in a PDF, so finding it shows the file was written to its
    // end.
    EXPECT_TRUE(f.readAll().endsWith("%%EOF\n"));
}

// Every format writes its files under its own extension: added when none is typed, and an Excel
// workbook under .xlsx, the dialog saying so when .xls was typed.
TEST_F(ExportDialog, EveryExportGetsItsFormatsExtension)
{
    // Rows for Excel cover the name changes: "ORGCHART.XLS" is matched whatever its case, keeps
    // its base name as typed and becomes "ORGCHART.xlsx" with a message, while "orgchart." merely
    // has its bare dot completed and raises none.
    const struct {
        int format;
        const char* typed;
        const char* written;   // HTML: its first page
        bool told;             // the dialog says the name was changed
    } cases[] = {
        {frmExport::Rtf, "rules", "rules.rtf", false},       {frmExport::Pdf, "rules", "rules.pdf", false},
        {frmExport::Html, "rules", "rules1.html", false},    {frmExport::Excel, "rules", "rules.xlsx", false},
        {frmExport::Tiff, "rules", "rules.tif", false},      {frmExport::Text, "rules", "rules.txt", false},
        {frmExport::Excel, "orgchart.xls", "orgchart.xlsx", true},
        {frmExport::Excel, "ORGCHART.XLS", "ORGCHART.xlsx", true},
        {frmExport::Excel, "orgchart.xlsx", "orgchart.xlsx", false},
        {frmExport::Excel, "orgchart.", "orgchart.xlsx", false},
        {frmExport::Pdf, "budget 1992.final", "budget 1992.final", false},   // a typed extension is kept
        {frmExport::Text, "report.csv", "report.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("format %1, typed %2").arg(c.format).arg(c.typed).toStdString());
        // A new folder for each row, so the listing below holds that row's file alone and any
        // extra file fails the comparison.
        QTemporaryDir folder;
        // The recorder lives for the whole test, so messages of the row before must go before this
        // row's are counted.
        desk.messages.clear();
        QPointer<frmExport> d = frmExport::openFor(onePage());
        child<QComboBox>(d, "cboExportFormat")->setCurrentIndex(c.format);
        QLineEdit* box = child<QLineEdit>(d, QString("txtFilename_%1").arg(c.format));
        // The HTML box takes a prefix for the page files and the folder has a box of its own, so
        // "rules" gives "rules1.html" in that folder. The other formats take the whole path in the
        // name box.
        if (c.format == frmExport::Html) {
            QTest::keyClicks(box, c.typed);
            child<QLineEdit>(d, "txtHTMLFolder")->setText(folder.path());
        } else {
            QTest::keyClicks(box, folder.filePath(c.typed));
        }
        // Return in the name box must act as OK, the way a user finishes typing.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{c.written});
        if (c.told) {
            ASSERT_EQ(desk.messages.size(), 1);
            const QString text = desk.messages[0].text;
            EXPECT_TRUE(text.contains(folder.filePath(c.written))) << text.toStdString();
            EXPECT_EQ(desk.messages[0].buttons, MsgButtons::Ok);
        } else {
            EXPECT_EQ(desk.messageTexts().join("\n").toStdString(), "");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull());   // written, and the dialog closed
    }
}

// Fonts marked not to embed are named only where their texts keep to the Western set; the
// dialog says which it embedded all the same.
TEST_F(ExportDialog, FontsMarkedNotToEmbedAreNamedAndThoseEmbeddedAnywayAreTold)
{
    auto doc = std::make_shared<Document>();
    Page p;
    // The Portuguese letters lie within the Western set, so that font can stay out of the file;
    // the Greek ones do not, so the second font has to be embedded although it is marked too.
    const struct { const char* family; const char* text; } lines[] = {{"DejaVu Sans", "Direção"}, {"DejaVu Serif", "Ελληνικά"}};
    for (const auto& l : lines) {
        PageItem it;
        // The count is read before the item is added, which puts the first line at 1440 and the
        // second at 1840.
        it.rect = QRect(1440, 1440 + 400 * int(p.items.size()), 4000, 300);
        it.text = l.text;
        it.font = QFont(l.family, 10);
        p.items << it;
    }
    doc->pages << p;
    dlg->close();
    dlg = frmExport::openFor(doc);
    choose(frmExport::Pdf);
    fileBox(frmExport::Pdf)->setText(dir.filePath("fonts.pdf"));
    auto* fonts = child<QListWidget>(dlg, "lstPDFFonts");
    for (const auto& l : lines) {
        const QList<QListWidgetItem*> found = fonts->findItems(l.family, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << l.family;
        // Space toggles the check mark of the current item, so the item has to be made current
        // before the key is sent.
        fonts->setCurrentItem(found[0]);
        QTest::keyClick(fonts, Qt::Key_Space);
        EXPECT_EQ(found[0]->checkState(), Qt::Checked) << l.family;
    }
    clickOK();

    ASSERT_EQ(desk.messages.size(), 1);
    // The list of fonts embedded anyway must end the message with DejaVu Serif alone.
    EXPECT_TRUE(desk.messages[0].text.endsWith("which a reader's font may lack: DejaVu Serif.")) << desk.messages[0].text.toStdString();
    EXPECT_EQ(desk.messages[0].title, "Export");
    const QString file = dir.filePath("fonts.pdf");
    // The tool prints two heading lines before its font rows, and mid(2) drops them.
    const QStringList listed = test::runTool("pdffonts", {file}).split('\n').mid(2);
    ASSERT_GE(listed.size(), 2);
    // A plain name with "no" in the embedded column: the font is named with WinAnsi encoding and
    // carries no subset prefix.
    EXPECT_TRUE(listed.filter(QRegularExpression("^DejaVuSans\\s+TrueType\\s+WinAnsi\\s+no\\b")).size() == 1)
        << listed.join('\n').toStdString();
    // Six capitals and a plus sign mark a subset font. The three "yes" columns are embedded,
    // subset and Unicode map; that map lets the Greek text be extracted again below.
    EXPECT_TRUE(listed.filter(QRegularExpression("^[A-Z]{6}\\+DejaVuSerif\\s.*\\byes\\s+yes\\s+yes\\b")).size() == 1)
        << listed.join('\n').toStdString();
    EXPECT_EQ(test::runTool("pdftotext", {file, "-"}).simplified(), "Direção Ελληνικά");
}

TEST_F(ExportDialog, CancelWritesNothing)
{
    choose(frmExport::Rtf);
    // A usable name and format are set first, so an OK here could have written the file and its
    // absence comes from Cancel.
    fileBox(0)->setText(dir.filePath("never.rtf"));
    QTest::mouseClick(child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_FALSE(QFile::exists(dir.filePath("never.rtf")));
}

TEST_F(ExportDialog, FullDiskLeavesNoPartialFileAndSaysWhy)
{
    struct Case {
        int format;
        const char* typed;     // into the file-name box
        const char* written;   // the file the export writes (HTML: the first page)
        bool byEnter;          // OK by the Return key instead of a click
    };
    const Case cases[] = {
        {frmExport::Rtf, "out.rtf", "out.rtf", false},  {frmExport::Pdf, "out.pdf", "out.pdf", true},
        {frmExport::Html, "out", "out1.html", false},     {frmExport::Excel, "out.xlsx", "out.xlsx", true},
        {frmExport::Tiff, "out.tif", "out.tif", false},   {frmExport::Text, "out.txt", "out.txt", true},
    };
    // Runs one format through a failed export and then a good one, with or without an older file
    // under the target name. An ASSERT that fails inside the lambda leaves only this run, and the
    // remaining cases still go on.
    auto run = [&](const Case& c, bool earlier) {
        SCOPED_TRACE(QString("format %1%2").arg(c.format).arg(earlier ? ", over an earlier file" : "").toStdString());
        QTemporaryDir folder;
        const QString target = folder.filePath(c.written);
        if (earlier) {
            // The inner scope closes the older file, and so flushes it, before the export meets
            // it.
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("earlier export");
        }
        desk.messages.clear();
        QPointer<frmExport> d = frmExport::openFor(onePage());
        child<QComboBox>(d, "cboExportFormat")->setCurrentIndex(c.format);
        QLineEdit* box = child<QLineEdit>(d, QString("txtFilename_%1").arg(c.format));
        QTest::keyClicks(box, c.format == frmExport::Html ? QString(c.typed) : folder.filePath(c.typed));
        if (c.format == frmExport::Html) child<QLineEdit>(d, "txtHTMLFolder")->setText(folder.path());
        {
            // The shortage lasts only to the end of this block. It has to be over before the
            // second OK further down, which expects the export to succeed.
            test::FullDisk full(8);
            if (c.byEnter)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        }
        ASSERT_EQ(desk.messages.size(), 1);
        const QString text = desk.messages[0].text;
        EXPECT_EQ(desk.messages[0].title, "Error Exporting Document");
        EXPECT_TRUE(text.startsWith("The document was not exported.\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(target)) << text.toStdString();
        EXPECT_TRUE(text.contains("File too large")) << text.toStdString();
        // The closing words depend on whether a file was there before: it was left alone, or
        // nothing was left under the name.
        EXPECT_TRUE(text.endsWith((earlier ? "The file already there was left as it was." : "No file was left under that name.") +
                                  QString("\r\nError 75")))
            << text.toStdString();
        // nothing half-written is left, and an earlier file of the name is as it was
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(", "), earlier ? c.written : "");
        if (earlier) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "earlier export");
        }
        // Flushing first makes the next check meaningful: had the failed export scheduled the
        // dialog's deletion, the pointer would be null by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(d.isNull());   // the dialog stays for another try
        EXPECT_TRUE(d->isVisible());

        // with room on the disk the same OK writes the file whole and closes the dialog
        QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        // Still the one message from the failure, so the second try raised none.
        EXPECT_EQ(desk.messages.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_GT(f.size(), 10);
        // The older text is 14 bytes long and would pass the size check above, so the content is
        // compared as well.
        EXPECT_NE(f.readAll(), "earlier export");
    };
    // Six formats, each with and without an older file, make twelve runs.
    for (const Case& c : cases)
        for (const bool earlier : {false, true}) run(c, earlier);
}
