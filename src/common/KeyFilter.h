#pragma once
#include <QChar>
#include <QString>

namespace orv {

// The key filter of the eight-letter fields (user IDs and passwords of the login and the two
// security windows), applied to each typed key:
// - a field that already holds eight characters takes no key at all (Backspace included), and
//   focus moves on to the next control as TAB would move it;
// - otherwise Backspace and the letters A to Z and a to z are taken, every other key is
//   discarded; a to y are turned into upper case, while z stays as typed.
enum class KeyVerdict { Accept, Discard, DiscardAndMoveOn };

inline constexpr int kEightLetterLength = 8;
inline constexpr char16_t kBackspace = 8;

// key is the typed character (Backspace as character 8); an accepted letter is rewritten in place.
KeyVerdict eightLetterKey(int fieldLength, QChar& key);

// Text pasted into an eight-letter field, as if its characters were typed one by one into a
// field holding fieldLength characters: letters only, a to y in upper case, and no more than
// the field has room for.
QString eightLetterText(const QString& pasted, int fieldLength);

// The name field of the security manager: a field holding 30 characters takes no further key
// and focus moves on; every other key passes.
inline constexpr int kUserNameLength = 30;
KeyVerdict userNameKey(int fieldLength);

} // namespace orv
