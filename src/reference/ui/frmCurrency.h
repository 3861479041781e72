#pragma once
#include "reference/ui/ReferenceWidgets.h"

namespace orv {

// The currency editor: the currencies of currency.mdb in one editable grid.
class frmCurrency : public refui::RowsWindow {
    Q_OBJECT
public:
    explicit frmCurrency(QWidget* parent = nullptr);

private:
    void deleteCurrent();
};

} // namespace orv
