#include "shell/ui/KeyFilterEdit.h"

#include "platform/ui/TypedText.h"
#include "common/KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace orv {

namespace {

// Keys that produce a character for the field (Backspace included); the others are left alone.
bool typesCharacter(const QKeyEvent* key)
{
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
        return !key->text().isEmpty();
    }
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
    // Pasted text is not filtered, but it cannot make a field longer than its column.
    field->setMaxLength(kind == Kind::EightLetters ? kEightLetterLength : kUserNameLength);
    field->installEventFilter(new KeyFilterEdit(field, kind));
}

bool KeyFilterEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!field || !typesCharacter(key)) return false;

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
