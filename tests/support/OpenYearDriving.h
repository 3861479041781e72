#pragma once
// Opening a year of the tutorial company as a user does: File > Open, the company, the year's
// entry of the list, Open.
#include "shell/ui/MDIbudget.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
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

} // namespace orv::test
