#include "platform/ui/WrappedEntries.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/WindowFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>
#include <QTableView>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <cmath>

namespace orv::ui {

namespace {

const char* const RelayoutDue = "orvWrappedRelayoutDue";

// The space a view item keeps on each side of its text.
int textMargin(const QWidget* view)
{
    const QStyle* style = view ? view->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// The width the entry's text has in its view, its margins taken off.
int textRoom(const QWidget* view, const QModelIndex& index)
{
    int room = 0;
    if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        // The column as far as the view shows it.
        room = std::min(tree->columnWidth(index.column()),
                        tree->viewport()->width() - std::max(0, tree->columnViewportPosition(index.column())));
        if (index.column() == tree->treePosition() || (tree->treePosition() < 0 && index.column() == 0)) {
            int depth = tree->rootIsDecorated() ? 1 : 0;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
            room -= depth * tree->indentation();
        }
    } else if (auto* table = qobject_cast<const QTableView*>(view)) {
        // The cell as the table paints it: its grid line takes a pixel of the column.
        room = table->columnWidth(index.column()) - (table->showGrid() ? 1 : 0);
    } else if (auto* list = qobject_cast<const QListView*>(view)) {
        room = list->viewport()->width() - 2 * list->spacing();
    }
    return std::max(1, room - 2 * textMargin(view));
}

} // namespace

int wrappedTextHeight(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    layOutWrapped(layout, width);
    return int(std::ceil(layout.boundingRect().height()));
}

WrappedEntryDelegate::WrappedEntryDelegate(QObject* parent, QAbstractItemDelegate* editing)
    : QStyledItemDelegate(parent), m_editing(editing)
{
}

QWidget* WrappedEntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    return m_editing ? m_editing->createEditor(parent, option, index) : QStyledItemDelegate::createEditor(parent, option, index);
}

void WrappedEntryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_editing) m_editing->setEditorData(editor, index);
    else QStyledItemDelegate::setEditorData(editor, index);
}

void WrappedEntryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (m_editing) m_editing->setModelData(editor, model, index);
    else QStyledItemDelegate::setModelData(editor, model, index);
}

void WrappedEntryDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    if (m_editing) m_editing->updateEditorGeometry(editor, option, index);
    else QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void WrappedEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QWidget* view = opt.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    // The entry's background, selection and focus as the style draws them, the text wrapped here.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    opt.text = text;
    const int margin = textMargin(view);
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view).adjusted(margin, 0, -margin, 0);
    QTextLayout layout(text, opt.font);
    layOutWrapped(layout, box.width());
    const qreal height = layout.boundingRect().height();
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active)  ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(opt.rect);
    layout.draw(painter, QPointF(box.left(), box.top() + std::max<qreal>(0, (box.height() - height) / 2)));
    painter->restore();
}

QSize WrappedEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.features &= ~QStyleOptionViewItem::WrapText;
    // The entry on one line as the style sizes it, grown by the lines it wraps onto.
    const QSize line = oneLine(opt, index);
    const int room = textRoom(opt.widget, index);
    // An entry that fits on its line is not laid out: a list of thousands of entries measures
    // every one of them, and most fit.
    const int lineRoom = room + 2 * textMargin(opt.widget);
    if (!opt.text.contains(QLatin1Char('\n')) && line.width() < lineRoom) return line;
    const int extra = wrappedTextHeight(opt.font, opt.text, room) - wrappedTextHeight(opt.font, opt.text, 1 << 24);
    return QSize(std::min(line.width(), lineRoom), line.height() + std::max(0, extra));
}

QSize WrappedEntryDelegate::oneLine(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator) ||
        index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    if (style != m_oneLineStyle || option.font != m_oneLineFont || m_oneLine.size() > 100000) {
        m_oneLine.clear();
        m_oneLineStyle = style;
        m_oneLineFont = option.font;
    }
    if (const auto known = m_oneLine.constFind(option.text); known != m_oneLine.cend()) return *known;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_oneLine.insert(option.text, size);
    return size;
}

void wrapEntries(QListView* list, int characters)
{
    list->setItemDelegate(new WrappedEntryDelegate(list));
    list->setWordWrap(true);
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);   // a new width lays the entries out anew
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMinimumWidth(characters * list->fontMetrics().averageCharWidth() + 2 * textMargin(list) +
                          2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

void wrapEntries(QTreeView* tree, int characters)
{
    tree->setItemDelegate(new WrappedEntryDelegate(tree));
    tree->setWordWrap(true);
    tree->setUniformRowHeights(false);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last column takes the tree's width, however narrow (its entries wrap), rather than
    // keeping a default width past the tree's edge.
    const int last = tree->header()->logicalIndex(tree->header()->count() - 1);
    if (last >= 0) tree->header()->resizeSection(last, tree->header()->minimumSectionSize());
    tree->header()->setStretchLastSection(true);
    // A new width of the column lays the rows out anew, once the resizing of the moment is over.
    QObject::connect(tree->header(), &QHeaderView::sectionResized, tree, [tree](int, int oldWidth, int newWidth) {
        if (oldWidth == newWidth || tree->property(RelayoutDue).toBool()) return;
        tree->setProperty(RelayoutDue, true);
        QTimer::singleShot(0, tree, [tree] {
            tree->setProperty(RelayoutDue, false);
            tree->doItemsLayout();
        });
    });
    tree->setMinimumWidth(characters * tree->fontMetrics().averageCharWidth() + 2 * textMargin(tree) +
                          (tree->rootIsDecorated() ? tree->indentation() : 0) + 2 * tree->frameWidth() +
                          tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree));
}

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

int WrappedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int room = width - m.left() - m.right() - 2 * margin();
    const int lines = text().isEmpty() ? fontMetrics().height() : wrappedTextHeight(font(), text(), room);
    return lines + m.top() + m.bottom() + 2 * margin();
}

QSize WrappedLabel::minimumSizeHint() const
{
    // A dozen letters wide at least, as tall as its lines at the width it has.
    const QMargins m = contentsMargins();
    const int least = std::max(minimumWidth(), 12 * fontMetrics().averageCharWidth() + m.left() + m.right() + 2 * margin());
    // Before its layout has placed it, at the width it would take.
    return QSize(least, heightForWidth(std::max(least, isVisible() ? width() : sizeHint().width())));
}

QSize WrappedLabel::sizeHint() const
{
    // Its text on one line where that is narrower than a long line, else wrapped in a long line.
    const QMargins m = contentsMargins();
    const int oneLine = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    const QMargins m2 = contentsMargins();
    const int least = std::max(minimumWidth(), 12 * fontMetrics().averageCharWidth() + m2.left() + m2.right() + 2 * margin());
    const int wide = std::max(least, std::min(oneLine, 60 * fontMetrics().averageCharWidth()));
    return QSize(wide, heightForWidth(wide));
}

void WrappedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);   // a framed label (a value shown in a box) keeps its box
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextLayout layout(text(), font());
    layOutWrapped(layout, box.width());
    const qreal height = layout.boundingRect().height();
    qreal top = box.top();
    if (alignment() & Qt::AlignVCenter) top += std::max<qreal>(0, (box.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom) top += std::max<qreal>(0, box.height() - height);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(box.left(), top));
}

void WrappedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Another width, other lines: the layout asks again, and the window grows where it needs to.
    refitWhenLinesChange(this, event->oldSize());
}

void wrapColumns(QTableView* table, const QList<int>& columns, int characters)
{
    // The table's own delegate still edits the cells (a grid's editors with their limits).
    QAbstractItemDelegate* own = table->itemDelegate();
    auto* delegate = new WrappedEntryDelegate(table, dynamic_cast<WrappedEntryDelegate*>(own) ? nullptr : own);
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(true);
    const int letters = characters * table->fontMetrics().averageCharWidth() + 2 * textMargin(table);
    for (int c : columns) table->setItemDelegateForColumn(c, delegate);
    // The rows shown as tall as their lines, kept so as the table scrolls and its columns change.
    fitShownRowHeights(table);
    const auto refit = [table, header, columns, letters] {
        int width = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
        if (!table->verticalHeader()->isHidden()) width += table->verticalHeader()->sizeHint().width();
        int others = 0;   // the width of the columns before the last
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const bool last = header->visualIndex(c) == header->count() - 1;
            const int need = columns.contains(c) ? std::max(letters, header->sectionSizeHint(c))
                                                 : columnContentWidth(table, c);
            if (!last) {
                header->resizeSection(c, need);
                others += need;
            } else if (header->sectionSize(c) > need && others + header->sectionSize(c) > table->viewport()->width()) {
                // The last column takes what the table has left, down to its need: not the width
                // it had before it stretched, which would scroll it sideways in a narrow table.
                header->resizeSection(c, need);
            }
            width += need;
        }
        table->setMinimumWidth(width);
        // The rows shown as tall as their lines at the columns' new widths.
        fitShownRowHeightsNow(table);
    };
    // Once the changes of the moment are all in.
    const auto refitSoon = [table, refit] {
        if (table->property(RelayoutDue).toBool()) return;
        table->setProperty(RelayoutDue, true);
        QTimer::singleShot(0, table, [table, refit] {
            table->setProperty(RelayoutDue, false);
            refit();
        });
    };
    QObject::connect(header, &QHeaderView::sectionResized, table, [table, refitSoon](int, int oldWidth, int newWidth) {
        if (oldWidth != newWidth) refitSoon();
    });
    fitWhenContentChanges(table, refit);
    refit();
}

void wrapStretchedColumn(QTableView* table, int column)
{
    QHeaderView* header = table->horizontalHeader();
    table->setItemDelegateForColumn(column, new WrappedEntryDelegate(table, table->itemDelegate()));
    header->setSectionResizeMode(column, QHeaderView::Stretch);
    if (header->visualIndex(column) != header->count() - 1) header->setStretchLastSection(false);
    // The rows shown as tall as their lines, laid out anew as the column's width changes (the
    // window refitted where they grow).
    fitShownRowHeights(table);
}

void layOutWrapped(QTextLayout& layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

} // namespace orv::ui
