#pragma once
#include "platform/ui/Leaving.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace orv {

class TableRowsModel;
namespace refui {
class RowGrid;
}

// The payroll editor: every line of the payroll table of the open fiscal year in one editable
// grid, with the constants that a new line receives and, read-only, the year's salary review
// percentages. Leaving it, the line being edited is written; a line refused (now or before) is
// asked about.
class FrmUpdtpay : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmUpdtpay(QWidget* parent = nullptr);
    // Shows the editor in the main window, or on its own when there is none.
    static FrmUpdtpay* open();
    TableRowsModel* model() const { return m_model; }

    enum Column {
        Center, EmployeeId, Employee, BeginPay, EndPay, LocalSalary, BudgetSalary, SalaryType, Increase, IncreaseStart,
        VacationMonth, ExchangeRate, IncreaseType, PayCurrency, ColumnCount
    };

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormTexts();
    void rowClicked(int row);
    void prepareAddRow(int row);
    // Why the line may not be written, empty when it may.
    QString checkRow(int row);
    void localSalaryChanged(int row);
    bool pickedColumn(int column) const;

    refui::RowGrid* SSDBGrid1;
    QComboBox* SSDBCombo1;
    QComboBox* CboBpay;
    QComboBox* CboEpay;
    QComboBox* CboIstart;
    QComboBox* CboType;
    QLineEdit* Txtperc;
    QLineEdit* Txtrate;
    QCheckBox* Chkmerit;
    QTableWidget* SSDBGrid2;
    QPlainTextEdit* Text1;
    TableRowsModel* m_model;
    bool m_addRowPrepared = false;   // the add row was entered and holds the constants
};

} // namespace orv
