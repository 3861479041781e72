#pragma once
#include <functional>

class QWidget;

namespace orv::ui {

// A list, tree, grid or calendar whose current entry chooses the record its window shows (the
// chooser). When the user moves it off a record that holds typing not stored, the window settles
// what it holds (stores it, or asks once: settleUnsaved) before another record shows. One question
// per action, and the chooser on the record the window shows, by two rules:
//  - while it is settled the chooser is held: a current change then (a discard that puts the list
//    on its first row, a store that reads the list again, the list put on the record the typing was
//    for) is the window's own, and the window's handler leaves it alone (choiceHeld) rather than
//    settle again;
//  - the chooser is placed once the events of the input that moved it are handled: a mouse press
//    selects the entry under the pointer after its current change was answered, so a chooser put
//    back at once would highlight the entry clicked while the window shows another.
//
// settle runs at once, the chooser held (and let go when it returns); it returns true when nothing is held any more (stored or
// discarded), false when the user stays. place(settled) runs afterwards, the chooser held again: it
// puts the chooser on the record the window shows (the record chosen when settled, the one the
// typing was for otherwise) and shows it where the window has not yet. The chooser then highlights
// its current entry alone. Returns what settle returned.
bool settleChoice(QWidget* chooser, const std::function<bool()>& settle, const std::function<void(bool settled)>& place);

// Whether the chooser is held by settleChoice: its current changes are the window's own.
bool choiceHeld(const QWidget* chooser);

// A list, tree or grid highlights its current entry alone (a row, where it selects rows).
void highlightCurrent(QWidget* chooser);

} // namespace orv::ui
