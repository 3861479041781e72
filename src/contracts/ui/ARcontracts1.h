#pragma once
#include "contracts/ui/ContractListReport.h"

namespace orv {

// "Contracts - List by suppliers": the company's contracts grouped by supplier, cost center and
// account.
class ARcontracts1 : public ContractListReport {
public:
    ARcontracts1() : ContractListReport(Grouping::BySupplier) { name = QStringLiteral("ARcontracts1"); }
    // The one instance of the run, made when first asked for.
    static ARcontracts1& instance();
};

} // namespace orv
