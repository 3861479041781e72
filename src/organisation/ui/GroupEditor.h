#pragma once
#include "platform/ui/Leaving.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class DbError;

namespace org {
class RecordGrid;
}

// The twin editors of the corporate groups (CorpGroup) and the personal groups
// (PersonalGroup): one bound grid of the groups' ids, names and classes (and accounts of the
// corporate groups) with a navigator. Groups "001" to "003" are built in and can not be deleted.
// A row is written when the user leaves it and its id has three digits and its name (class of a
// personal group) is filled in. Escape drops a row's unstored changes; leaving the window asks
// about them (ui::Leavable).
class GroupEditor : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    org::RecordGrid* grid() const { return m_grid; }

    // ui::Leavable: the row typed or changed and not stored.
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    explicit GroupEditor(bool corporate, QWidget* parent);

private:
    void load();
    bool SSDBGrid1_BeforeUpdate(int row);
    // The numbers of the messages of the checks the row fails (3 a number of fewer than three
    // digits, 6 not a number, 4 its third column empty); empty when it passes them.
    QList<int> failedChecks(int row) const;
    int SSDBGrid1_KeyDown(int row, int column, int key, bool editing) const;
    void SSDBData1_BeforeDelete();
    void cmdprint_Click();
    void Cmdhelp_Click();
    void rowLoaded(int row);
    QString message(int n) const;
    QString titleFor(int n) const;
    QString groupName(int row) const;
    // The message of the database's refusal of a row.
    QString refusalText(int row, const DbError& error) const;
    // "The new group 009 was not stored." / "The changes to group 004 were not stored."
    QString notStored(int row) const;
    // The refusal of the row's checks while closing; empty when it passed them.
    void tellCheck(int n);

    bool m_corporate;
    bool m_closing = false;   // a refusal while closing is told by the close's question
    QStringList m_checksRefused;   // the checks' messages of a store while closing
    org::RecordGrid* m_grid = nullptr;
    QPlainTextEdit* m_help = nullptr;
    QStringList m_messages;   // 2 to 6 at their numbers
};

} // namespace orv
