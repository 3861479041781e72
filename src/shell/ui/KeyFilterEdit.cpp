#include "shell/ui/KeyFilterEdit.h"

#include "platform/ui/TypedText.h"
#include "common/KeyFilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace orv {

namespace {

// Pastes text into an eight-letter field as if it were typed: letters only, a to y in upper case,
// cut to the room the field has left once the selection is replaced.
void pasteTyped(QLineEdit* field, const QString& pasted)
{
    if (field->isReadOnly()) return;
    const int kept = int(field->text().size() - field->selectedText().size());
    const QString text = eightLetterText(pasted, kept);
    if (!text.isEmpty()) field->insert(text);
}

// The field's own context menu, whose Paste pastes as typed.
void showContextMenu(QLineEdit* field, const QPoint& globalPos)
{
    QMenu* menu = field->createStandardContextMenu();
    for (QAction* paste : menu->actions())
        if (paste->text().startsWith(QLineEdit::tr("&Paste"))) {
            paste->disconnect();
            QObject::connect(paste, &QAction::triggered, field,
                             [field] { pasteTyped(field, QGuiApplication::clipboard()->text()); });
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

} // namespace

KeyFilterEdit::KeyFilterEdit(QLineEdit* field) : QObject(field) {}

void KeyFilterEdit::install(QLineEdit* field, Kind kind)
{
    // Nothing makes a field longer than its column; pasted text is filtered in the eight-letter
    // fields, and nothing is dropped into them.
    field->setMaxLength(kind == Kind::EightLetters ? kEightLetterLength : kUserNameLength);
    if (kind == Kind::EightLetters) field->setAcceptDrops(false);
    // Ctrl or Meta alone with a key is a shortcut (select all, copy, cut, undo); Ctrl with Alt is
    // AltGr on some desktops, which types.
    ui::TypedKeyOptions options;
    options.shortcuts = Qt::ControlModifier | Qt::MetaModifier;
    options.shortcutsAlone = true;
    if (kind == Kind::EightLetters) {
        ui::filterTypedKeys(
            field, [](QChar& key, const QString& text) { return eightLetterKey(int(text.size()), key); }, options);
        field->installEventFilter(new KeyFilterEdit(field));
    } else {
        ui::filterTypedKeys(
            field, [](QChar&, const QString& text) { return userNameKey(int(text.size())); }, options);
    }
}

bool KeyFilterEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    if (event->type() == QEvent::ContextMenu) {
        showContextMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        // The middle button pastes the selection of the desktops that have one.
        if (QGuiApplication::clipboard()->supportsSelection())
            pasteTyped(field, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        pasteTyped(field, QGuiApplication::clipboard()->text());
        return true;
    }
    return false;
}

} // namespace orv
