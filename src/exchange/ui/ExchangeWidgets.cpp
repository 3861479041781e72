#include "exchange/ui/ExchangeWidgets.h"

#include "platform/ui/NamedWidget.h"
#include "platform/ui/TypedText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace orv::exchange {

QTableWidget* listGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = named(new QTableWidget(0, int(headers.size()), parent), name);
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void addGridRow(QTableWidget* grid, const QStringList& cells)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void setGridRows(QTableWidget* grid, const QList<QStringList>& rows)
{
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    const int columns = grid->columnCount();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < columns; ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    grid->setUpdatesEnabled(true);
}

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* field, std::function<KeyAction(QChar, const QString&)> filter)
        : QObject(field), m_field(field), m_filter(std::move(filter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QChar c;
        if (key->key() == Qt::Key_Backspace) {
            c = QChar(8);
        } else {
            const QString t = key->text();
            if (t.isEmpty() || !t.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier)) return false;
            c = t.at(0);
        }
        switch (m_filter(c, ui::textForKey(m_field, key))) {
        case KeyAction::Accept: return false;
        case KeyAction::Refuse: return true;
        case KeyAction::RefuseAndMoveOn: {
            // A Tab key moves the focus on as the user's own Tab would.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::sendEvent(m_field, &tab);
            return true;
        }
        }
        return false;
    }

private:
    QLineEdit* m_field;
    std::function<KeyAction(QChar, const QString&)> m_filter;
};

} // namespace

void installKeyFilter(QLineEdit* field, std::function<KeyAction(QChar, const QString&)> filter)
{
    field->installEventFilter(new KeyFilter(field, std::move(filter)));
}

void waitSeconds(int seconds)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < qint64(seconds) * 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace orv::exchange
