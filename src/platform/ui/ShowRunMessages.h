#pragma once
#include "platform/RunMessages.h"

namespace orv::ui {

// Says the messages a run handed back, one box each (its buttons, answer unused), in their order, through
// the message seam (msgBox). The window calls it once the run has ended.
void showRunMessages(const RunMessages& messages);

// Asks a question a run handed back (its buttons) through the message seam and gives the answer.
MsgResult askRunQuestion(const RunMessage& question);

} // namespace orv::ui
