#pragma once
// The printed texts of laid-out pages that do not fit their box in the font they print in: a
// field prints within its box, so a person reads such a text cut.
#include "platform/report/Document.h"

#include <QFontMetricsF>
#include <QStringList>

namespace orv::test {

// Whether the text of a text item fits its box, measured as the report engine lays captions
// out: with the font sized in twips.
inline bool printedTextFits(const report::PageItem& it)
{
    if (it.text.trimmed().isEmpty() || it.font.pointSizeF() <= 0) return true;
    QFont font = it.font;
    font.setPixelSize(qMax(1, qRound(it.font.pointSizeF() * 20)));
    const QFontMetricsF fm(font);
    const int flags = it.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRectF need = fm.boundingRect(QRectF(QPointF(0, 0), QSizeF(it.rect.size())), flags, it.text);
    return need.width() <= it.rect.width() + 1 && need.height() <= it.rect.height() + 1;
}

// The cut texts of the items of the given controls over all pages, as "control: text".
inline QStringList cutTexts(const report::Document& document, const QStringList& controls)
{
    QStringList cut;
    for (const report::Page& page : document.pages)
        for (const report::PageItem& it : page.items)
            if (it.type == report::PageItem::Type::Text && controls.contains(it.name) && !printedTextFits(it))
                cut << it.name + ": " + it.text;
    return cut;
}

} // namespace orv::test
