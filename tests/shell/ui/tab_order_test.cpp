// Tab walks every window the commands open in reading order: within each frame and between the
// frames, to the right along a row or down to the next, never back up or to the left; and Tab
// moves on from every control.
#include "contracts/ui/FrmEditVendor.h"
#include "contracts/ui/FrmNewVendor.h"
#include "exchange/ui/FrmWedRules.h"
#include "organisation/ui/FrmAccNotes.h"
#include "platform/ui/WindowService.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/FrmAuditTrack.h"
#include "shell/ui/frmLogin.h"
#include "subjects/ui/FrmDetInst.h"
#include "subjects/ui/FrmDetvalue.h"
#include "subjects/ui/FrmNewSubject.h"
#include "views/ui/frmExplain.h"
#include "support/LayoutSweep.h"
#include "support/TabOrder.h"

#include <QMenu>
#include <functional>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace orv;

namespace {

const QSet<QString> kNotWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                "ID_Practical", "ID_Web", "ID_doc"};

bool takesTabAsText(const QWidget* w)
{
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly() && !t->tabChangesFocus();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly() && !t->tabChangesFocus();
    return false;
}

// What is wrong with Tab in a shown window: where it leaves reading order, and the controls it
// does not leave (pressed in each; in a grid it may move between cells). A text of several lines
// takes Tab as a character, as text editors do.
QStringList tabProblems(QWidget* w)
{
    QStringList problems = test::tabOrderProblems(w);
    const QList<QWidget*> stops = test::tabStops(w);
    for (QWidget* stop : stops) {
        if (stops.size() == 1 || takesTabAsText(stop)) continue;
        stop->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != stop) continue;
        auto* view = qobject_cast<QAbstractItemView*>(stop);
        const QModelIndex before = view ? view->currentIndex() : QModelIndex();
        QTest::keyClick(stop, Qt::Key_Tab);
        if (QApplication::focusWidget() == stop && (!view || view->currentIndex() == before))
            problems << "Tab stays in " + test::tabName(stop);
    }
    return problems;
}

class TabOrder : public test::LayoutSweep {
protected:
    void look(const QString& command) override
    {
        QList<QWidget*> windows;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget()) windows << sub->widget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && w->objectName() != "frmLogin") windows << w;
        for (QWidget* w : windows) {
            if (m_seen.contains(w->objectName())) continue;
            m_seen << w->objectName();
            for (const QString& p : tabProblems(w)) m_problems << QString("%1 (%2): %3").arg(w->objectName(), command, p);
        }
    }

    QSet<QString> m_seen;
    QStringList m_problems;
};

TEST_P(TabOrder, EveryWindowTabsInReadingOrder)
{
    QApplication::setActiveWindow(main);
    ASSERT_NO_FATAL_FAILURE(openYear());
    const QString status = session().fyStatus;
    for (const CommandDef& c : commandCatalogue()) {
        if (c.isSeparator() || kNotWindows.contains(c.id) || c.id == "ID_Open") continue;
        QAction* a = main->tool(c.id);
        if (!a || a->menu()) continue;
        session().fyStatus = c.menuId == "ID_Budget" || c.id == "ID_ReplaceCFY" ? "R" : status;
        a->setEnabled(true);
        a->trigger();
        processDeletes();
        ASSERT_TRUE(main) << c.id.toStdString();
        look(c.id);
        desktop.messages.clear();
        closeAll();
    }
    EXPECT_TRUE(m_problems.isEmpty()) << m_problems.join("\n").toStdString();
}

// Tab and Shift+Tab pressed in windows whose controls are built out of reading order.
class TabKeys : public test::YearLayoutSweep {
protected:
    // Presses the key in the control that has focus; the control that has it then.
    static QWidget* press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget();
    }
};

TEST_P(TabKeys, NewCompanyOpensInTheNumberAndTabsInReadingOrder)
{
    QApplication::setActiveWindow(main);
    QWidget* w = run("ID_NewCo");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->objectName(), "frmNewCo1");
    auto* number = w->findChild<QWidget*>("txtco");
    auto* name = w->findChild<QWidget*>("Txtname");
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(press(Qt::Key_Tab), name);
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), number);
    // From the logo, the last control of the left column, on to the right column.
    w->findChild<QWidget*>("Cmdclearlogo")->setFocus();
    EXPECT_EQ(press(Qt::Key_Tab)->objectName(), "Combo1");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier)->objectName(), "Cmdclearlogo");
    EXPECT_EQ(test::tabNames(test::tabStops(w)).mid(0, 4), QStringList({"txtco", "Txtname", "SSDBCombo1", "SSDBCombo2"}));
    EXPECT_EQ(test::tabOrderProblems(w), QStringList());
}

TEST_P(TabKeys, SubjectEditorTabsPastTheBoxesThatOnlyShow)
{
    QApplication::setActiveWindow(main);
    QWidget* w = run("ID_Subject");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->objectName(), "FrmNewSubject");
    QTest::mouseClick(w->findChild<QPushButton*>("Cmdnew"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "Text3");
    EXPECT_EQ(press(Qt::Key_Tab)->objectName(), "Text2");
    EXPECT_EQ(press(Qt::Key_Tab)->objectName(), "Txttitle");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier)->objectName(), "Text2");
    w->findChild<QWidget*>("CboCycletype")->setFocus();
    EXPECT_EQ(press(Qt::Key_Tab)->objectName(), "CboMstart");
    const QStringList stops = test::tabNames(test::tabStops(w));
    for (const char* shown : {"Text1", "Txtfreq", "Text13", "Text4"}) EXPECT_FALSE(stops.contains(shown)) << shown;
}

// The windows that other windows open, shown in the main window's area as their openers show them.
TEST_P(TabKeys, WindowsOpenedFromOtherWindowsTabInReadingOrder)
{
    QApplication::setActiveWindow(main);
    auto* editor = qobject_cast<FrmNewSubject*>(run("ID_Subject"));
    ASSERT_TRUE(editor);
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"FrmDetvalue", [editor] { return new FrmDetvalue(editor); }},
        {"FrmDetInst", [editor] { return new FrmDetInst(editor); }},
        {"FrmAccNotes", [] { return new FrmAccNotes("AC1004000", "CC100"); }},
        {"FrmEditVendor", [] { return new FrmEditVendor; }},
        {"FrmNewVendor", [] { return new FrmNewVendor; }},
        {"FrmWedRules", [] { return new FrmWedRules; }},
        {"frmExplain", [] { return new frmExplain; }},
        {"FrmAuditTrack", [] { return new FrmAuditTrack; }},
    };
    QStringList problems;
    for (const auto& [name, create] : windows) {
        QWidget* w = ui::WindowService::instance()->showChildWindow(name, create);
        if (!w) {
            problems << QString("%1: not shown").arg(name);
            continue;
        }
        for (const QString& p : tabProblems(w)) problems << QString("%1: %2").arg(name, p);
        main->closeChild(name);
        processDeletes();
    }
    frmLogin login;
    login.show();
    QApplication::setActiveWindow(&login);
    for (const QString& p : tabProblems(&login)) problems << "frmLogin: " + p;
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screen, TabKeys, ::testing::Values(QSize(1280, 1024)), test::screenName);

INSTANTIATE_TEST_SUITE_P(Screen, TabOrder, ::testing::Values(QSize(1280, 1024)), test::screenName);

} // namespace
