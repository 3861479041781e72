#include "common/MessageText.h"

#include "common/InterfaceTexts.h"
#include "data/Session.h"

#include <exception>

namespace orv {

QString messageText(const QString& key, const QString& english)
{
    if (session().language != 1) return english;
    try {
        const std::optional<QString> text = lookupText(key);
        return text && !text->trimmed().isEmpty() ? *text : english;
    } catch (const std::exception&) {
        // A message is never kept from the user for want of its translation.
        return english;
    }
}

QString flagText(bool flag)
{
    return flag ? messageText(QStringLiteral("HF035007"), QStringLiteral("True"))
                : messageText(QStringLiteral("HF035008"), QStringLiteral("False"));
}

} // namespace orv
