#pragma once
#include <QString>
#include <exception>

namespace orv {

// The text of a failed step: a database error as its cause in the user's words (when its number
// tells one) and its number, " - " and description; a file error as its text, anything else as
// its message.
QString failureText(const std::exception& e);

// Reports a step that failed through the message seam (critical icon): what could not be
// done, then the cause.
void reportFailure(const QString& title, const QString& what, const std::exception& e);

} // namespace orv
