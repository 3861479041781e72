#pragma once
#include "subjects/ui/SubjectDetailWindow.h"

namespace orv {

// "Detailed Value * Usage Table": the value detail lines against usage x value; the variations
// go to the value column of the seasonal boxes.
class FrmDetvalue : public SubjectDetailWindow {
    Q_OBJECT
public:
    explicit FrmDetvalue(FrmNewSubject* editor, QWidget* parent = nullptr);
};

} // namespace orv
