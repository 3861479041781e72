#include "platform/ui/PopupWidth.h"

#include "platform/ui/ColumnFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>
#include <QVariant>

#include <algorithm>

namespace orv::ui {

namespace {

// The width a column of a table needs to show its caption and its cells on one line.
int columnNeed(const QTableView* table, int column)
{
    return columnContentWidth(table, column);
}

// A column of words (a name, a description) may wrap its cells into several lines; a column
// whose cells are single words (numbers, codes, dates) never does.
bool holdsWords(const QTableView* table, int column)
{
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(table->rootIndex()); ++r)
        if (model->index(r, column, table->rootIndex()).data().toString().trimmed().contains(' ')) return true;
    return false;
}

// Gives the table's columns their widths within `room` pixels of columns: each as wide as its
// caption and cells when they all fit; otherwise the columns of words share what the others leave,
// the narrower ones keeping their width and the wider ones taking equal parts, never narrower
// than their captions, and wrap their cells. Returns whether any column wraps.
bool shareColumns(QTableView* table, int room)
{
    QHeaderView* header = table->horizontalHeader();
    QList<int> shown, wrapping;
    QHash<int, int> need;
    int total = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        shown << c;
        need[c] = columnNeed(table, c);
        total += need[c];
    }
    QHash<int, int> width = need;
    if (total > room) {
        int left = room;
        for (int c : shown)
            if (holdsWords(table, c)) wrapping << c;
            else left -= need[c];
        // The narrower columns of words keep their width while it is no more than an equal part
        // of what is left; the others share the rest.
        std::sort(wrapping.begin(), wrapping.end(), [&](int a, int b) { return need[a] < need[b]; });
        int sharing = int(wrapping.size());
        for (int c : wrapping) {
            const int part = sharing > 0 ? left / sharing : 0;
            if (need[c] <= part) {
                left -= need[c];
                --sharing;
                continue;
            }
            const int caption = header->isHidden() ? 0 : header->sectionSizeHint(c);
            width[c] = std::max(part, caption);
            left -= width[c];
            --sharing;
        }
    }
    for (int c : shown) header->resizeSection(c, width[c]);
    return std::any_of(shown.begin(), shown.end(), [&](int c) { return width[c] < need[c]; });
}

// The height of a text laid out in lines of `width` pixels, broken as given.
int textHeight(const QString& text, const QFont& font, int width, QTextOption::WrapMode wrap)
{
    QString lines = text;
    lines.replace('\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

// Qt measures a wrapped cell by breaking its text at word boundaries only, but paints a word
// longer than its column broken anywhere: a cell here is measured as it is painted, so that its
// row grows to show all of its lines.
class WrappedCellSize : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!(option.features & QStyleOptionViewItem::WrapText) || !option.rect.isValid()) return size;
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
        const int width = cell.rect.width() - 2 * margin;
        if (width <= 0 || cell.text.isEmpty()) return size;
        const int painted = textHeight(cell.text, cell.font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
        const int measured = textHeight(cell.text, cell.font, width, QTextOption::WordWrap);
        size.rheight() += std::max(0, painted - measured);
        return size;
    }
};

// Watches the drop-down's frame and fits it as it opens.
class PopupFit : public QObject {
public:
    explicit PopupFit(QComboBox* list) : QObject(list), m_list(list)
    {
        if (QWidget* frame = list->view()->parentWidget()) frame->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* frame = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) fit(frame);
        // The window system may still move the frame as it first maps it: it is moved back onto
        // the screen.
        if (event->type() == QEvent::Move && frame->isVisible()) keepOnScreen(frame);
        return QObject::eventFilter(watched, event);
    }

private:
    void fit(QWidget* frame)
    {
        QAbstractItemView* view = m_list->view();
        if (frame->layout()) frame->layout()->activate();
        const QRect room = m_list->screen() ? m_list->screen()->availableGeometry() : QRect();
        // The frame's border and margins around the view, and the frame's other parts above and
        // below it (the view's own size is not yet laid out when the drop-down first opens).
        QSize around = frame->size() - frame->contentsRect().size();
        if (const QLayout* layout = frame->layout()) {
            const QMargins m = layout->contentsMargins();
            around += QSize(m.left() + m.right(), m.top() + m.bottom());
        }
        for (const QWidget* part : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part != view && part->isVisibleTo(frame)) around.rheight() += part->sizeHint().height();
        const int frameExtra = around.width();
        int need = popupWidthNeeded(m_list);
        if (room.isValid()) need = std::min(need, room.width() - frameExtra);
        auto* table = qobject_cast<QTableView*>(view);
        if (table && table->model()) {
            if (table->itemDelegate() && table->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
                table->setItemDelegate(new WrappedCellSize(table));
            // The columns share what the view's frame, row captions and scroll bar leave.
            int columns = 0;
            for (int c = 0; c < table->horizontalHeader()->count(); ++c)
                if (!table->isColumnHidden(c)) columns += columnNeed(table, c);
            const int around = popupWidthNeeded(m_list) - columns;
            const bool wraps = shareColumns(table, std::max(0, need - around));
            // Rows grow to their wrapped cells, and shrink back once nothing wraps.
            if (wraps || m_wrapped) {
                table->setWordWrap(true);
                fitShownRowHeights(table);
            }
            m_wrapped = wraps;
        }
        view->setMinimumWidth(need);
        QRect r = frame->geometry();
        r.setWidth(std::max(r.width(), need + frameExtra));
        if (table && m_wrapped) r.setHeight(around.height() + rowsHeight(table));
        if (room.isValid()) r = onScreen(r, room);
        if (r != frame->geometry()) frame->setGeometry(r);
    }

    static QRect onScreen(QRect r, const QRect& room)
    {
        if (r.width() > room.width()) r.setWidth(room.width());
        if (r.height() > room.height()) r.setHeight(room.height());
        if (r.bottom() > room.bottom()) r.moveBottom(room.bottom());
        if (r.right() > room.right()) r.moveRight(room.right());
        if (r.left() < room.left()) r.moveLeft(room.left());
        if (r.top() < room.top()) r.moveTop(room.top());
        return r;
    }

    void keepOnScreen(QWidget* frame)
    {
        if (!m_list->screen()) return;
        const QRect r = onScreen(frame->geometry(), m_list->screen()->availableGeometry());
        if (r != frame->geometry()) frame->setGeometry(r);
    }

    // The height of the table showing its header and as many of its rows as the list shows at once.
    int rowsHeight(const QTableView* table) const
    {
        int height = 2 * table->frameWidth();
        if (!table->horizontalHeader()->isHidden()) height += table->horizontalHeader()->height();
        const QHeaderView* rows = table->verticalHeader();
        for (int i = 0, shown = 0; i < rows->count() && shown < m_list->maxVisibleItems(); ++i)
            if (!rows->isSectionHidden(rows->logicalIndex(i))) {
                height += rows->sectionSize(rows->logicalIndex(i));
                ++shown;
            }
        return height;
    }

    QComboBox* m_list;
    bool m_wrapped = false;
};

// The entries a list is measured on: every entry of a short list; of a long one, those its
// drop-down shows first and those of the longest texts (by their number of characters), as a
// grid's column is measured.
QList<int> entrySample(const QComboBox* list)
{
    constexpr int ShortList = 200;
    QList<int> rows;
    const int count = list->count();
    if (count <= ShortList) {
        for (int r = 0; r < count; ++r) rows << r;
        return rows;
    }
    for (int r = 0; r < std::min(count, std::max(list->maxVisibleItems(), 1)); ++r) rows << r;
    // every entry's length is looked at: a list's entries are few beside a grid's rows
    for (int r : longestTextRows(list->model(), list->modelColumn(), list->rootModelIndex(), 1))
        if (!rows.contains(r)) rows << r;
    return rows;
}

} // namespace

int popupWidthNeeded(const QComboBox* list)
{
    const QAbstractItemView* view = list->view();
    if (!view || !list->model()) return 0;
    int width = 2 * view->frameWidth();
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        const QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c)) width += columnNeed(table, c);
        if (!table->verticalHeader()->isHidden()) width += table->verticalHeader()->sizeHint().width();
    } else {
        int entries = 0;
        const int column = list->modelColumn();
        for (int r : entrySample(list))
            entries = std::max(entries, view->sizeHintForIndex(list->model()->index(r, column, list->rootModelIndex())).width());
        width += entries;
        if (auto* plain = qobject_cast<const QListView*>(view)) width += 2 * plain->spacing();
    }
    if (list->count() > list->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    return width;
}

void fitPopupToEntries(QComboBox* list)
{
    static const char* const fitted = "orvPopupFitsEntries";
    if (!list || list->property(fitted).toBool()) return;
    list->setProperty(fitted, true);
    new PopupFit(list);
}

void fitToLongestEntries(QComboBox* list)
{
    const QFontMetrics metrics = list->fontMetrics();
    int widest = 0;
    for (int r : entrySample(list)) widest = std::max(widest, metrics.boundingRect(list->itemText(r)).width());
    const int letter = std::max(1, metrics.horizontalAdvance(QLatin1Char('X')));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength((widest + letter - 1) / letter);
}

} // namespace orv::ui
