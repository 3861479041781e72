#pragma once
#include <QList>

class QFontMetrics;
class QLabel;
class QLineEdit;
class QString;
class QTableView;

namespace orv::ui {

// How large the amounts are that a field or a column shows. A month of an account holds up to
// 999,999,999.99; a total (a year, a center, a group, the whole budget) adds many of them.
enum class AmountRange {
    Month,   // one stored amount: nine whole digits
    Total,   // a sum of stored amounts: twelve whole digits
};

// The widest amount of that range as the windows show amounts: negative, with its thousands
// separators, decimals and currency sign, in the session's separators.
QString widestAmountText(AmountRange range);

// The width in pixels of that text in a font.
int widestAmountWidth(const QFontMetrics& metrics, AmountRange range);

// A field that shows amounts: never narrower than the widest amount of its range, and wider
// whenever the text it is given needs more (its window then grows to let it).
void fitAmountField(QLineEdit* field, AmountRange range);
// A label that shows an amount: never narrower than the widest amount of its range (a longer
// text widens it through its layout, as any label).
void fitAmountField(QLabel* field, AmountRange range);

// The width a column of the table needs to show this text whole in a cell.
int cellTextWidth(const QTableView* table, const QString& text);

// The amount columns of a table: each at least as wide as the widest amount of its range in a
// cell, and as its caption. Columns stay resizable; content that needs more widens them as it
// comes (the work windows refit their tables when their content changes).
void fitAmountColumns(QTableView* table, const QList<int>& columns, AmountRange range);

// The least width fitAmountColumns gave a column for the widest amount of its range (0 for a
// column it did not size): what the column needs whatever amounts it shows now.
int amountColumnLeast(const QTableView* table, int column);

// A table never narrower than its columns beside a vertical scroll bar: its layout takes the
// width from its neighbours (a chart) rather than hiding an amount behind a sideways scroll bar.
// Called once its columns have their widths, and again when they widen (its window then refits).
void keepColumnsInView(QTableView* table);

} // namespace orv::ui
