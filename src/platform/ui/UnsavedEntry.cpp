#include "platform/ui/UnsavedEntry.h"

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
    default:
        return false;
    }
}

QString refusedEditKept()
{
    return QStringLiteral("The window keeps the change and offers to store it again when you leave the row and when "
                          "you close the window.");
}

bool mayCloseWithRefusedEdit(QString refusal, const QString& title, const std::function<QString()>& store,
    const std::function<void()>& drop)
{
    if (refusal.isEmpty()) refusal = store();
    while (!refusal.isEmpty()) {
        const QString question = refusal + QStringLiteral("\r\n\r\nStore the change now (Yes), discard it and close "
                                                          "the window (No), or stay in the window (Cancel)?");
        switch (msgBox(question, MsgButtons::YesNoCancel, MsgIcon::Question, title)) {
        case MsgResult::Yes:
            refusal = store();
            break;
        case MsgResult::No:
            drop();
            return true;
        default:
            return false;
        }
    }
    return true;
}

} // namespace orv
