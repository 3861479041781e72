#pragma once
#include <QString>

namespace orv::bench {

// Writes a movement file of April in the shipped format over the open synthetic year: an
// account of the year (its numbers begin with the expense code "4"; one line in a thousand
// names an account the center does not have yet) on the debit side, a balance account without
// a type code on the credit side, amounts in hundredths as the tutorial company writes them.
// The lines come in runs of one center, as an accounting system sorts them.
void writeMovementFile(const QString& path, qint64 lines);

} // namespace orv::bench
