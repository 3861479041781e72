/*
 * Asks fontconfig for the fonts matching a family and style and returns the path of the first
 * whose format and face index allow embedding.
 */
#include "platform/fileformat/FontFiles.h"

#include <fontconfig/fontconfig.h>

namespace orv::fileformat {

QString embeddableFontFile(const QString& family, const QString& style)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray familyName = family.toUtf8(), styleName = style.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.constData()));
    // With no style given the pattern leaves it out, so a face of whatever style the family has
    // can match.
    if (!styleName.isEmpty()) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleName.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    QString found;
    for (int i = 0; fonts && i < fonts->nfont && found.isEmpty(); ++i) {
        FcChar8* format = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        const QByteArray kind(reinterpret_cast<const char*>(format));
        // The path returned cannot say which face of a collection is meant, so only face 0 is
        // taken. The string belongs to the font set and is copied before that is destroyed.
        if (index == 0 && (kind == "TrueType" || kind == "CFF"))
            found = QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace orv::fileformat
