#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace orv {

class DbError;

// The monthly percentages that the salary calculator applies, as their two small windows edit
// them: the bonus table (rows "b1" and "b2": the account, January..December, "Total %") or the
// salary review row "m1" of merit (January..December, "Total %"). The total is the sum of the
// row's twelve cells, each read as a number from its text; a total above 100 is marked
// ("Above Limit"). Changes are written at once; a change the database refuses stays in its cell,
// pending, until storePending() writes it or dropPending() puts the stored value back.
class MonthPercentModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Table { Bonus, Merit };
    explicit MonthPercentModel(Table table, QObject* parent = nullptr);

    Table table() const { return m_table; }
    // The first month column (1 for the bonus table, whose column 0 is the account) and the
    // total column.
    int firstMonthColumn() const { return m_table == Table::Bonus ? 1 : 0; }
    int totalColumn() const { return firstMonthColumn() + 12; }
    // The row's total of percentages.
    double total(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Writes the changes the database refused before, in the order they were made; false (the
    // refusal through onWriteRefused) when it refuses one again, which stays pending with those
    // after it.
    bool storePending();
    // Puts the stored values back in the cells of the pending changes.
    void dropPending();
    bool hasPending() const { return !m_pending.empty(); }
    // The account a bonus row is for as the table holds it: a change of it that waits for the
    // database aside.
    QString storedAccount(int row) const;
    // Called when the database refuses a change of a row with the error.
    std::function<void(int row, const DbError& error)> onWriteRefused;

private:
    // A change the database refused: the cell, its statement and value, the text it showed before.
    struct Pending {
        int row;
        int column;
        QString sql;
        QVariant value;
        QString before;
    };
    QString& cellText(int row, int column);
    void cellChanged(int row, int column);

    struct Row {
        qint64 rowId = 0;
        QString account;
        std::array<QString, 12> months; // as text, the way the cells hold them
    };
    Table m_table;
    std::vector<Row> m_rows;
    std::vector<Pending> m_pending;
};

} // namespace orv
