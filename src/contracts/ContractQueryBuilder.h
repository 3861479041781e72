#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace orv {

// The search conditions of the query manager over the contracts of the open company: a list of
// field entries (a contract column with a negation, an operator and a value) and connectives
// (AND, OR and parentheses), turned into one SELECT on the Contracts table. Column names come
// only from the fixed field table and values reach the engine only as bound parameters, so
// nothing the user types becomes part of the statement's text.
namespace contractquery {

// One searchable field: caption, column, data type ('S' text, 'N' number or yes/no) and how the
// value is entered ('V' typed, 'Y' TRUE/FALSE, 'D' year and month, 'M' month, 'P' payment
// cycle, 'T' contract type).
struct Field {
    const char* caption;
    const char* column;
    char dataType;
    char inputKind;
};
inline constexpr int FieldCount = 29;
const std::array<Field, FieldCount>& fields();
// The English field captions, in field order.
QStringList englishCaptions();

enum class Connective { And, Or, Open, Close };
// " AND ", " OR ", " ( ", " ) "
QString connectiveSql(Connective c);
// "AND", "OR", "(", ")"
QString connectiveCaption(Connective c);

// The payment-cycle words, "Monthly" for 1 up to "Annual" for 12.
const QStringList& cycleNames();
// The operator list: "EQUAL TO", "LESS THAN", "GREATER THAN", "LIKE".
const QStringList& operatorNames();

// One entry of the condition list.
struct Entry {
    int field = -1;             // index into fields(); -1 for a connective
    Connective connective = Connective::And;
    QString negation;           // "0" IS, "1" IS NOT, empty when not chosen
    QString operatorCode;       // "0".."3", empty when not chosen
    QString value;              // as the value input stored it

    bool isField() const { return field >= 0; }
    // The column of a field entry, or the connective's text.
    QString sqlText() const;
    QString dataType() const;
};

// The conditions in the order entered: room for 101 entries.
class ConditionList {
public:
    static constexpr int Capacity = 101;

    // Adds an entry after the newest one; false when the list is full.
    bool addField(int field);
    bool addConnective(Connective c);
    // The choices of the value inputs go to the newest entry, whatever it is.
    void setNegation(int listIndex);
    void setOperator(int listIndex);
    void setValue(const QString& value);
    // Removes the newest entry (nothing when empty).
    void removeNewest();
    void clear();

    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }
    // Position of the newest entry (0 while the list is empty).
    int currentEntry() const { return m_entries.isEmpty() ? 0 : int(m_entries.size()) - 1; }
    const QList<Entry>& entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

// The operator of a field entry as it enters the statement: "= ", "<> ", "< ", ">= ", "> ",
// "<= ", " LIKE ", " NOT LIKE "; empty when no operator was chosen. Negation "1" (IS NOT)
// negates the operator; IS, or neither chosen, keeps it.
QString operatorSql(const QString& negation, const QString& operatorCode);

// The statement of a condition list.
struct Query {
    QString sql;            // with "?" for every value
    QVariantList params;    // the values, in order
    QString shownText;      // the statement with the values written in, for the user to read
    QString error;          // why the list cannot be run (no condition, a field without operator, a
                            // misplaced AND, OR or parenthesis, a value a field cannot take); empty
                            // when none
};
Query build(const ConditionList& list);

// The statement of an empty result: no company has the number "a".
QString emptyResultSql();

} // namespace contractquery
} // namespace orv
