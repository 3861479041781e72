#pragma once
#include "platform/ui/WindowRun.h"
#include "shell/Repair.h"

#include <QList>
#include <QStringList>
#include <exception>
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace orv {

namespace ui {
class WindowProgress;
}

// The compact-and-repair window: lists the fiscal-year databases of the open company and its
// company database, and compacts the ticked ones after closing every other window: on a worker,
// while the window shows its bar moving.
class FrmRepair : public QWidget {
    Q_OBJECT
public:
    explicit FrmRepair(QWidget* parent = nullptr);
    ~FrmRepair() override;

    bool running() const { return m_run.running(); }

    // Databases compacted by this window.
    int compactedCount() const { return m_compacted; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void applyPortugueseTexts();
    void Cmdcompact_Click();
    // Puts the bar and the label to how the compact ended, then says which databases were
    // compacted and which not, and why. failure: what stopped the run, if anything did.
    void compactEnded(std::exception_ptr failure);

    QPlainTextEdit* m_help;      // Text1
    QLabel* m_label1;
    QTableWidget* m_grid;        // SSDBGrid1
    QProgressBar* m_progress;    // ProgressBar1
    QLabel* m_label2;
    QPushButton* m_compact;      // Cmdcompact
    QPushButton* m_cancel;       // CmdCancel

    QList<RepairRow> m_rows;
    int m_compacted = 0;
    int m_tickedCount = 0;          // databases ticked for the compact under way or ended last
    QStringList m_compactedNames;   // of this compact, in the order compacted
    QStringList m_refusals;         // why each database the engine refused was not compacted
    bool m_placed = false;
    std::unique_ptr<ui::WindowProgress> m_bar;
    ui::WindowRun m_run{this};   // last: a run still going ends before the bar goes
};

} // namespace orv
