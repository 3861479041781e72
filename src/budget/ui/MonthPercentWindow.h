#pragma once
#include "budget/MonthPercentModel.h"

#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QPersistentModelIndex>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace orv {

// What the bonus and salary-review windows share: the percentage grid with its "Total %"
// column, the help box and the picture; digits, Backspace and the decimal separator are the
// only keys the grid takes. A change the database refuses is kept and offered again at the next
// change of row and at close.
class MonthPercentWindow : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    MonthPercentModel* model() const { return m_model; }

    // The close path: a change the database refused (and the value being typed).
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    MonthPercentWindow(MonthPercentModel::Table table, const QString& name, const QString& caption,
        const QString& helpKey, QWidget* parent);
    void showEvent(QShowEvent* event) override;

    MonthPercentModel* m_model;
    QTableView* m_grid;
    QLabel* m_gridCaption;
    QPlainTextEdit* m_help;

private:
    // The percentages a row holds, as a message names them ("the bonus percentages of account 5120").
    QString percentsOfRow(int row) const;
    bool m_placed = false;
    bool m_leaving = false;   // a refusal while the window is left is told by the close path's question
    QPersistentModelIndex m_seenCurrent;   // the grid's current cell as its last change told it
    ui::Refusal m_refusal;    // the database's last refusal of a change, with its cause
};

} // namespace orv
