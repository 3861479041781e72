#pragma once
#include "platform/MessageKinds.h"

#include <QList>
#include <QString>

namespace orv {

// One message a run has for its user: its kind (the icon of the box), its title, its text
// (lines separated by "\r\n" or "\n") and the buttons of its box (Ok but where the run has
// always shown others); the answer is not used. What must be asked is asked by the window before
// the run, or the run ends with a result that says what to ask.
struct RunMessage {
    MsgIcon kind = MsgIcon::None;
    QString title;
    QString text;
    MsgButtons buttons = MsgButtons::Ok;

    friend bool operator==(const RunMessage&, const RunMessage&) = default;
};

// The messages of a run, in the order the run has them. Logic fills it and hands it back in its
// result; the window shows them when the run has ended (showRunMessages, platform/ui).
struct RunMessages {
    QList<RunMessage> list;
    // The file another connection held when that made the run fail (a cause that goes once the
    // file is let go); empty when the run did not fail for it.
    QString heldFile;

    // Adds a message, in the order of msgBox's arguments.
    void add(const QString& text, MsgIcon kind, const QString& title, MsgButtons buttons = MsgButtons::Ok)
    {
        list.append({kind, title, text, buttons});
    }
    // Adds the messages of another run (a step of this one) after those already held.
    void append(const RunMessages& other)
    {
        list.append(other.list);
        if (heldFile.isEmpty()) heldFile = other.heldFile;
    }
    bool isEmpty() const { return list.isEmpty(); }
};

} // namespace orv
