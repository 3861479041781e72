#pragma once
#include "platform/ui/Leaving.h"

#include <QList>
#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::views {
class ViewChart;
}

namespace orv {

// "Summary Cost Centers": a tree of the summary and virtual cost centers of the open fiscal
// year with the accounts rolled up into each; an account selected in the tree fills the panel
// beside it (its months, statistics, linked centers, charts, ratios and history). Read-only.
class frmViewsum : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit frmViewsum(QWidget* parent = nullptr);

    // The notes window it opened: asked before it (a note being written) and closed with it.
    QList<QWidget*> companions() const override;

    // Fills the panel for one account of a summary (centerType "S") or virtual center; nodeText
    // is the text of the account's tree node. False when it could not be read: the panel then shows
    // none of it, and the user was told why.
    bool showSummaryAccount(const QString& account, const QString& center, const QString& centerType,
                            const QString& nodeText);

    int lastFoundIndex() const { return m_lastFoundIndex; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTree();
    void clearDisplay();
    void applyFormTexts();
    void toolClicked(const QString& id);
    void nodeClicked(QTreeWidgetItem* node);
    void selectAccountNode(QTreeWidgetItem* node);
    void search(int tool);
    void setFilter(const QString& filter);
    void openNotes();

    QToolBar* SSActiveToolBars1;
    QLineEdit *m_findWhat, *m_account;
    QTreeWidget* TreeView1;
    QTableWidget *SSDBGrid1, *SSDBGrid3, *SSDBGrid8, *SSDBGrid5;
    QLabel *m_caption1, *m_caption3, *m_caption8, *m_caption5;
    QGroupBox *Frame1, *m_ratiosFrame, *m_gridsFrame, *m_linkedFrame;
    views::ViewChart *MSChart1, *MSChart2, *MSChart3;
    QPushButton *Cmdbar, *Cmdline;
    QLabel *Label8, *Label11, *Label3, *Label4, *Label9, *Label10, *Label13;
    QLabel *Label12, *Label14, *Label25, *Label16, *Label26, *Label15, *Label17, *Label18;
    QLabel *Lblratiochart2, *Lblratiochart3;
    QTabWidget* SSActiveTabs1;
    QSplitter* SSSplitter1;

    QList<QTreeWidgetItem*> m_nodes;   // in the order of the build
    int m_lastFoundIndex = 0;
    QString m_centerType;
    // The caption while summary centers are listed (the caption block's in Portuguese).
    QString m_summaryCaption = "Summary Cost Centers";
    bool m_searching = false;
    // The keys of the account node the panel shows and of its center node (empty when none).
    QString m_shownKey, m_shownParentKey;
    // The node the panel shows (none after a read that failed, so that choosing it again shows it).
    QTreeWidgetItem* m_shownNode = nullptr;
    bool m_placed = false;
};

} // namespace orv
