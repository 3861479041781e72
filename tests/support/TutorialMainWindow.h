#pragma once
// The tutorial company through the main window, for window tests that drive it as a user does:
// File > Open of a year, menu commands, and the database files compared before and after.
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orv::test {

// The rows an SQL select gives on a file of the application folder, in its order, as text.
inline QStringList rows(const QString& fileName, const QString& sql, const QVariantList& params = {})
{
    Database db = Database::openApp(fileName);
    QStringList out;
    for (Recordset rs = db.query(sql, params); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
        out << row.join("|");
    }
    return out;
}

inline qint64 count(const QString& fileName, const QString& sql, const QVariantList& params = {})
{
    Database db = Database::openApp(fileName);
    return db.scalar(sql, params).toLongLong();
}

// Every row of every table of a database file, table by table in name order and rows in
// stored order: two snapshots are equal when nothing in the file changed.
inline QStringList contents(const QString& fileName)
{
    QStringList out;
    for (const QString& table : rows(fileName, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        for (const QString& row : rows(fileName, "SELECT * FROM \"" + table + "\" ORDER BY rowid"))
            out << table + ": " + row;
    return out;
}

// A shown, maximised main window over a fresh copy of the tutorial application folder, with
// 1992 Revised beside 1992 Current (a copy of its file), and 1992 Current open.
class TutorialMainWindow : public ::testing::Test {
protected:
    static constexpr const char* current = "F0011992A.mdb";
    static constexpr const char* revised = "F0011992R.mdb";

    void SetUp() override
    {
        {
            Database db = Database::openApp(companyListFileName());
            db.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001'; "
                    "UPDATE y SET fystatus = 'R', fyfilename = 'F0011992R'; "
                    "INSERT INTO fiscalyear SELECT * FROM y; DROP TABLE y;");
        }
        ASSERT_TRUE(QFile::copy(app.file(current), app.file(revised)));
        main = openMainWindow();
        main->showMaximized();
        openYear("1992 Current");
        ASSERT_EQ(session().fyDatabaseFile, current);
    }
    void TearDown() override { closeMainWindow(main.data()); }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A click on a menu entry or tool.
    void run(const char* id)
    {
        QAction* a = main->tool(id);
        ASSERT_TRUE(a) << id;
        ASSERT_TRUE(a->isEnabled()) << id << " is disabled";
        a->trigger();
    }

    // File > Open, the tutorial company, the year of that list text, Open.
    void openYear(const QString& yearText)
    {
        run("ID_Open");
        QWidget* dialog = main->childWindow("openFY1");
        ASSERT_TRUE(dialog);
        child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
        choose(child<QListWidget>(dialog, "lstFY"), yearText);
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
    }

    // The caption without the title of a maximised child window.
    QString caption() const { return main->windowTitle().section(" - [", 0, 0); }

    // Edit > Organization Chart.
    QWidget* openChartEditor()
    {
        run("ID_CostCenter");
        return main->childWindow("frmaddCcenter");
    }

    // Picks the working center of that number in the chart editor and deletes it, answering
    // the question.
    void deleteCenter(QWidget* editor, const QString& number, MsgResult answer)
    {
        auto* list = child<QListWidget>(editor, "lstWorkCenters");
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < list->count() && !item; ++i)
            if (list->item(i)->text().startsWith(number + " ")) item = list->item(i);
        ASSERT_TRUE(item) << number.toStdString();
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        desk.answers << answer;
        auto* del = child<QPushButton>(editor, "CmdDelCcenter");
        ASSERT_TRUE(del->isEnabled());
        QTest::mouseClick(del, Qt::LeftButton);
    }

    TestAppFolder app;
    RecordingDesktop desk;
    QPointer<MDIbudget> main;
};

} // namespace orv::test
