#pragma once
#include "contracts/ui/Frmctnotes.h"

namespace orv {

// The note writer of the contract editor: Frmctnotes for the contract shown in the editor,
// which refreshes its count label and notes icon when a written note is counted.
class FrmctnotesM : public Frmctnotes {
    Q_OBJECT
public:
    explicit FrmctnotesM(const ContractKey& contract, std::function<void(int)> counted = {}, QWidget* parent = nullptr)
        : Frmctnotes(contract, std::move(counted), parent)
    {
        setObjectName("FrmctnotesM");
    }
};

} // namespace orv
