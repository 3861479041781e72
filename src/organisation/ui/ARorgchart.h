#pragma once
#include "organisation/ui/FrameReport.h"

namespace orv {

// The organisation chart report: every cost center of the open fiscal year, grouped by type
// (main, summary, virtual, working), with its roll-up links, currency and translation flags,
// employees and salary account.
class ARorgchart : public reportframe::FrameReport {
public:
    ARorgchart();
    // The one instance of the run, made when first asked for.
    static ARorgchart& instance();

    void toolbarClick(const QString& toolCaption) override;

    // The detail-line counter of the shading (0 at the start of every group).
    int rowCounter() const { return m_rowCounter; }

protected:
    void buildLayout() override;
    void reportStart() override;

private:
    void groupHeader1Format();
    void detailFormat();

    int m_rowCounter = 0;
};

} // namespace orv
