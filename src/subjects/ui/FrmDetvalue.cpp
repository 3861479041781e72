#include "subjects/ui/FrmDetvalue.h"
#include "common/MessageText.h"

namespace orv {

FrmDetvalue::FrmDetvalue(FrmNewSubject* editor, QWidget* parent)
    : SubjectDetailWindow(editor,
                          {true, messageText(QStringLiteral("HF097004"), QStringLiteral("Detailed Value * Usage Table")),
                           messageText(QStringLiteral("HF097004"), QStringLiteral("Detailed Value * Usage table")),
                           messageText(QStringLiteral("HF097009"), QStringLiteral("Value $")), QStringLiteral("###0.00"),
                           FrmNewSubject::Value, FrmNewSubject::Value},
                          parent)
{
    setObjectName(QStringLiteral("FrmDetvalue"));
}

} // namespace orv
