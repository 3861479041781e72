/*
 * Turns the answer to a message box into leave to close, running at most one of the two callbacks.
 */
#include "organisation/ui/UnsavedEntry.h"

#include "platform/Desktop.h"

namespace orv {

bool mayCloseWithUnsavedEntry(const QString& question, const QString& title, const std::function<bool()>& store,
    const std::function<void()>& drop)
{
    switch (msgBox(question, MsgButtons::YesNoCancel, MsgIcon::Question, title)) {
    case MsgResult::Yes:
        return store();
    case MsgResult::No:
        drop();
        return true;
    // Neither callback has run, so the entry is untouched.
    default:
        return false;
    }
}

} // namespace orv
