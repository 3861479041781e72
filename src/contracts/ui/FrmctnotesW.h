#pragma once
#include "contracts/ContractNotes.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace orv::ui {
class GridNavigator;
}

namespace orv {

// "Contract Notes" browser of the contract editor: the notes of one contract, one at a time, with
// a navigator whose delete button removes the note shown and lowers the contract's notes count.
class FrmctnotesW : public QWidget {
    Q_OBJECT
public:
    // counted: told the contract's new notes count after a deletion.
    explicit FrmctnotesW(const ContractKey& contract, std::function<void(int)> counted = {}, QWidget* parent = nullptr);
    ~FrmctnotesW() override;

    const ContractKey& contract() const { return m_contract; }

private:
    void Form_Load();
    void SSDBGrid1_RowColChange();
    void deleteCurrentNote();

    ContractKey m_contract;
    std::function<void(int)> m_counted;
    QList<ContractNote> m_notes;
    QLineEdit* Text1;
    QPlainTextEdit* Txtnote;
    QTableWidget* SSDBGrid1;
    ui::GridNavigator* SSDBData1;
};

} // namespace orv
