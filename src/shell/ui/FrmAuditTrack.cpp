#include "shell/ui/FrmAuditTrack.h"

#include "common/StoredKeys.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "shell/AuditFlags.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

namespace {
const QString kCaption = QStringLiteral("Audit trail flags");
} // namespace

FrmAuditTrack::FrmAuditTrack(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmAuditTrack");
    setWindowTitle(kCaption);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({"ID", "Description"});
    markStoredKeys(*m_model, {0});
    m_grid = new QTableView(this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(420, 330);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_loading && item->column() == 1) storeDescription(item->row());
    });
    Form_Load();
}

void FrmAuditTrack::Form_Load()
{
    const Session& s = session();
    if (s.companyDatabaseFile.isEmpty()) return;   // no company open: nothing to list
    m_loading = true;
    try {
        for (const AuditFlag& flag : listAuditFlags(s.companyNumber)) {
            auto* id = new QStandardItem(flag.sequence);
            id->setEditable(false);
            m_model->appendRow({id, new QStandardItem(flag.description)});
            m_rowIds << flag.rowId;
        }
    } catch (const DbError& e) {
        // A list read in part is not shown: its rows could be taken for all there are.
        m_model->removeRows(0, m_model->rowCount());
        m_rowIds.clear();
        msgBox(e.message("The audit flags can not be read.", "The list is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, kCaption);
    }
    m_loading = false;
}

void FrmAuditTrack::storeDescription(int row)
{
    if (row < 0 || row >= m_rowIds.size()) return;
    try {
        storeAuditDescription(m_rowIds[row], m_model->item(row, 1)->text());
    } catch (const DbError& e) {
        msgBox(e.message("The description could not be stored.", "The stored description is as it was before."),
               MsgButtons::Ok, MsgIcon::Critical, kCaption);
    }
}

} // namespace orv
