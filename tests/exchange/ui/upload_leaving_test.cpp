// The upload window while its upload goes on: each way of leaving it (its close box, Cancel,
// Escape, File > Open, File > Exit) arrives while the copies are made and sent. The program goes
// on; the window stays and a message names the upload, or, where the user wants the program to
// end, it ends once the upload has ended. Afterwards no copy is left in the application folder,
// the databases are as they were, and the window's controls are back (Upload stays off after a
// run, as the window's own rule is).
#include "data/Settings.h"
#include "exchange/FtpTestServer.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WorkWindows.h"
#include "support/TutorialMainWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kRunning = "The upload of the databases is running. ";

struct LeaveWay {
    const char* name;
    std::function<void(MDIbudget* main, QWidget* window)> leave;
    QString said;                    // what the user is told; empty: nothing (the control is off)
    MsgResult answer = MsgResult::Ok;
    bool quits = false;              // the program ends once the upload has ended
};

void PrintTo(const LeaveWay& w, std::ostream* os) { *os << w.name; }

const LeaveWay kWays[] = {
    {"CloseBox", [](MDIbudget*, QWidget* w) { closeWithFrame(w); }, kRunning + "Close the window when it has ended."},
    {"Cancel", [](MDIbudget*, QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "CancelButton"), Qt::LeftButton); },
     QString()},
    {"Escape",
     [](MDIbudget*, QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); },
     kRunning + "Close the window when it has ended."},
    {"FileOpen", [](MDIbudget* main, QWidget*) { main->tool("ID_Open")->trigger(); },
     kRunning + "Open another year when it has ended."},
    {"FileExitNo", [](MDIbudget* main, QWidget*) { main->tool("ID_Exit")->trigger(); },
     kRunning + "Quit when it has ended?", MsgResult::No},
    {"FileExitYes", [](MDIbudget* main, QWidget*) { main->tool("ID_Exit")->trigger(); },
     kRunning + "Quit when it has ended?", MsgResult::Yes, true},
};

// The copies in the application folder and the databases they are made of, as the upload left
// them.
QString folderState(const TestAppFolder& app)
{
    QStringList out = QDir(app.path()).entryList({"u001*"}, QDir::Files);
    for (const char* name : {"company.mdb", "language.mdb", "DBCT001.mdb", "F0011992A.mdb"}) {
        QFile f(app.file(name));
        out << QString(name) + (f.open(QIODevice::ReadOnly) ? " " + QString::number(qHash(f.readAll())) : " gone");
    }
    return out.join(" | ");
}

// Takes the folder's state when the held quit reaches the main window, before the program's end
// marks the company available again.
class AtQuit : public QObject {
public:
    AtQuit(QWidget* main, const TestAppFolder& app) : m_app(app) { main->installEventFilter(this); }
    QString state;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close && state.isEmpty() && !ui::WindowRun::current()) state = folderState(m_app);
        return false;
    }

private:
    const TestAppFolder& m_app;
};

class UploadLeaving : public TutorialMainWindow, public ::testing::WithParamInterface<LeaveWay> {};

} // namespace

TEST_P(UploadLeaving, LeavingDuringTheUploadIsRefusedOrHeldAndLeavesNoCopy)
{
    const LeaveWay& way = GetParam();
    FtpTestServer server;
    ASSERT_TRUE(server.running());
    server.makeFolder("public_ftp/orvanta");
    Settings::setValue("upload/allowPlainFtp", "true");
    Settings::setValue("upload/server", server.server());
    Settings::setValue("upload/user", FtpTestServer::user());
    Settings::setValue("upload/password", server.password());
    Settings::setValue("upload/folder", "orvanta");

    run("ID_Upload");
    QPointer<QWidget> w = main->childWindow("Dlgupload");
    ASSERT_TRUE(w);
    const QString before = folderState(app);
    AtQuit atQuit(main, app);
    desk.messages.clear();
    desk.answers << way.answer;

    // Queued before the click: it arrives at the first events handled once the click was given,
    // while the upload goes on.
    QStringList during;
    QTimer::singleShot(0, main, [&] {
        if (!w) return;
        if (!ui::WindowRun::of(w)) during << "no upload going on";
        for (const char* name : {"OKButton", "CancelButton", "SSDBGrid1"})
            if (child<QWidget>(w, name)->isEnabled()) during << QString(name) + " on";
        way.leave(main, w);
    });
    QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);

    const QDeadlineTimer deadline(60000);
    while ((ui::WindowRun::current() || (way.quits && main)) && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();
    }
    processDeletes();
    EXPECT_TRUE(during.isEmpty()) << during.join(" | ").toStdString();
    const QStringList said = desk.messageTexts();
    if (way.said.isEmpty())
        EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
    else
        EXPECT_EQ(said.value(0).toStdString(), way.said.toStdString()) << said.join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(server.folder("public_ftp/orvanta/u001F0011992A.mdb")));
    if (way.quits) {
        EXPECT_TRUE(main.isNull()) << "the program did not end after the upload";
        EXPECT_EQ(atQuit.state.toStdString(), before.toStdString());
        return;
    }
    EXPECT_EQ(folderState(app).toStdString(), before.toStdString());
    ASSERT_TRUE(w) << "the window closed during its upload";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "Upload successfully completed! ");
    EXPECT_FALSE(child<QWidget>(w, "OKButton")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "CancelButton")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "SSDBGrid1")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EachWay, UploadLeaving, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<LeaveWay>& info) { return std::string(info.param.name); });
