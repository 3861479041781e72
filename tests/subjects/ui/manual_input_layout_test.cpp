// Manual input in the main window a desktop leaves under a window manager's title bar (openbox's
// 21 px), as first opened and maximised, with an account chosen: the instructions show their whole
// text where the window has the room (the grids beside them keep empty room under their rows).
#include "data/Session.h"
#include "support/LanguageCases.h"
#include "support/LayoutSweep.h"
#include "support/TreeCenters.h"
#include "support/WidgetDriving.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class ManualInputLayout : public test::YearLayoutSweep {};

TEST_P(ManualInputLayout, UnderATitleBarTheInstructionsShowWhole)
{
    constexpr int titleBar = 21;
    main->setGeometry(QRect(QPoint(0, 0), screen() - QSize(0, titleBar)));
    settleLayout();
    session().fyStatus = "R";   // manual input works on a revised year
    QWidget* w = run("ID_Manual");
    ASSERT_TRUE(w);
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    ASSERT_TRUE(test::clickAccount(tree, "100", "4110"));
    processDeletes();
    auto* help = test::child<QPlainTextEdit>(w, "Text11");
    for (const char* state : {"as first opened", "maximised"}) {
        if (std::string(state) == "maximised") qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
        settleLayout();
        ASSERT_FALSE(help->toPlainText().isEmpty());
        EXPECT_EQ(help->verticalScrollBar()->maximum(), 0) << state << " " << sizeName().toStdString();
        EXPECT_EQ(problems("FrmMinput", QString("4110 chosen, ") + state), "");
    }
}

ORV_LAYOUT_LANGUAGES(ManualInputLayout);

} // namespace
