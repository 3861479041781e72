#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace orv {

// What the report windows look up beside the rows they print.

// The names of the cost centers of the open fiscal year by number; a center without a stored
// name is left out.
QHash<QString, QString> costCenterNames();
// The same of the fiscal-year file at a path (a report laid out on a worker thread).
QHash<QString, QString> costCenterNames(const QString& yearFile);

// The descriptions of the report manager's reports 1 to count: the texts "HF0110" + the number in
// two digits of the interface language's table in "language.mdb". A text that is not there stays
// one blank; when the language database can not be read, the descriptions not yet read do.
QStringList readReportDescriptions(int count);

} // namespace orv
