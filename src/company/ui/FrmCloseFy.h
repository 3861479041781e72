#pragma once
#include "company/ui/CompanyWidgets.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orv {

// Closes the current fiscal year (closeCurrentYear) once both required conditions hold: the
// next year's database exists and twelve months are processed. Its two progress bars are the
// year close's (caller code 5) while the window is open.
class FrmCloseFy : public QWidget {
    Q_OBJECT
public:
    explicit FrmCloseFy(QWidget* parent = nullptr);
    ~FrmCloseFy() override;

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

private:
    void applyCaptions();

    std::unique_ptr<CompanyProgressBar> m_bar1, m_bar2;
    bool m_running = false;
};

} // namespace orv
