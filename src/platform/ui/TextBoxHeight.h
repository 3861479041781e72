#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace orv::ui {

// A read-only text box (a window's help or instructions) as tall as its text needs at the width
// it gets, and no taller: the window's layout gives the room it leaves to the views beside it.
// Where the window cannot give that much, the box keeps at least `leastLines` lines (or its
// whole text when shorter) and scrolls the rest. The height follows the box's width, font and
// text; when it grows, the window refits (it grows within the area where it can).
void fitHeightToText(QPlainTextEdit* box, int leastLines = 6);

// The same for a box that shows one text of several in turn (the description of the entry a list
// has chosen): as tall as the tallest of them needs at the width it gets, whichever it shows, so
// that nothing around it moves while the list is stepped through. A later call gives other texts.
void fitHeightToTexts(QPlainTextEdit* box, const QStringList& texts, int leastLines = 6);

// The height the box needs to show its whole text at its present width, frame included.
int heightOfText(const QPlainTextEdit* box, int width);
// The height the box would need to show this text whole at that width.
int heightOfText(const QPlainTextEdit* box, QString text, int width);

} // namespace orv::ui
