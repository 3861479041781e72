#pragma once
#include "platform/ui/WindowRun.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

// The upload dialog: the three files that every upload sends, the fiscal years to choose from,
// the log of the files sent and a status line; Upload prepares the copies and sends them to the
// FTP server of the settings. The upload is a run of the window (m_run) on a worker thread: the
// window paints and answers meanwhile, its controls are off, and it does not close until the
// upload has ended.
class Dlgupload : public QWidget {
    Q_OBJECT
public:
    explicit Dlgupload(QWidget* parent = nullptr);

    int listedFiles() const { return m_listedFiles; }

private:
    void upload();
    void uploadEnded(bool nothingSelected);
    void setStatus(const QString& text, bool green);
    void addLogLine(const QString& line);

    int m_listedFiles = 0;
    QString m_uploadFolder;
    QLabel *m_label1, *m_label2;
    QTableWidget *m_grid2, *m_grid1;
    QPlainTextEdit* m_text1;
    QPushButton *m_ok, *m_cancel;
    QList<QPointer<QWidget>> m_offDuringRun;   // the controls the upload turned off
    ui::WindowRun m_run{this};
};

} // namespace orv
