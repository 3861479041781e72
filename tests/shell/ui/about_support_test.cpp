/*
 * Drives the about box and the support dialog with simulated clicks and typing, then checks both
 * the widgets and what reached the recording desktop: opened addresses, mails and message boxes.
 * The support test is one running sequence on a single dialog, so ticks, typed text and the sent
 * count carry over and its steps can't be reordered freely.
 */
#include "shell/ui/Dlgsupport.h"
#include "shell/ui/frmAbout.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// GoogleTest builds a new fixture for each test, so one test's recorded mails and messages never
// reach the next.
class AboutSupportTest : public ::testing::Test {
protected:
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
};

} // namespace

TEST_F(AboutSupportTest, AboutShowsTheVersionAndOpensTheWebSite)
{
    frmAbout about;
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Orvanta");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(),
              QString("Version %1.%2.%3").arg(ORVANTA_VERSION_MAJOR).arg(ORVANTA_VERSION_MINOR).arg(ORVANTA_VERSION_PATCH));
    // A QLabel has no click(), so a real mouse event is sent to it.
    QTest::mouseClick(about.findChild<QLabel*>("Image2"), Qt::LeftButton);
    EXPECT_EQ(desktop.openedUrls, QStringList({"https://www.orvanta.example/"}));
    EXPECT_TRUE(about.isVisible());
    about.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutSupportTest, SupportSendsThroughTheMailProgram)
{
    Dlgsupport dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Orvanta support");
    EXPECT_FALSE(dlg.findChild<QPlainTextEdit*>("Text1")->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("Chkhow")->isChecked());
    auto* sent = dlg.findChild<QLineEdit*>("Txtsent");
    EXPECT_EQ(sent->text(), " 0");
    auto* send = dlg.findChild<QPushButton*>("OKButton");

    // Nothing to send.
    send->click();
    EXPECT_EQ(desktop.lastMessage().text, "Missing email address or message text.");
    EXPECT_TRUE(desktop.mails.isEmpty());

    // The subject boxes: ticking one clears the others; clearing it keeps the subject.
    auto* problem = dlg.findChild<QCheckBox*>("Chkproblem");
    problem->click();
    EXPECT_FALSE(dlg.findChild<QCheckBox*>("Chkhow")->isChecked());
    // The second click leaves this box and Chkhow both unticked, so the subject can no longer be
    // read from the ticks alone.
    problem->click();
    EXPECT_FALSE(problem->isChecked());
    EXPECT_EQ(dlg.subject(), "I found a problem ...");

    QTest::keyClicks(dlg.findChild<QLineEdit*>("Txtemailfrom"), "ana@example.org");
    QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Txtmsg"), "How do I import?");
    send->click();
    // Sending twice without retyping shows that a successful send keeps the address and text: two
    // mails, and the count goes from " 0" to " 2".
    send->click();
    // Must stop the test on failure, since first() below needs a non-empty list.
    ASSERT_EQ(desktop.mails.size(), 2);
    const MailMessage& mail = desktop.mails.first();
    EXPECT_EQ(mail.to, QStringList({"support@orvanta.example"}));
    EXPECT_EQ(mail.subject, "I found a problem ...");
    EXPECT_EQ(mail.body, " \r\nFrom: ana@example.org\r\nMessage: \r\n\r\nHow do I import?");
    EXPECT_EQ(sent->text(), " 2");
    EXPECT_EQ(desktop.lastMessage().text, "Success.\r\n\r\nYour email has been placed in the outbox.");

    // A mail program that refuses: the error box, the count stays.
    desktop.mailSucceeds = false;
    // Address and text are still filled in, so this attempt gets past the missing-text check and
    // fails at the mail program.
    send->click();
    EXPECT_TRUE(desktop.lastMessage().text.startsWith("Error.\r\n\r\nIt was not possible to send your Email"));
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(sent->text(), " 2");
    EXPECT_TRUE(dlg.isVisible());
}
