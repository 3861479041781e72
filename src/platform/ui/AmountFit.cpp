/*
 * Sizes line edits, labels and table columns by the pixel width of a sample amount, so that
 * amounts show whole. Each starting width comes from widestAmountText, measured in the widget's
 * own font, plus room for frame and margins. Widths only grow here, since each is compared with
 * the present one first. fitAmountColumns leaves its ranges on the table for amountColumnLeast to
 * read, so it has to run first; keepColumnsInView adds up the columns as they stand, so it follows
 * the sizing.
 */
#include "platform/ui/AmountFit.h"

#include "data/Format.h"
#include "platform/ui/WindowFit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QVariantMap>

#include <algorithm>

namespace orv::ui {

namespace {

// The room a line edit keeps around its text: its frame, its text margins and the two pixels
// Qt leaves on each side.
int fieldMargins(const QLineEdit* field)
{
    const QMargins m = field->textMargins();
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    return 2 * frame + m.left() + m.right() + 4 + 2;
}

// The room a table cell keeps around its text (the focus frame's margin on each side) and the
// grid line.
int cellMargins(const QTableView* table)
{
    // Qt's item delegate insets cell text by this margin plus one pixel, so the result follows the
    // style in use.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return 2 * margin + (table->showGrid() ? 1 : 0) + 2;
}

} // namespace

QString widestAmountText(AmountRange range)
{
    // The digits of the fonts used are all as wide; the grouping and sign come from the format.
    const qint64 whole = range == AmountRange::Month ? 999'999'999LL : 999'999'999'999LL;
    // Raw units are ten-thousandths: for Month, 999,999,999 becomes 99,999,999,999 hundredths,
    // then 9,999,999,999,900 raw, which is 999,999,999.99. The negation makes room for the sign.
    return currencyText(-Currency::fromRaw((whole * 100 + 99) * 100));
}

int widestAmountWidth(const QFontMetrics& metrics, AmountRange range)
{
    return metrics.horizontalAdvance(widestAmountText(range));
}

void fitAmountField(QLineEdit* field, AmountRange range)
{
    const int least = widestAmountWidth(field->fontMetrics(), range) + fieldMargins(field);
    field->setMinimumWidth(std::max(field->minimumWidth(), least));
    // The field is also the connection's context, so the lambda ends with it. Growth raises the
    // minimum width, and a shorter text later does not lower it.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const int need = field->fontMetrics().horizontalAdvance(text) + fieldMargins(field);
        if (need <= field->minimumWidth()) return;
        field->setMinimumWidth(need);
        refitWindowOf(field);
    });
}

void fitAmountField(QLabel* field, AmountRange range)
{
    const int margins = 2 * field->frameWidth() + 2 * field->margin() + field->indent() + 4;
    field->setMinimumWidth(std::max(field->minimumWidth(), widestAmountWidth(field->fontMetrics(), range) + margins));
}

int cellTextWidth(const QTableView* table, const QString& text)
{
    return table->fontMetrics().horizontalAdvance(text) + cellMargins(table);
}

namespace {
const char* const AmountRanges = "orvAmountColumnRanges";
}

void fitAmountColumns(QTableView* table, const QList<int>& columns, AmountRange range)
{
    QHeaderView* header = table->horizontalHeader();
    QVariantMap ranges = table->property(AmountRanges).toMap();
    // Merging into the stored map lets one call size Month columns and another Total columns of
    // the same table.
    for (int c : columns) ranges.insert(QString::number(c), int(range));
    table->setProperty(AmountRanges, ranges);
    // Captures by value because the connection below runs it after this function has returned.
    const auto fit = [table, header, columns, range] {
        const int cell = cellTextWidth(table, widestAmountText(range));
        bool widened = false;
        for (int c : columns) {
            // A column the header lacks is skipped here, though its range stays recorded.
            if (c < 0 || c >= header->count()) continue;
            const int caption = header->isHidden() ? 0 : header->sectionSizeHint(c);
            const int need = std::max(cell, caption);
            if (header->sectionSize(c) >= need) continue;
            header->resizeSection(c, need);
            widened = true;
        }
        return widened;
    };
    // The model must be set by now: without it there are no sections to size and later captions
    // are not followed.
    fit();
    // Captions given later (the interface's language) widen their columns as well.
    if (QAbstractItemModel* model = table->model())
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, table, [table, fit](Qt::Orientation o) {
            if (o == Qt::Horizontal && fit()) refitWindowOf(table);
        });
}

int amountColumnLeast(const QTableView* table, int column)
{
    const QVariant range = table->property(AmountRanges).toMap().value(QString::number(column));
    return range.isValid() ? cellTextWidth(table, widestAmountText(AmountRange(range.toInt()))) : 0;
}

void keepColumnsInView(QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) columns += header->sectionSize(c);
    const QHeaderView* vertical = table->verticalHeader();
    const int rowHeader = vertical->isHidden() ? 0 : vertical->sizeHint().width();
    // Counted even while no scroll bar shows, so that one appearing takes no room from the
    // columns.
    const int bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    const int least = columns + rowHeader + bar + 2 * table->frameWidth() + 2;
    if (least <= table->minimumWidth()) return;
    table->setMinimumWidth(least);
    refitWindowOf(table);
}

} // namespace orv::ui
