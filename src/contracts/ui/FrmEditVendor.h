#pragma once
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;

namespace orv {

// The vendor editor: the vendors of the open company one at a time, their contact data editable,
// a vendor that no contract uses deletable. Leaving a vendor (another one, or the window) stores
// its changes; changes the database refused, and changes held when Cancel is pressed, are asked
// about at close.
class FrmEditVendor : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmEditVendor(QWidget* parent = nullptr);
    // Position of the current vendor in the list (-1 when there is none).
    int currentRow() const { return m_current; }

    // ---- the close path
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override { return leaveRow(); }
    void dropUnsaved() override { m_refusal.clear(); }
    // The vendors are the company's, whatever year of it is open.
    StoresInto storesInto() const override { return StoresInto::Company; }

private:
    // The boxes of the current vendor differ from its stored fields.
    bool changed() const;
    // The vendor shown as its boxes hold it (the contact fields as they would be stored).
    QStringList shownRow() const;
    void showRow(int row);
    // Normalises the editable boxes and stores the changed fields of the current vendor; the
    // message of the database's refusal (the changes then stay in the boxes), empty when stored.
    QString leaveRow();
    // Asks first; deletes a vendor that no contract uses.
    void deleteVendor();
    // Closes the window; changes of the current vendor not stored yet are asked about.
    void Cmdcancel_Click();

    std::vector<QStringList> m_rows;
    int m_current = -1;
    bool m_askFirst = false;   // Cancel pressed: the changes shown are stored only when the user says so
    ui::Refusal m_refusal;   // the database's last refusal of the changes shown, with its cause
    QList<QLineEdit*> m_boxes;   // in field order
};

} // namespace orv
