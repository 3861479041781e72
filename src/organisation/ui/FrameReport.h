#pragma once
#include "data/Session.h"
#include "platform/report/Report.h"

namespace orv::reportframe {

// A report of the company's frame (ReportFrame.h) laid out on a thread of its own, the windows
// answering their user meanwhile: its events read the session as the run took it (runSession()),
// open the files it names (open()), and touch no widget.
class FrameReport : public report::Report {
protected:
    bool layoutOffGuiThread() const override { return true; }
    // Takes a copy of the session (and the engine's values) on the application's thread as a run
    // starts; a logo file that is not there is blanked in the session for the run.
    void takeRunValues() override;
    Session& runSession() { return m_run; }
    const Session& runSession() const { return m_run; }
    // The open year's file of the run.
    QString yearDatabase() const { return m_run.appPath + m_run.fyDatabaseFile; }

private:
    Session m_run;
};

} // namespace orv::reportframe
