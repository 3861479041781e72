#pragma once
#include "contracts/NewVendor.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace orv {

// "Add new vendor": adds one vendor to the company's vendors while contracts are entered; the
// entry window that opened it lists the vendor at once. A vendor typed and not added is asked
// about when the window closes.
class FrmNewVendor : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    // added: run after a vendor was saved (the opener lists its vendors again).
    explicit FrmNewVendor(std::function<void()> added = {}, QWidget* parent = nullptr);
    ~FrmNewVendor() override;

    // ---- the close path
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override { return addVendor(); }
    void dropUnsaved() override { m_refusal.clear(); }
    // The vendors are the company's, whatever year of it is open.
    StoresInto storesInto() const override { return StoresInto::Company; }

private:
    void Command1_Click();
    NewVendorBoxes typed() const;
    // Adds the vendor typed; the refusal's message (the boxes keep what was typed), empty when added.
    QString addVendor();

    std::function<void()> m_added;
    std::array<QLineEdit*, 13> m_boxes{};
    NewVendorBoxes m_addedBoxes{};   // the boxes as the vendor added last was typed (all empty at first)
    ui::Refusal m_refusal;            // the last refusal of the vendor typed, with what it refused
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace orv
