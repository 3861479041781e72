#pragma once
// Opening a year of the tutorial company as a user does: File > Open, the company, the year's
// entry of the list, Open; and a revised 1992 beside the current one to open.
#include "data/Database.h"
#include "data/Files.h"
#include "shell/ui/MDIbudget.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace orv::test {

// yearText as the list shows it, e.g. "1992 Current".
inline void openYear(MDIbudget* main, const QString& yearText)
{
    QAction* open = main->tool("ID_Open");
    ASSERT_TRUE(open && open->isEnabled());
    open->trigger();
    QWidget* dialog = main->childWindow("openFY1");
    ASSERT_TRUE(dialog);
    child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
    choose(child<QListWidget>(dialog, "lstFY"), yearText);
    QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A revised 1992 of the tutorial company ("1992 Revised", F0011992R.mdb): a copy of the current
// year's file, listed beside it.
inline void addRevisedYear(const TestAppFolder& app)
{
    ASSERT_TRUE(QFile::copy(app.file("F0011992A.mdb"), app.file("F0011992R.mdb")));
    Database list = Database::openApp(companyListFileName());
    list.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = ? AND fyFiscalyear = ?"
              " AND fystatus = ?",
              {"001", "1992", "A"});
    list.exec("UPDATE y SET fystatus = ?, fyfilename = ?", {"R", "F0011992R"});
    list.exec("INSERT INTO fiscalyear SELECT * FROM y");
    list.exec("DROP TABLE y");
}

} // namespace orv::test
