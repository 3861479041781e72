/*
 * Asks the overload that collects messages and, on a refusal, shows what it collected.
 */
#include "access/ui/RequireCommand.h"

#include "access/CommandAccess.h"
#include "platform/ui/ShowRunMessages.h"

namespace orv {

bool requireCommand(const QString& toolId)
{
    RunMessages refused;
    if (requireCommand(toolId, refused)) return true;
    ui::showRunMessages(refused);
    return false;
}

} // namespace orv
