#include "organisation/ui/OrgWidgets.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace orv::org {

void advanceWhenFull(QLineEdit* field, std::function<int()> length)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field, length](const QString& text) {
        const int n = length();
        if (n > 0 && text.size() == n && field->hasFocus()) {
            QWidget* next = field->nextInFocusChain();
            while (next && next != field && !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            if (next && next != field) next->setFocus(Qt::TabFocusReason);
        }
    });
}

} // namespace orv::org
