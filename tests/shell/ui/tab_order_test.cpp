// Tab walks every window the commands open in reading order: within each frame and between the
// frames, to the right along a row or down to the next, never back up or to the left; Tab moves on
// from every control, grids included, and from the first control reaches every one.
#include "contracts/ui/FrmEditVendor.h"
#include "contracts/ui/Frmctnotes.h"
#include "contracts/ui/FrmctnotesM.h"
#include "contracts/ui/FrmctnotesW.h"
#include "contracts/ui/FrmNewVendor.h"
#include "exchange/ui/FrmWedRules.h"
#include "organisation/ui/FrmAccNotes.h"
#include "organisation/ui/frmMergeRpt.h"
#include "platform/report/frmExport.h"
#include "platform/ui/WindowService.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/Dlgsecadmin.h"
#include "shell/ui/Dlgsecuser.h"
#include "shell/ui/FrmAuditTrack.h"
#include "shell/ui/frmLogin.h"
#include "subjects/ui/FrmDetInst.h"
#include "subjects/ui/FrmDetvalue.h"
#include "subjects/ui/FrmNewSubject.h"
#include "views/ui/frmExplain.h"
#include "support/LayoutSweep.h"
#include "platform/ui/TabChain.h"
#include "support/TabOrder.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QMenu>
#include <functional>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace orv;

namespace {

const ContractKey kContract{"001", "100", "5210", "000099", "AC-1"};

const QSet<QString> kNotWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                "ID_Practical", "ID_Web", "ID_doc"};

bool takesTabAsText(const QWidget* w)
{
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly() && !t->tabChangesFocus();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly() && !t->tabChangesFocus();
    return false;
}

// A control a person sets by itself that takes no focus, which Tab then never reaches: a scroll bar
// or slider of its own (not one of a scrolled area's bars).
bool unreachableSlider(QWidget* c, QWidget* window)
{
    if (!qobject_cast<QAbstractSlider*>(c) || (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) return false;
    if (!c->isVisibleTo(window) || !c->isEnabled()) return false;
    for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p)) return false;
    return true;
}

// What is wrong with Tab in a shown window: where it leaves reading order, the controls it does
// not leave (pressed in each, grids included: a read-only grid is one stop, an entry grid moves on
// to its next cell),
// and the controls that Tab pressed from the first control does not reach within as many presses
// as there are controls. A text of several lines takes Tab as a character, as text editors do.
QStringList tabProblems(QWidget* w)
{
    QStringList problems = test::tabOrderProblems(w);
    const QList<QWidget*> stops = test::tabStops(w);
    for (QWidget* c : w->findChildren<QWidget*>())
        if (unreachableSlider(c, w)) problems << "Tab never reaches " + test::tabName(c) + ", which takes no focus";
    // Every control that takes focus by Tab is reached by it.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if ((c->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !c->isVisibleTo(w) || !c->isEnabled()) continue;
        if (c->focusProxy() || stops.contains(c)) continue;
        bool inView = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) inView = true;
        if (!inView) problems << "Tab never reaches " + test::tabName(c);
    }
    for (QWidget* stop : stops) {
        if (stops.size() == 1 || takesTabAsText(stop)) continue;
        stop->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != stop) continue;
        // An entry grid moves on to its next cell; a read-only grid is one stop.
        auto* view = qobject_cast<QAbstractItemView*>(stop);
        const bool entryGrid = view && view->editTriggers() != QAbstractItemView::NoEditTriggers;
        const QModelIndex before = view ? view->currentIndex() : QModelIndex();
        QTest::keyClick(stop, Qt::Key_Tab);
        if (QApplication::focusWidget() == stop && (!entryGrid || view->currentIndex() == before))
            problems << "Tab stays in " + test::tabName(stop);
    }
    // From the first control, Tab pressed once for each control reaches all of them.
    if (stops.size() > 1 && !stops.first()->isHidden()) {
        stops.first()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached{QApplication::focusWidget()};
        for (int i = 0; i < stops.size() && QApplication::focusWidget(); ++i) {
            QWidget* at = QApplication::focusWidget();
            auto* grid = qobject_cast<QAbstractItemView*>(at);
            if (takesTabAsText(at) || (grid && grid->editTriggers() != QAbstractItemView::NoEditTriggers))
                ui::focusNextControl(at);   // a text of several lines and an entry grid take Tab themselves
            else
                QTest::keyClick(at, Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        for (QWidget* stop : stops)
            if (!reached.contains(stop) && stop->isVisible() && stop->isEnabled())
                problems << "Tab from the first control does not reach " + test::tabName(stop);
    }
    return problems;
}

class TabOrder : public test::LayoutSweep {
protected:
    void look(const QString& command) override
    {
        // The window in front opens with one of its controls focused, for the keyboard to start from.
        if (QMdiSubWindow* front = main->mdiArea()->activeSubWindow(); front && front->widget()) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !front->widget()->isAncestorOf(focus))
                m_problems << QString("%1 (%2): opens with no control focused").arg(front->widget()->objectName(), command);
        }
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
    // The left column down, then the right one: the parameters, the seasonal effect a factor's row
    // at a time (its months in fiscal order, its cumulative box, its Clear button), the list of
    // subjects under them, then the cycle.
    QStringList months;
    for (int m = 0; m < 12; ++m) months << QString("T%1").arg((session().fyBegins.toInt() - 1 + m) % 12 + 1);
    w->findChild<QWidget*>("Text12")->setFocus();
    for (int f = 1; f <= 3; ++f) {
        for (const QString& month : months) EXPECT_EQ(press(Qt::Key_Tab)->objectName(), month + QString::number(f));
        EXPECT_EQ(press(Qt::Key_Tab)->objectName(), QString("Chkcum%1").arg(f));
        EXPECT_EQ(press(Qt::Key_Tab)->objectName(), QString("Cmdclear%1").arg(f));
    }
    EXPECT_EQ(press(Qt::Key_Tab)->objectName(), "SSDBGrid1");
    EXPECT_EQ(press(Qt::Key_Tab)->objectName(), "CboCycletype");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier)->objectName(), "SSDBGrid1");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier)->objectName(), "Cmdclear3");
    EXPECT_EQ(test::tabOrderProblems(w), QStringList());
    const QStringList stops = test::tabNames(test::tabStops(w));
    for (const char* shown : {"Text1", "Txtfreq", "Text13", "Text4"}) EXPECT_FALSE(stops.contains(shown)) << shown;
}

// The windows that other windows open, shown in the main window's area as their openers show them.
TEST_P(TabKeys, WindowsOpenedFromOtherWindowsTabInReadingOrder)
{
    QApplication::setActiveWindow(main);
    auto* editor = qobject_cast<FrmNewSubject*>(run("ID_Subject"));
    ASSERT_TRUE(editor);
    struct Shown {
        const char* name;
        std::function<QWidget*()> create;
        const char* button = nullptr;   // pressed first: the window as an entry leaves it
    };
    const Shown windows[] = {
        {"FrmDetvalue", [editor] { return new FrmDetvalue(editor); }},
        {"FrmDetInst", [editor] { return new FrmDetInst(editor); }},
        {"FrmAccNotes", [] { return new FrmAccNotes("AC1004000", "CC100"); }},
        {"FrmAccNotes", [] { return new FrmAccNotes("AC1004000", "CC100"); }, "Cmdnew"},
        {"FrmEditVendor", [] { return new FrmEditVendor; }},
        {"FrmNewVendor", [] { return new FrmNewVendor; }},
        {"FrmWedRules", [] { return new FrmWedRules; }},
        {"frmExplain", [] { return new frmExplain; }},
        {"FrmAuditTrack", [] { return new FrmAuditTrack; }},
        {"Frmctnotes", [] { return new Frmctnotes(kContract); }},
        {"FrmctnotesM", [] { return new FrmctnotesM(kContract); }},
        {"FrmctnotesW", [] { return new FrmctnotesW(kContract); }},
        {"Dlgsecuser", [] { return new Dlgsecuser; }},
        {"Dlgsecuser", [] { return new Dlgsecuser; }, "cmdpsw"},
        {"Dlgsecadmin", [] { return new Dlgsecadmin; }, "Cmdnew"},
        {"Dlgsecadmin", [] { return new Dlgsecadmin; }, "cmdpsw"},
        // The drill-down of an account's entries, as the accounts window and the rankings open it.
        {"frmExplain",
         [] {
             session().explainMode = "G";
             session().explainAccount = "5110";
             return new frmExplain;
         }},
    };
    QStringList problems;
    for (const Shown& shown : windows) {
        const QString name = shown.button ? QString("%1 after %2").arg(shown.name, shown.button) : shown.name;
        QWidget* w = ui::WindowService::instance()->showChildWindow(shown.name, shown.create);
        if (!w) {
            problems << name + ": not shown";
            continue;
        }
        if (!w->isAncestorOf(QApplication::focusWidget())) problems << name + ": opens with no control focused";
        if (shown.button) QTest::mouseClick(w->findChild<QPushButton*>(shown.button), Qt::LeftButton);
        for (const QString& p : tabProblems(w)) problems << QString("%1: %2").arg(name, p);
        main->closeChild(shown.name);
        processDeletes();
    }
    // The windows of their own: the login, the merge report of the cost-center editor and the
    // report export dialog.
    frmLogin login;
    frmMergeRpt merge({"010 Center 010", "020 Center 020"}, {{"010", "020"}, "010"}, {});
    std::unique_ptr<frmExport> exportDialog(new frmExport);
    for (QWidget* w : {static_cast<QWidget*>(&login), static_cast<QWidget*>(&merge), static_cast<QWidget*>(exportDialog.get())}) {
        w->show();
        QApplication::setActiveWindow(w);
        for (const QString& p : tabProblems(w)) problems << w->objectName() + ": " + p;
    }
    // The export dialog's options change with the format.
    auto* formats = exportDialog->findChild<QComboBox*>("cboExportFormat");
    for (int i = 0; i < formats->count(); ++i) {
        formats->setCurrentIndex(i);
        for (const QString& p : tabProblems(exportDialog.get())) problems << QString("frmExport (%1): %2").arg(formats->itemText(i), p);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screen, TabKeys, ::testing::Values(test::LayoutCase{QSize(1280, 1024)}), test::caseName);

INSTANTIATE_TEST_SUITE_P(Screen, TabOrder, ::testing::Values(test::LayoutCase{QSize(1280, 1024)}), test::caseName);

} // namespace
