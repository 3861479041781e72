#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// The refusal of a delete of a row that other rows name: "<what> can not be deleted while it is in
// use:" and what uses it, one a line; a long list shows its first twenty lines and how many more
// there are.
QString inUseRefusal(const QString& what, QStringList users);

} // namespace orv
