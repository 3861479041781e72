/*
 * Passes run messages on to msgBox with their own text, buttons, kind and title, one after the
 * other.
 */
#include "platform/ui/ShowRunMessages.h"

#include "platform/Desktop.h"

namespace orv::ui {

void showRunMessages(const RunMessages& messages)
{
    for (const RunMessage& m : messages.list) askRunQuestion(m);
}

MsgResult askRunQuestion(const RunMessage& question)
{
    return msgBox(question.text, question.buttons, question.kind, question.title);
}

} // namespace orv::ui
