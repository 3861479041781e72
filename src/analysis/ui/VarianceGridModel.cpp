/*
 * Serves the cells of a variance grid from two runs of rows: first the lines given whole, then
 * lines held only by key, in the parts they arrived in. Each cell request goes through data(),
 * which gets its line from unpacked(); for a keyed line that means the cache, or a read of that
 * line and the next ones. unpacked() also leaves in m_lineAmountsRead whether the line it returned
 * has amounts, and data() picks the amount, a mark or a tool tip from it. The cache is keyed by
 * row number, so it has to be emptied whenever rows are replaced.
 */
#include "analysis/ui/VarianceGridModel.h"

#include "analysis/ui/AnalysisWidgets.h"
#include "data/DbError.h"
#include "data/Format.h"

#include <QColor>

#include <algorithm>
#include <utility>

namespace orv::analysisui {

using analysis::VarianceLine;

QStringList accountGridCaptions()
{
    static const char* months[] = {"January", "February", "March", "April", "May", "June", "July", "August",
                                   "September", "October", "November", "December"};
    static const char* budgets[] = {"January Budget", "February Budget", "March Budget", "April Budget",
                                    "May Budget", "June Budget", "July Budget", "August Budget", "September Bud",
                                    "October Budget", "November Bud", "December Bud"};
    QStringList c{"ccenterNo", "AccNumber", "YearToDateActual", "YearToDateBudget", "Variance $", "Variance %"};
    // Four captions a month in column order: m = 0 fills columns 6 to 9 and m = 11 fills 50 to 53,
    // which leaves 54 for the account name.
    for (int m = 0; m < 12; ++m)
        c << QString::fromLatin1(months[m]) + " Actual" << QString::fromLatin1(budgets[m]) << "Variance $"
          << (m == 0 ? "Variance" : "Variance %");
    c << "AccName";
    return c;
}

QStringList centerGridCaptions()
{
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    QStringList c{"Costcenter", "Total", "Yeartodateactual", "yeartodatebudget", "ytdvariance$", "ytdvariance%"};
    // The percentage caption is irregular: "per" for January to March and May, "perc" for April
    // and June to November, "difperc" for December.
    for (int m = 0; m < 12; ++m) {
        const QString n = QString::fromLatin1(names[m]);
        QString per = n + "per";
        if (m == 3 || (m >= 5 && m <= 10)) per = n + "perc";
        if (m == 11) per = n + "difperc";
        c << n + "act" << n + "bud" << n + "dif" << per;
    }
    return c;
}

VarianceGridModel::VarianceGridModel(bool accountGrid, std::function<double()> threshold, QObject* parent)
    : QAbstractTableModel(parent), m_accountGrid(accountGrid), m_threshold(std::move(threshold)),
      m_captions(accountGrid ? accountGridCaptions() : centerGridCaptions())
{
    m_askAgain.setSingleShot(true);
    m_askAgain.setInterval(1000);
    // The lines of a few walks: more than a tall screen shows.
    m_read.setMaxCost(4 * LinesReadAtOnce);
    // Announcing the amount columns 2 to 53 as changed makes the view ask for them again, and that
    // request repeats the read. The timer fires once; unpacked() starts it again if the read still
    // brings no amounts.
    connect(&m_askAgain, &QTimer::timeout, this, [this] {
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 2), index(rowCount() - 1, 53));
    });
}

void VarianceGridModel::setLines(const QList<VarianceLine>& lines)
{
    beginResetModel();
    m_parts.clear();
    m_ends.clear();
    m_lines = lines;
    m_read.clear();
    endResetModel();
}

void VarianceGridModel::appendLines(analysis::VarianceLineKeys lines)
{
    if (lines.isEmpty()) return;
    const qsizetype count = rowCount();
    beginInsertRows({}, int(count), int(count + lines.size() - 1));
    // Ends count keyed lines only, so the whole lines are taken off. With 10 whole lines and parts
    // of 100 and 50, the second end is 110 - 10 + 50 = 150. The size has to be taken before the
    // part is moved away below.
    m_ends.append(count - m_lines.size() + lines.size());
    m_parts.append(std::move(lines));
    endInsertRows();
}

void VarianceGridModel::setCaptions(const QStringList& captions)
{
    m_captions = captions;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void VarianceGridModel::refresh()
{
    // Keyed lines lose their cached amounts too, so they are read afresh and not just coloured
    // again.
    m_read.clear();
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

analysis::VarianceLineKeys::Key VarianceGridModel::keyOf(int row) const
{
    // The part that holds the row: the first whose end lies past it.
    const qsizetype keyed = row - m_lines.size();
    const qsizetype part = std::upper_bound(m_ends.begin(), m_ends.end(), keyed) - m_ends.begin();
    return m_parts.at(part).at(keyed - (part > 0 ? m_ends.at(part - 1) : 0));
}

const VarianceLine& VarianceGridModel::unpacked(int row, bool withAmounts) const
{
    // Holds for the two returns below: whole lines and cached lines both carry their amounts.
    m_lineAmountsRead = true;
    if (row < m_lines.size()) return m_lines.at(row);
    if (const VarianceLine* read = m_read.object(row)) return *read;
    const analysis::VarianceLineKeys::Key key = keyOf(row);
    m_line = VarianceLine();
    m_line.center = key.center;
    m_line.title = key.title;
    m_line.accountName = key.accountName;
    m_lineAmountsRead = false;
    // Text columns stop here, so showing names and numbers never touches the year file.
    if (!withAmounts || !m_amounts) return m_line;
    // The row and those under it in one walk over the year: a grid shows them next.
    QList<analysis::VarianceLineKeys::Key> keys{key};
    for (int r = row + 1; r < rowCount() && keys.size() < LinesReadAtOnce; ++r) keys << keyOf(r);
    try {
        const QList<analysis::VarianceAmountReader::ReadLine> lines = m_amounts->read(keys);
        // The results are matched to the keys by position, so result i belongs to row + i. The
        // cache owns the new lines and holds four walks, so these inserts can not push out the row
        // asked for.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).found) m_read.insert(row + int(i), new VarianceLine(lines.at(i).line));
        // Set after every walk that succeeds, but shown only if this row was not among the lines
        // found.
        m_notRead = QStringLiteral("The amounts of this line can not be read: its account is no longer in the open "
                                   "fiscal year. They are read again in a moment.");
        m_readRefusalTold = false;
    } catch (const DbError& e) {
        // Held by another program: the texts show now, the amounts once it lets go; the window
        // says so once.
        m_notRead = e.message("The amounts of this line can not be read now.", "They are read again in a moment.");
        // The flag is set before the handler runs, so further cells that fail do not call it
        // again; the next walk that succeeds clears it.
        if (!std::exchange(m_readRefusalTold, true) && onReadRefused) onReadRefused(e);
    }
    // Looked up again because the walk may have failed or may not have found this row.
    if (const VarianceLine* read = m_read.object(row)) {
        m_lineAmountsRead = true;
        return *read;
    }
    // Never a blank that looks like zero: the line says its amounts are not read, and they are
    // asked for again.
    if (!m_askAgain.isActive()) m_askAgain.start();
    return m_line;
}

QString VarianceGridModel::notReadText() { return QStringLiteral("not read"); }

QString VarianceGridModel::notBuiltText() { return QStringLiteral("not built"); }

void VarianceGridModel::setMarkTexts(const QString& notRead, const QString& notBuilt)
{
    // No change is signalled: cells already drawn take the new marks when the view next asks for
    // them.
    m_notReadMark = notRead;
    m_notBuiltMark = notBuilt;
}

int VarianceGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size() + (m_ends.isEmpty() ? 0 : m_ends.last()));
}

int VarianceGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_accountGrid ? 55 : 54);
}

Qt::ItemFlags VarianceGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

double VarianceGridModel::percent(const VarianceLine& l, int column) const
{
    if (column == 5) return analysis::variancePercent(l.ytdActual, l.ytdBudget);
    // Month 1 to 12 from the column: 9 gives 7 / 4 = 1 for January, 53 gives 51 / 4 = 12 for
    // December. The arrays start at 0, hence m - 1.
    const int m = (column - 2) / 4;
    return analysis::variancePercent(l.actual[m - 1], l.budget[m - 1]);
}

QString VarianceGridModel::text(const VarianceLine& l, int column) const
{
    switch (column) {
    case 0: return l.center;
    case 1: return m_accountGrid ? l.title + ' ' + l.accountName : l.title;
    case 2: return currencyText(l.ytdActual.toDouble());
    case 3: return currencyText(l.ytdBudget.toDouble());
    case 4: return currencyText((l.ytdActual - l.ytdBudget).toDouble());
    case 5: return formatNumber(percent(l, 5), "###,##0.00");
    case 54: return l.accountName;
    default: break;
    }
    const int m = (column - 2) / 4;
    // The remainder picks the kind of amount: column 8 gives 6 % 4 = 2, the variance of month 6 /
    // 4 = 1.
    switch ((column - 2) % 4) {
    case 0: return currencyText(l.actual[m - 1].toDouble());
    case 1: return currencyText(l.budget[m - 1].toDouble());
    case 2: return currencyText((l.actual[m - 1] - l.budget[m - 1]).toDouble());
    default: return analysis::plainNumberText(percent(l, column));
    }
}

QVariant VarianceGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int c = index.column();
    // The reference may point at m_line or into the cache, so no other row may be asked for while
    // it is in use.
    const VarianceLine& l = unpacked(index.row(), !isTextColumn(c));
    // A line by its key whose amounts could not be read shows its texts alone.
    const bool shown = isTextColumn(c) || (m_lineAmountsRead && l.amountsMissing.isEmpty());
    switch (role) {
    case Qt::DisplayRole:
        if (shown) return text(l, c);
        // Amounts that were read but are still not shown mean the line has none to give, which is
        // "not built" and not "not read".
        return m_lineAmountsRead ? m_notBuiltMark : m_notReadMark;
    case Qt::ToolTipRole:
        if (shown) return {};
        return m_lineAmountsRead ? l.amountsMissing : m_notRead;
    case Qt::TextAlignmentRole:
        return c >= 2 && c <= 53 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case StyleRole:
    case Qt::BackgroundRole: {
        if (!isPercentColumn(c)) return {};
        // The threshold is asked for at each cell, so refresh() is enough after it changes;
        // without a function it is 0. A line without amounts counts as "Normal", since its zeros
        // mean nothing.
        const bool above = shown && analysis::aboveLimit(percent(l, c), m_threshold ? m_threshold() : 0);
        if (role == StyleRole) return above ? QStringLiteral("above Limit") : QStringLiteral("Normal");
        return above ? QVariant(QColor(255, 128, 128)) : QVariant();
    }
    default: return {};
    }
}

QVariant VarianceGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace orv::analysisui
