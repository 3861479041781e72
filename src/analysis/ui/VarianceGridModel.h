#pragma once
#include "analysis/Variance.h"
#include "analysis/VarianceLineKeys.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace orv {
class DbError;
}

namespace orv::analysisui {

// The rows of a variance grid: the account grid (55 columns, the last the hidden account name)
// or the center grid (54 columns). Month m (1..12) owns the columns 4m + 2 actual, 4m + 3
// budget, 4m + 4 variance amount and 4m + 5 variance percentage. Variances and the marking
// of percentages above the threshold are worked out whenever a cell is shown, never stored.
// The lines of a large year are held by their keys and their amounts read as they are shown,
// from the year the lines came from; a line whose amounts can not be read (the file held by
// another program, its row gone) shows its texts and "not read" in each amount, the reason as
// their tool tip, and the amounts are asked for again a moment later.
class VarianceGridModel : public QAbstractTableModel {
public:
    // The style of a percentage cell under this role: "above Limit" or "Normal".
    static constexpr int StyleRole = Qt::UserRole + 1;

    VarianceGridModel(bool accountGrid, std::function<double()> threshold, QObject* parent);

    // Lines with their amounts, in place of those shown.
    void setLines(const QList<analysis::VarianceLine>& lines);
    // Where the amounts of the lines added by their keys are read.
    void setAmountReader(std::shared_ptr<analysis::VarianceAmountReader> amounts) { m_amounts = std::move(amounts); }
    // Lines by their keys, added after those shown (a large year read a part at a time). The
    // part is kept as it came, not moved line by line into one list: adding it takes the same
    // time however large.
    void appendLines(analysis::VarianceLineKeys lines);
    // A row's line with its amounts (zeros when they can not be read now).
    analysis::VarianceLine line(int row) const { return unpacked(row, true); }
    void setCaptions(const QStringList& captions);
    // Every shown cell is worked out again (a new threshold).
    void refresh();
    // Called when amounts can not be read (another program holds the year file), once until they
    // are read again: the window says so, naming the file. Called while a cell is drawn or
    // measured: the window says it after that is done with.
    std::function<void(const DbError& error)> onReadRefused;

    // What an amount shows while its line can not be read, and where the line has none to show
    // (its amountsMissing says why, as the amounts' tool tip).
    static QString notReadText();
    static QString notBuiltText();
    // Those two marks in the interface's language (the window's texts), in place of the English.
    void setMarkTexts(const QString& notRead, const QString& notBuilt);
    static bool isPercentColumn(int column) { return column == 5 || (column >= 9 && column <= 53 && (column - 9) % 4 == 0); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A row's line, its amounts read when asked for. The lines read last are kept, since a grid
    // asks for the cells it shows row by row, or column by column. Valid until another row is
    // asked for.
    const analysis::VarianceLine& unpacked(int row, bool withAmounts) const;
    analysis::VarianceLineKeys::Key keyOf(int row) const;   // a row after the lines given with their amounts
    static constexpr int LinesReadAtOnce = 64;
    static bool isTextColumn(int column) { return column < 2 || column > 53; }
    QString text(const analysis::VarianceLine& line, int column) const;
    double percent(const analysis::VarianceLine& line, int column) const;

    bool m_accountGrid;
    std::function<double()> m_threshold;
    QList<analysis::VarianceLine> m_lines;        // lines given with their amounts
    QList<analysis::VarianceLineKeys> m_parts;    // or lines by their keys, in the parts they came in
    QList<qsizetype> m_ends;                      // the number of lines up to each part's end
    std::shared_ptr<analysis::VarianceAmountReader> m_amounts;
    mutable QCache<int, analysis::VarianceLine> m_read;   // lines by their keys read with their amounts
    mutable analysis::VarianceLine m_line;        // the last line asked for that is not among them
    mutable bool m_lineAmountsRead = false;       // the line asked for last has its amounts
    mutable QString m_notRead;                    // why the line asked for last has no amounts
    mutable QTimer m_askAgain;                    // the amounts that could not be read, asked again
    mutable bool m_readRefusalTold = false;       // the window was told the amounts can not be read
    QStringList m_captions;
    QString m_notReadMark = notReadText(), m_notBuiltMark = notBuiltText();
};

// The designed captions of the two grids.
QStringList accountGridCaptions();
QStringList centerGridCaptions();

} // namespace orv::analysisui
