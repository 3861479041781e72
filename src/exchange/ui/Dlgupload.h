#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

// The upload dialog: the three files that every upload sends, the fiscal years to choose from,
// the log of the files sent and a status line; Upload prepares the copies and sends them to the
// FTP server of the settings.
class Dlgupload : public QWidget {
    Q_OBJECT
public:
    explicit Dlgupload(QWidget* parent = nullptr);

    int listedFiles() const { return m_listedFiles; }

private:
    void upload();
    void setStatus(const QString& text, bool green);

    int m_listedFiles = 0;
    QString m_uploadFolder;
    QLabel *m_label1, *m_label2;
    QTableWidget *m_grid2, *m_grid1;
    QPlainTextEdit* m_text1;
    QPushButton *m_ok, *m_cancel;
};

} // namespace orv
