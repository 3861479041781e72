#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

namespace orv {

// The rows of table WEDRules of the open fiscal year (stored order) as the rule editor shows
// them, twelve columns: ID, cost center and rule, account and rule, amount and rule, voucher
// and rule, start, day and rule. Every change is written to the table at once; the last row is
// empty and becomes a new rule, with a generated number, when a cell of it is set.
class WedRulesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WedRulesModel(QObject* parent = nullptr);

    static const QStringList& operators();
    // The field of a column.
    static QString field(int column);

    void reload();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    bool isNewRow(int row) const { return row == m_rows.size(); }

private:
    struct Row {
        qint64 rowId = -1;
        QVariantList values;
    };
    QList<Row> m_rows;
    QStringList m_headers;
};

} // namespace orv
