#pragma once
#include "analysis/Scoreboard.h"
#include "platform/ui/Leaving.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace orv {

namespace analysisui {
class ScoreboardModel;
}

// The scoreboard: the performance indicators of the open year (table scoreboard) in an
// editable grid, each scored against its industry standards with a status and a direction
// picture. Changed rows are written when the user leaves them and when the window closes; a change the
// database refused stays, and is offered again at the next row change and at close. An indicator's
// number typed over is stored only once the user has agreed to it; a number another indicator
// has is refused.
class Frmscoreboard : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit Frmscoreboard(QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    analysisui::ScoreboardModel* model() const { return m_model; }
    const analysis::CompanyTotals& companyTotals() const { return m_totals; }
    // The window's list texts (English, or the caption block's in Portuguese).
    const QStringList& referenceTexts() const { return m_references; }
    const QStringList& objectiveTexts() const { return m_objectives; }
    const QStringList& directionTexts() const { return m_directions; }
    bool dropDownAttached() const { return m_dropDown; }

    // The row recomputation: score, objective, deviation and pictures of a row. clearConstant:
    // the constant of a row without an account reference is emptied first.
    void recompute(int row, bool clearConstant);

    // The close path: the changed rows, a refusal of one of them and a number typed over.
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentCellMoved(const QModelIndex& current, const QModelIndex& previous);
    // Writes every changed row; the message of the first refusal, empty when all were stored.
    QString storeChangedRows();
    // Asks, for each row whose number was typed over, whether it takes the new number (Yes) or
    // keeps the one it has (No). A number another indicator has is not asked about: storing
    // the row refuses it.
    void askAboutRetypedNumbers();
    // What typing over the number of the row does, in words.
    QString renumbering(int row) const;
    // What is typed in the cell being edited goes into the grid's row.
    void takeTypedCell();
    void applyFormTexts();
    // The columns take the width the grid has, up to what their captions and texts need on one
    // line, their texts broken into lines where it runs short; the rows take the lines their texts
    // need. The grid asks its layout for the width of its columns on one line.
    void fitColumns();

    QTableView* m_grid = nullptr;
    analysisui::ScoreboardModel* m_model = nullptr;
    QWidget* m_groups = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_legend = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    QStringList m_groupCaptions;
    QStringList m_references;
    QStringList m_objectives;
    QStringList m_directions;
    analysis::CompanyTotals m_totals;
    bool m_dropDown = false;
    bool m_placed = false;
    bool m_saving = false;
    bool m_takingCell = false;
};

} // namespace orv
