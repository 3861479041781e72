#pragma once
#include <QWidget>

class QPlainTextEdit;

namespace orv {

class TableRowsModel;
namespace refui {
class RowGrid;
}

// The economic index editor: the indexes of currency.mdb in one editable grid. The built-in
// index "000" (no index) is never edited or deleted.
class frmecoIndex : public QWidget {
    Q_OBJECT
public:
    explicit frmecoIndex(QWidget* parent = nullptr);
    TableRowsModel* model() const { return m_model; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isBuiltInRow(int row) const;
    void deleteCurrent();

    refui::RowGrid* SSDBGrid1;
    QPlainTextEdit* Text1;
    TableRowsModel* m_model;
};

} // namespace orv
