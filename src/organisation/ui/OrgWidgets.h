#pragma once
#include "platform/ui/TypedText.h"

#include <QStringList>

#include <QObject>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace orv::org {

// The typed keys of the organisation windows: Ctrl or Alt with a key is a shortcut, not typing.
inline constexpr Qt::KeyboardModifiers kOrgShortcuts = Qt::ControlModifier | Qt::AltModifier;

// Moves the focus on to the next control, as a Tab key would, whenever the text of the field
// reaches length characters (typed or pasted) while the field has the focus.
void advanceWhenFull(QLineEdit* field, std::function<int()> length);

// The navigator bar of a grid: its caption and buttons that move to the first, previous, next
// and last row; with a delete button ("Delete") when onDelete is set.
class RecordNavigator : public QWidget {
public:
    RecordNavigator(QTableWidget* grid, const QString& caption, QWidget* parent);
    void setDeleteAction(std::function<void()> onDelete);

private:
    QTableWidget* m_grid;
};

} // namespace orv::org
