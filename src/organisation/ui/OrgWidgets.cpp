/*
 * Connects a line edit's text changes to the focus chain, for fields of fixed length.
 */
#include "organisation/ui/OrgWidgets.h"

#include "platform/ui/TabChain.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace orv::org {

void advanceWhenFull(QLineEdit* field, std::function<int()> length)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field, length](const QString& text) {
        // Asked again at every change, so the length may vary; zero or less never moves the focus.
        const int n = length();
        if (n > 0 && text.size() == n && field->hasFocus()) ui::focusNextControl(field);
    });
}

} // namespace orv::org
