#pragma once
#include <QString>
#include <exception>

namespace orv {

// A whole message for a failure that is not the engine's (a missing file, a failed export), in
// the form of DbError::message: what was not done, why in words, what was kept, and the
// system's own text last. Empty parts are left out.
QString failureMessage(const QString& notDone, const QString& why, const QString& kept = {},
                       const QString& detail = {});
// The message of a failure caught as an exception: a DbError's own message, otherwise the
// exception's text as the reason.
QString failureMessage(const std::exception& e, const QString& notDone, const QString& kept = {});

} // namespace orv
