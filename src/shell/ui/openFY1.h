#pragma once
#include "platform/ui/WindowRun.h"
#include "shell/OpenFiscalYear.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

// The open dialog: lists the companies of the company list and, for the selected company, its
// fiscal years with their status words; Open makes the chosen company and year the open ones
// of the session, refreshes the main window's caption and tools, marks the company in use and
// shows the company and fiscal-year property windows.
class openFY1 : public QWidget {
    Q_OBJECT
public:
    explicit openFY1(QWidget* parent = nullptr);

    // The file of the selected year ("F0011992A.mdb"), empty while no year is selected.
    const QString& selectedYearFile() const { return m_yearFile; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void applyPortugueseTexts();
    void SSDBGrid1_RowColChange(int row);
    void fillYearList(const QString& number);
    void lstFY_Click(int index);
    void Command1_Click();

    QTableWidget* m_companies;    // SSDBGrid1
    QLabel* m_companiesCaption;
    QListWidget* m_years;         // lstFY
    QTableWidget* m_yearRows;     // SSDBGrid2
    QLineEdit* m_company;         // Txtcompany
    QLineEdit* m_fy;              // TxtFy
    QLineEdit* m_fyStatus;        // Txtfystatus
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QPlainTextEdit* m_instructions;
    QPushButton* m_open;
    QPushButton* m_cancel;
    QPushButton* m_help;

    QList<CompanyRow> m_companyRows;
    QList<YearRow> m_yearList;
    int m_selectedYear = -1;
    QString m_yearFile;
    bool m_placed = false;
    // the check of the chosen year's file runs on a worker while the dialog's events go on
    ui::WindowRun m_run{this};   // last: a check still going ends before the dialog's parts go
};

} // namespace orv
