#pragma once
#include "platform/ui/WindowRun.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orv {

namespace ui {
class WindowProgress;
}

// Closes the current fiscal year (runYearClose) once both required conditions hold: the next
// year's database exists and twelve months are processed. The close runs on a worker thread:
// the window keeps painting, its step boxes and its two progress bars follow the run, and its
// commands and close box wait for the run's end.
class FrmCloseFy : public QWidget {
    Q_OBJECT
public:
    explicit FrmCloseFy(QWidget* parent = nullptr);
    ~FrmCloseFy() override;

    // True from the start of a close until its end.
    bool running() const { return m_run.running(); }

    QPlainTextEdit* Text2;
    QGroupBox* Frame1;
    QLabel* Label1;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QPlainTextEdit* Text1;
    QGroupBox* Frame2;
    QCheckBox *Check3, *Check4, *Check5, *Check6, *Check7;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QPushButton* Cmdcontinue;
    QPushButton* Cmdcancel;
    QPushButton* Cmdhelp;
    QLabel* Image1;

    void Cmdcontinue_Click();

Q_SIGNALS:
    // A close ended (its messages answered); a close that happened has closed the window.
    void runFinished();

private:
    void applyCaptions();
    void runEnded(bool closed);

    std::unique_ptr<ui::WindowProgress> m_bar1, m_bar2;
    ui::WindowRun m_run{this};   // last: a run still going ends before the bars go
};

} // namespace orv
