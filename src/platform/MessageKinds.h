#pragma once

namespace orv {

// Buttons, icon and answer of a message box. Apart from the message seam (Desktop.h) so that
// logic can name the kind of a message it hands back in its result without reaching the seam.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

} // namespace orv
