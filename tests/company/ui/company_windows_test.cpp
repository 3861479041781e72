#include "../CompanyFixture.h"

#include "company/NewFiscalYear.h"
#include "company/ui/CompanySettingsPanel.h"
#include "company/ui/FrmCloseFy.h"
#include "company/ui/FrmFyUpdate.h"
#include "company/ui/FrmNewFy.h"
#include "company/ui/CompanyWidgets.h"
#include "company/ui/Frmeditco.h"
#include "company/ui/FyOptionPanel.h"
#include "company/ui/frmNewCo1.h"
#include "company/ui/frmReplacefy.h"
#include "data/CompanyLock.h"
#include "platform/ui/Leaving.h"
#include "platform/Progress.h"
#include "support/RunWaiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>

using namespace orv;
using namespace orv::test;

namespace {

class CompanyWindowsTest : public CompanyTest {
protected:
    void TearDown() override
    {
        // Windows the operations showed (the property windows) and the ones a test left open.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class W>
    static QPointer<W> open()
    {
        auto* w = new W;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }
    static void pick(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // What a window running a year operation shows while its run waits for the answer to a
    // message: each way it departs from "on the window's thread, running, these commands off, a
    // second start and the close box refused".
    template <class W>
    QStringList whileRunning(W* w, const QStringList& commandsOff, const std::function<void()>& startAgain)
    {
        QStringList seen;
        if (QThread::currentThread() != qApp->thread()) seen << "shown off the window's thread";
        if (!w->running()) seen << "not running";
        for (const QString& name : commandsOff)
            if (child<QWidget>(w, name.toLatin1().constData())->isEnabled()) seen << name + " enabled";
        const qsizetype before = desk.messages.size();
        startAgain();
        if (desk.messages.size() != before) seen << "started again: " + desk.messageTexts().join("|");
        // The close box is refused in words that name the run; that box is no part of what the
        // test counts afterwards.
        const qsizetype beforeClose = desk.messages.size();
        QCloseEvent close;
        QCoreApplication::sendEvent(w, &close);
        if (close.isAccepted()) seen << "closed";
        if (desk.messages.size() != beforeClose + 1 ||
            !desk.messages.last().text.endsWith(" is running. Close the window when it has ended."))
            seen << "close refused without its message";
        else
            desk.messages.removeLast();
        return seen;
    }
    // Whether a line edit's text stands out from its background: some pixels inside its frame
    // far darker or lighter than the most common one.
    static bool legible(QLineEdit* e)
    {
        const QImage image = e->grab().toImage();
        const QRect inside = image.rect().adjusted(3, 3, -3, -3);
        QHash<QRgb, int> counts;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background)) background = it.key();
        int standing = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (qAbs(qGray(it.key()) - qGray(background)) > 80) standing += it.value();
        return standing >= 10;
    }
    template <class W>
    static bool gone(const QPointer<W>& w)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
    }
};

} // namespace

TEST_F(CompanyWindowsTest, NewFiscalYearOrdinaryMode)
{
    QPointer<FrmNewFy> w = open<FrmNewFy>();
    EXPECT_EQ(w->windowTitle(), " New Fiscal Year");
    EXPECT_FALSE(w->newCompanyMode());
    EXPECT_EQ(child<QLineEdit>(w, "txtco")->text(), "001");
    EXPECT_EQ(child<QLineEdit>(w, "Txtyear")->text(), "1992");
    EXPECT_EQ(child<QLineEdit>(w, "Txtsal")->text(), "5110");
    EXPECT_FALSE(child<QPushButton>(w, "Cmdback")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "Chkac")->isEnabled());
    EXPECT_EQ(child<QCheckBox>(w, "Chkac")->checkState(), Qt::PartiallyChecked);

    // The option rules on the controls.
    auto* pay = child<QCheckBox>(w, "Chkpay");
    QTest::mouseClick(pay, Qt::LeftButton, {}, QPoint(4, pay->height() / 2));
    EXPECT_TRUE(pay->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "ChkSCFY")->isChecked());
    child<QCheckBox>(w, "ChkSuseactual")->click();
    EXPECT_TRUE(child<QCheckBox>(w, "ChkSusebudget")->isChecked());
    EXPECT_FALSE(child<QComboBox>(w, "Cbohyears")->isEnabled());
    child<QCheckBox>(w, "ChkHlfy")->click();
    EXPECT_TRUE(child<QComboBox>(w, "Cbohyears")->isEnabled());
    EXPECT_EQ(child<QComboBox>(w, "Cbohyears")->currentText(), "1");
    pick(child<QComboBox>(w, "Cbofirstmo"), 6);
    EXPECT_EQ(child<QLineEdit>(w, "Txtlastmo")->text(), "06");
    EXPECT_FALSE(child<QGroupBox>(w, "Frmbonus")->isEnabled());
    child<QCheckBox>(w, "ChkSBonus")->click();
    QTest::keyClicks(child<QLineEdit>(w, "Txtbonus1"), "51a.0");
    EXPECT_EQ(child<QLineEdit>(w, "Txtbonus1")->text(), "51.0");
    child<QCheckBox>(w, "ChkSBonus")->click();   // off again: the text stays
    EXPECT_FALSE(child<QGroupBox>(w, "Frmbonus")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "Txtbonus1")->text(), "51.0");
    child<QCheckBox>(w, "Chkpy")->click();   // empty the payroll

    pick(child<QComboBox>(w, "Cbotype"), 1);
    EXPECT_EQ(child<QLineEdit>(w, "txtstatus")->text(), "N");
    EXPECT_EQ(child<QLineEdit>(w, "Txtyear")->text(), "1993");
    click(w, "Cmdfinish");
    ASSERT_TRUE(waitForRun(w));
    EXPECT_TRUE(gone(w));
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join("|").toStdString();
    EXPECT_EQ(session().fyDatabaseFile, "F0011993N.mdb");
    EXPECT_EQ(session().newFyMode, "  ");
    EXPECT_EQ(yearField("001", "1993", "N", "fybegins").toString(), "07");
    EXPECT_EQ(yearField("001", "1993", "N", "fyends").toString(), "06");
    EXPECT_EQ(yearField("001", "1993", "N", "fyimport").toInt(), -1);
    EXPECT_EQ(yearField("001", "1993", "N", "fybasesalary").toString(), "1");
    EXPECT_EQ(yearField("001", "1993", "N", "fyhstyears").toInt(), 1);
    EXPECT_EQ(yearField("001", "1993", "N", "fybonus1acc").toString(), "51.0");
    EXPECT_EQ(count("F0011993N.mdb", "payroll"), 0);
    EXPECT_EQ(count("F0011993N.mdb", "budgetrules"), 73);
    // The property windows were shown afresh.
    bool company = false, year = false;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        company |= t->objectName() == "frmCompany" && t->isVisible();
        year |= t->objectName() == "FrmFiscalYear" && t->isVisible();
    }
    EXPECT_TRUE(company && year);
}

TEST_F(CompanyWindowsTest, NewCompanyWizard)
{
    QPointer<frmNewCo1> first = open<frmNewCo1>();
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(first->windowTitle(), " New Company");
    EXPECT_EQ(child<QLineEdit>(first, "Txtyear")->text(), "2004");
    EXPECT_EQ(child<QLineEdit>(first, "TxtFormat")->text(), "MM/DD/YY");
    EXPECT_FALSE(child<QPushButton>(first, "CmdDay")->isEnabled());
    auto* grid = child<QTableWidget>(first, "SSDBGrid1");
    EXPECT_EQ(grid->item(0, 0)->text(), "8");
    EXPECT_EQ(grid->item(7, 0)->text(), "1");

    QTest::keyClicks(child<QLineEdit>(first, "txtco"), "0a:7");
    EXPECT_EQ(child<QLineEdit>(first, "txtco")->text(), "07");
    click(first, "CmdNext");
    EXPECT_EQ(desk.lastMessage().text, "NC002 You need to enter a company number and name.");
    EXPECT_EQ(session().newFyMode, "");
    child<QLineEdit>(first, "txtco")->clear();
    QTest::keyClicks(child<QLineEdit>(first, "txtco"), "007");
    EXPECT_TRUE(child<QLineEdit>(first, "Txtname")->hasFocus());
    // Accented letters are typed in capitals as the others are (keys that give their letter as
    // text, as a keyboard with dead keys or compose does).
    for (QChar c : QString::fromUtf8("agrícola são joão"))
        QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(first, "Txtname"), Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(child<QLineEdit>(first, "Txtname")->text(), QString::fromUtf8("AGRÍCOLA SÃO JOÃO"));
    child<QLineEdit>(first, "Txtname")->clear();
    QTest::keyClicks(child<QLineEdit>(first, "Txtname"), "seven seas");
    EXPECT_EQ(child<QLineEdit>(first, "Txtname")->text(), "SEVEN SEAS");
    pick(child<QComboBox>(first, "Combo2"), 1);   // account size 4

    // The voucher format without a day is refused.
    click(first, "Cmdclear");
    click(first, "CmdMonth");
    click(first, "CmdSep");
    click(first, "CmdYear2");
    click(first, "CmdNext");
    EXPECT_EQ(desk.lastMessage().text, "NC004 Format of the voucher date is not correct.");
    click(first, "Cmdclear");
    click(first, "CmdDay");
    click(first, "CmdSep");
    click(first, "CmdMonth");
    click(first, "CmdSep");
    click(first, "cmdYear4");
    EXPECT_EQ(child<QLineEdit>(first, "TxtFormat")->text(), "DD/MM/YYYY");

    const int before = desk.messages.size();
    click(first, "CmdNext");
    EXPECT_EQ(desk.messages.size(), before);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(session().newFyMode, "NC");
    QPointer<FrmNewFy> second = FrmNewFy::instance();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->newCompanyMode());
    EXPECT_EQ(child<QLineEdit>(second, "txtco")->text(), "007");
    EXPECT_EQ(child<QLineEdit>(second, "Txtconame")->text(), "SEVEN SEAS");
    EXPECT_EQ(child<QLineEdit>(second, "Txtyear")->text(), "2004");
    EXPECT_EQ(child<QCheckBox>(second, "ChkBD")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(child<QCheckBox>(second, "ChkBD")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(second, "Txtsal")->maxLength(), 4);

    // Back and Next again: the pending company follows the entries.
    click(second, "Cmdback");
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    child<QLineEdit>(first, "Txtname")->setText("SEVEN SEAS LTD");
    click(first, "CmdNext");
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(child<QLineEdit>(second, "Txtconame")->text(), "SEVEN SEAS LTD");

    click(second, "Cmdfinish");
    ASSERT_TRUE(waitForRun(second));
    EXPECT_TRUE(gone(second));
    EXPECT_TRUE(gone(first));
    EXPECT_EQ(session().newFyMode, "  ");
    EXPECT_EQ(session().companyNumber, "007");
    EXPECT_TRUE(exists("DBCT007.mdb"));
    EXPECT_TRUE(exists("F0072004A.mdb"));
    EXPECT_EQ(companyField("007", "CoName").toString(), "SEVEN SEAS LTD");
    EXPECT_EQ(companyField("007", "CoDateFormat").toString(), "DD/MM/YYYY");
    EXPECT_EQ(companyField("007", "CoDayLoc").toInt(), 0);
    EXPECT_EQ(companyField("007", "CoAccountsize").toInt(), 4);
}

// Once the tutorial's current year is closed (its file renamed to the closed copy), the wizard
// still makes a new company, and its first year opens.
TEST_F(CompanyWindowsTest, NewCompanyAfterTheTutorialYearIsClosed)
{
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("N")), NewYearOutcome::Created);
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
    }
    openYear("001", "1992", "A");
    QPointer<FrmCloseFy> close = open<FrmCloseFy>();
    click(close, "Cmdcontinue");
    ASSERT_TRUE(waitForRun(close));
    ASSERT_EQ(statuses("001", "1992"), "C");
    ASSERT_FALSE(exists("F0011992A.mdb"));

    desk.messages.clear();
    QPointer<frmNewCo1> first = open<frmNewCo1>();
    QTest::keyClicks(child<QLineEdit>(first, "txtco"), "007");
    QTest::keyClicks(child<QLineEdit>(first, "Txtname"), "seven seas");
    click(first, "CmdNext");
    QPointer<FrmNewFy> second = FrmNewFy::instance();
    ASSERT_TRUE(second);
    click(second, "Cmdfinish");
    ASSERT_TRUE(waitForRun(second));
    EXPECT_EQ(desk.messageTexts(), QStringList());
    EXPECT_TRUE(gone(second));
    EXPECT_EQ(session().fyDatabaseFile, "F0072004A.mdb");
    EXPECT_EQ(statuses("007", "2004"), "A");

    openYear("007", "2004", "A");
    EXPECT_EQ(session().companyNumber, "007");
    Database fy = Database::openApp("F0072004A.mdb");
    EXPECT_EQ(count(fy, "scoreboard"), 10);
    EXPECT_EQ(count(fy, "accounts"), 0);
}

TEST_F(CompanyWindowsTest, ClosingTheWizardByItsCloseBoxLeavesNothing)
{
    QPointer<frmNewCo1> first = open<frmNewCo1>();
    QTest::keyClicks(child<QLineEdit>(first, "txtco"), "008");
    QTest::keyClicks(child<QLineEdit>(first, "Txtname"), "eight");
    click(first, "CmdNext");
    QPointer<FrmNewFy> second = FrmNewFy::instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(session().newFyMode, "NC");
    second->close();   // the close box
    EXPECT_TRUE(gone(second));
    EXPECT_TRUE(gone(first));
    EXPECT_EQ(session().newFyMode, "  ");
    EXPECT_FALSE(exists("DBCT008.mdb"));
    EXPECT_EQ(count("company.mdb", "company", "CoNumber = '008'"), 0);

    // The new-year command then works for the open company.
    QPointer<FrmNewFy> ordinary = open<FrmNewFy>();
    EXPECT_FALSE(ordinary->newCompanyMode());
}

TEST_F(CompanyWindowsTest, YearSettingsUpdate)
{
    QPointer<FrmFyUpdate> w = open<FrmFyUpdate>();
    EXPECT_EQ(w->windowTitle(), "Fiscal Year Update");
    EXPECT_EQ(child<QLineEdit>(w, "txtstatus")->text(), "Current");
    EXPECT_EQ(child<QLabel>(w, "Label3")->text(), "1991-12-16 10:30:00");
    EXPECT_TRUE(child<QCheckBox>(w, "Chkpay")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "ChkSBonus")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "Txtbonus1")->text(), "5120");
    EXPECT_EQ(child<QComboBox>(w, "Cbohyears")->currentText(), "2");
    EXPECT_TRUE(child<QCheckBox>(w, "Chksub")->isChecked());
    child<QCheckBox>(w, "ChkSBonus")->click();
    child<QCheckBox>(w, "Chkcon")->click();
    EXPECT_FALSE(child<QCheckBox>(w, "Chksub")->isChecked());
    click(w, "Cmdfinish");
    EXPECT_TRUE(gone(w));
    EXPECT_EQ(yearField("001", "1992", "A", "fybonus1acc").toString(), " ");
    EXPECT_EQ(yearField("001", "1992", "A", "fyallowcontracts").toInt(), -1);
    EXPECT_EQ(yearField("001", "1992", "A", "fyallowsubjects").toInt(), 0);
    EXPECT_EQ(count("F0011992A.mdb", "Bonus", "Bacc = ' '"), 2);
    EXPECT_TRUE(session().fyAllowContracts);

    // Without the year's row: the message, and Update does nothing.
    session().fyStatus = "R";
    QPointer<FrmFyUpdate> none = open<FrmFyUpdate>();
    EXPECT_EQ(desk.lastMessage().text, "NY003 This fiscal year can not be updated.");
    EXPECT_FALSE(child<QPushButton>(none, "Cmdfinish")->isEnabled());
}

// The Help buttons of the year settings, the company editor and the year close open their help
// pages, by the mouse and by the keyboard.
TEST_F(CompanyWindowsTest, HelpButtonsOpenTheirHelpPages)
{
    struct Case {
        const char* window;
        std::function<QWidget*()> open;
        const char* button;
        int context;
    };
    const std::vector<Case> cases = {
        {"Fiscal Year Update", [] { return open<FrmFyUpdate>().data(); }, "Command4", 1500},
        {"Company update", [] { return open<Frmeditco>().data(); }, "Cmdhelp", 0},
        {"Close Current Fiscal Year", [] { return open<FrmCloseFy>().data(); }, "Cmdhelp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        desk.helpCalls.clear();
        QWidget* w = c.open();
        auto* help = child<QPushButton>(w, c.button);
        QTest::mouseClick(help, Qt::LeftButton);
        help->setFocus();
        QTest::keyClick(help, Qt::Key_Space);
        ASSERT_EQ(desk.helpCalls.size(), 2);
        for (const RecordedHelp& h : desk.helpCalls) {
            EXPECT_EQ(h.helpFile, session().helpFile);
            EXPECT_EQ(h.contextId, c.context);
        }
        w->close();
    }
}

TEST_F(CompanyWindowsTest, ReplaceAndCloseTheYear)
{
    NewYearRequest r;
    r.companyNumber = "001";
    r.companyName = "Tutorial Company";
    r.options = FyOptionForm::newYearDefaults().fields(false);
    r.status = "R";
    r.year = "1992";
    ASSERT_EQ(createFiscalYear(r), NewYearOutcome::Created);
    r.status = "N";
    r.year = "1993";
    ASSERT_EQ(createFiscalYear(r), NewYearOutcome::Created);

    openYear("001", "1992", "R");
    QPointer<frmReplacefy> replace = open<frmReplacefy>();
    EXPECT_EQ(replace->windowTitle(), "Replace current year");
    click(replace, "CmdCont");
    ASSERT_TRUE(waitForRun(replace));
    EXPECT_TRUE(gone(replace));
    EXPECT_EQ(session().fyStatus, "A");
    EXPECT_EQ(statuses("001", "1992"), "AB");
    EXPECT_FALSE(exists("F0011992R.mdb"));

    // Close: refused with fewer than twelve months, then run with twelve.
    QPointer<FrmCloseFy> refused = open<FrmCloseFy>();
    EXPECT_TRUE(child<QCheckBox>(refused, "Check1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(refused, "Check2")->isChecked());
    EXPECT_FALSE(child<QPushButton>(refused, "Cmdcontinue")->isEnabled());
    EXPECT_EQ(child<QCheckBox>(refused, "Check1")->text(), "There is a database for the new fiscal year 1993");
    EXPECT_EQ(child<QCheckBox>(refused, "Check3")->text(), "Saving a backup copy of current fiscal year 1992");
    const QString refusalText = child<QPlainTextEdit>(refused, "Text1")->toPlainText();
    click(refused, "Cmdcancel");
    EXPECT_TRUE(gone(refused));

    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
    }
    openYear("001", "1992", "A");
    QPointer<FrmCloseFy> close = open<FrmCloseFy>();
    ASSERT_TRUE(child<QPushButton>(close, "Cmdcontinue")->isEnabled());
    EXPECT_NE(child<QPlainTextEdit>(close, "Text1")->toPlainText(), refusalText);
    QList<QString> ticked;
    for (const char* name : {"Check3", "Check4", "Check5", "Check6", "Check7"})
        QObject::connect(child<QCheckBox>(close, name), &QCheckBox::toggled, [&ticked, name] { ticked << name; });
    click(close, "Cmdcontinue");
    ASSERT_TRUE(waitForRun(close));
    EXPECT_TRUE(gone(close));
    EXPECT_EQ(ticked, (QList<QString>{"Check3", "Check4", "Check5", "Check6", "Check7"}));
    EXPECT_EQ(statuses("001", "1992"), "C");
    EXPECT_EQ(statuses("001", "1993"), "A");
    EXPECT_EQ(session().openFiscalYear, "1993");
    EXPECT_EQ(desk.messageTexts(), QStringList{"Database update successfully completed!"});
}

// The close runs on its own thread: its message comes up on the window's thread while the step
// boxes and the bars follow the run, Continue and Cancel wait and the close box is refused.
TEST_F(CompanyWindowsTest, TheYearCloseWindowStaysAliveDuringTheClose)
{
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("N")), NewYearOutcome::Created);
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
    }
    openYear("001", "1992", "A");
    QPointer<FrmCloseFy> w = open<FrmCloseFy>();
    QStringList duringRun;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text != "Database update successfully completed!") return;
        duringRun << whileRunning(w.data(), {"Cmdcontinue", "Cmdcancel"}, [&] { w->Cmdcontinue_Click(); });
        // The roll-ups come after the history: its boxes are ticked, the bars have moved.
        if (!child<QCheckBox>(w, "Check4")->isChecked()) duringRun << "history step not shown";
        if (child<QProgressBar>(w, "ProgressBar1")->maximum() <= 0) duringRun << "bar not moved";
    };
    click(w, "Cmdcontinue");
    ASSERT_TRUE(waitForRun(w));
    EXPECT_TRUE(duringRun.isEmpty()) << duringRun.join(" | ").toStdString();
    EXPECT_TRUE(gone(w));
    EXPECT_EQ(desk.messageTexts(), QStringList{"Database update successfully completed!"});
    EXPECT_EQ(statuses("001", "1992"), "C");
    EXPECT_EQ(session().openFiscalYear, "1993");
}

// A close that stops after its first steps (the company list refuses the new rows) keeps
// nothing: none of its steps stays ticked and its bars start over.
TEST_F(CompanyWindowsTest, AYearCloseThatStopsShowsNoStepDone)
{
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("N")), NewYearOutcome::Created);
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
    }
    openYear("001", "1992", "A");
    {
        Database db = Database::openApp("company.mdb");
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON fiscalyear BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    QPointer<FrmCloseFy> w = open<FrmCloseFy>();
    const QList<const char*> steps{"Check3", "Check4", "Check5", "Check6", "Check7"};
    QStringList tickedWithTheFailure;
    desk.onMessage = [&](const RecordedMessage&) {
        for (const char* step : steps)
            if (child<QCheckBox>(w, step)->isChecked()) tickedWithTheFailure << step;
    };
    click(w, "Cmdcontinue");
    ASSERT_TRUE(waitForRun(w));
    desk.onMessage = {};
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_TRUE(desk.lastMessage().text.contains("The fiscal year was not closed")) << desk.lastMessage().text.toStdString();
    EXPECT_EQ(tickedWithTheFailure, (QStringList{"Check3", "Check4", "Check5", "Check6"}));
    ASSERT_FALSE(gone(w));
    for (const char* step : steps) EXPECT_FALSE(child<QCheckBox>(w, step)->isChecked()) << step;
    for (const char* bar : {"ProgressBar1", "ProgressBar2"}) EXPECT_EQ(child<QProgressBar>(w, bar)->value(), 0) << bar;
    EXPECT_EQ(statuses("001", "1992"), "A");
    EXPECT_EQ(statuses("001", "1993"), "N");
}

// A replacement that stops in its run (the revised row went missing) tells so on the window's
// thread while the window waits; the window then stays, its commands back, nothing changed.
TEST_F(CompanyWindowsTest, TheReplaceWindowStaysAliveDuringTheReplacement)
{
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("R")), NewYearOutcome::Created);
    openYear("001", "1992", "R");
    QPointer<frmReplacefy> w = open<frmReplacefy>();
    {
        Database db = Database::openApp("company.mdb");
        db.exec("DELETE FROM fiscalyear WHERE fystatus = 'R'");
    }
    QStringList duringRun;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text.contains(" is running. ")) return;   // the refused close's own box
        duringRun << whileRunning(w.data(), {"CmdCont", "Cmdcancel"}, [&] { w->CmdCont_Click(); });
    };
    click(w, "CmdCont");
    ASSERT_TRUE(waitForRun(w));
    EXPECT_TRUE(duringRun.isEmpty()) << duringRun.join(" | ").toStdString();
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_TRUE(desk.lastMessage().text.startsWith("The current fiscal year was not replaced"));
    ASSERT_FALSE(gone(w));
    EXPECT_TRUE(child<QPushButton>(w, "CmdCont")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    EXPECT_TRUE(exists("F0011992R.mdb"));
    EXPECT_EQ(statuses("001", "1992"), "A");
}

// The new company's files are made on the run's own thread: a company another run holds is
// told on the window's thread while the window waits; the wizard's page then stays for another
// try, its commands back, and nothing was made.
TEST_F(CompanyWindowsTest, TheNewYearWindowStaysAliveDuringItsRun)
{
    QPointer<frmNewCo1> first = open<frmNewCo1>();
    QTest::keyClicks(child<QLineEdit>(first, "txtco"), "008");
    QTest::keyClicks(child<QLineEdit>(first, "Txtname"), "eight");
    click(first, "CmdNext");
    QPointer<FrmNewFy> w = FrmNewFy::instance();
    ASSERT_TRUE(w);
    const CompanyLock otherRun = CompanyLock::take("008");
    ASSERT_TRUE(otherRun.held());
    QStringList duringRun;
    const QString yearShown = child<QLineEdit>(w, "Txtyear")->text();
    ASSERT_FALSE(yearShown.isEmpty());
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text.contains(" is running. ")) return;   // the refused close's own box
        // The year box keeps showing the year, legible on its grey, while its frame is off.
        auto* year = child<QLineEdit>(w, "Txtyear");
        if (year->text() != yearShown || !legible(year)) duringRun << "year box blank: " + year->text();
        duringRun << whileRunning(w.data(), {"Cmdfinish", "Cmdcancel", "Cmdback", "frmDefinitions", "Frame1"},
                                  [&] { w->Cmdfinish_Click(); });
    };
    click(w, "Cmdfinish");
    ASSERT_TRUE(waitForRun(w));
    EXPECT_TRUE(duringRun.isEmpty()) << duringRun.join(" | ").toStdString();
    EXPECT_EQ(desk.messageTexts(), QStringList{"Can not open this company while it is being used by another user."});
    ASSERT_FALSE(gone(w));
    for (const char* name : {"Cmdfinish", "Cmdcancel", "Cmdback"}) EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
    EXPECT_FALSE(child<QCheckBox>(w, "ChkBD")->isEnabled());   // off by design, as before the run
    EXPECT_EQ(session().newFyMode, "NC");
    EXPECT_FALSE(exists("DBCT008.mdb"));
    EXPECT_EQ(count("company.mdb", "company", "CoNumber = '008'"), 0);
}

TEST_F(CompanyWindowsTest, CompanyEditor)
{
    QPointer<Frmeditco> w = open<Frmeditco>();
    EXPECT_EQ(w->windowTitle(), "Company update");
    EXPECT_EQ(child<QLabel>(w, "LblCo")->text(), "001");
    EXPECT_EQ(child<QLabel>(w, "LblAcc")->text(), "4");
    EXPECT_TRUE(child<QLineEdit>(w, "Txtname")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(w, "Txtname")->text(), "Tutorial Company");
    EXPECT_EQ(child<QComboBox>(w, "SSDBCombo1")->currentText(), "001");
    EXPECT_TRUE(child<QCheckBox>(w, "ChkMask")->isChecked());
    auto* grid = child<QTableWidget>(w, "SSDBGrid1");
    EXPECT_EQ(grid->item(0, 4)->text(), "XX.00");
    EXPECT_EQ(grid->item(1, 4)->text(), "X.0");

    click(w, "Cmddel");
    EXPECT_EQ(desk.lastMessage().text, "Can not delete Tutorial company!");
    EXPECT_TRUE(w->isVisible());

    // A schema made wrong by a start of 1 is refused and nothing is written.
    grid->item(2, 1)->setCheckState(Qt::Checked);
    grid->item(2, 2)->setText("1");
    EXPECT_EQ(grid->item(2, 3)->text(), "1");   // 4 - 3: the segments meet
    EXPECT_EQ(grid->item(2, 4)->text(), "0");
    click(w, "Cmdchange");
    EXPECT_EQ(desk.lastMessage().text, orv::MaskGrid::schemaWrongText());
    EXPECT_TRUE(w->isVisible());
    grid->item(2, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(grid->item(2, 2)->text(), "");

    child<QCheckBox>(w, "Chktrans")->click();
    EXPECT_TRUE(child<QCheckBox>(w, "Chkdaily")->isChecked());
    child<QCheckBox>(w, "Chkavg")->click();
    click(w, "Cmdchange");
    ASSERT_TRUE(waitForRun(w));
    EXPECT_TRUE(gone(w));
    EXPECT_EQ(desk.lastMessage().text, orv::MaskGrid::schemaCorrectText());
    EXPECT_EQ(companyField("001", "CoTransFlag").toInt(), -1);
    EXPECT_EQ(companyField("001", "Coavgrate").toInt(), -1);
    EXPECT_EQ(companyField("001", "CoDayLoc").toInt(), 3);
    EXPECT_EQ(companyField("001", "CoDateFormat").toString(), "MM/DD/YY");
    EXPECT_EQ(count("dbct001.mdb", "maskdef", "maskuse = 1"), 3);
    EXPECT_TRUE(session().avgRateFlag);
}

// In Portuguese both company forms name the buttons of both date formats alike, as their caption
// blocks give them; the import file's frame keeps its English caption, which no block names.
TEST_F(CompanyWindowsTest, CompanyFormsNameBothDateBuildersInPortuguese)
{
    session().language = 1;
    QPointer<Frmeditco> edit = open<Frmeditco>();
    QPointer<frmNewCo1> added = open<frmNewCo1>();
    for (QWidget* w : {static_cast<QWidget*>(edit.data()), static_cast<QWidget*>(added.data())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(child<QGroupBox>(w, "Frame6")->title().toStdString(), "Import File");
        QStringList movement, voucher;
        for (const char* b : {"CmdMonth1", "Cmdday1", "Cmdyear21", "CmdYear41", "CmdSep1", "Cmdclear1"})
            movement << child<QPushButton>(w, b)->text();
        for (const char* b : {"CmdMonth", "CmdDay", "CmdYear2", "cmdYear4", "CmdSep", "Cmdclear"})
            voucher << child<QPushButton>(w, b)->text();
        EXPECT_EQ(movement.join(" ").toStdString(), "Mês Dia Ano-2 Ano-4 Sep Limpar");
        EXPECT_EQ(voucher, movement);
    }
    session().language = 2;
}

// Update keeps the mask rows, and the names typed for them, unless the mask definition changed;
// a changed one asks first, naming how many rows its rebuild replaces.
TEST_F(CompanyWindowsTest, TheCompanyEditorAsksBeforeItReplacesTheMaskRows)
{
    const auto maskRows = [] {
        Database fy = Database::openApp(session().fyDatabaseFile);
        QStringList rows;
        for (Recordset rs = fy.query("SELECT accnumber, accname FROM mask ORDER BY rowid"); !rs.eof(); rs.moveNext())
            rows << rs.text(0) + "|" + rs.text(1);
        return rows;
    };
    Database::openApp(session().fyDatabaseFile)
        .exec("UPDATE mask SET accname = 'Travel and meals' WHERE rowid = (SELECT min(rowid) FROM mask)");
    const QStringList named = maskRows();
    const qint64 count = named.size();
    ASSERT_GT(count, 0);
    const QString question = "The new mask definition rebuilds the mask table of the open year: its " +
                             QString::number(count) + " rows are replaced, with the names given to them.\r\n"
                             "Save the new mask definition?";
    struct Case {
        const char* what;
        bool maskOff;      // mask support unticked
        MsgResult answer;
        bool asked;
        bool saved;        // the window ran its update and closed
        bool rowsKept;
    };
    const std::vector<Case> cases{
        {"the same definition", false, MsgResult::Yes, false, true, true},
        {"mask support off, declined", true, MsgResult::No, true, false, true},
        {"mask support off, accepted", true, MsgResult::Yes, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desk.messages.clear();
        desk.answers.clear();
        desk.answers << c.answer;
        QPointer<Frmeditco> w = open<Frmeditco>();
        if (c.maskOff) child<QCheckBox>(w, "ChkMask")->click();
        click(w, "Cmdchange");
        if (c.saved) {
            ASSERT_TRUE(waitForRun(w));
        }
        EXPECT_EQ(desk.messageTexts().contains(question), c.asked) << desk.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(gone(w), c.saved);
        EXPECT_EQ(maskRows() == named, c.rowsKept);
        if (!c.saved) {
            // Declined: the user is told nothing was saved, and closing asks (No drops the change).
            EXPECT_TRUE(desk.messageTexts().last().startsWith(
                "The company was not updated: you did not save the new mask definition."));
            desk.answers << MsgResult::No;
            w->close();
            EXPECT_TRUE(gone(w));
            EXPECT_EQ(maskRows(), named) << desk.messageTexts().join(" | ").toStdString();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(maskRows().isEmpty());
}

// The changes of an Update answered No (budget currency and a mask row) stay in the window and
// are asked about at Cancel, the close box and Escape: Cancel stays, Yes saves them all, No
// drops them.
TEST_F(CompanyWindowsTest, TheCompanyEditorKeepsDeclinedChangesAndAsksAtClose)
{
    const auto maskRowCount = [] { return count(session().fyDatabaseFile, "mask"); };
    const qint64 rowsBefore = maskRowCount();
    ASSERT_GT(rowsBefore, 0);
    struct Case {
        const char* leave;
        std::function<void(QWidget*)> close;
        MsgResult answer;   // to the question at close; Cancel is tried first every time
        bool saved;
    };
    const std::vector<Case> cases{
        {"close box, No", [](QWidget* w) { w->close(); }, MsgResult::No, false},
        {"Escape, No", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, MsgResult::No, false},
        {"Cancel, Yes", [](QWidget* w) { click(w, "Cmdcancel"); }, MsgResult::Yes, true},   // last: it saves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        desk.messages.clear();
        desk.answers.clear();
        QPointer<Frmeditco> w = open<Frmeditco>();
        auto* currency = child<QComboBox>(w, "SSDBCombo1");
        currency->setCurrentIndex(currency->findText("002"));
        ASSERT_EQ(currency->currentText(), "002");
        child<QTableWidget>(w, "SSDBGrid1")->item(1, 1)->setCheckState(Qt::Unchecked);
        desk.answers << MsgResult::Ok << MsgResult::No;   // schema correct; do not replace the rows
        click(w, "Cmdchange");
        ASSERT_FALSE(gone(w));
        const QString refusal = desk.messageTexts().last();
        EXPECT_TRUE(refusal.startsWith("The company was not updated: you did not save the new mask definition."))
            << refusal.toStdString();
        EXPECT_EQ(companyField("001", "CoBudgetCurr").toString(), "001");
        EXPECT_EQ(currency->currentText(), "002");

        desk.messages.clear();
        desk.answers << MsgResult::Cancel;
        c.close(w);
        ASSERT_FALSE(gone(w));
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.lastMessage().buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(desk.lastMessage().text.startsWith(refusal)) << desk.lastMessage().text.toStdString();
        EXPECT_TRUE(desk.lastMessage().text.contains("Store the change now (Yes)"));

        desk.answers << c.answer;
        c.close(w);
        EXPECT_TRUE(gone(w));
        EXPECT_EQ(companyField("001", "CoBudgetCurr").toString(), c.saved ? "002" : "001");
        EXPECT_EQ(session().budgetCurrency, c.saved ? "002" : "001");
        EXPECT_EQ(maskRowCount() == rowsBefore, !c.saved);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The property windows closed for a run come back whatever its end: after a Replace Current FY
// and after an Update that the database refused.
TEST_F(CompanyWindowsTest, PropertyWindowsComeBackAfterARefusedRun)
{
    const auto propertyWindowsShown = [] {
        bool company = false, year = false;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            company |= t->objectName() == "frmCompany" && t->isVisible();
            year |= t->objectName() == "FrmFiscalYear" && t->isVisible();
        }
        return company && year;
    };
    {
        ASSERT_EQ(createFiscalYear(tutorialYearRequest("R")), NewYearOutcome::Created);
        openYear("001", "1992", "R");
        showPropertyWindows();
        ASSERT_TRUE(propertyWindowsShown());
        QPointer<frmReplacefy> w = open<frmReplacefy>();
        Database::openApp("company.mdb").exec("DELETE FROM fiscalyear WHERE fystatus = 'R'");
        click(w, "CmdCont");
        ASSERT_TRUE(waitForRun(w));
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The current fiscal year was not replaced"));
        EXPECT_FALSE(gone(w));
        EXPECT_TRUE(propertyWindowsShown());
    }
    {
        showPropertyWindows();
        ASSERT_TRUE(propertyWindowsShown());
        QPointer<Frmeditco> w = open<Frmeditco>();
        Database::openApp("company.mdb").exec("DELETE FROM company WHERE CoNumber = '001'");
        click(w, "Cmdchange");
        ASSERT_TRUE(waitForRun(w));
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The company could not be updated."));
        EXPECT_FALSE(gone(w));
        EXPECT_TRUE(propertyWindowsShown());
        w->close();
    }
}

// Update saves (and rebuilds the mask totals) on its own thread: a failure of the run is told on
// the window's thread while the window waits; the window then stays with its commands back.
TEST_F(CompanyWindowsTest, TheCompanyEditorStaysAliveDuringItsUpdate)
{
    QPointer<Frmeditco> w = open<Frmeditco>();
    {
        Database db = Database::openApp("company.mdb");
        db.exec("DELETE FROM company WHERE CoNumber = '001'");
    }
    QStringList duringRun;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (!m.text.startsWith("The company could not be updated.")) return;
        duringRun << whileRunning(w.data(), {"Cmdchange", "Cmddel", "Cmdcancel", "Frame1"},
                                  [&] { w->Cmdchange_Click(); });
    };
    click(w, "Cmdchange");
    ASSERT_TRUE(waitForRun(w));
    EXPECT_TRUE(duringRun.isEmpty()) << duringRun.join(" | ").toStdString();
    EXPECT_TRUE(desk.lastMessage().text.startsWith("The company could not be updated.")) << desk.lastMessage().text.toStdString();
    ASSERT_FALSE(gone(w));
    for (const char* name : {"Cmdchange", "Cmddel", "Cmdcancel"}) EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
}

TEST_F(CompanyWindowsTest, MaskGridStartsHopAndFollowTheRules)
{
    QPointer<frmNewCo1> w = open<frmNewCo1>();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* grid = child<QTableWidget>(w, "SSDBGrid1");
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Cmdsum")->isEnabled());
    child<QCheckBox>(w, "ChkMask")->click();
    EXPECT_TRUE(grid->isEnabled());
    pick(child<QComboBox>(w, "Combo2"), 12);   // 15 digits
    grid->item(0, 1)->setCheckState(Qt::Checked);
    grid->setCurrentCell(0, 2);
    grid->editItem(grid->item(0, 2));
    auto* editor = grid->findChild<QLineEdit*>("SSDBGrid1Editor");
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "1x2");
    QApplication::processEvents();
    EXPECT_EQ(grid->item(0, 2)->text(), "12");
    EXPECT_EQ(grid->item(0, 3)->text(), "4");
    EXPECT_EQ(grid->item(0, 4)->text(), "XXXXXXXXXXX.0000");
    EXPECT_EQ(grid->item(0, 5)->text(), "4");
    EXPECT_EQ(grid->currentColumn(), 3);   // moved on to the next cell
    click(w, "Cmdsum");
    EXPECT_EQ(desk.lastMessage().text, orv::MaskGrid::schemaCorrectText());
}


// A start beyond the account size is clamped, and the row is computed from what the cell shows
// on every commit: typing 9 with six digits leaves the row that typing 6 gives.
TEST_F(CompanyWindowsTest, MaskStartBeyondTheAccountIsClampedAndTheRowComputed)
{
    auto rowAfterTyping = [this](const char* keys) {
        QPointer<frmNewCo1> w = open<frmNewCo1>();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        auto* grid = child<QTableWidget>(w, "SSDBGrid1");
        child<QCheckBox>(w, "ChkMask")->click();
        pick(child<QComboBox>(w, "Combo2"), 3);   // 6 digits
        grid->item(0, 1)->setCheckState(Qt::Checked);
        grid->setCurrentCell(0, 2);
        grid->editItem(grid->item(0, 2));
        auto* editor = grid->findChild<QLineEdit*>("SSDBGrid1Editor");
        EXPECT_TRUE(editor);
        if (!editor) return QStringList();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QStringList row;
        for (int c = 2; c <= 5; ++c) row << (grid->item(0, c) ? grid->item(0, c)->text() : QString());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return row;
    };
    const QStringList typedSix = rowAfterTyping("6");
    ASSERT_EQ(typedSix.size(), 4);
    EXPECT_EQ(typedSix.first(), "6");
    EXPECT_FALSE(typedSix.at(1).isEmpty());   // the length is computed
    EXPECT_EQ(rowAfterTyping("9"), typedSix);
}

// A start typed into a used row of the company editor's mask and cleared again (Backspace, Tab)
// leaves no segment behind: the row loses its size and schema, Verify finds the schema wrong,
// and Update writes nothing while the row stays used, and the question at the close says so.
// Unticked, the row is an empty one.
TEST_F(CompanyWindowsTest, ClearedStartOfAUsedMaskRowIsRefused)
{
    const auto maskRows = [] {
        Database db = Database::openApp("dbct001.mdb");
        QStringList rows;
        for (Recordset rs = db.query("SELECT maskuse, maskstart, masksize, maskfiller FROM maskdef ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            rows << QString("%1/%2/%3/%4").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3));
        return rows;
    };
    struct Case {
        const char* name;
        int row;
        const char* typed;   // typed into the start before it is cleared with Backspace
    };
    const Case cases[] = {{"start typed into an empty row", 2, "4"}, {"stored start of a used row", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = maskRows();
        QPointer<Frmeditco> w = open<Frmeditco>();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* grid = child<QTableWidget>(w, "SSDBGrid1");
        grid->item(c.row, 1)->setCheckState(Qt::Checked);
        grid->setCurrentCell(c.row, 2);
        grid->editItem(grid->item(c.row, 2));
        auto* editor = grid->findChild<QLineEdit*>("SSDBGrid1Editor");
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(grid->item(c.row, 2)->text(), "");
        EXPECT_EQ(grid->item(c.row, 4)->text(), "");   // schema
        EXPECT_EQ(grid->item(c.row, 5)->text(), "");   // size
        EXPECT_EQ(grid->item(c.row, 1)->checkState(), Qt::Checked);

        click(w, "Cmdsum");
        EXPECT_EQ(desk.lastMessage().text, orv::MaskGrid::schemaWrongText());
        click(w, "Cmdchange");
        EXPECT_EQ(desk.lastMessage().text, orv::MaskGrid::schemaWrongText());
        EXPECT_FALSE(gone(w));
        EXPECT_EQ(maskRows(), before);
        // Left so, the question says why Update refuses the changes before it offers to store them.
        desk.answers << MsgResult::Cancel;
        w->close();
        EXPECT_FALSE(gone(w));
        EXPECT_EQ(desk.lastMessage().text.toStdString(),
                  orv::ui::leaveQuestion({"The changes to the settings of company 001 are not saved.", {}, true,
                                     "Update refuses them as they stand: " + orv::MaskGrid::schemaWrongText()})
                      .toStdString());

        grid->item(c.row, 1)->setCheckState(Qt::Unchecked);
        click(w, "Cmdsum");
        EXPECT_EQ(desk.lastMessage().text, orv::MaskGrid::schemaCorrectText());
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
