#pragma once
#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace orv {

// The audit flag window: the twelve audit flags of the open company's contracts (table
// `auditflags` of the company database), whose descriptions the user renames in the grid;
// every change is stored at once.
class FrmAuditTrack : public QWidget {
    Q_OBJECT
public:
    explicit FrmAuditTrack(QWidget* parent = nullptr);

private:
    void Form_Load();
    void storeDescription(int row);

    QTableView* m_grid;
    QStandardItemModel* m_model;
    QList<qint64> m_rowIds;
    bool m_loading = false;
};

} // namespace orv
