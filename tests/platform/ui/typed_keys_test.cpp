/*
 * Checks how a per-field key filter treats typed characters, driving real line edits with
 * simulated key presses. A rule sees each filtered character with the field's text and answers
 * accept, discard, or discard and move on; it also logs what it was asked, so a test can tell a
 * key that bypassed the rule from one it refused. Only the cases that check focus show the window
 * first.
 */
#include "platform/ui/TypedText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A window with two fields; the first one filtered.
struct TwoFields {
    QWidget window;
    // Created in this order, which is also their Tab order, so moving on from the first reaches
    // the second. The window owns both.
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    QString seen;   // the characters the rule was asked about

    TwoFields()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    // Shows the window with the focus in the first field.
    bool showFocused()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget reports focus only in an active window, so the wait comes before setFocus().
        if (!QTest::qWaitForWindowActive(&window)) return false;
        first->setFocus();
        return first->hasFocus();
    }
    // A rule that takes digits and Backspace, and moves on once the field holds three characters.
    ui::KeyRule digits()
    {
        // The rule captures this fixture, so the fixture must outlive any key sent to the field.
        return [this](QChar& key, const QString& text) {
            seen += key;
            // The text is the one before this key: a third character still goes in, and the next
            // key moves on, whatever it is, Backspace included.
            if (text.size() >= 3) return KeyVerdict::DiscardAndMoveOn;
            return key.isDigit() || key == QChar(kBackspace) ? KeyVerdict::Accept : KeyVerdict::Discard;
        };
    }
};

} // namespace

TEST(TypedKeyFilter, TakesWhatTheRuleAcceptsAndMovesOnWhenItSaysSo)
{
    TwoFields f;
    ui::filterTypedKeys(f.first, f.digits());
    ASSERT_TRUE(f.showFocused());

    QTest::keyClicks(f.first, "1a2");
    EXPECT_EQ(f.first->text(), "12");
    QTest::keyClick(f.first, Qt::Key_Backspace);
    EXPECT_EQ(f.first->text(), "1");
    // Keys that only move pass unfiltered.
    QTest::keyClick(f.first, Qt::Key_Home);
    EXPECT_EQ(f.seen, QString("1a2") + QChar(kBackspace));

    QTest::keyClicks(f.first, "23");
    // Home left the cursor before the "1", so "23" lands in front of it.
    EXPECT_EQ(f.first->text(), "231");
    QTest::keyClick(f.first, '4');
    EXPECT_EQ(f.first->text(), "231");
    EXPECT_TRUE(f.second->hasFocus());
}

TEST(TypedKeyFilter, OptionsKeepEachWindowsShortcutsBackspaceAndMoveOn)
{
    {
        SCOPED_TRACE("shortcut modifiers pass untouched, others are filtered");
        TwoFields f;
        ui::filterTypedKeys(f.first, f.digits(), {Qt::ControlModifier});
        QTest::keyClick(f.first, 'b', Qt::ControlModifier);
        QTest::keyClick(f.first, 'b', Qt::AltModifier);
        EXPECT_EQ(f.seen, "b");
    }
    {
        SCOPED_TRACE("a shortcut modifier held alone: Ctrl with Alt (AltGr) or with Meta types");
        TwoFields f;
        ui::TypedKeyOptions options;
        options.shortcuts = Qt::ControlModifier | Qt::MetaModifier;
        options.shortcutsAlone = true;
        ui::filterTypedKeys(f.first, f.digits(), options);
        QTest::keyClick(f.first, 'a', Qt::ControlModifier);
        QTest::keyClick(f.first, 'b', Qt::MetaModifier);
        QTest::keyClick(f.first, 'c', Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(f.first, 'd', Qt::AltModifier);
        QTest::keyClick(f.first, 'e', Qt::ControlModifier | Qt::MetaModifier);
        // Ctrl or Meta alone bypasses the rule (a, b). Two modifiers together (c, e), or Alt,
        // which isn't listed (d), leave the key to the rule.
        EXPECT_EQ(f.seen, "cde");
    }
    {
        SCOPED_TRACE("Backspace passes without asking the rule");
        TwoFields f;
        f.first->setText("x");
        ui::filterTypedKeys(f.first, f.digits(), {Qt::NoModifier, true});
        f.first->end(false);
        QTest::keyClick(f.first, Qt::Key_Backspace);
        EXPECT_EQ(f.first->text(), "");
        // The rule would accept Backspace too, so only the empty log proves it wasn't asked.
        EXPECT_EQ(f.seen, "");
    }
    {
        SCOPED_TRACE("a rewritten character is typed instead of the key");
        TwoFields f;
        ui::filterTypedKeys(f.first, [](QChar& key, const QString&) {
            // The key is a reference, so this changes what gets typed.
            key = key.toUpper();
            return KeyVerdict::Accept;
        });
        QTest::keyClicks(f.first, "aB1");
        EXPECT_EQ(f.first->text(), "AB1");
    }
    {
        SCOPED_TRACE("a window's own move on replaces the Tab");
        TwoFields f;
        int movedOn = 0;
        ui::TypedKeyOptions options;
        options.moveOn = [&movedOn] { ++movedOn; };
        // Three characters already, so the first key typed triggers the move on.
        f.first->setText("123");
        ui::filterTypedKeys(f.first, f.digits(), options);
        ASSERT_TRUE(f.showFocused());
        QTest::keyClick(f.first, '4');
        EXPECT_EQ(movedOn, 1);
        // The callback only counts, so focus stays put.
        EXPECT_TRUE(f.first->hasFocus());
        EXPECT_EQ(f.first->text(), "123");
    }
}
