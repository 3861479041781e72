#pragma once
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace orv {

// The budget export window: by cost centers or by corporate groups, the separator, the account
// type, the file, and an optional e-mail with the file; Finish writes the file.
class FrmExportBudget : public QWidget {
    Q_OBJECT
public:
    explicit FrmExportBudget(QWidget* parent = nullptr);

private:
    void applyFormTexts();
    void setByCenters(bool centers);
    void emailClicked();
    void browse();
    void finish();
    // "E", "R" or "C": the type of accounts the list shows.
    QString chosenType() const;

    QTextEdit* m_text1;
    QGroupBox* m_frame1;
    QCheckBox *m_chkCenter, *m_chkGroup, *m_check5, *m_chkEmail;
    QListWidget *m_lstSep, *m_lstType;
    QLabel *m_label13, *m_label5, *m_label1, *m_label2, *m_lblSubject;
    QLineEdit *m_txtFile, *m_txtEmail;
    QPushButton *m_cmdBrowse, *m_cmdHelp, *m_cmdFinish, *m_cmdCancel;
};

} // namespace orv
