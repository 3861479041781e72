#pragma once
#include "organisation/ui/GroupEditor.h"

namespace orv {

// "Corporate Groups Editor": the rows of table CorpGroup.
class frmCgroup : public GroupEditor {
    Q_OBJECT
public:
    explicit frmCgroup(QWidget* parent = nullptr) : GroupEditor(true, parent) {}
};

} // namespace orv
