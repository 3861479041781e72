#pragma once
#include "platform/ui/UnsavedEntry.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>

namespace orv {

// The rows of table WEDRules of the open fiscal year (stored order) as the rule editor shows
// them, twelve columns: ID, cost center and rule, account and rule, amount and rule, voucher
// and rule, start, day and rule. Every change is written to the table at once; the last row is
// empty and becomes a new rule, with a generated number, when a cell of it is set. A value the
// database refuses stays in its cell, held, until it is stored (a later change of its rule or
// storeHeld) or dropped (dropHeld).
class WedRulesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WedRulesModel(QObject* parent = nullptr);

    static const QStringList& operators();
    // The field of a column.
    static QString field(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    bool isNewRow(int row) const { return row == m_rows.size(); }

    // A rule as the window names it: "rule 3 (Account = 5330, Voucher = 99)", its conditions
    // that are on, by the captions of their columns.
    QString ruleName(int row) const;

    // ---- values typed that the database refused
    bool holdsValues() const;
    // What is held, as a question names it: "The changes to rule 3 (Account = 5340)".
    QString heldText() const;
    // The message of the last refusal; empty when nothing is held.
    // The last refusal, as it holds now (none once the file it was refused on is free).
    QString refusal() { return m_refusal.now(); }
    // Stores what is held: empty when stored, else the message of the refusal (not shown).
    QString storeHeld();
    // Stores the values the rule of that row holds (the new rule's on its row), saying a refusal;
    // true when it holds none any more.
    bool storeHeldOf(int row);
    // Drops what is held: the cells show the stored values again.
    void dropHeld();
    // While quiet, a refusal is kept (refusal()) but not shown.
    void setQuiet(bool quiet) { m_quiet = quiet; }

private:
    struct Row {
        qint64 rowId = -1;
        QVariantList values;
        QHash<int, QVariant> held;   // values typed and not stored yet, by column
    };
    QVariant value(int row, int column) const;
    // Stores the held values of a row; false (the refusal kept and, unless quiet, shown) when
    // the database refuses them.
    bool storeRow(int row);
    bool storeNewRule();

    QList<Row> m_rows;
    QHash<int, QVariant> m_newHeld;   // the cells of a new rule not stored yet
    QStringList m_headers;
    ui::Refusal m_refusal;
    bool m_quiet = false;
};

} // namespace orv
