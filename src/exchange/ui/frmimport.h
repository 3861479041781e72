#pragma once
#include "exchange/ImportRun.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WindowRun.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace orv {

namespace ui {
class WindowProgress;
}

// The import window: the movement file, the month, the field separator and the account-type
// settings of an import of actuals; its Import button runs the import and shows the counters,
// the amounts per center and the lists of discarded records, new accounts and wrong entries.
// The import reads and posts on a worker thread: the window keeps painting, its bar moves, and
// its commands wait for the run's end. The wrong-entry rules window it opens goes with it.
class frmimport : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit frmimport(QWidget* parent = nullptr);
    ~frmimport() override;

    // The wrong-entry rules window: asked before this window (a rule being typed) and closed with it.
    QList<QWidget*> companions() const override;

    const QString& importFile() const { return m_importFile; }
    const QString& fyDatabasePath() const { return m_fyDatabasePath; }
    const QString& criteriaMessage() const { return m_criteriaMessage; }
    // The result of the last run (for a look at what the window shows).
    const ImportResult& lastResult() const { return m_result; }
    // True from the start of an import's reading and posting until its end.
    bool running() const { return m_run.running(); }

Q_SIGNALS:
    // An import ended (its result shown, the commands back).
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void applyFormTexts();
    void setSelectMode(bool select);
    void fileClicked();
    void refreshFileList();
    void monthClicked();
    void separatorClicked();
    ImportSettings settings() const;
    void runImport();
    // What a run about to start clears: the bar, and Cancel (a month is chosen).
    void restartShown(const ImportSettings& st);
    void finishImport(const ImportResult& r);
    void setCommandsEnabled(bool enabled);
    void showResult(const ImportResult& r);
    void clearPostedFigures();
    void printGrid(QTableWidget* grid, const QString& title);
    void exitClicked();

    QString m_importFile;
    QString m_fyDatabasePath;
    QString m_criteriaMessage;
    ImportResult m_result;
    bool m_placed = false;

    QLabel *m_label3, *m_label4, *m_label15, *m_label20, *m_label5, *m_label8;
    QListWidget* m_file1;
    QListWidget *m_lstmonth, *m_lstsep, *m_lstAcctype;
    QCheckBox *m_chkInc, *m_check1, *m_check3, *m_check4, *m_check5, *m_check6, *m_check7;
    QLineEdit *m_txtAcStart, *m_txtAcTam, *m_text3, *m_text4, *m_text5;
    QLineEdit *m_txtRecordsRead, *m_txtRecordsImported, *m_txtRecordsDiscarded, *m_txtMissingCenter, *m_txtWrongEntries;
    QLineEdit *m_txtChartAccounts, *m_txtNewAccounts;
    QTableWidget *m_grid1, *m_grid2, *m_grid3, *m_grid4, *m_grid5;
    QLabel *m_grid2Caption, *m_grid2Group1, *m_grid2Group2;
    QString m_currencyCaption;   // m_grid2Group2 before a run names the currency
    // The lists the result grids show (showResult).
    QList<ListedMovement> m_shownDiscarded, m_shownWrong;
    QList<NewAccount> m_shownNew;
    QList<CenterAmounts> m_shownAmounts;
    QList<QStringList> m_shownRules;
    QPushButton *m_cmdWED, *m_cmdPnew, *m_cmdPwrong, *m_cmdHelp, *m_cmdCancel, *m_cmdImport, *m_cmdExit;
    QProgressBar* m_progressBar1;
    std::unique_ptr<ui::WindowProgress> m_progress;
    QList<QWidget*> m_commands;   // disabled while an import runs
    // Captions that the Portuguese texts replace, in the order of the caption block.
    QList<std::function<void(const QString&)>> m_captionSetters;
    ui::WindowRun m_run{this};
};

} // namespace orv
