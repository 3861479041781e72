#include "organisation/ui/OrgWidgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QWidget>

namespace orv::org {

void advanceWhenFull(QLineEdit* field, std::function<int()> length)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field, length](const QString& text) {
        const int n = length();
        if (n > 0 && text.size() == n && field->hasFocus()) {
            QWidget* next = field->nextInFocusChain();
            while (next && next != field && !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            if (next && next != field) next->setFocus(Qt::TabFocusReason);
        }
    });
}

RecordNavigator::RecordNavigator(QTableWidget* grid, const QString& caption, QWidget* parent)
    : QWidget(parent), m_grid(grid)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const char* name, const QString& text, std::function<int()> target) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        row->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, this, [this, target] {
            const int r = target();
            if (r >= 0 && r < m_grid->rowCount()) m_grid->setCurrentCell(r, qMax(0, m_grid->currentColumn()));
        });
    };
    add("First", "|<", [] { return 0; });
    add("Previous", "<", [this] { return qMax(0, m_grid->currentRow() - 1); });
    auto* label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 1);
    add("Next", ">", [this] { return qMin(m_grid->rowCount() - 1, m_grid->currentRow() + 1); });
    add("Last", ">|", [this] { return m_grid->rowCount() - 1; });
}

void RecordNavigator::setDeleteAction(std::function<void()> onDelete)
{
    auto* b = new QToolButton(this);
    b->setObjectName("Delete");
    b->setText("Delete");
    layout()->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, this, [onDelete] { onDelete(); });
}

} // namespace orv::org
