#include "platform/ui/ShowRunMessages.h"

#include "platform/Desktop.h"

namespace orv::ui {

void showRunMessages(const RunMessages& messages)
{
    for (const RunMessage& m : messages.list) msgBox(m.text, m.buttons, m.kind, m.title);
}

} // namespace orv::ui
