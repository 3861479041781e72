#pragma once
#include <QString>

namespace orv {

// A file name (without its extension) made from a caption, such as a window's or a report's
// title, that every file system takes: the characters some of them refuse (\ / : * ? " < > | and
// control characters) become blanks, runs of blanks become one, the name neither starts nor ends
// with a blank or ends with a dot, a name reserved for a device starts with "_", and it is short
// enough for a folder path and an extension to follow. An empty result is "Orvanta".
QString suggestedFileName(const QString& caption);

} // namespace orv
