#pragma once
#include "shell/Startup.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace orv {

// The start-up window: the start-up picture, a notice against unauthorised copying and the
// version. 3.5 seconds after it is loaded, or at once when the picture is clicked, it runs the
// start-up checks and hands over to the main window, or closes and ends the program.
class frmSplash1 : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash1(QWidget* parent = nullptr);

    const Startup& startup() const { return m_startup; }

    // The start-up run (the timer's tick and the picture's click).
    void startRun();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Startup m_startup;
    QLabel* m_picture;
    QPlainTextEdit* m_notice;
    QLabel* m_version;
    QTimer* m_timer;
    bool m_handedOver = false;   // the main window was made: the start-up is over
};

} // namespace orv
