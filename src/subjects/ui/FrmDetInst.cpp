/*
 * Configures the shared subject detail window for instances: amounts show three decimals
 * ("###0.000"), and both column arguments name the editor's Instances column.
 */
#include "subjects/ui/FrmDetInst.h"

namespace orv {

FrmDetInst::FrmDetInst(FrmNewSubject* editor, QWidget* parent)
    : SubjectDetailWindow(editor,
                          {false, QStringLiteral("Detailed Instance * Usage Table"),
                           QStringLiteral("Detailed Instance * Usage table"), QStringLiteral("Instances"),
                           QStringLiteral("###0.000"), FrmNewSubject::Instances, FrmNewSubject::Instances},
                          parent)
{
    setObjectName(QStringLiteral("FrmDetInst"));
}

} // namespace orv
