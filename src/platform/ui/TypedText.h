#pragma once
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace orv::ui {

// What a key filter measures a key against, so that a limit applies to the text the key leaves
// and not to the text before it.
//
// For Backspace and Delete: the text after the key (the selection, or the character before or
// after the cursor, removed). For a typed character: the text it is inserted into, that is the
// text with the selection removed. Any other key: the text as it stands.
QString textForKey(const QLineEdit* edit, const QKeyEvent* key);

} // namespace orv::ui
