#pragma once

class QWidget;

namespace orv::ui {

// A field whose value is no stored data: an option of a run or a report, a search text, the name
// of a file to import. Leaving its window with it changed loses nothing, so the close path has
// nothing to ask about it. Marking a frame or a whole window marks every field in it.
void markNotStored(QWidget* fieldOrFrame);

// False when the field, or a frame or window around it, is marked as holding no stored data.
bool holdsStoredData(const QWidget* field);

} // namespace orv::ui
