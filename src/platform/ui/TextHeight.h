#pragma once

class QPlainTextEdit;

namespace orv::ui {

// A text box that shows a text (help, instructions, messages) asks its layout for the height of
// its text wrapped at its width, and at least `leastLines` lines, never more: the room it would
// leave empty below its text goes to the lists and grids beside it. The height follows the text
// and the box's width.
void keepHeightToText(QPlainTextEdit* box, int leastLines);

} // namespace orv::ui
