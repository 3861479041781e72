#pragma once
#include "analysis/PackedVarianceLines.h"
#include "analysis/Variance.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace orv::analysisui {

// The rows of a variance grid: the account grid (55 columns, the last the hidden account name)
// or the center grid (54 columns). Month m (1..12) owns the columns 4m + 2 actual, 4m + 3
// budget, 4m + 4 variance amount and 4m + 5 variance percentage. Variances and the marking
// of percentages above the threshold are worked out whenever a cell is shown, never stored.
class VarianceGridModel : public QAbstractTableModel {
public:
    // The style of a percentage cell under this role: "above Limit" or "Normal".
    static constexpr int StyleRole = Qt::UserRole + 1;

    VarianceGridModel(bool accountGrid, std::function<double()> threshold, QObject* parent);

    void setLines(const QList<analysis::VarianceLine>& lines);
    // Lines added after those shown (a large year read a part at a time). The part is kept as it
    // came, not moved line by line into one list: adding it takes the same time however large.
    void appendLines(analysis::PackedVarianceLines lines);
    analysis::VarianceLine line(int row) const { return unpacked(row); }
    void setCaptions(const QStringList& captions);
    // Every shown cell is worked out again (a new threshold).
    void refresh();

    static bool isPercentColumn(int column) { return column == 5 || (column >= 9 && column <= 53 && (column - 9) % 4 == 0); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A row's line, unpacked; the last is kept, since a row's cells are shown one after another.
    // Valid until another row is asked for.
    const analysis::VarianceLine& unpacked(int row) const;
    QString text(const analysis::VarianceLine& line, int column) const;
    double percent(const analysis::VarianceLine& line, int column) const;

    bool m_accountGrid;
    std::function<double()> m_threshold;
    QList<analysis::PackedVarianceLines> m_parts;   // the lines, in the parts they came in
    QList<qsizetype> m_ends;                        // the number of lines up to each part's end
    mutable int m_lineRow = -1;                     // the row of m_line, or -1
    mutable analysis::VarianceLine m_line;
    QStringList m_captions;
};

// The designed captions of the two grids.
QStringList accountGridCaptions();
QStringList centerGridCaptions();

} // namespace orv::analysisui
