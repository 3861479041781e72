#pragma once
#include <QString>

namespace orv::fileformat {

// A font file of the family and style given whose outlines can be embedded in a file (TrueType or
// OpenType), or an empty name. The fonts a machine lists can be of older kinds besides.
QString embeddableFontFile(const QString& family, const QString& style);

} // namespace orv::fileformat
