#include "subjects/ui/FrmDetInst.h"
#include "common/MessageText.h"

namespace orv {

FrmDetInst::FrmDetInst(FrmNewSubject* editor, QWidget* parent)
    : SubjectDetailWindow(editor,
                          {false, messageText(QStringLiteral("HF097005"), QStringLiteral("Detailed Instance * Usage Table")),
                           messageText(QStringLiteral("HF097005"), QStringLiteral("Detailed Instance * Usage table")),
                           messageText(QStringLiteral("HF097010"), QStringLiteral("Instances")),
                           QStringLiteral("###0.000"), FrmNewSubject::Instances, FrmNewSubject::Instances},
                          parent)
{
    setObjectName(QStringLiteral("FrmDetInst"));
}

} // namespace orv
