/*
 * Checks what a line edit keeps of the keys typed into it, and whether a window shortcut still
 * acts, once a key filter is installed on it. Each case builds a fresh window, installs its
 * filter, activates the window and focuses the field, then types "ab1", presses Alt+X and finally
 * Tab. Tab comes last because it takes the focus off the field the other keys go to.
 */
#include "platform/ui/TabChain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A window with a line edit that drops keys, a field after it and an Alt+X shortcut.
struct KeyWindow {
    // Declared before the fields, whose initialisers pass it as parent; as their parent it also
    // deletes them.
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    int shortcuts = 0;

    KeyWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, &window, [this] { ++shortcuts; });
    }
    bool showFocused()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // The action has Qt's default window context, so Alt+X acts while this window is active
        // and would count nothing otherwise.
        if (!QTest::qWaitForWindowActive(&window)) return false;
        field->setFocus();
        return field->hasFocus();
    }
};

} // namespace

TEST(DropKeys, DroppedKeysAndTheShortcutsTheyLeave)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> install;
        QString typed;       // what "ab1" leaves in the field
        int shortcuts;       // Alt+X pressed in the field: how often the shortcut acted
    };
    // The filter sees Qt key codes, where a letter has its capital's code whatever its case. So
    // the range A to Z drops "ab", leaves "1", and takes in the X of Alt+X, giving 0; the digit
    // range leaves X out, giving 1.
    const Case cases[] = {
        {"no key taken, shortcuts claimed", [](QWidget* w) { ui::takeNoKeys(w); }, "", 0},
        {"no key taken, shortcuts act", [](QWidget* w) { ui::takeNoKeys(w, ui::Shortcuts::Act); }, "", 1},
        {"digits dropped", [](QWidget* w) { ui::dropKeys(w, [](int key) { return key >= '0' && key <= '9'; }); }, "ab",
         1},
        {"letters dropped, shortcuts claimed", [](QWidget* w) { ui::dropKeys(w, [](int key) { return key >= 'A' && key <= 'Z'; }); },
         "1", 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        KeyWindow f;
        tc.install(f.field);
        ASSERT_TRUE(f.showFocused());
        QTest::keyClicks(f.field, "ab1");
        EXPECT_EQ(f.field->text(), tc.typed);
        QTest::keyClick(f.field, Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(f.shortcuts, tc.shortcuts);
        // Tab always moves on.
        QTest::keyClick(f.field, Qt::Key_Tab);
        EXPECT_TRUE(f.next->hasFocus());
    }
}
