#pragma once
#include <QString>

namespace orv {

// True when the command may run at this moment (commandAccess); otherwise says why (exclamation,
// title "Orvanta") and is false. For a window before it opens, asks or starts a run.
bool requireCommand(const QString& toolId);

} // namespace orv
