#pragma once
#include "platform/ui/UnsavedEntry.h"
#include "platform/ui/Leaving.h"

#include <QStringList>
#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace orv {

// The audit flag window: the twelve audit flags of the open company's contracts (table
// `auditflags` of the company database), whose descriptions the user renames in the grid;
// every change is stored at once. A change the database refused stays in the grid and is asked
// about when the window closes.
class FrmAuditTrack : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmAuditTrack(QWidget* parent = nullptr);

    // ---- the close path
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The audit settings are the company's, whatever year of it is open.
    StoresInto storesInto() const override { return StoresInto::Company; }

private:
    void Form_Load();
    // Stores the description of the row as the grid shows it; the message of the database's
    // refusal (the grid keeps the description typed), empty when stored.
    QString storeDescription(int row);
    // The first row whose description in the grid is not the stored one; -1 when none.
    int heldRow() const;

    QTableView* m_grid;
    QStandardItemModel* m_model;
    QList<qint64> m_rowIds;
    QStringList m_stored;   // the stored description of each row
    ui::Refusal m_refusal;      // the database's last refusal of a description
    bool m_loading = false;
};

} // namespace orv
