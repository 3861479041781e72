#pragma once
#include <QString>

namespace orv {
class DbError;
}

namespace orv {

// What a window says it keeps after the database refused to store an edit: the edit stays, and
// is offered again when the user leaves the row and when the window closes (the close path,
// Leaving.h, asks about it).
QString refusedEditKept();

// An entry not stored yet as a question names it, by what is typed of its key and its name:
// "The new subject 0012005 "Field trips"", "The new vendor "Acme Services"", or "The new
// vendor" when neither is typed.
QString newEntryName(const QString& kind, const QString& key, const QString& name);

} // namespace orv

namespace orv::ui {

// A refusal kept with the value it refused and the cause it refused it for, as a window tells the
// close path (Unsaved::refusal) and its own questions: it holds only while the window holds that
// value and the cause stands. A value typed since is another value, which nobody refused yet; a file
// another program held and has let go since refuses nothing any more. A question asked later names
// what holds then, or no refusal at all.
class Refusal {
public:
    // The database refused to store the value: the message said, the error behind it (a file held
    // by another connection is a cause that goes once the file is free).
    void refused(const QString& message, const DbError& error, const QString& value = {});
    // Refused for a cause that lasts as long as the value (the window's own checks: a rate of zero,
    // a key missing).
    void refused(const QString& message, const QString& value = {});
    // Refused for a cause handed back in words (a run's messages): heldFile names the file another
    // connection held when that was the cause, and is empty when the cause lasts as long as the value.
    void refusedOnFile(const QString& message, const QString& heldFile, const QString& value = {});
    // The refusal as it holds for what the window holds now, empty when none does: when the value
    // is another than the one refused, or when the file it was refused on is free now, the
    // refusal is forgotten. Windows whose edits are not one value (a grid's pending cells) ask
    // without one: the cause alone is looked at.
    QString now(const QString& value);
    QString now();
    // The message as it was said, whether or not it still holds (what a store that is refused
    // again returns).
    const QString& message() const { return m_message; }
    bool isEmpty() const { return m_message.isEmpty(); }
    void clear();

    // A store refused as the user moved on (the move's own store) is said once; one refused with
    // no move (Enter in a cell, a button) is tried again at the user's next move, as the refusal
    // promised. The window tells which it was as it is refused; the next move asks whether to
    // try it (true) and forgets the move it belonged to.
    void setMetByMove(bool metByMove) { m_metByMove = metByMove; }
    bool retryAtMove()
    {
        const bool retry = !m_metByMove;
        m_metByMove = false;
        return retry;
    }

private:
    QString m_message;
    QString m_value;
    QString m_heldFile;   // the file another connection held, when that was the cause
    bool m_metByMove = false;
};

} // namespace orv::ui
