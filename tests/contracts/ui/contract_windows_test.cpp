// The contract windows over the tutorial company 001, year 1992, driven as a user would: a
// contract entered with a new vendor and a note, then previewed; the editor changing a contract
// and its notes; the two contract list reports.
#include "budget/ContractProjection.h"
#include "contracts/ContractLists.h"
#include "contracts/ContractNotes.h"
#include "contracts/ContractPreview.h"
#include "contracts/ui/ARcontracts.h"
#include "contracts/ui/ARcontracts1.h"
#include "contracts/ui/ContractTermsWindow.h"
#include "contracts/ui/Frmcontmaint.h"
#include "contracts/ui/frmcontracts.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/report/frmExport.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;
using test::child;

namespace {

QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

void clickRow(QTableView* grid, int row)
{
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

int rowOf(QTableView* grid, int column, const QString& text)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, column).data().toString() == text) return r;
    return -1;
}

void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types a rate into the rate list as a user would: the keys go to the list, which hands them to
// its text box.
void retypeRate(QComboBox* list, const QString& text)
{
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClicks(list, text);
}

QStringList column(QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, c).data().toString();
    return out;
}

// How many times a control printed over the pages.
int printed(const report::Document& d, const QString& name)
{
    int n = 0;
    for (const report::Page& p : d.pages) n += int(test::textsOf(p, name).size());
    return n;
}

// The controls the Tab key visits in a window, from its control `first` until the focus comes
// back to it or leaves the window.
QStringList tabWalk(QWidget* window, QWidget* first)
{
    QApplication::setActiveWindow(window->window());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
    first->setFocus(Qt::TabFocusReason);
    QStringList names{first->objectName()};
    for (int k = 0; k < 200; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first || !window->isAncestorOf(now)) break;
        names << now->objectName();
    }
    return names;
}

// Every row of a table of the company database, its fields joined by "|", one row a line in
// stored order.
std::string companyRows(const QString& table)
{
    Database db = Database::openApp(session().companyDatabaseFile);
    QStringList rows;
    for (Recordset rs = db.query("SELECT * FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int f = 0; f < rs.fieldCount(); ++f) fields << rs.text(f);
        rows << fields.join('|');
    }
    return rows.join('\n').toStdString();
}

int companyRowCount(const QString& table)
{
    Database db = Database::openApp(session().companyDatabaseFile);
    return db.scalar("SELECT count(*) FROM " + table).toInt();
}

// Chooses an entry of the editor grid's drop-down list in a cell as a user does: a click on the
// row, a double click on the cell, then the list's entry whose first columns show `entry`, moved
// to with the arrow keys and taken with Return.
void chooseInGridList(QTableView* grid, int row, int column, const QStringList& entry)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the list of a choice before
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    auto* list = grid->findChild<QComboBox*>(column == 1 ? "SSDBDropDown1" : "SSDBDropDown2");
    ASSERT_NE(list, nullptr);
    const QAbstractItemModel* model = list->model();
    int target = -1;
    for (int r = 0; r < model->rowCount() && target < 0; ++r) {
        bool same = true;
        for (int c = 0; c < entry.size(); ++c) same = same && model->index(r, c).data().toString() == entry[c];
        if (same) target = r;
    }
    ASSERT_GE(target, 0) << entry.join(' ').toStdString();
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    for (int k = 0; k < target; ++k) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
}

// A stored contract as budget generation hands it to the projection.
ContractTerms storedTerms(const StoredContract& c)
{
    ContractTerms t;
    t.amount = c.revisedAmount.toDouble();
    t.sharePercent = c.share;
    t.shareApplies = isYes(c.text(ct::ShareFlag));
    t.firstPayMonth = c.text(ct::FirstMoPay);
    t.paymentCycle = c.text(ct::PaymentMode);
    t.ecoIndex = c.text(ct::EcoIndex);
    t.startKey = c.text(ct::DateStarts);
    t.expiryKey = c.text(ct::DateExpires);
    t.cancelled = c.text(ct::DateCancelled);
    t.correctionDate = c.text(ct::DateCorrection);
    t.correctionCycle = c.text(ct::CorrectionCycle);
    t.correctionPercent = c.text(ct::CorrectionPerc).toDouble();
    t.subject = c.text(ct::Subject);
    return t;
}

} // namespace

class ContractWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session& s = session();
        s.language = 2;
        s.companyNumber = "001";
        s.companyName = "Tutorial Company";
        s.companyDatabaseFile = "dbct001.mdb";
        s.fyDatabaseFile = "F0011992A.mdb";
        s.openFiscalYear = "1992";
        s.nextYear = "1993";
        s.fyBegins = "01";
        s.fyEnds = "12";
        s.fyStatus = "A";
        s.budgetCurrency = "001";
        s.logoFile = " ";
        s.rptGreenBar = "8454016";
        desk.clock = QDateTime(QDate(1992, 5, 4), QTime(9, 30, 15));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static Database company() { return Database::openApp(session().companyDatabaseFile); }

    test::TestAppFolder app;
    test::RecordingDesktop desk;
};

TEST_F(ContractWindows, EntryWindowAddsAContractWithANewVendorAndANote)
{
    frmcontracts w;
    w.show();
    EXPECT_EQ(child<QLabel>(&w, "Label20")->text(), "12");
    EXPECT_EQ(child<QCheckBox>(&w, "Chkaud01")->text(), "Signed by both parties");
    EXPECT_EQ(child<QCheckBox>(&w, "Chkaud06")->text(), "available");
    EXPECT_EQ(child<QLineEdit>(&w, "TxtYcancel")->text(), "");
    auto* accounts = child<QTableView>(&w, "SSDBGrid1");
    auto* vendors = child<QTableWidget>(&w, "SSDBGrid2");
    EXPECT_EQ(column(accounts, 0).join(' '), "100 110 200 200 210 300 310 310");

    // no contract number yet
    QTest::mouseClick(child<QPushButton>(&w, "cmdadd"), Qt::LeftButton);
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.lastMessage().text, "You must enter a contract number!");
    EXPECT_EQ(desk.lastMessage().title, "Orvanta");

    clickRow(accounts, 0);
    EXPECT_EQ(child<QLabel>(&w, "Lblcenter")->text(), "100");
    EXPECT_EQ(child<QLabel>(&w, "Lblaccount")->text(), "5210");
    EXPECT_EQ(child<QLabel>(&w, "Lblaccname")->text(), "Office rent");
    EXPECT_FALSE(child<QCheckBox>(&w, "Check6")->isEnabled()); // the center's currency is the budget currency

    // a new vendor, listed at once
    QTest::mouseClick(child<QPushButton>(&w, "Command5"), Qt::LeftButton);
    QWidget* vendor = topLevel("FrmNewVendor");
    ASSERT_NE(vendor, nullptr);
    auto* id = child<QLineEdit>(vendor, "Txtvendorid");
    QTest::keyClicks(id, "00009x"); // the letter is dropped
    EXPECT_EQ(id->text(), "00009");
    QTest::mouseClick(child<QPushButton>(vendor, "Command1"), Qt::LeftButton);
    EXPECT_EQ(desk.lastMessage().text, "Vendor already exist or Vendor Id is not valid.");
    QTest::keyClicks(id, "9");
    QTest::keyClicks(child<QLineEdit>(vendor, "Txtvendorname"), "Acme Services");
    QTest::mouseClick(child<QPushButton>(vendor, "Command1"), Qt::LeftButton);
    EXPECT_EQ(desk.messages.size(), 2);
    const int acme = rowOf(vendors, 0, "000099");
    ASSERT_GE(acme, 0);
    clickRow(vendors, acme);
    EXPECT_EQ(child<QLabel>(&w, "Lblname")->text(), "Acme Services ");

    // the terms: 350 every quarter from February, half borne here, cancelled from September
    QTest::keyClicks(child<QLineEdit>(&w, "Txtcontract"), "AC-1");
    QTest::keyClicks(child<QLineEdit>(&w, "Txttitle"), "Cleaning");
    retype(child<QLineEdit>(&w, "Txtoriginal"), "350");
    EXPECT_EQ(child<QLineEdit>(&w, "txtamount")->text(), "350");
    child<QComboBox>(&w, "CboCycletype")->setCurrentIndex(2);
    child<QComboBox>(&w, "Cbofirstmonth")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(&w, "Lblyearfirstmo")->text(), "1992");
    test::tick(child<QCheckBox>(&w, "Chkshared"));
    QTest::keyClicks(child<QLineEdit>(&w, "Txtshared"), "5-0"); // no minus in a share
    EXPECT_EQ(child<QLineEdit>(&w, "Txtshared")->text(), "50");
    child<QComboBox>(&w, "CboMcancel")->setCurrentIndex(8);
    auto* cancelYear = child<QScrollBar>(&w, "VScroll3");
    cancelYear->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    cancelYear->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(child<QLineEdit>(&w, "TxtYcancel")->text(), "1992");
    QTest::mouseClick(child<QPushButton>(&w, "cmdadd"), Qt::LeftButton);
    EXPECT_EQ(desk.messages.size(), 2);

    const ContractKey key{"001", "100", "5210", "000099", "AC-1"};
    const QList<ContractListEntry> stored = companyContracts("001");
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const ContractListEntry& e) { return e.key == key; });
    ASSERT_NE(it, stored.end());
    const StoredContract c = *readContract(it->rowId);
    EXPECT_EQ(c.text(ct::AmountContracted), "350");
    EXPECT_EQ(c.text(ct::AmountRevised), "350");
    EXPECT_EQ(c.share, 50.0);
    EXPECT_EQ(c.text(ct::ShareFlag), "Y");
    EXPECT_EQ(c.text(ct::PaymentMode), "3");
    EXPECT_EQ(c.text(ct::FirstMoPay), "02");
    EXPECT_EQ(c.text(ct::DateCancelled), "199209");
    EXPECT_EQ(c.text(ct::DateCorrection), "0");
    EXPECT_EQ(c.text(ct::CorrectionCycle), "12");
    EXPECT_EQ(c.text(ct::EcoIndex), "000");
    EXPECT_EQ(c.text(ct::Duration), "12");
    EXPECT_EQ(c.text(ct::Type), "E");
    EXPECT_EQ(c.text(ct::NoticePeriod), "030");
    EXPECT_EQ(c.text(ct::Notice), "Y");
    EXPECT_EQ(c.text(ct::RenewFlag), "Y");
    EXPECT_EQ(c.text(ct::Subject), "0000000");
    EXPECT_EQ(c.text(ct::DateIncluded), contractStamp(desk.clock));
    EXPECT_EQ(c.notesCount, 0);

    // the same contract again
    QTest::mouseClick(child<QPushButton>(&w, "cmdadd"), Qt::LeftButton);
    EXPECT_EQ(desk.lastMessage().text, "This contract already exists. Please check input.");

    // a note for it
    auto* notesButton = child<QPushButton>(&w, "Cmdnotes");
    ASSERT_TRUE(notesButton->isEnabled());
    QTest::mouseClick(notesButton, Qt::LeftButton);
    EXPECT_FALSE(notesButton->isEnabled());
    QWidget* writer = topLevel("Frmctnotes");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(child<QLabel>(writer, "Lbldate")->text(), "1992-05-04  09:30:15");
    QTest::keyClicks(child<QPlainTextEdit>(writer, "Txtnote"), "Keys with the porter.");
    QTest::mouseClick(child<QPushButton>(writer, "Cmdwrite"), Qt::LeftButton);
    EXPECT_EQ(topLevel("Frmctnotes"), nullptr);
    {
        Database db = company();
        const QList<ContractNote> notes = contractNotes(db, key);
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes[0].stamp, "19920504093015");
        EXPECT_EQ(notes[0].text, "Keys with the porter.");
        EXPECT_EQ(readContract(it->rowId)->notesCount, 1);
    }

    // the budget it gives, as budget generation projects the stored contract
    QTest::mouseClick(child<QPushButton>(&w, "Cmdcompute"), Qt::LeftButton);
    auto* preview = child<QTableWidget>(&w, "SSDBGrid3");
    ASSERT_EQ(preview->rowCount(), 13);
    EcoRatesFile rates;
    const ContractProjection p = projectContract(storedTerms(c), FiscalYearFrame::fromSession(), rates, {});
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(preview->item(m - 1, 0)->text(), QString::number(m));
        EXPECT_EQ(preview->item(m - 1, 1)->text(), previewAmountText(p.amounts[m - 1])) << m;
    }
    EXPECT_EQ(preview->item(12, 0)->text(), "Tot");
    EXPECT_EQ(preview->item(12, 1)->text(), previewAmountText(p.total));
    EXPECT_EQ(column(preview, 1).join(' '), "0 175 0 0 175 0 0 175 0 0 0 0 525");

    if (const QString dir = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QDir(dir).filePath("frmcontracts.png"));
}

TEST_F(ContractWindows, EditorShowsChangesAndAnnotatesAContract)
{
    Frmcontmaint w;
    w.show();
    auto* grid = child<QTableView>(&w, "SSDBGrid1");
    const int row = rowOf(grid, 3, "PM-0612");
    ASSERT_GE(row, 0);
    clickRow(grid, row);
    EXPECT_EQ(child<QLabel>(&w, "Lblname")->text(), "Precision Machine Services");
    EXPECT_EQ(child<QLabel>(&w, "Lblaccname")->text(), "Equipment maintenance");
    EXPECT_EQ(child<QComboBox>(&w, "CboMcancel")->currentText(), "09");
    EXPECT_EQ(child<QLineEdit>(&w, "TxtYcancel")->text(), "1992");
    EXPECT_EQ(child<QLineEdit>(&w, "txtYcorrection")->text(), " ");
    EXPECT_EQ(child<QLabel>(&w, "Label8")->text(), "1");
    EXPECT_EQ(column(child<QTableWidget>(&w, "SSDBGrid3"), 1).join(' '),
        "850 850 850 850 850 850 850 850 0 0 0 0 6800");

    // changes submitted: the revised amount, the title, an emptied correction percentage
    retype(child<QLineEdit>(&w, "Txtoriginal"), "900");
    retype(child<QLineEdit>(&w, "Txttitle"), "Press maintenance");
    auto* percent = child<QLineEdit>(&w, "Text2");
    percent->clear();
    desk.clock = QDateTime(QDate(1992, 6, 1), QTime(8, 0, 0));
    QTest::mouseClick(child<QPushButton>(&w, "Cmdchange"), Qt::LeftButton);
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_EQ(percent->text(), "100"); // a blank Percent is 100, as on Add
    const StoredContract c = *readContract(w.currentRowId());
    EXPECT_EQ(c.text(ct::Title), "Press maintenance");
    EXPECT_EQ(c.text(ct::AmountRevised), "900");
    EXPECT_EQ(c.text(ct::AmountContracted), "850");
    EXPECT_EQ(c.text(ct::CorrectionPerc), "100");
    EXPECT_EQ(c.text(ct::DateCancelled), "199209");
    EXPECT_EQ(c.text(ct::LastUpdate), contractStamp(desk.clock));
    EXPECT_EQ(c.notesCount, 1);

    // the notes browser: the one note deleted, the count follows
    auto* notesIcon = child<QToolButton>(&w, "Image2");
    QTest::mouseClick(notesIcon, Qt::LeftButton);
    QWidget* browser = topLevel("FrmctnotesW");
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(child<QLineEdit>(browser, "Text1")->text().isEmpty());
    QTest::mouseClick(browser->findChild<QToolButton*>("Delete"), Qt::LeftButton);
    EXPECT_EQ(child<QPlainTextEdit>(browser, "Txtnote")->toPlainText().trimmed(),
        "Could not find notes associated to this contract!");
    EXPECT_EQ(child<QLabel>(&w, "Label8")->text(), " 0");
    EXPECT_FALSE(notesIcon->isEnabled());
    EXPECT_EQ(readContract(w.currentRowId())->notesCount, 0);

    // deleting asks first; No keeps the contract
    desk.answers << MsgResult::No;
    QTest::mouseClick(child<QPushButton>(&w, "Cmddel"), Qt::LeftButton);
    EXPECT_EQ(desk.lastMessage().title, "Deleting contract..");
    EXPECT_EQ(rowOf(grid, 3, "PM-0612"), row);
}

TEST_F(ContractWindows, TranslationFollowsTheCostCentersCurrency)
{
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec("UPDATE Costcenter SET CurrencyID = '002' WHERE costcenterno = '200'");
    }
    session().rateDirection = 1; // rates typed as units per dollar: amounts are divided
    frmcontracts w;
    w.show();
    auto* accounts = child<QTableView>(&w, "SSDBGrid1");
    auto* translate = child<QCheckBox>(&w, "Check6");
    auto* rate = child<QComboBox>(&w, "SSDBCombo2");
    auto* amount = child<QLineEdit>(&w, "txtamount");

    // a center in a foreign currency: translation offered, the rate reset to 1 and only that
    // currency's rates listed
    clickRow(accounts, 2);
    ASSERT_EQ(child<QLabel>(&w, "Lblcenter")->text(), "200");
    EXPECT_TRUE(translate->isEnabled());
    EXPECT_EQ(rate->currentText(), "1");
    {
        Database cu = Database::openApp("currency.mdb");
        EXPECT_EQ(rate->count(), cu.scalar("SELECT count(*) FROM currencyrate WHERE CurrencyId = '002'").toInt());
    }
    test::tick(translate);
    ASSERT_TRUE(translate->isChecked());
    retype(child<QLineEdit>(&w, "Txtoriginal"), "1000");
    EXPECT_EQ(amount->text(), "1000"); // typing copies the amount untranslated
    retypeRate(rate, "2");

    // another account, even of the same center, starts untranslated at the rate 1
    clickRow(accounts, 3);
    EXPECT_EQ(child<QLabel>(&w, "Lblcenter")->text(), "200");
    EXPECT_TRUE(translate->isEnabled());
    EXPECT_FALSE(translate->isChecked());
    EXPECT_EQ(rate->currentText(), "1");
    EXPECT_EQ(amount->text(), "1000");
    test::tick(translate);
    retypeRate(rate, "2");

    // the add translates with the rate shown: 1000 / 2
    clickRow(child<QTableWidget>(&w, "SSDBGrid2"), 0);
    QTest::keyClicks(child<QLineEdit>(&w, "Txtcontract"), "FX-1");
    QTest::mouseClick(child<QPushButton>(&w, "cmdadd"), Qt::LeftButton);
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
    EXPECT_EQ(amount->text(), formatNumber(500.0, "0.00"));
    const QList<ContractListEntry> stored = companyContracts("001");
    const auto it = std::find_if(stored.begin(), stored.end(), [](const ContractListEntry& e) { return e.key.number == "FX-1"; });
    ASSERT_NE(it, stored.end());
    EXPECT_EQ(readContract(it->rowId)->text(ct::AmountContracted), "500");
    EXPECT_EQ(readContract(it->rowId)->text(ct::AmountRevised), "500");

    // a center in the budget currency: no translation offered, the tick cleared, and the amount
    // typed is the amount stored
    clickRow(accounts, 0);
    EXPECT_FALSE(translate->isEnabled());
    EXPECT_FALSE(translate->isChecked());
    EXPECT_EQ(amount->text(), "1000");
    retype(child<QLineEdit>(&w, "Txtcontract"), "FX-2");
    QTest::mouseClick(child<QPushButton>(&w, "cmdadd"), Qt::LeftButton);
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
    EXPECT_EQ(amount->text(), "1000");
    {
        const QList<ContractListEntry> all = companyContracts("001");
        const auto fx2 = std::find_if(all.begin(), all.end(), [](const ContractListEntry& e) { return e.key.number == "FX-2"; });
        ASSERT_NE(fx2, all.end());
        EXPECT_EQ(fx2->key.center, "100");
        EXPECT_EQ(readContract(fx2->rowId)->text(ct::AmountRevised), "1000");
    }

    // the editor: the stored amount is already in the budget currency and is not translated
    // again; an amount typed is, in the preview; then the stored amount restored untranslated
    Frmcontmaint editor;
    editor.show();
    auto* contracts = child<QTableView>(&editor, "SSDBGrid1");
    const int row = rowOf(contracts, 3, "FX-1");
    ASSERT_GE(row, 0);
    clickRow(contracts, row);
    auto* editorTranslate = child<QCheckBox>(&editor, "Check6");
    auto* editorRate = child<QComboBox>(&editor, "SSDBCombo2");
    auto* editorAmount = child<QLineEdit>(&editor, "txtamount");
    EXPECT_TRUE(editorTranslate->isEnabled());
    test::tick(editorTranslate);
    retypeRate(editorRate, "4");
    QTest::mouseClick(child<QPushButton>(&editor, "Cmdcompute"), Qt::LeftButton);
    EXPECT_EQ(editorAmount->text(), "500");
    EXPECT_EQ(column(child<QTableWidget>(&editor, "SSDBGrid3"), 1).last(), "6000");
    retype(child<QLineEdit>(&editor, "Txtoriginal"), "1000");
    QTest::mouseClick(child<QPushButton>(&editor, "Cmdcompute"), Qt::LeftButton);
    EXPECT_EQ(editorAmount->text(), formatNumber(250.0, "0.00"));
    EXPECT_EQ(column(child<QTableWidget>(&editor, "SSDBGrid3"), 1).last(), "3000");
    QTest::mouseClick(child<QToolButton>(&editor, "Image3"), Qt::LeftButton);
    EXPECT_FALSE(editorTranslate->isChecked());
    EXPECT_EQ(editorRate->currentText(), "1");
    EXPECT_EQ(editorAmount->text(), formatNumber(500.0, "0.00"));
    EXPECT_EQ(child<QLineEdit>(&editor, "Txtoriginal")->text(), formatNumber(500.0, "0.00"));
}

TEST_F(ContractWindows, ListReportsGroupPrintAndExport)
{
    ARcontracts byAccount;
    byAccount.run();
    ASSERT_GE(byAccount.pageCount(), 1);
    const report::Document& d = *byAccount.pages();
    const report::Page& first = d.pages[0];
    EXPECT_EQ(test::textsOf(first, "lblTitle"), QStringList{"Contracts by Cost Center, Account and Supplier  "});
    EXPECT_EQ(test::textsOf(first, "lblYear"), QStringList{"1992A"});
    EXPECT_EQ(test::textsOf(first, "lblPage"), QStringList{"Page  1"});
    EXPECT_EQ(test::textsOf(first, "txtContract").first(), "RL-1990-01");
    EXPECT_EQ(test::textsOf(first, "txtAmount").first(), "4,200.00");
    EXPECT_EQ(test::textsOf(first, "txtSubject").first(), "0000-000");
    EXPECT_EQ(test::textsOf(first, "txtRenew").first(), "true");
    EXPECT_EQ(test::textsOf(first, "lblName1").first(), "Sales");
    ASSERT_EQ(d.toc.size(), 8);
    EXPECT_EQ(d.toc[0].text, "100 Sales\\5210 Office rent\\000002 Landmark Properties Inc.");

    ARcontracts1 bySupplier;
    bySupplier.run();
    ASSERT_GE(bySupplier.pageCount(), 1);
    const report::Document& s = *bySupplier.pages();
    EXPECT_EQ(s.toc[0].text, "000001 Miscellaneous vendors\\310 Human Resources\\5220 Equipment maintenance");
    // five suppliers; under each, the center header repeats for every contract, as the contract
    // number sorts before the center (the landlord's RL-1990-01 in 100, RL-1991-07 in 300 and 310)
    EXPECT_EQ(printed(s, "lblLevel1"), 5);
    EXPECT_EQ(printed(s, "lblLevel2"), 8);
    EXPECT_EQ(printed(d, "lblLevel1"), 6);

    report::PdfExport pdf;
    pdf.fileName = app.file("contracts.pdf");
    pdf.exportPages(d);
    QProcess text;
    text.start("pdftotext", {pdf.fileName, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Contracts by Cost Center")) << "PDF text";

    byAccount.toolbarClick("Export");
    int dialogs = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmExport*>(w) && w->isVisible()) ++dialogs;
    EXPECT_EQ(dialogs, 1);
}

// No page ends with a group header: each header stands on the page of the first contract it
// heads, over groups of one to four contracts running over several pages.
TEST_F(ContractWindows, ListReportsKeepEachHeaderWithItsFirstContract)
{
    {
        Database db = Database::openApp(session().companyDatabaseFile);
        db.exec("CREATE TEMP TABLE c AS SELECT * FROM contracts WHERE ctcompany = ? LIMIT 1", {session().companyNumber});
        for (int i = 0; i < 90; ++i) {
            db.exec("UPDATE c SET ctcontractno = ?, ctvendor = ?, ctaccount = ?",
                    {QString("T-%1").arg(i, 3, 10, QChar('0')), QString("9%1").arg(i / (1 + i % 4), 5, 10, QChar('0')),
                     QString::number(5210 + i % 3)});
            db.exec("INSERT INTO contracts SELECT * FROM c");
        }
    }
    ARcontracts byAccount;
    ARcontracts1 bySupplier;
    for (report::Report* r : std::initializer_list<report::Report*>{&byAccount, &bySupplier}) {
        r->run();
        const report::Document& d = *r->pages();
        ASSERT_GE(d.pages.size(), 3);
        for (qsizetype p = 0; p < d.pages.size(); ++p) {
            int lastHeader = -1, lastContract = -1;
            for (const report::PageItem& it : d.pages[p].items) {
                if (it.name.startsWith("lblLevel")) lastHeader = qMax(lastHeader, it.rect.top());
                if (it.name == "txtContract") lastContract = qMax(lastContract, it.rect.top());
            }
            EXPECT_LT(lastHeader, lastContract) << d.title.toStdString() << " page " << p + 1;
        }
    }
}

TEST_F(ContractWindows, PortugueseCaptionsFromTheLanguageDatabase)
{
    session().language = 1;
    frmcontracts entry;
    EXPECT_EQ(entry.windowTitle(), QString::fromUtf8("Inclusão de contratos"));
    // one element captions both the correction frame and the correction date label
    EXPECT_EQ(child<QGroupBox>(&entry, "FrmCorrection")->title(), QString::fromUtf8("Correção"));
    EXPECT_EQ(child<QLabel>(&entry, "Label14")->text(), QString::fromUtf8("Correção"));
    EXPECT_EQ(child<QLabel>(&entry, "Label9")->text(), "Percent"); // not in the block
    EXPECT_EQ(child<QCheckBox>(&entry, "Chkaud01")->text(), "Signed by both parties");
    Frmcontmaint editor;
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Manutenção de Contratos"));
    EXPECT_EQ(child<QLabel>(&editor, "Label19")->text(), QString::fromUtf8("Correção"));
    EXPECT_EQ(child<QLabel>(&editor, "Label14")->text(), QString::fromUtf8("Valor  B$"));
    EXPECT_EQ(child<QToolButton>(&editor, "Image2")->text(), "Notas");
    // A refused Submit is said under the window's own caption, as its questions are.
    editor.show();
    auto* grid = child<QTableView>(&editor, "SSDBGrid1");
    clickRow(grid, rowOf(grid, 3, "PM-0612"));
    child<QComboBox>(&editor, "CboMexpires")->setCurrentIndex(0);
    for (int i = 0; i < 2; ++i)
        child<QScrollBar>(&editor, "VScroll2")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    desk.messages.clear();
    QTest::mouseClick(child<QPushButton>(&editor, "Cmdchange"), Qt::LeftButton);
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.lastMessage().title, editor.windowTitle());
}

// The editor with a contract of a foreign-currency center translated, then a contract of a
// budget-currency center: the tick and the rate do not follow, the preview and Submit keep the
// stored amount.
TEST_F(ContractWindows, EditorTranslationStaysWithItsContract)
{
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec("UPDATE Costcenter SET CurrencyID = '002' WHERE costcenterno = '200'");
    }
    session().rateDirection = 2; // dollars per unit: amounts are multiplied
    Frmcontmaint w;
    w.show();
    auto* grid = child<QTableView>(&w, "SSDBGrid1");
    auto* translate = child<QCheckBox>(&w, "Check6");
    auto* rate = child<QComboBox>(&w, "SSDBCombo2");
    auto* amount = child<QLineEdit>(&w, "txtamount");
    const int foreign = rowOf(grid, 3, "PM-0455");
    const int home = rowOf(grid, 3, "RL-1990-01");
    ASSERT_GE(foreign, 0);
    ASSERT_GE(home, 0);

    clickRow(grid, foreign);
    ASSERT_TRUE(translate->isEnabled());
    retype(child<QLineEdit>(&w, "Txtoriginal"), "1800");
    test::tick(translate);
    retypeRate(rate, "2");
    QTest::mouseClick(child<QPushButton>(&w, "Cmdcompute"), Qt::LeftButton);
    EXPECT_EQ(amount->text(), formatNumber(3600.0, "0.00"));

    // a contract of the budget currency, chosen with the keyboard; the translation typed is not
    // submitted, and the question about it is answered No
    desk.answers << MsgResult::No;
    grid->setFocus();
    for (int r = foreign; r > home; --r) QTest::keyClick(grid, Qt::Key_Up);
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_TRUE(desk.lastMessage().text.startsWith("The changes to contract PM-0455")) << desk.lastMessage().text.toStdString();
    desk.messages.clear();
    ASSERT_EQ(child<QLabel>(&w, "Lblcontract")->text(), "RL-1990-01");
    EXPECT_FALSE(translate->isEnabled());
    EXPECT_FALSE(translate->isChecked());
    EXPECT_EQ(rate->currentText(), "1");
    EXPECT_EQ(amount->text(), "4200");
    EXPECT_EQ(column(child<QTableWidget>(&w, "SSDBGrid3"), 1).last(), "50400");
    clickRow(grid, home);
    QTest::mouseClick(child<QPushButton>(&w, "Cmdchange"), Qt::LeftButton);
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
    EXPECT_EQ(readContract(w.currentRowId())->text(ct::AmountRevised), "4200");

    // back on the foreign contract: untranslated at the rate 1, its stored amount shown
    clickRow(grid, foreign);
    EXPECT_TRUE(translate->isEnabled());
    EXPECT_FALSE(translate->isChecked());
    EXPECT_EQ(rate->currentText(), "1");
    EXPECT_EQ(amount->text(), "3600");
}

// What the entry window and the editor refuse, and say why: nothing is stored.
TEST_F(ContractWindows, DatesAndSharesOutOfRangeAreRefused)
{
    struct Case {
        const char* name;
        int startMonth;       // list index of the start month
        int expiryYearSteps;  // scroll-bar steps from the open year (negative: earlier)
        bool shared;
        const char* share;    // typed into the share box
        const char* percent;  // typed into the correction percentage ("" emptied)
        QString message;      // empty: stored
        double storedShare;
        double storedPercent;
    };
    const QString expiry = expiryBeforeStartMessage();
    const QString share = shareOutOfRangeMessage();
    const std::vector<Case> cases{
        {"C-EXP", 2, -1, false, "", "100", expiry, 0, 0},      // 03/1992 to 12/1991
        {"C-SH0", 0, 0, true, "0", "100", share, 0, 0},        // a ticked 0 %
        {"C-SHB", 0, 0, true, "", "100", share, 0, 0},         // a ticked share left blank
        {"C-SH100", 0, 0, true, "100", "100", {}, 100, 100},
        {"C-SH1", 0, 0, true, "1", "", {}, 1, 100},            // a blank Percent is 100
        {"C-ONE", 11, 0, false, "", "100", {}, 0, 100},        // 12/1992 to 12/1992: one month
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        desk.messages.clear();
        frmcontracts w;
        w.show();
        clickRow(child<QTableView>(&w, "SSDBGrid1"), 0);
        clickRow(child<QTableWidget>(&w, "SSDBGrid2"), 1);
        QTest::keyClicks(child<QLineEdit>(&w, "Txtcontract"), tc.name);
        child<QComboBox>(&w, "CboMstart")->setCurrentIndex(tc.startMonth);
        auto* expiryYear = child<QScrollBar>(&w, "VScroll2");
        for (int k = 0; k < -tc.expiryYearSteps; ++k) expiryYear->triggerAction(QAbstractSlider::SliderSingleStepSub);
        if (tc.shared) {
            test::tick(child<QCheckBox>(&w, "Chkshared"));
            QTest::keyClicks(child<QLineEdit>(&w, "Txtshared"), tc.share);
        }
        retype(child<QLineEdit>(&w, "Text2"), tc.percent);
        QTest::mouseClick(child<QPushButton>(&w, "cmdadd"), Qt::LeftButton);
        const QList<ContractListEntry> all = companyContracts("001");
        const auto it = std::find_if(all.begin(), all.end(), [&](const ContractListEntry& e) { return e.key.number == tc.name; });
        if (!tc.message.isEmpty()) {
            ASSERT_EQ(desk.messages.size(), 1);
            EXPECT_EQ(desk.lastMessage().text, tc.message);
            EXPECT_EQ(desk.lastMessage().title, "Add contracts");
            EXPECT_EQ(it, all.end());
            continue;
        }
        EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
        ASSERT_NE(it, all.end());
        const StoredContract c = *readContract(it->rowId);
        EXPECT_EQ(c.share, tc.storedShare);
        EXPECT_EQ(c.text(ct::CorrectionPerc).toDouble(), tc.storedPercent);
    }

    // the editor refuses the same on Submit and keeps the stored row
    Frmcontmaint editor;
    editor.show();
    auto* grid = child<QTableView>(&editor, "SSDBGrid1");
    const int row = rowOf(grid, 3, "PM-0612");
    clickRow(grid, row);
    const StoredContract before = *readContract(editor.currentRowId());
    // A refused Submit stores nothing: the editor keeps showing the stored "Updated" time.
    auto* updated = child<QLabel>(&editor, "Label22");
    const QString storedStamp = updated->text();
    desk.clock = QDateTime(QDate(1992, 11, 30), QTime(17, 45, 0));
    desk.messages.clear();
    child<QComboBox>(&editor, "CboMexpires")->setCurrentIndex(0);
    child<QScrollBar>(&editor, "VScroll2")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    child<QScrollBar>(&editor, "VScroll2")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(child<QLineEdit>(&editor, "TxtYexpire")->text(), "1990"); // before the start 01/1991
    QTest::mouseClick(child<QPushButton>(&editor, "Cmdchange"), Qt::LeftButton);
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.lastMessage().text, expiry);
    EXPECT_EQ(desk.lastMessage().title, "Contract Editor");
    EXPECT_EQ(updated->text(), storedStamp);
    // Another contract chosen: the refused change is asked about again, and given up.
    desk.answers << MsgResult::No;
    clickRow(grid, row == 0 ? 1 : 0); // the contract loaded again
    ASSERT_EQ(desk.messages.size(), 2);
    EXPECT_TRUE(desk.lastMessage().text.startsWith(expiry)) << desk.lastMessage().text.toStdString();
    clickRow(grid, row);
    desk.messages.clear();
    test::tick(child<QCheckBox>(&editor, "Chkshared"));
    retype(child<QLineEdit>(&editor, "Txtshared"), "0");
    QTest::mouseClick(child<QPushButton>(&editor, "Cmdchange"), Qt::LeftButton);
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.lastMessage().text, share);
    EXPECT_EQ(updated->text(), storedStamp);
    const StoredContract after = *readContract(editor.currentRowId());
    EXPECT_EQ(after.fields, before.fields);
}

// Deleting a contract deletes its notes; a new contract with the same key starts without any.
TEST_F(ContractWindows, DeletedContractTakesItsNotes)
{
    const ContractKey rl{"001", "100", "5210", "000002", "RL-1990-01"};
    const ContractKey pm{"001", "210", "5220", "000003", "PM-0612"};
    {
        Database db = company();
        ASSERT_EQ(contractNotes(db, rl).size(), 2);
        ASSERT_EQ(contractNotes(db, pm).size(), 1);
    }
    {
        Frmcontmaint w;
        w.show();
        auto* grid = child<QTableView>(&w, "SSDBGrid1");
        clickRow(grid, rowOf(grid, 3, "RL-1990-01"));
        desk.answers << MsgResult::Yes;
        QTest::mouseClick(child<QPushButton>(&w, "Cmddel"), Qt::LeftButton);
        EXPECT_EQ(desk.lastMessage().text.toStdString(), "Are you sure you want to delete the contract RL-1990-01 of"
                                                         " vendor 000002, cost center 100, account 5210?\r\nIts 2"
                                                         " notes are deleted with it.");
        EXPECT_EQ(rowOf(grid, 3, "RL-1990-01"), -1);
        w.close();
    }
    {
        Database db = company();
        EXPECT_TRUE(contractNotes(db, rl).isEmpty());
        EXPECT_EQ(contractNotes(db, pm).size(), 1); // other contracts keep theirs
    }

    frmcontracts entry;
    entry.show();
    auto* accounts = child<QTableView>(&entry, "SSDBGrid1");
    auto* vendors = child<QTableWidget>(&entry, "SSDBGrid2");
    clickRow(accounts, 0);
    clickRow(vendors, rowOf(vendors, 0, "000002"));
    QTest::keyClicks(child<QLineEdit>(&entry, "Txtcontract"), "RL-1990-01");
    QTest::mouseClick(child<QPushButton>(&entry, "cmdadd"), Qt::LeftButton);
    EXPECT_TRUE(desk.messages.size() == 1) << desk.lastMessage().text.toStdString();
    Database db = company();
    EXPECT_TRUE(contractNotes(db, rl).isEmpty());
    EXPECT_EQ(db.scalar("SELECT ctnotesCount FROM Contracts WHERE Ctcontractno = 'RL-1990-01' AND ctcostcenter = '100'")
                  .toInt(),
        0);
}

// Two notes written for one contract within the same second are both kept and both show the
// time of their writing.
TEST_F(ContractWindows, TwoNotesInOneSecond)
{
    Frmcontmaint w;
    w.show();
    auto* grid = child<QTableView>(&w, "SSDBGrid1");
    clickRow(grid, rowOf(grid, 3, "PM-0455"));
    for (const char* text : {"First call.", "Second call."}) {
        QTest::mouseClick(child<QPushButton>(&w, "Command7"), Qt::LeftButton);
        QWidget* writer = topLevel("FrmctnotesM");
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(child<QLabel>(writer, "Lbldate")->text(), "1992-05-04  09:30:15");
        QTest::keyClicks(child<QPlainTextEdit>(writer, "Txtnote"), text);
        QTest::mouseClick(child<QPushButton>(writer, "Cmdwrite"), Qt::LeftButton);
        EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
        EXPECT_EQ(topLevel("FrmctnotesM"), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(child<QLabel>(&w, "Label8")->text(), " 2");
    {
        Database db = company();
        const QList<ContractNote> notes = contractNotes(db, ContractKey{"001", "200", "5220", "000003", "PM-0455"});
        ASSERT_EQ(notes.size(), 2);
        QStringList texts;
        for (const ContractNote& n : notes) {
            EXPECT_EQ(noteStampText(n.stamp), "1992-05-04  09:30:15");
            texts << n.text;
        }
        texts.sort();
        EXPECT_EQ(texts, (QStringList{"First call.", "Second call."}));
    }

    // the browser shows both with the time of their writing and deletes them one by one
    QTest::mouseClick(child<QToolButton>(&w, "Image2"), Qt::LeftButton);
    QWidget* browser = topLevel("FrmctnotesW");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(child<QLineEdit>(browser, "Text1")->text(), "1992-05-04  09:30:15");
    QTest::mouseClick(browser->findChild<QToolButton*>("Delete"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(&w, "Label8")->text(), " 1");
    Database db = company();
    EXPECT_EQ(contractNotes(db, ContractKey{"001", "200", "5220", "000003", "PM-0455"}).size(), 1);
}

// Tab goes through the fields of the two contract windows in reading order (down the lists on
// the left, then the contract and its terms group by group) and reaches the buttons last.
TEST_F(ContractWindows, TabFollowsTheFieldsInReadingOrder)
{
    QPointer<MDIbudget> main = test::openMainWindow();
    main->showMaximized();

    // The contract number, Tab, the title: the title box takes it and nothing is added.
    main->dispatch("ID_addcontracts");
    QWidget* entry = main->childWindow("frmcontracts");
    ASSERT_NE(entry, nullptr);
    auto* accounts = child<QTableView>(entry, "SSDBGrid1");
    auto* vendors = child<QTableWidget>(entry, "SSDBGrid2");
    clickRow(accounts, rowOf(accounts, 0, "110"));
    clickRow(vendors, rowOf(vendors, 0, "000004"));
    ASSERT_EQ(child<QLabel>(entry, "Lblaccount")->text(), "4130");
    const std::string before = companyRows("Contracts");
    auto* number = child<QLineEdit>(entry, "Txtcontract");
    QApplication::setActiveWindow(main);
    number->setFocus();
    QTest::keyClicks(number, "GUI-1");
    QTest::keyClick(number, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), "Txttitle");
    QTest::keyClicks(focused, "GUI contract");
    EXPECT_EQ(child<QLineEdit>(entry, "Txttitle")->text(), "GUI contract");
    EXPECT_EQ(companyRows("Contracts"), before);
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();

    main->dispatch("ID_contmaint");
    QWidget* editor = main->childWindow("Frmcontmaint");
    ASSERT_NE(editor, nullptr);
    auto* contracts = child<QTableView>(editor, "SSDBGrid1");
    clickRow(contracts, rowOf(contracts, 3, "RL-1990-01"));

    struct Case {
        QWidget* window;
        QWidget* first;
        std::vector<QStringList> runs; // controls that Tab visits one after the other
    };
    const std::vector<Case> cases{
        {entry, accounts,
            // the lists with the notice under them, the contract, its dates and payment with the
            // preview beside them, the rules, the correction and the audit flags
            {{"SSDBGrid1", "First", "Previous", "Next", "Last", "SSDBGrid2", "First", "Previous", "Next", "Last",
                 "Chknoticeflag", "TxtNoticePeriod", "ChkDaysNotice", "ChkMonthsNotice", "TxtNoticeClause", "Txtcontract",
                 "Txttitle", "Txtdesc", "CboMstart", "TxtYstart", "VScroll1", "CboMexpires"},
                {"Txtoriginal", "txtamount", "CboCycletype", "Cbofirstmonth", "SSDBGrid3", "Chkcfy"},
                {"SSDBCombo3", "Text2", "CboCorrectionCycle", "Txtcorrectionclause", "Chkaud01"},
                {"Chkaud12", "cmdadd", "Cmdcompute", "Command5", "Cmdhelp", "Cmdcancel"}}}, // no notes before an add
        {editor, contracts,
            {{"SSDBGrid1", "First", "Previous", "Next", "Last", "Image2", "SSDBGrid3", "Txttitle"},
                {"Cbofirstmonth", "Image3", "Chkcfy"},
                {"Chkaud12", "Command7", "Cmddel", "Cmdhelp", "cmdprint", "Cmdexit", "Cmdcompute", "Cmdchange"}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.window->objectName().toStdString());
        const QStringList walk = tabWalk(tc.window, tc.first);
        for (const QStringList& run : tc.runs)
            EXPECT_TRUE(walk.join(' ').contains(run.join(' '))) << walk.join(' ').toStdString();
        // the buttons last
        const auto isButton = [&](const QString& name) {
            return qobject_cast<QPushButton*>(tc.window->findChild<QWidget*>(name)) != nullptr;
        };
        const auto firstButton = std::find_if(walk.begin(), walk.end(), isButton);
        EXPECT_TRUE(std::all_of(firstButton, walk.end(), isButton)) << walk.join(' ').toStdString();
    }
    test::closeMainWindow(main);
}

// A contract moved to another account through the editor's grid is stored with the type of the
// budget rule of the account it is stored under; nothing else of it changes but its last-change
// stamp.
TEST_F(ContractWindows, ContractMovedInTheGridTakesTheTypeOfItsNewAccount)
{
    struct Case {
        const char* contract;
        QStringList account; // cost center, account
        const char* type;
    };
    const std::vector<Case> cases{
        {"SC-1992-003", {"300", "5210"}, "E"}, // from 110/4130, a rule R
        {"MISC-01", {"110", "4130"}, "R"},     // from 310/5220, a rule E
    };
    QPointer<MDIbudget> main = test::openMainWindow();
    main->showMaximized();
    main->dispatch("ID_contmaint");
    auto* w = qobject_cast<Frmcontmaint*>(main->childWindow("Frmcontmaint"));
    ASSERT_NE(w, nullptr);
    auto* grid = child<QTableView>(w, "SSDBGrid1");
    desk.clock = QDateTime(QDate(1992, 6, 1), QTime(8, 0, 0));
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.contract);
        const int row = rowOf(grid, 3, tc.contract);
        ASSERT_GE(row, 0);
        clickRow(grid, row);
        const StoredContract before = *readContract(w->currentRowId());
        chooseInGridList(grid, row, 1, tc.account);
        EXPECT_EQ(child<QLabel>(w, "Lblcenter")->text(), tc.account[0]);
        EXPECT_EQ(child<QLabel>(w, "Lblaccount")->text(), tc.account[1]);
        QTest::mouseClick(child<QPushButton>(w, "Cmdchange"), Qt::LeftButton);
        EXPECT_TRUE(desk.messages.isEmpty()) << desk.lastMessage().text.toStdString();
        QStringList expected = before.fields;
        expected[ct::CostCenter] = tc.account[0];
        expected[ct::Account] = tc.account[1];
        expected[ct::Type] = tc.type;
        expected[ct::LastUpdate] = contractStamp(desk.clock);
        EXPECT_EQ(readContract(w->currentRowId())->fields.join('|').toStdString(), expected.join('|').toStdString());
    }
    test::closeMainWindow(main);
}

// Deleting asks first and names what goes: a note in the notes browser, a contract and its notes
// in the editor. No keeps everything; after a contract is deleted the editor shows none and
// offers no notes of it.
TEST_F(ContractWindows, DeletingANoteOrAContractAsksFirst)
{
    QPointer<MDIbudget> main = test::openMainWindow();
    main->showMaximized();
    main->dispatch("ID_contmaint");
    auto* w = qobject_cast<Frmcontmaint*>(main->childWindow("Frmcontmaint"));
    ASSERT_NE(w, nullptr);
    auto* grid = child<QTableView>(w, "SSDBGrid1");
    clickRow(grid, rowOf(grid, 3, "RL-1990-01"));
    auto* count = child<QLabel>(w, "Label8");
    auto* notesIcon = child<QToolButton>(w, "Image2");
    ASSERT_EQ(count->text(), "2");

    struct NoteCase {
        MsgResult answer;
        int notesLeft;
        const char* countShown;
    };
    const std::vector<NoteCase> noteCases{{MsgResult::No, 2, "2"}, {MsgResult::Yes, 1, " 1"}};
    for (const NoteCase& tc : noteCases) {
        SCOPED_TRACE(tc.notesLeft);
        desk.messages.clear();
        desk.answers << tc.answer;
        const std::string contracts = companyRows("Contracts");
        const std::string notes = companyRows("CTnotes");
        QTest::mouseClick(notesIcon, Qt::LeftButton);
        QWidget* browser = main->childWindow("FrmctnotesW");
        ASSERT_NE(browser, nullptr);
        const QString shown = child<QLineEdit>(browser, "Text1")->text();
        QTest::mouseClick(browser->findChild<QToolButton*>("Delete"), Qt::LeftButton);
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.lastMessage().text,
            "Are you sure you want to delete the note of " + shown + " of contract RL-1990-01?");
        EXPECT_EQ(desk.lastMessage().buttons, MsgButtons::YesNo);
        EXPECT_EQ(count->text(), tc.countShown);
        Database db = company();
        EXPECT_EQ(contractNotes(db, ContractKey{"001", "100", "5210", "000002", "RL-1990-01"}).size(), tc.notesLeft);
        if (tc.answer == MsgResult::No) {
            EXPECT_EQ(companyRows("Contracts"), contracts);
            EXPECT_EQ(companyRows("CTnotes"), notes);
            EXPECT_EQ(child<QLineEdit>(browser, "Text1")->text(), shown);
        }
    }
    ASSERT_NE(main->childWindow("FrmctnotesW"), nullptr); // the browser stays open

    struct ContractCase {
        MsgResult answer;
        bool deleted;
    };
    for (const ContractCase& tc : {ContractCase{MsgResult::No, false}, ContractCase{MsgResult::Yes, true}}) {
        SCOPED_TRACE(tc.deleted);
        desk.messages.clear();
        desk.answers << tc.answer;
        const std::string contracts = companyRows("Contracts");
        const std::string notes = companyRows("CTnotes");
        const int contractCount = companyRowCount("Contracts");
        const int noteCount = companyRowCount("CTnotes");
        QTest::mouseClick(child<QPushButton>(w, "Cmddel"), Qt::LeftButton);
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.lastMessage().text, "Are you sure you want to delete the contract RL-1990-01 of vendor 000002,"
                                           " cost center 100, account 5210?\r\nIts 1 note is deleted with it.");
        EXPECT_EQ(desk.lastMessage().title, "Deleting contract..");
        if (!tc.deleted) {
            EXPECT_EQ(companyRows("Contracts"), contracts);
            EXPECT_EQ(companyRows("CTnotes"), notes);
            EXPECT_EQ(child<QLabel>(w, "Lblcontract")->text(), "RL-1990-01");
            continue;
        }
        EXPECT_EQ(companyRowCount("Contracts"), contractCount - 1);
        EXPECT_EQ(companyRowCount("CTnotes"), noteCount - 1);
        EXPECT_EQ(rowOf(grid, 3, "RL-1990-01"), -1);
        for (const char* label : {"Lblcenter", "Lblaccount", "Lblvendor", "Lblcontract", "Lblname", "Label8", "Label22"})
            EXPECT_EQ(child<QLabel>(w, label)->text(), "") << label;
        EXPECT_EQ(child<QLineEdit>(w, "Txttitle")->text(), "");
        EXPECT_EQ(child<QLineEdit>(w, "txtamount")->text(), "");
        EXPECT_EQ(column(child<QTableWidget>(w, "SSDBGrid3"), 1).last(), "0");
        EXPECT_FALSE(notesIcon->isEnabled());
        for (const char* button : {"Command7", "Cmddel", "Cmdchange"})
            EXPECT_FALSE(child<QPushButton>(w, button)->isEnabled()) << button;
        EXPECT_EQ(main->childWindow("FrmctnotesW"), nullptr); // its notes are gone with it
    }
    test::closeMainWindow(main);
}

// Deleting a contract whose note is being written asks about the note first: Cancel stays with the
// note and deletes nothing; No drops it and the contract goes with its notes, none left behind.
TEST_F(ContractWindows, DeletingAContractAsksAboutItsNoteBeingWrittenFirst)
{
    Frmcontmaint w;
    w.show();
    auto* grid = child<QTableView>(&w, "SSDBGrid1");
    const auto notesOfContract = [] {
        return company().scalar("SELECT count(*) FROM CTnotes WHERE Ctcontractno = 'RL-1990-01'").toInt();
    };
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::No}) {
        SCOPED_TRACE(int(answer));
        clickRow(grid, rowOf(grid, 3, "RL-1990-01"));
        QTest::mouseClick(child<QPushButton>(&w, "Command7"), Qt::LeftButton);
        QPointer<QWidget> writer = topLevel("FrmctnotesM");
        ASSERT_NE(writer, nullptr);
        QTest::keyClicks(child<QPlainTextEdit>(writer, "Txtnote"), "Renewal due");
        const std::string contracts = companyRows("Contracts");
        const std::string notes = companyRows("CTnotes");
        desk.messages.clear();
        desk.answers << MsgResult::Yes << answer;
        QTest::mouseClick(child<QPushButton>(&w, "Cmddel"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(desk.messages.size(), 2) << desk.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The note for contract RL-1990-01 is not written."));
        if (answer == MsgResult::Cancel) {
            EXPECT_EQ(companyRows("Contracts"), contracts);
            EXPECT_EQ(companyRows("CTnotes"), notes);
            ASSERT_TRUE(writer && writer->isVisible());
            EXPECT_EQ(child<QPlainTextEdit>(writer, "Txtnote")->toPlainText(), "Renewal due");
            EXPECT_EQ(child<QLabel>(&w, "Lblcontract")->text(), "RL-1990-01");
        } else {
            EXPECT_EQ(rowOf(grid, 3, "RL-1990-01"), -1);
            EXPECT_TRUE(writer.isNull() || !writer->isVisible());
            EXPECT_EQ(notesOfContract(), 0);
        }
    }
}

// Each contract window's frame stands at its own spot when it is first shown and stays where the
// user moves it; closing the window by its close box closes the companions it opened.
// A change typed into the editor and not submitted is asked about however the window is left:
// Cancel stays with it, Yes stores it, No drops it. The entry window asks likewise about a
// contract typed and not added.
// Another contract chosen in the list (by the keys here) while the one shown holds a change not
// submitted: Cancel stays on it with the change, No shows the other one and stores nothing, Yes
// stores the change first.
TEST_F(ContractWindows, ChangesNotSubmittedAreAskedAboutWhenAnotherContractIsChosen)
{
    const auto description = [] {
        return company().scalar("SELECT ctdescription FROM Contracts WHERE Ctcontractno = 'PM-0612'").toString();
    };
    const QString before = description();
    Frmcontmaint w;
    w.show();
    auto* grid = child<QTableView>(&w, "SSDBGrid1");
    const int row = rowOf(grid, 3, "PM-0612");
    auto* desc = child<QLineEdit>(&w, "Txtdesc");
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(int(answer));
        clickRow(grid, row);
        QApplication::processEvents();
        desk.messages.clear();
        desc->setFocus();
        QTest::keyClick(desc, Qt::Key_End);
        QTest::keyClicks(desc, " X");
        desk.answers << answer;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The changes to contract PM-0612 of vendor 000003 are not saved."));
        EXPECT_TRUE(desk.lastMessage().text.contains("discard it and show the contract chosen (No)"));
        EXPECT_EQ(grid->currentIndex().row(), answer == MsgResult::Cancel ? row : row + 1);
        EXPECT_EQ(description(), answer == MsgResult::Yes ? before + " X" : before);
        if (answer == MsgResult::Cancel) {
            EXPECT_EQ(desc->text(), before + " X");
            // Left as it was typed: the next pass types it again over the stored text.
            desk.answers << MsgResult::No;
            clickRow(grid, row + 1);
            QApplication::processEvents();
        }
    }
}

// Before a contract is chosen, and once the one shown is deleted, the editor's terms take no
// typing and no tick: there is no contract they could be stored for, so nothing typed there could
// be kept. With a contract chosen they take both, and a tick is asked about as typing is.
TEST_F(ContractWindows, EditorTermsTakeNothingWithoutAContract)
{
    const auto tryTerms = [](QWidget* w) {
        auto* title = child<QLineEdit>(w, "Txttitle");
        title->setFocus();
        QTest::keyClick(title, Qt::Key_End);
        QTest::keyClicks(title, "X");
        auto* year = child<QLineEdit>(w, "TxtYstart");
        year->setFocus();
        QTest::keyClick(year, Qt::Key_Backspace);
        QTest::keyClicks(year, "5");
        auto* notice = child<QLineEdit>(w, "TxtNoticePeriod");
        notice->setFocus();
        QTest::keyClicks(notice, "7");
        for (const char* box : {"Chkshared", "Chksub", "Chkaud01", "Chkrenew"})
            if (auto* tick = w->findChild<QCheckBox*>(box)) QTest::mouseClick(tick, Qt::LeftButton);
    };
    const auto shown = [](QWidget* w) {
        QStringList texts;
        for (const char* box : {"Txttitle", "Txtdesc", "TxtYstart", "TxtNoticePeriod", "Txtoriginal", "txtamount"})
            texts << child<QLineEdit>(w, box)->text();
        for (QCheckBox* tick : w->findChildren<QCheckBox*>()) texts << QString::number(tick->isChecked());
        return texts;
    };

    QPointer<Frmcontmaint> w = new Frmcontmaint;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    const QStringList opening = shown(w);
    EXPECT_EQ(child<QLineEdit>(w, "TxtYstart")->text(), session().openFiscalYear);   // shown, not typed into
    // and they look so: the title and the description greyed as the other terms are
    const auto offBoxes = [&w] {
        QStringList off;
        for (const char* box : {"Txttitle", "Txtdesc", "TxtYstart", "TxtNoticePeriod"})
            if (!child<QLineEdit>(w, box)->isEnabled()) off << box;
        return off;
    };
    EXPECT_EQ(offBoxes(), QStringList({"Txttitle", "Txtdesc", "TxtYstart", "TxtNoticePeriod"}));
    tryTerms(w);
    EXPECT_EQ(shown(w), opening);

    // A contract chosen: the terms take typing and ticks, asked about at close.
    auto* grid = child<QTableView>(w, "SSDBGrid1");
    clickRow(grid, rowOf(grid, 3, "PM-0612"));
    const QStringList chosen = shown(w);
    EXPECT_EQ(offBoxes(), QStringList());
    tryTerms(w);
    EXPECT_NE(shown(w), chosen);
    EXPECT_TRUE(child<QLineEdit>(w, "Txttitle")->text().endsWith("X"));
    desk.messages.clear();
    desk.answers << MsgResult::Cancel;
    w->close();
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_TRUE(desk.lastMessage().text.startsWith("The changes to contract PM-0612")) << desk.lastMessage().text.toStdString();

    // A tick alone is held as well, until it is taken back.
    desk.messages.clear();
    desk.answers << MsgResult::No;   // the typing dropped to show another contract
    clickRow(grid, rowOf(grid, 3, "PM-0455"));
    QCoreApplication::processEvents();
    ASSERT_EQ(desk.messages.size(), 1);
    ASSERT_EQ(child<QLabel>(w, "Lblcontract")->text(), "PM-0455");
    for (const char* box : {"Chkshared", "Chksub"}) {
        SCOPED_TRACE(box);
        auto* tick = child<QCheckBox>(w, box);
        QTest::mouseClick(tick, Qt::LeftButton);
        desk.messages.clear();
        desk.answers << MsgResult::Cancel;
        w->close();
        EXPECT_EQ(desk.messages.size(), 1);
        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_TRUE(w->unsaved().holdsNothing());
    }

    // The contract deleted: its terms stay shown and take nothing.
    desk.messages.clear();
    desk.answers << MsgResult::Yes;
    child<QPushButton>(w, "Cmddel")->click();
    ASSERT_FALSE(desk.messages.isEmpty());
    const QStringList deleted = shown(w);
    tryTerms(w);
    EXPECT_EQ(shown(w), deleted);
    desk.messages.clear();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join(" | ").toStdString();

    // The entry window holds a tick of its terms the same way.
    frmcontracts entry;
    entry.show();
    for (const char* box : {"Chkshared", "Chksub"}) {
        SCOPED_TRACE(box);
        auto* tick = child<QCheckBox>(&entry, box);
        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_FALSE(entry.unsaved().holdsNothing());
        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_TRUE(entry.unsaved().holdsNothing());
    }
}

TEST_F(ContractWindows, ChangesNotSubmittedAreAskedAboutAtClose)
{
    const auto description = [] {
        return company().scalar("SELECT ctdescription FROM Contracts WHERE Ctcontractno = 'PM-0612'").toString();
    };
    const QString before = description();
    struct Case {
        const char* leave;
        std::function<void(QWidget*)> close;
        MsgResult answer;
    };
    const std::vector<Case> cases{
        {"Close, No", [](QWidget* w) { child<QPushButton>(w, "Cmdexit")->click(); }, MsgResult::No},
        {"Escape, No", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, MsgResult::No},
        {"close box, Yes", [](QWidget* w) { w->close(); }, MsgResult::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        desk.messages.clear();
        QPointer<Frmcontmaint> w = new Frmcontmaint;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        clickRow(grid, rowOf(grid, 3, "PM-0612"));
        auto* desc = child<QLineEdit>(w, "Txtdesc");
        desc->setFocus();
        QTest::keyClick(desc, Qt::Key_End);
        QTest::keyClicks(desc, " X");

        desk.answers << MsgResult::Cancel;
        c.close(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.lastMessage().buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The changes to contract PM-0612 of vendor 000003 are not saved."))
            << desk.lastMessage().text.toStdString();
        EXPECT_EQ(desc->text(), before + " X");

        desk.answers << c.answer;
        c.close(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(description(), c.answer == MsgResult::Yes ? before + " X" : before);
    }
    // Shown and left unchanged, or submitted: nothing to ask.
    {
        desk.messages.clear();
        Frmcontmaint w;
        w.show();
        auto* grid = child<QTableView>(&w, "SSDBGrid1");
        clickRow(grid, rowOf(grid, 3, "PM-0612"));
        retype(child<QLineEdit>(&w, "Txttitle"), "Press maintenance");
        child<QPushButton>(&w, "Cmdchange")->click();
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join(" | ").toStdString();
    }
    // The entry window: a contract number typed and not added.
    {
        desk.messages.clear();
        frmcontracts entry;
        entry.show();
        QTest::keyClicks(child<QLineEdit>(&entry, "Txtcontract"), "NEW-1");
        desk.answers << MsgResult::No;
        EXPECT_TRUE(entry.close());
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The contract NEW-1 is not added.")) << desk.lastMessage().text.toStdString();
    }
}

TEST_F(ContractWindows, WindowsOpenAtTheirSpotAndCloseTheirCompanions)
{
    struct Case {
        std::function<ContractTermsWindow*()> create;
        QPoint spot;
        std::function<void(QWidget*)> openCompanions;
        QStringList companions;
    };
    const std::vector<Case> cases{
        {[] { return new frmcontracts; }, QPoint(133, 23),
            [](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "Command5"), Qt::LeftButton); },
            {"FrmNewVendor"}},
        {[] { return new Frmcontmaint; }, QPoint(166, 26),
            [](QWidget* w) {
                auto* grid = child<QTableView>(w, "SSDBGrid1");
                clickRow(grid, rowOf(grid, 3, "RL-1990-01"));
                QTest::mouseClick(child<QPushButton>(w, "Command7"), Qt::LeftButton);
                QTest::mouseClick(child<QToolButton>(w, "Image2"), Qt::LeftButton);
            },
            {"FrmctnotesM", "FrmctnotesW"}},
    };
    for (const Case& tc : cases) {
        QMdiArea area;
        area.resize(1800, 1000);
        area.show();
        QWidget* w = tc.create();
        SCOPED_TRACE(w->objectName().toStdString());
        QMdiSubWindow* frame = area.addSubWindow(w);
        frame->show();
        EXPECT_EQ(frame->pos(), tc.spot);
        frame->move(40, 30);
        frame->hide();
        frame->show(); // shown again where the user left it
        EXPECT_EQ(frame->pos(), QPoint(40, 30));

        tc.openCompanions(w);
        for (const QString& name : tc.companions) ASSERT_NE(topLevel(name.toLatin1()), nullptr) << name.toStdString();
        EXPECT_TRUE(frame->close());
        for (const QString& name : tc.companions) EXPECT_EQ(topLevel(name.toLatin1()), nullptr) << name.toStdString();
    }
}

// A companion holding typing is asked before its opener, however the opener is left: Cancel keeps
// both, the companion in front and active (also once the activation a click on the opener brings
// has come after the close), and nothing more is asked; No closes both and stores
// nothing.
TEST_F(ContractWindows, CompanionsAreAskedFirstAndKeepTheirOpener)
{
    struct Case {
        std::function<ContractTermsWindow*()> create;
        std::function<void(QWidget*)> openCompanion;
        const char* companion;
        const char* field;
        const char* question;
        const char* table;
    };
    const std::vector<Case> cases{
        {[] { return new frmcontracts; },
            [](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "Command5"), Qt::LeftButton); },
            "FrmNewVendor", "Txtvendorname",
            "The new vendor \"Call first\" is not added.\r\nVendor already exist or Vendor Id is not valid.", "Vendors"},
        {[] { return new Frmcontmaint; },
            [](QWidget* w) {
                auto* grid = child<QTableView>(w, "SSDBGrid1");
                clickRow(grid, rowOf(grid, 3, "RL-1990-01"));
                QTest::mouseClick(child<QPushButton>(w, "Command7"), Qt::LeftButton);
            },
            "FrmctnotesM", "Txtnote", "The note for contract RL-1990-01 is not written.", "CTnotes"},
    };
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways{
        {"Close", [](QWidget* w) {
             child<QPushButton>(w, w->objectName() == "frmcontracts" ? "Cmdcancel" : "Cmdexit")->click();
         }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    for (const Case& tc : cases)
        for (const auto& [way, leave] : ways) {
            QPointer<ContractTermsWindow> w = tc.create();
            SCOPED_TRACE(w->objectName().toStdString() + ", " + way);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            tc.openCompanion(w);
            QPointer<QWidget> companion = topLevel(tc.companion);
            ASSERT_NE(companion, nullptr);
            QWidget* field = companion->findChild<QWidget*>(tc.field);
            field->setFocus();
            QTest::keyClicks(field, "Call first");
            const std::string before = companyRows(tc.table);
            QApplication::setActiveWindow(w);
            desk.messages.clear();

            desk.answers << MsgResult::Cancel;
            leave(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(w && w->isVisible());
            ASSERT_TRUE(companion && companion->isVisible());
            ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
            EXPECT_TRUE(desk.lastMessage().text.startsWith(tc.question)) << desk.lastMessage().text.toStdString();
            QApplication::processEvents();   // the window system's word that the companion is active
            EXPECT_EQ(QApplication::activeWindow(), companion.data());
            // The activation a click on the contract window brings on a desktop, after the close.
            w->activateWindow();
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), companion.data());

            desk.messages.clear();
            desk.answers << MsgResult::No;
            leave(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
            EXPECT_TRUE(w.isNull());
            EXPECT_TRUE(companion.isNull() || !companion->isVisible());
            EXPECT_EQ(companyRows(tc.table), before);
        }
}

// The subject (once a subject is to be linked) and index lists drop down with every column as
// wide as its entries, in both windows, however often they are dropped down.
TEST_F(ContractWindows, DropDownListsShowTheirColumnsWhole)
{
    const std::vector<std::function<QWidget*()>> windows{[] { return new frmcontracts; },
                                                         [] { return new Frmcontmaint; }};
    for (const auto& create : windows) {
        std::unique_ptr<QWidget> w(create());
        w->show();
        SCOPED_TRACE(w->objectName().toStdString());
        // The editor's terms take a choice once a contract is chosen.
        if (qobject_cast<Frmcontmaint*>(w.get())) clickRow(child<QTableView>(w.get(), "SSDBGrid1"), 0);
        auto* link = child<QCheckBox>(w.get(), "Chksub");
        if (!link->isChecked()) QTest::mouseClick(link, Qt::LeftButton); // the subject list is offered
        for (const char* name : {"SSDBCombo1", "SSDBCombo3"}) {
            auto* list = child<QComboBox>(w.get(), name);
            ASSERT_GT(list->count(), 0) << name;
            for (int round = 0; round < 2; ++round) {
                QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2)); // the arrow
                auto* view = qobject_cast<QTableView*>(list->view());
                ASSERT_NE(view, nullptr);
                ASSERT_TRUE(view->isVisible()) << name;
                for (int c = 0; c < list->model()->columnCount(); ++c) {
                    EXPECT_GE(view->columnWidth(c), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c)) << name << " column " << c;
                    EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c)) << name << " column " << c;
                }
                QTest::keyClick(view, Qt::Key_Escape);
                EXPECT_FALSE(view->isVisible()) << name;
            }
        }
    }
}
