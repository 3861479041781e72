#pragma once

namespace orv {

// What msgBox does on the application's thread before each message shows: the windows bring
// what they show up to date (the progress bars of a run draw their last numbers), so that a
// message never stands beside a bar that has not shown the step before it. One at a time;
// nullptr for none. Returns the previous one.
using BeforeMessage = void (*)();
BeforeMessage setBeforeMessage(BeforeMessage f);

} // namespace orv
