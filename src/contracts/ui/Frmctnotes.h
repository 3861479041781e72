#pragma once
#include "contracts/ContractRecord.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

// "Contract Notes": writes one dated note for a contract. The stamp is taken when the window
// opens. Once its note is written, the contract's notes count goes up by one and the opener is
// told the new count. Opened by the contract entry window for the
// contract it has just added; the editor opens its twin FrmctnotesM. A note typed and not
// written is asked about when the window closes.
class Frmctnotes : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    // counted: told the contract's new notes count after a written note was counted.
    explicit Frmctnotes(const ContractKey& contract, std::function<void(int)> counted = {}, QWidget* parent = nullptr);
    ~Frmctnotes() override;

    const ContractKey& contract() const { return m_contract; }
    const QString& stamp() const { return m_stamp; }

    // ---- the close path
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override { return writeNote(); }
    void dropUnsaved() override { m_refusal.clear(); }

protected:
    // Escape that no control takes closes the window, as its close box does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Cmdwrite_Click();
    // Writes the note; the message of the database's refusal (the note stays), empty when written.
    QString writeNote();
    // The contract's notes count up by one for the note written, the opener told the new count.
    void countWrittenNote();

    ContractKey m_contract;
    std::function<void(int)> m_counted;
    QString m_stamp;
    bool m_written = false;
    ui::Refusal m_refusal;   // the database's last refusal of the note, with the text it refused
    QLabel* Lbldate;
    QPlainTextEdit* Txtnote;
    QPushButton* Cmdwrite;
};

} // namespace orv
