/*
 * Blanks a missing logo in the live session first, so the run's copy carries it too.
 */
#include "organisation/ui/FrameReport.h"

#include "data/Files.h"

namespace orv::reportframe {

void FrameReport::takeRunValues()
{
    Report::takeRunValues();
    Session& s = session();
    if (!fileExists(s.appPath + s.logoFile)) s.logoFile = QStringLiteral(" ");
    m_run = s;
}

} // namespace orv::reportframe
