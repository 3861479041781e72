#pragma once
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/Leaving.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace orv {

class BudgetRulesModel;
class CellDelegate;
namespace ui {
class GridNavigator;
}

// The budget rules editor: the rule of every account of every cost center of the open year in
// one grid (cost center, account and name read-only; groups, flag, type, vacation link,
// constant, base account and subject), a navigator, the legend of the calculation flags and
// Print, Help and Close. Changes are possible only in a revised or next year for a user with
// right 7; the model checks and writes each change. A change the database refuses is kept and
// offered again at the next change of rule and at close.
class frmBdrules : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit frmBdrules(QWidget* parent = nullptr);
    ~frmBdrules() override;

    BudgetRulesModel* model() const { return m_model; }

    // The close path: a change the database refused (and the value being typed).
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setWindowCaptions();
    void attachDropDowns();
    void print();

    BudgetRulesModel* m_model;
    QTableView* m_grid;
    CellDelegate* m_delegate;
    QLabel* m_gridCaption;
    QLabel* m_groupAccount;
    QLabel* m_groupRules;
    ui::GridNavigator* m_navigator;
    QPushButton *m_print, *m_help, *m_close;
    bool m_dropDowns = false;
    bool m_placed = false;
    bool m_leaving = false;   // a refusal while the window is left is told by the close path's question
    ui::Refusal m_refusal;        // the message of the database's last refusal of a change
};

} // namespace orv
