#pragma once
#include "budget/GenerationRun.h"
#include "platform/ui/WindowRun.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace orv {

namespace ui {
class WindowProgress;
}

// The budget generation window: the open year's properties, the calculation option of each
// calendar month (Yes calculate, No leave, Act budget equals actual), the system tables with
// their descriptions, the step boxes and progress bar of a run and its totals. Generate runs
// the budget generation once per window, on a worker thread: the window keeps painting and its
// bar moves while its commands wait for the run's end; Document shows the generation reports.
class FrmbudCalc : public QWidget, private GenerationView {
    Q_OBJECT
public:
    explicit FrmbudCalc(QWidget* parent = nullptr);
    ~FrmbudCalc() override;

    // The last Yes / No / Act box ticked in any month ("Y", "N", "A"; empty at load).
    const QString& lastOptionMark() const { return m_lastOptionMark; }
    // True from the start of a generation run until its end.
    bool running() const { return m_run.running(); }

Q_SIGNALS:
    // A generation run ended (its messages answered, the commands back).
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setWindowCaptions();
    void fillPropertyGrid();
    void fillSystemTables();
    void setMonthOption(int month, int option);
    void yesClicked(int month, bool ticked);
    void noClicked(int month, bool ticked);
    void actClicked(int month, bool ticked);
    void Cmdlaunch_Click();
    // Runs work (the generation, or its part after the rebuild's question) on the worker; says
    // what it handed back and asks its question while the run still counts as running, then goes
    // on with the answer, or ends the run. view is the window as the work tells it. False when
    // the run could not start.
    bool startGeneration(const QString& what, std::function<GenerationOutcome()> work,
                         const GenerationOptions& options, std::shared_ptr<GenerationView> view);
    void Command3_Click();
    void setCommandsEnabled(bool enabled);
    // Unticks the steps, empties the totals and sets the bar back (a run that kept nothing).
    void clearRun();

    // GenerationView
    void tickStep(Step step) override;
    void showTotals(Currency expenses, Currency revenues, Currency capital, Currency netIncome) override;
    void disableGenerate() override;
    void showStamps(const QString& lastUpdated, const QString& lastBudget) override;

    QTableWidget* m_properties = nullptr; // SSDBGrid1
    QLabel* m_propertiesCaption = nullptr;
    QTableWidget* m_tables = nullptr; // SSDBGrid2
    QLabel* m_tablesCaption = nullptr;
    QPlainTextEdit* m_description = nullptr; // Text1
    QPlainTextEdit* m_help = nullptr;        // Text6
    std::array<QCheckBox*, 12> m_yes{}, m_no{}, m_act{};
    QCheckBox *m_chkP1, *m_chkP2, *m_chkp3, *m_chkp5, *m_chkp6, *m_chkp7, *m_check1, *m_check2, *m_check3;
    QProgressBar* m_bar = nullptr;
    std::unique_ptr<ui::WindowProgress> m_barAdapter;
    QWidget* m_options = nullptr;  // the month options
    bool m_generated = false;      // Generate is spent for this window
    std::array<QLineEdit*, 4> m_totals{}; // Text2 .. Text5
    QLabel* m_lblorca = nullptr;
    QPushButton *m_generate, *m_document, *m_helpButton, *m_close;
    QString m_lastOptionMark;
    QStringList m_tableHelpTexts;
    bool m_placed = false;
    ui::WindowRun m_run{this};
};

} // namespace orv
