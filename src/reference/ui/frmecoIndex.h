#pragma once
#include "reference/ui/ReferenceWidgets.h"

namespace orv {

// The economic index editor: the indexes of currency.mdb in one editable grid. The built-in
// index "000" (no index) is never edited or deleted.
class frmecoIndex : public refui::RowsWindow {
    Q_OBJECT
public:
    explicit frmecoIndex(QWidget* parent = nullptr);

private:
    bool isBuiltInRow(int row) const;
    void deleteCurrent();
};

} // namespace orv
