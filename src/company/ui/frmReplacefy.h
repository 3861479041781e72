#pragma once
#include "platform/ui/WindowRun.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

// Replaces the current fiscal year by the open revised year (runYearReplacement) after closing
// the other windows; Cancel changes nothing. The replacement runs on a worker thread: the
// window keeps painting while its commands and close box wait for the run's end.
class frmReplacefy : public QWidget {
    Q_OBJECT
public:
    explicit frmReplacefy(QWidget* parent = nullptr);

    // True from the start of a replacement until its end.
    bool running() const { return m_run.running(); }

    QPlainTextEdit* Text6;
    QLabel* Label2;
    QLabel* Label1;
    QPushButton* CmdCont;
    QPushButton* Cmdcancel;

    void CmdCont_Click();

Q_SIGNALS:
    // A replacement ended (its messages answered); one that happened has closed the window.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCommandsEnabled(bool enabled);

    bool m_placed = false;
    ui::WindowRun m_run{this};
};

} // namespace orv
