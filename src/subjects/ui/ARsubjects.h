#pragma once
#include "organisation/ui/FrameReport.h"

namespace orv {

// The subjects list: every subject of the open fiscal year on one line (id, name, instances,
// value, cycle code, start and end), in id order, the reserved subject included.
class ARsubjects : public reportframe::FrameReport {
public:
    ARsubjects();
    // The one instance of the run.
    static ARsubjects& instance();
    void toolbarClick(const QString& toolCaption) override;

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void detailFormat();

    int m_lineCounter = 0;
};

} // namespace orv
