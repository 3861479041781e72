/*
 * Decides key by key what a length-limited field takes; pasted text runs through the same letter
 * rule as typing.
 */
#include "common/KeyFilter.h"

namespace orv {

KeyVerdict eightLetterKey(int fieldLength, QChar& key)
{
    if (fieldLength >= kEightLetterLength) return KeyVerdict::DiscardAndMoveOn;
    const char16_t c = key.unicode();
    if (c == kBackspace) return KeyVerdict::Accept;
    if (c >= u'A' && c <= u'Z') return KeyVerdict::Accept;
    if (c >= u'a' && c <= u'z') {
        // The upper-casing stops at "y": a typed "z" is kept in lower case.
        if (c <= u'y') key = QChar(char16_t(c - (u'a' - u'A')));
        return KeyVerdict::Accept;
    }
    return KeyVerdict::Discard;
}

QString eightLetterText(const QString& pasted, int fieldLength)
{
    QString taken;
    for (QChar c : pasted) {
        // Skipped here because the key rule accepts Backspace, which would otherwise be added to
        // the text.
        if (c.unicode() == kBackspace) continue;
        // Counts what was already taken: with 6 characters in the field, "a1bc" yields "AB", as c
        // meets a full field.
        const KeyVerdict verdict = eightLetterKey(fieldLength + int(taken.size()), c);
        if (verdict == KeyVerdict::DiscardAndMoveOn) break;
        if (verdict == KeyVerdict::Accept) taken += c;
    }
    return taken;
}

KeyVerdict userNameKey(int fieldLength)
{
    return fieldLength >= kUserNameLength ? KeyVerdict::DiscardAndMoveOn : KeyVerdict::Accept;
}

} // namespace orv
