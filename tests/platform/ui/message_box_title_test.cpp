// A box with a short text and a longer title, as the program's summaries show them ("Importing
// Cost Centers" over a few counts): the box is as wide as its title and the frame's buttons need,
// so that the window manager does not cut the title in its title bar.
#include "platform/ui/WidgetDesktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

TEST(MessageBoxTitle, AShortTextLeavesRoomForTheWholeTitle)
{
    const QString titles[] = {"Importing Cost Centers", "Importação de centros de custo", "Orvanta"};
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        int boxWidth = 0, titleWidth = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    QFont bold = box->font();
                    bold.setBold(true);
                    titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
                    boxWidth = box->width();
                    box->accept();
                }
        });
        WidgetDesktop desk;
        desk.message("Records read: 5", MsgButtons::Ok, MsgIcon::None, title);
        ASSERT_GT(titleWidth, 0) << "no box was shown";
        // the title, an icon and three buttons beside it
        EXPECT_GE(boxWidth, titleWidth + 4 * QFontMetrics(QApplication::font()).height());
    }
}
