#pragma once
#include "organisation/ui/FrameReport.h"

namespace orv {

// The printed list of the company's contracts, two lines per contract under three levels of
// group headers that name the cost center, the account and the supplier. ARcontracts groups by
// cost center, account and supplier; ARcontracts1 by supplier, cost center and account.
class ContractListReport : public reportframe::FrameReport {
public:
    enum class Grouping { ByAccount, BySupplier };

    void toolbarClick(const QString& toolCaption) override;

    // The detail-line counter of the shading (0 at every outer group).
    int lineCounter() const { return m_lineCounter; }

protected:
    explicit ContractListReport(Grouping grouping);
    void buildLayout() override;
    void reportStart() override;

private:
    enum class Level { Center, Account, Supplier };
    Level levelAt(int group) const;
    void groupHeaderFormat(int group);
    void detailFormat();
    void detailBeforePrint();
    void pageFooterBeforePrint();

    Grouping m_grouping;
    int m_lineCounter = 0;
    QString m_code[3];   // the codes and names the group headers print now, by Level
    QString m_name[3];
};

} // namespace orv
