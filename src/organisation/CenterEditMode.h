#pragma once
#include <QString>

namespace orv {

// What the Organization Chart Manager is doing; each mode is named by its letter.
enum class CenterEditMode : char {
    Add = 'A',             // a new center is entered
    Change = 'C',          // the shown center is changed
    Delete = 'D',          // Delete was pressed; a pick shows a center, as in Properties
    Properties = 'F',      // a pick in a list shows a center
    Merge = 'M',           // picks in the working centers add merge members
    MergeStarting = 'X',   // the merge lists are being filled
};

inline QString modeLetter(CenterEditMode mode) { return QString(QChar(static_cast<char>(mode))); }

} // namespace orv
