#pragma once
#include "organisation/ui/GroupEditor.h"

namespace orv {

// "Personal Groups Editor": the rows of table PersonalGroup.
class frmPgroup : public GroupEditor {
    Q_OBJECT
public:
    explicit frmPgroup(QWidget* parent = nullptr) : GroupEditor(false, parent) {}
};

} // namespace orv
