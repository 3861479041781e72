#include "platform/ui/PopupWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVariant>

namespace orv::ui {

namespace {

// Watches the drop-down's frame and widens it as it opens.
class PopupFit : public QObject {
public:
    explicit PopupFit(QComboBox* list) : QObject(list), m_list(list)
    {
        if (QWidget* frame = list->view()->parentWidget()) frame->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) fit(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void fit(QWidget* frame)
    {
        QAbstractItemView* view = m_list->view();
        if (auto* table = qobject_cast<QTableView*>(view)) table->resizeColumnsToContents();
        const QRect room = m_list->screen() ? m_list->screen()->availableGeometry() : QRect();
        const int frameExtra = frame->width() - view->width();
        int need = popupWidthNeeded(m_list);
        if (room.isValid()) need = std::min(need, room.width() - frameExtra);
        view->setMinimumWidth(need);
        if (frame->layout()) frame->layout()->activate();
        const int missing = need - view->width();
        QRect r = frame->geometry();
        if (missing > 0) r.setWidth(r.width() + missing);
        if (room.isValid()) {
            if (r.right() > room.right()) r.moveRight(room.right());
            if (r.left() < room.left()) r.moveLeft(room.left());
        }
        if (r != frame->geometry()) frame->setGeometry(r);
    }

    QComboBox* m_list;
};

} // namespace

int popupWidthNeeded(const QComboBox* list)
{
    const QAbstractItemView* view = list->view();
    if (!view || !list->model()) return 0;
    int width = 2 * view->frameWidth();
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        const QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c))
                width += std::max(static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c), header->isHidden() ? 0 : header->sectionSizeHint(c));
        if (!table->verticalHeader()->isHidden()) width += table->verticalHeader()->sizeHint().width();
    } else {
        int entries = 0;
        const int column = list->modelColumn();
        for (int r = 0; r < list->count(); ++r)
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

} // namespace orv::ui
