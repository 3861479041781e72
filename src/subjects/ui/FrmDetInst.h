#pragma once
#include "subjects/ui/SubjectDetailWindow.h"

namespace orv {

// "Detailed Instance * Usage Table": the instance detail lines against usage x instances; the
// variations go to the instance column of the seasonal boxes.
class FrmDetInst : public SubjectDetailWindow {
    Q_OBJECT
public:
    explicit FrmDetInst(FrmNewSubject* editor, QWidget* parent = nullptr);
};

} // namespace orv
