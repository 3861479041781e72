#pragma once
#include <QWidget>

class QPlainTextEdit;

namespace orv {

class TableRowsModel;
namespace refui {
class RowGrid;
}

// The currency editor: the currencies of currency.mdb in one editable grid.
class frmCurrency : public QWidget {
    Q_OBJECT
public:
    explicit frmCurrency(QWidget* parent = nullptr);
    TableRowsModel* model() const { return m_model; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void deleteCurrent();

    refui::RowGrid* SSDBGrid1;
    QPlainTextEdit* Text1;
    TableRowsModel* m_model;
};

} // namespace orv
