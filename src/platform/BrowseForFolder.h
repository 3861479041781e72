#pragma once
#include <QString>
#include <cstdint>

namespace orv {

// Lets the user pick a folder, with the title above the folder tree and `folder` preselected
// (may be empty). True when a folder was confirmed: `folder` is then its full path; false when
// the user cancelled, with `folder` unchanged.
bool browseForFolder(const QString& title, QString& folder);

// Result codes: zero or positive succeeded, negative failed.
inline bool succeeded(std::int32_t result) { return result >= 0; }
inline bool failed(std::int32_t result) { return result < 0; }

} // namespace orv
