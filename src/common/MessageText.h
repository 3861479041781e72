#pragma once
#include <QString>

namespace orv {

// The text of a message in the interface language: in Portuguese the text stored under key in the
// language database (as the group windows' row checks read theirs), in English (or when the key
// is missing or the language database can not be read) the English text given. "%1", "%2"... in
// either stand for what the caller fills in with arg().
QString messageText(const QString& key, const QString& english);

// The word a list or a property row shows for a yes/no flag in the interface language ("True",
// "Verdadeiro").
QString flagText(bool flag);

} // namespace orv
