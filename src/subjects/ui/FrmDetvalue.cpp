/*
 * Configures the shared subject detail window for values: amounts show two decimals ("###0.00"),
 * and both column arguments name the editor's Value column.
 */
#include "subjects/ui/FrmDetvalue.h"

namespace orv {

FrmDetvalue::FrmDetvalue(FrmNewSubject* editor, QWidget* parent)
    : SubjectDetailWindow(editor,
                          {true, QStringLiteral("Detailed Value * Usage Table"), QStringLiteral("Detailed Value * Usage table"),
                           QStringLiteral("Value $"), QStringLiteral("###0.00"), FrmNewSubject::Value, FrmNewSubject::Value},
                          parent)
{
    setObjectName(QStringLiteral("FrmDetvalue"));
}

} // namespace orv
