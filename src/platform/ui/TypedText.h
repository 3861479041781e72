#pragma once
#include "common/KeyFilter.h"

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace orv::ui {

class WrappedField;

// What a key filter measures a key against, so that a limit applies to the text the key leaves
// and not to the text before it.
//
// For Backspace and Delete: the text after the key (the selection, or the character before or
// after the cursor, removed). For a typed character: the text it is inserted into, that is the
// text with the selection removed. Any other key: the text as it stands.
QString textForKey(const QLineEdit* edit, const QKeyEvent* key);
QString textForKey(const WrappedField* field, const QKeyEvent* key);

// The verdict on one typed character (Backspace as character 8) given the text textForKey gives
// for it. A rule may rewrite the character it accepts: the rewritten one is typed instead.
using KeyRule = std::function<KeyVerdict(QChar& key, const QString& text)>;

// A key rule from a yes/no test: the key is taken or discarded.
KeyRule acceptWhen(std::function<bool(QChar key, const QString& text)> test);

// A key of a number: digits, Backspace, the session's decimal separator and, when minus, "-".
bool numberKey(QChar key, bool minus = true);

// The character a key types (Backspace as character 8), or a null character for a key that only
// moves, confirms or deletes forward. Whether the key is a shortcut is not looked at.
QChar typedCharacter(const QKeyEvent* key);

// How a typed-key filter treats what its rule does not decide.
struct TypedKeyOptions {
    // Characters typed with any of these modifiers are shortcuts and pass untouched.
    Qt::KeyboardModifiers shortcuts = Qt::NoModifier;
    // Backspace always acts; the rule sees typed characters only.
    bool backspacePasses = false;
    // What a key discarded with DiscardAndMoveOn does; none: the focus moves on as Tab moves it.
    std::function<void()> moveOn = {};
    // A character is a shortcut only when one modifier of shortcuts is held alone of Ctrl, Alt and
    // Meta: Ctrl with Alt is AltGr on some desktops, which types.
    bool shortcutsAlone = false;
};

// Filters the characters typed into a line edit by rule (Backspace as character 8); keys that
// only move, confirm or delete forward pass untouched.
void filterTypedKeys(QLineEdit* field, KeyRule rule, TypedKeyOptions options = {});
// The same for a field that wraps its text.
void filterTypedKeys(WrappedField* field, KeyRule rule, TypedKeyOptions options = {});

} // namespace orv::ui
