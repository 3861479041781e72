/*
 * Takes one typed note for a contract and stores it under a stamp fixed when the window is built.
 * The button and the close path both use writeNote(), which returns a refusal as text and success
 * as an empty string. A written note then raises the contract's notes count, and a callback passes
 * the new number on. The written flag and the held refusal shape what unsaved() reports.
 */
#include "contracts/ui/Frmctnotes.h"

#include "contracts/ContractNotes.h"
#include "contracts/ui/ContractWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orv {

Frmctnotes::Frmctnotes(const ContractKey& contract, std::function<void(int)> counted, QWidget* parent)
    : QWidget(parent), m_contract(contract), m_counted(std::move(counted))
{
    setObjectName("Frmctnotes");
    setWindowTitle("Contract Notes");
    auto* label1 = new QLabel("Date && Time:", this);
    label1->setObjectName("Label1");
    label1->setTextFormat(Qt::PlainText);
    label1->setText("Date & Time:");
    Lbldate = new QLabel(this);
    Lbldate->setObjectName("Lbldate");
    Txtnote = new QPlainTextEdit(this);
    Txtnote->setObjectName("Txtnote");
    Txtnote->setStyleSheet("QPlainTextEdit { background-color: rgb(255,192,255); }");
    Cmdwrite = new QPushButton("&Write Note", this);
    Cmdwrite->setObjectName("Cmdwrite");
    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(Lbldate, 0, 1);
    layout->addWidget(Txtnote, 1, 0, 1, 2);
    layout->addWidget(Cmdwrite, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(420, 300);
    connect(Cmdwrite, &QPushButton::clicked, this, [this] { Cmdwrite_Click(); });
    Form_Load();
}

Frmctnotes::~Frmctnotes() = default;

void Frmctnotes::Form_Load()
{
    session().noteWritten = 0;
    // Taken once: the label shows this value and writeNote() stores it, so a second try after a
    // refusal keeps the opening time.
    m_stamp = noteStamp(desktop().now());
    Lbldate->setText(noteStampText(m_stamp));
}

QString Frmctnotes::writeNote()
{
    try {
        writeContractNote(m_contract, m_stamp, Txtnote->toPlainText());
    } catch (const DbError& e) {
        // The refused text is held with the message, because unsaved() later asks m_refusal about
        // the text then in the box.
        m_refusal.refused(e.message("The note was not written.",
                              QStringLiteral("The window keeps it and offers to write it again when you close the window.")),
            e, Txtnote->toPlainText());
        return m_refusal.message();
    }
    m_refusal.clear();
    session().noteWritten = 1;
    // Set before the count is touched: if counting fails, the note still stands as written and
    // closing does not offer to write it twice.
    m_written = true;
    countWrittenNote();
    return {};
}

void Frmctnotes::Cmdwrite_Click()
{
    const QString refusal = writeNote();
    if (!refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return;
    }
    closeWorkWindow(this);
}

ui::Unsaved Frmctnotes::unsaved()
{
    ui::Unsaved held;
    const QString refusal = m_refusal.now(Txtnote->toPlainText());
    // Blank text is nothing to lose, unless a refusal still stands for it.
    if (m_written || (Txtnote->toPlainText().trimmed().isEmpty() && refusal.isEmpty())) return held;
    held.what = "The note for contract " + m_contract.number.trimmed() + " is not written.";
    held.refusal = refusal;
    held.askFirst = true;   // a note is written when its writer says so
    held.yes = QStringLiteral("Write the note now");
    return held;
}

void Frmctnotes::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out, so Escape with it still closes; Escape with Shift or Ctrl
    // goes to the base class.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // The window has no Close button: Escape leaves it by the close path, which asks about
        // a note typed and not written.
        closeWorkWindow(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Frmctnotes::countWrittenNote()
{
    // The count follows the note this window wrote, not a note of another window.
    try {
        // Both are tested: the count can come back empty, and calling an empty std::function would
        // throw.
        if (const std::optional<int> count = changeNotesCount(m_contract, 1); count && m_counted)
            m_counted(*count);
    } catch (const DbError& e) {
        msgBox(e.message("The notes count was not updated."), MsgButtons::Ok, MsgIcon::Critical,
            windowTitle());
    }
}

} // namespace orv
