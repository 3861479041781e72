#pragma once
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace orv {

// "Merge Report": what a merge of working cost centers did, with the merged budget rules and
// the contracts left under their own center. Confirm keeps the merge; Undo puts the merged
// tables of both databases back from their backups. Either way the backup and work tables are
// dropped when the window closes. A top-level window that keeps the main window disabled
// while it is open.
class frmMergeRpt : public QWidget {
    Q_OBJECT
public:
    // mergeEntries: the editor's merge list (number + " " + name, the target first).
    frmMergeRpt(const QStringList& mergeEntries, const QString& rulesFrom, qint64 contractsNotConverted,
                QWidget* parent = nullptr);
    ~frmMergeRpt() override;

Q_SIGNALS:
    // The merge was undone: the merged tables hold their rows from before it again.
    void mergeUndone();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load(const QStringList& mergeEntries, const QString& rulesFrom, qint64 contractsNotConverted);
    void cmdexit_Click();
    void Cmdundo_Click();
    void Command2_Click();
    void unload();

    QListWidget* Lstmergecenters;
    QTableWidget *SSDBGrid1, *SSDBGrid2;
    QPushButton *Command2, *Cmdundo, *cmdexit;
    bool m_unloaded = false;
    bool m_placed = false;
};

} // namespace orv
