#pragma once
#include "data/Currency.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace orv {

class Database;

// One prepared statement kept for a whole walk: the calculators run the same look-up or the
// same update once per account, so the statement is compiled once and only its values change.
// Values are always bound parameters ("?", numbered from 1).
class BudgetStatement {
public:
    BudgetStatement(Database& db, const QString& sql);
    ~BudgetStatement();
    BudgetStatement(const BudgetStatement&) = delete;
    BudgetStatement& operator=(const BudgetStatement&) = delete;

    BudgetStatement& bindText(int index, const QString& value);
    BudgetStatement& bindInt(int index, qint64 value);
    BudgetStatement& bindReal(int index, double value);
    BudgetStatement& bindCurrency(int index, Currency value);
    BudgetStatement& bindNull(int index);
    BudgetStatement& bindValue(int index, const QVariant& value);

    // Steps to the next row of a select; false at the end (the statement then is reset on
    // the next bind or reset()).
    bool next();
    // Runs a statement that returns no rows and resets it for the next values.
    void exec();
    // Back to the start, keeping the bound values.
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    // Whether the column holds an INTEGER value.
    bool isInteger(int column) const;
    QString text(int column) const;
    // The column's bytes as stored (UTF-8), valid until the next step; a null view for Null.
    QByteArrayView bytes(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // An amount column: INTEGER ten-thousandths (a REAL is taken as ten-thousandths too).
    Currency currency(int column) const;
    // The same; a text column also sets textNumber to what the engine reads from the text as a
    // number, in ten-thousandths (as a Statement's amount reads it).
    Currency currency(int column, std::optional<qint64>& textNumber) const;
    // A yes/no column: BOOLEAN (-1/0) or a "Y"/"N", "True"/"False" text.
    bool yesNo(int column) const;
    QVariant value(int column) const;

private:
    void ensureReset();
    [[noreturn]] void fail(const QString& context) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    bool m_running = false;
};

} // namespace orv
