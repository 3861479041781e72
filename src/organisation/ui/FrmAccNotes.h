#pragma once
#include "organisation/AccountNotes.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

// "Account Notes": dated free-text notes on one account of a cost center, or of the company
// totals (center of zeros), kept in table Accnotes of the open fiscal year. The caller sets
// session().notesCaller and hands over the keys of its tree's selected account node and of
// that node's parent (the cost center); the account stays fixed while the window is open.
// Leaving while a new or changed note is not written asks whether to write it (ui::Leavable).
class FrmAccNotes : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    FrmAccNotes(const QString& nodeKey, const QString& parentKey, QWidget* parent = nullptr);

    QString noteCenter() const { return m_center; }
    QString noteAccount() const { return m_account; }

    // ui::Leavable: the note being written (New or Change) whose text was changed.
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

private:
    // Writes the note of New or Change: empty when written, otherwise the refusal's message.
    QString writeNote();
    void reloadList(int current);
    // Lists the notes read, the one at `current` chosen.
    void showList(int current);
    void selectionChanged();
    // Another note chosen in the list, by the mouse or the arrow keys.
    void noteChosen(int row, int column, int previousRow);
    void stampNow();
    void showEmpty();
    void Cmdnew_Click();
    void Cmdchange_Click();
    void Cmdwrite_Click();
    void Cmdcancel_Click();
    void Cmddel_Click();

    QTableWidget* SSDBGrid1;
    QLineEdit* Text1;
    QPlainTextEdit* Txtnote;
    QPushButton *Cmdnew, *Cmdchange, *Cmddel, *Cmdwrite, *Cmdcancel;
    QString m_center, m_account, m_stamp;
    int m_writeMode = 0;
    QString m_textBefore;   // the note box's text when New or Change began
    ui::Refusal m_refusal;  // the database's last refusal of the note being written, with its text
    QList<AccountNote> m_notes;
};

} // namespace orv
