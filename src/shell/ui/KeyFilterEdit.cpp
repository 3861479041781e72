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

// Keys that produce a character for the field (Backspace included); the others, shortcuts such
// as Ctrl+A, Ctrl+C or Ctrl+Z among them, are left alone. Ctrl with Alt is AltGr on some
// desktops, which types.
bool typesCharacter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (shortcut == Qt::ControlModifier || shortcut == Qt::MetaModifier) return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false;
    case Qt::Key_Backspace:
        return true;
    default:
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
}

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

// Moves focus on from the field, as TAB would.
void moveOn(QLineEdit* field)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(field, &tab);
}

} // namespace

KeyFilterEdit::KeyFilterEdit(QLineEdit* field, Kind kind) : QObject(field), m_kind(kind) {}

void KeyFilterEdit::install(QLineEdit* field, Kind kind)
{
    // Nothing makes a field longer than its column; pasted text is filtered in the eight-letter
    // fields, and nothing is dropped into them.
    field->setMaxLength(kind == Kind::EightLetters ? kEightLetterLength : kUserNameLength);
    if (kind == Kind::EightLetters) field->setAcceptDrops(false);
    field->installEventFilter(new KeyFilterEdit(field, kind));
}

bool KeyFilterEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    if (m_kind == Kind::EightLetters) {
        if (event->type() == QEvent::ContextMenu) {
            showContextMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            // The middle button pastes the selection of the desktops that have one.
            if (QGuiApplication::clipboard()->supportsSelection())
                pasteTyped(field, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_kind == Kind::EightLetters && key->matches(QKeySequence::Paste)) {
        pasteTyped(field, QGuiApplication::clipboard()->text());
        return true;
    }
    if (!typesCharacter(key)) return false;

    const int length = int(ui::textForKey(field, key).size());
    if (m_kind == Kind::UserName) {
        if (userNameKey(length) == KeyVerdict::Accept) return false;
        moveOn(field);
        return true;
    }

    QChar c = key->key() == Qt::Key_Backspace ? QChar(kBackspace) : key->text().at(0);
    switch (eightLetterKey(length, c)) {
    case KeyVerdict::DiscardAndMoveOn:
        moveOn(field);
        return true;
    case KeyVerdict::Discard:
        return true;
    case KeyVerdict::Accept:
        if (c.unicode() == kBackspace) return false;
        field->insert(QString(c));
        return true;
    }
    return true;
}

} // namespace orv
