#pragma once
#include "contracts/ui/ContractListReport.h"

namespace orv {

// "Contracts - List by account": the company's contracts grouped by cost center, account and
// supplier.
class ARcontracts : public ContractListReport {
public:
    ARcontracts() : ContractListReport(Grouping::ByAccount) { name = QStringLiteral("ARcontracts"); }
    // The one instance of the run, made when first asked for.
    static ARcontracts& instance();
};

} // namespace orv
