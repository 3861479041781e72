/*
 * Shows the audit flags of the open company in a two-column grid and writes an edited description
 * to the database as soon as its cell changes. Form_Load fills the model together with two lists,
 * one of row ids and one of stored texts, which share the row index of the grid. An edit is held
 * when the text in the grid differs from the stored text of its row; no separate mark is kept for
 * it. The close path works from that comparison alone, to name, store or drop what is held.
 */
#include "shell/ui/FrmAuditTrack.h"

#include "common/StoredKeys.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "shell/AuditFlags.h"

#include <QHeaderView>
#include <QItemSelectionModel>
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
    // The model emits itemChanged for texts set by code as well as for typed ones, so m_loading
    // keeps dropUnsaved from writing back the texts it restores. Column 0 holds the ID and is not
    // stored from here.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (m_loading || item->column() != 1) return;
        const QString refusal = storeDescription(item->row());
        if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, kCaption);
    });
    // A description refused before (the file another program held) is stored as the user leaves
    // its row once the cause has gone, as a refused edit is everywhere; while it still holds it was
    // said as it was typed and stays for the close.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // A move within the same row is not leaving it, so going from the description to
                // the ID of one flag stores nothing.
                if (!previous.isValid() || current.row() == previous.row() || !m_refusal.now().isEmpty()) return;
                if (previous.row() >= m_stored.size() || m_model->item(previous.row(), 1)->text() == m_stored[previous.row()])
                    return;
                const QString refusal = storeDescription(previous.row());
                if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, kCaption);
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
            // The row and its two list entries are added together; storeDescription and heldRow
            // rely on one index fitting all three.
            m_model->appendRow({id, new QStandardItem(flag.description)});
            m_rowIds << flag.rowId;
            m_stored << flag.description;
        }
    } catch (const DbError& e) {
        // A list read in part is not shown: its rows could be taken for all there are.
        m_model->removeRows(0, m_model->rowCount());
        m_rowIds.clear();
        m_stored.clear();
        msgBox(e.message("The audit flags can not be read.", "The list is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, kCaption);
    }
    m_loading = false;
}

QString FrmAuditTrack::storeDescription(int row)
{
    // An empty result reads as no refusal, so a row outside the list passes without a message.
    if (row < 0 || row >= m_rowIds.size()) return {};
    const QString description = m_model->item(row, 1)->text();
    try {
        storeAuditDescription(m_rowIds[row], description);
    } catch (const DbError& e) {
        // m_stored is left alone here, which is why heldRow goes on finding this row until a later
        // try succeeds.
        m_refusal.refused(e.message("The description of audit flag " + m_model->item(row, 0)->text().trimmed() +
                                  " could not be stored.",
                              "The stored description is as it was before; the grid keeps yours and offers to store "
                              "it again when you leave the row and when you close the window."), e);
        return m_refusal.message();
    }
    m_stored[row] = description;
    // The refusal goes only when no row is held any more: with rows 2 and 5 refused, storing row 2
    // keeps it for row 5.
    if (heldRow() < 0) m_refusal.clear();
    return {};
}

int FrmAuditTrack::heldRow() const
{
    for (int row = 0; row < m_stored.size(); ++row)
        if (m_model->item(row, 1)->text() != m_stored[row]) return row;
    return -1;
}

ui::Unsaved FrmAuditTrack::unsaved()
{
    ui::Unsaved held;
    const int row = heldRow();
    if (row < 0) return held;
    held.what = "The description of audit flag " + m_model->item(row, 0)->text().trimmed() + " is not stored.";
    held.refusal = m_refusal.now();
    return held;
}

QString FrmAuditTrack::storeUnsaved()
{
    // Each success makes the stored text equal to the grid's, so heldRow moves on and the loop
    // ends. The first refusal stops it, and the rows after that one stay held.
    for (int row = heldRow(); row >= 0; row = heldRow()) {
        const QString refusal = storeDescription(row);
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

void FrmAuditTrack::dropUnsaved()
{
    m_loading = true;
    for (int row = 0; row < m_stored.size(); ++row) m_model->item(row, 1)->setText(m_stored[row]);
    m_loading = false;
    m_refusal.clear();
}

} // namespace orv
