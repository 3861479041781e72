#include "platform/ui/TypedText.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orv::ui {

QString textForKey(const QLineEdit* edit, const QKeyEvent* key)
{
    QString text = edit->text();
    if (edit->hasSelectedText()) {
        const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                           (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (edits) text.remove(edit->selectionStart(), edit->selectedText().size());
        return text;
    }
    const int cursor = edit->cursorPosition();
    if (key->key() == Qt::Key_Backspace && cursor > 0) text.remove(cursor - 1, 1);
    else if (key->key() == Qt::Key_Delete && cursor < text.size()) text.remove(cursor, 1);
    return text;
}

} // namespace orv::ui
