/*
 * Lets a rule judge each typed character before a text field receives it. An event filter turns
 * the key press into a character, works out what the key leaves of the present text, and hands
 * both to the rule; the verdict lets the key through, replaces it, drops it, or drops it and moves
 * on. Line edits and wrapped fields share the filter and differ only in how their text is read and
 * inserted.
 */
#include "platform/ui/TypedText.h"

#include "data/Session.h"
#include "platform/ui/WrappedField.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace orv::ui {

namespace {

// The text a key leaves from a text, its selection (start and length) and its cursor.
QString textAfterKey(QString text, int selectionStart, int selectionLength, int cursor, const QKeyEvent* key)
{
    // An editing key removes the whole selection: with "23" selected in "1234", typing 5 leaves
    // "14". Other keys, such as arrows, leave the text whole.
    if (selectionLength > 0) {
        const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                           (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (edits) text.remove(selectionStart, selectionLength);
        return text;
    }
    if (key->key() == Qt::Key_Backspace && cursor > 0) text.remove(cursor - 1, 1);
    else if (key->key() == Qt::Key_Delete && cursor < text.size()) text.remove(cursor, 1);
    // A printable key's own character is not added: the result is the text it would join.
    return text;
}

} // namespace

QString textForKey(const QLineEdit* edit, const QKeyEvent* key)
{
    // Without a selection selectionStart() is -1, so 0 is passed instead.
    return textAfterKey(edit->text(), edit->hasSelectedText() ? edit->selectionStart() : 0,
                        edit->hasSelectedText() ? int(edit->selectedText().size()) : 0, edit->cursorPosition(), key);
}

QString textForKey(const WrappedField* field, const QKeyEvent* key)
{
    const QTextCursor cursor = field->textCursor();
    return textAfterKey(field->text(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                        cursor.position(), key);
}

// Gives a null character for keys that type nothing printable, such as arrows, Enter and Delete;
// the filter passes these on without asking the rule.
QChar typedCharacter(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace) return QChar(kBackspace);
    const QString t = key->text();
    return !t.isEmpty() && t.at(0).isPrint() ? t.at(0) : QChar();
}

namespace {

bool isShortcut(const QKeyEvent* key, const TypedKeyOptions& options)
{
    // Without shortcutsAlone, one listed modifier among those held is enough. With it, exactly one
    // of Ctrl, Alt and Meta must be held, so Ctrl+Alt, which some keyboard layouts use to type
    // characters, counts as typing. Shift is left out of that count.
    if (!options.shortcutsAlone) return key->modifiers() & options.shortcuts;
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (held == Qt::ControlModifier || held == Qt::AltModifier || held == Qt::MetaModifier) &&
           (held & options.shortcuts);
}

class TypedKeyFilter : public QObject {
public:
    // textFor: the text a key leaves in the field; insert: types a text into it.
    TypedKeyFilter(QWidget* field, std::function<QString(const QKeyEvent*)> textFor,
                   std::function<void(const QString&)> insert, KeyRule rule, TypedKeyOptions options)
        : QObject(field), m_field(field), m_textFor(std::move(textFor)), m_insert(std::move(insert)),
          m_rule(std::move(rule)), m_options(std::move(options))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const QChar typed = typedCharacter(key);
        if (typed.isNull()) return false;
        // Backspace is decided by backspacePasses alone; its modifiers are not looked at.
        if (typed == QChar(kBackspace) ? m_options.backspacePasses : isShortcut(key, m_options)) return false;
        QChar c = typed;
        // The rule gets c by reference and may change it, so the original stays in typed for
        // comparison.
        switch (m_rule(c, m_textFor(key))) {
        case KeyVerdict::Accept:
            // An unchanged character is left to the field's own key handling. A changed one is
            // inserted here, in place of any selection, and the original key is swallowed.
            if (c == typed) return false;
            m_insert(QString(c));
            return true;
        case KeyVerdict::Discard: return true;
        case KeyVerdict::DiscardAndMoveOn:
            if (m_options.moveOn) {
                m_options.moveOn();
            } else {
                // This Tab comes back through the same filter, which lets it pass because it
                // carries no printable text.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(m_field, &tab);
            }
            return true;
        }
        return false;
    }

private:
    QWidget* m_field;
    std::function<QString(const QKeyEvent*)> m_textFor;
    std::function<void(const QString&)> m_insert;
    KeyRule m_rule;
    TypedKeyOptions m_options;
};

} // namespace

// Judges the key alone, not the text around it. With a decimal separator of "," a comma is
// accepted and a point refused; with none set, the point is accepted.
bool numberKey(QChar key, bool minus)
{
    if (key.isDigit() || key == QChar(kBackspace)) return true;
    if (minus && key == '-') return true;
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep;
    return key == sep.at(0);
}

// The test gets a copy of the character, so a rule made here can neither replace a key nor move
// the focus on.
KeyRule acceptWhen(std::function<bool(QChar, const QString&)> test)
{
    return [test = std::move(test)](QChar& key, const QString& text) {
        return test(key, text) ? KeyVerdict::Accept : KeyVerdict::Discard;
    };
}

void filterTypedKeys(QLineEdit* field, KeyRule rule, TypedKeyOptions options)
{
    // The field is the filter's parent and deletes it, so the pointer held by both lambdas stays
    // valid as long as the filter lives.
    field->installEventFilter(new TypedKeyFilter(
        field, [field](const QKeyEvent* key) { return textForKey(field, key); },
        [field](const QString& text) { field->insert(text); }, std::move(rule), std::move(options)));
}

void filterTypedKeys(WrappedField* field, KeyRule rule, TypedKeyOptions options)
{
    field->installEventFilter(new TypedKeyFilter(
        field, [field](const QKeyEvent* key) { return textForKey(field, key); },
        [field](const QString& text) { field->insertPlainText(text); }, std::move(rule), std::move(options)));
}

} // namespace orv::ui
