#pragma once
#include "organisation/CenterMerge.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WindowRun.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace orv {

// "Merge Report": what a merge of working cost centers will do, with the merged budget rules and
// the contracts that stay under their own center. Nothing of the merge is stored while it is
// shown: Confirm stores the merge, Undo leaves everything as it was, and so does any other end
// of the window (the editor closing, the program ending or being killed). A top-level window
// that keeps the main window disabled while it is open. Confirm stores the merge on a worker
// thread: the report paints on and takes no command until the merge is stored (the close path
// keeps the report meanwhile). Closed any other way than by Confirm (its close box, Escape), the
// merge is given up as by Undo: mergeUndone gives the editor back.
class frmMergeRpt : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    // mergeEntries: the editor's merge list (number + " " + name, the target first).
    frmMergeRpt(const QStringList& mergeEntries, const MergeRequest& request, const MergePreview& preview,
                QWidget* parent = nullptr);
    ~frmMergeRpt() override;

    // True while Confirm stores the merge.
    bool running() const { return m_run.running(); }

    // ui::Leavable: the report holds nothing to store; leaving it gives the merge up, as Undo.
    ui::Unsaved unsaved() override { return {}; }
    QString storeUnsaved() override { return {}; }
    void dropUnsaved() override {}

Q_SIGNALS:
    // The merge was stored.
    void mergeConfirmed();
    // The merge was given up (Undo, or the report closed without Confirm): nothing was changed.
    void mergeUndone();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load(const QStringList& mergeEntries, const MergePreview& preview);
    void cmdexit_Click();
    void Cmdundo_Click();
    void Command2_Click();
    void unload();
    void fitToLists();

    MergeRequest m_request;
    QListWidget* Lstmergecenters;
    QTableWidget *SSDBGrid1, *SSDBGrid2;
    QPushButton *Command2, *Cmdundo, *cmdexit;
    bool m_unloaded = false;
    bool m_settled = false;   // Confirm stored the merge or it was given up: told once
    bool m_placed = false;
    ui::WindowRun m_run{this};
};

} // namespace orv
