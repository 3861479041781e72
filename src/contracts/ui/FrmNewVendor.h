#pragma once
#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace orv {

// "Add new vendor": adds one vendor to the company's vendors while contracts are entered; the
// entry window that opened it lists the vendor at once.
class FrmNewVendor : public QWidget {
    Q_OBJECT
public:
    // added: run after a vendor was saved (the opener lists its vendors again).
    explicit FrmNewVendor(std::function<void()> added = {}, QWidget* parent = nullptr);
    ~FrmNewVendor() override;

private:
    void Command1_Click();

    std::function<void()> m_added;
    std::array<QLineEdit*, 13> m_boxes{};
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace orv
