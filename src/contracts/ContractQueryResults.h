#pragma once
#include "contracts/ContractQueryBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace orv {

class Recordset;

// How the query manager shows a contract found by a search: 33 columns under five groups, with
// the stored codes turned into words and the date and subject numbers formatted.
namespace contractresults {

enum class Shown { Stored, TypeWord, NoticeUnit, NoticePeriod, SubjectNumber, YearMonth, Flag, Amount, Cycle, Number };

struct Column {
    const char* group;     // caption of the group the column opens, or nullptr
    const char* caption;
    const char* field;
    Shown shown;
    int textPosition;      // position of its caption in the Portuguese caption block, -1 none
};
inline constexpr int ColumnCount = 33;
const std::array<Column, ColumnCount>& columns();
// The groups: caption, first column, caption position in the Portuguese block.
struct Group {
    const char* caption;
    int firstColumn;
    int columnCount;
    int textPosition;
};
const std::array<Group, 5>& groups();

// "E" Expense, "C" Capital, "R" Revenue; anything else as stored.
QString contractTypeWord(const QString& stored);
// "1".."12" as the payment-cycle word; anything else as stored.
QString cycleWord(const QString& stored);
// A stored number shown through a digit mask such as "0000-000" or "0000-00": the number's
// digits fill the zeros from the right, the rest are zeros; a text that is not a whole number
// is shown as stored.
QString maskedNumber(const QString& stored, const QString& mask);
// "True" for a set yes/no flag ("Y"), else "False".
QString flagWord(const QString& stored);

// The texts of one row, in column order.
QStringList rowTexts(const Recordset& rs);

// Runs a search of the query manager on the contracts of the open company's database and gives
// the rows' texts. A search the engine or a value refuses gives no rows, rejected = true and in
// reason why.
QList<QStringList> search(const contractquery::Query& query, bool* rejected = nullptr, QString* reason = nullptr);

} // namespace contractresults
} // namespace orv
