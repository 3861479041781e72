#pragma once
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace orv {

// The report manager: lists the twelve reports of the open fiscal year with a description of
// each, holds the report options (each written into the session the moment it changes), and
// on Run shows the chosen report's preview. The options are all it hands to a report.
class FrmRptmanager : public QWidget {
    Q_OBJECT
public:
    explicit FrmRptmanager(QWidget* parent = nullptr);

    // The list texts and descriptions of the twelve reports, by list index.
    const QStringList& reportNames() const { return m_reportNames; }
    const QStringList& reportDescriptions() const { return m_reportDescriptions; }

    // Shows the report of a list index (0..11); nothing for any other index. Returns whether a
    // report was shown. Its layout is a run of the window from, when given.
    static bool runReport(int index, QWidget* from = nullptr);

private:
    void loadDescriptions();
    void applyFormTexts();
    void fillReportList();
    void Lstrpts_Click();
    void Lstlevel_Click();
    void Lsttype_Click();
    void VScroll1_Change();
    void Chkactual_Click();
    void Chkbudget_Click();
    void Cmdrun_Click();
    void Cmdhelp_Click();

    QLabel* m_label2;
    QListWidget* m_lstrpts;
    QLabel* m_label3;
    QPlainTextEdit* m_txtdesc;
    QGroupBox* m_frame1;
    QLabel* m_label4;
    QLineEdit* m_txtgreenbar;
    QScrollBar* m_vscroll1;
    QLabel* m_label5;
    QListWidget* m_lsttype;
    QLabel* m_label1;
    QListWidget* m_lstlevel;
    QCheckBox* m_chksupress;
    QCheckBox* m_chkcents;
    QCheckBox* m_chkby1000;
    QCheckBox* m_chkbudget;
    QCheckBox* m_chkactual;
    QCheckBox* m_chkMask;
    QPushButton* m_cmdhelp;
    QPushButton* m_cmdrun;
    QPushButton* m_cmdclose;
    QLabel* m_image1;

    QStringList m_reportNames;
    QStringList m_reportDescriptions;
};

} // namespace orv
