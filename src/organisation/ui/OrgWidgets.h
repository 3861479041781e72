#pragma once
#include "platform/ui/TypedText.h"

#include <QStringList>

#include <QObject>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace orv::org {

// The typed keys of the organisation windows: Ctrl or Alt with a key is a shortcut, not typing.
inline constexpr Qt::KeyboardModifiers kOrgShortcuts = Qt::ControlModifier | Qt::AltModifier;

// Moves the focus on to the next control, as a Tab key would, whenever the text of the field
// reaches length characters (typed or pasted) while the field has the focus.
void advanceWhenFull(QLineEdit* field, std::function<int()> length);

} // namespace orv::org
