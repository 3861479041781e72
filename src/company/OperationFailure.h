#pragma once
#include "platform/RunMessages.h"

#include <QString>
#include <exception>

namespace orv {

// The text of a failed step: a database error as its cause in the user's words (when its number
// tells one) and its number, " - " and description; a file error as its text, anything else as
// its message.
QString failureText(const std::exception& e);

// Adds the message of a step that failed to messages (critical icon, title): what could not be
// done, then the cause.
void reportFailure(RunMessages& messages, const QString& title, const QString& what, const std::exception& e);

// Whether the user may run the command toolId now (CommandAccess); when not, the message that
// says why (exclamation, title "Orvanta"), for the window to say. Empty when the command may run.
RunMessages commandRefusal(const QString& toolId);

} // namespace orv
