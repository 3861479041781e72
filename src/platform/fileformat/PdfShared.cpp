/*
 * Puts pages drawn on several threads into one PDF in page order. The start function runs first,
 * on the thread that will own the fonts and that answers the other threads through serveFonts
 * while they draw. Lookups give a page the index of a font, alpha or picture, and a new one is
 * added once pagesHanded has reached that page. handOver then writes the page, together with
 * waiting pages that follow it directly, and wakes the threads blocked on their turn. finishFile
 * comes last, because the fonts and the shared resource dictionary depend on what all pages used.
 */
#include "platform/fileformat/PdfShared.h"

#include "platform/fileformat/FontFiles.h"

#include <QBuffer>
#include <QDateTime>
#include <algorithm>

namespace orv::fileformat {

namespace {

// The objects every file has, numbered first.
constexpr int kCatalog = 1, kPages = 2, kResources = 3, kInfo = 4;

} // namespace

void PdfShared::start()
{
    owner = std::this_thread::get_id();
    objects = std::make_unique<PdfObjects>(out);
    // A fresh PdfObjects counts from 1, so these calls claim exactly the four fixed numbers. They
    // must come before any other reserve.
    for (int n = 1; n <= kInfo; ++n) objects->reserve();
}

// Pages count from 0: with pagesHanded at 2, page 2 may go on and page 3 blocks. The wait releases
// the lock, so callers must search their tables again afterwards.
void PdfShared::waitForTurn(std::unique_lock<std::mutex>& guard, int page)
{
    turnCame.wait(guard, [this, page] { return pagesHanded >= page; });
}

PdfShared::FontRequest PdfShared::fontRequest(const QFont& font, int page)
{
    std::unique_lock guard(lock);
    // A font already requested adds nothing to the file, so it is answered without waiting for the
    // page's turn.
    for (const FontRequest& known : fontRequests)
        if (known.font == font) return known;
    const QRawFont raw = rawFont(font);
    // The size is left out of the key, so the same face at 10 and 12 points makes two requests but
    // shares one PdfFont.
    const QString key = raw.familyName() + '\n' + raw.styleName() + '\n' + QString::number(raw.weight()) + '\n' +
                        QString::number(int(raw.style()));
    if (!fontsByName.contains(key)) {
        waitForTurn(guard, page);
        for (const FontRequest& known : fontRequests)
            if (known.font == font) return known;
        if (!fontsByName.contains(key)) {
            if (std::this_thread::get_id() == owner) {
                addFont(font, key);
            } else {
                // The pointer to the caller's font stays good because this thread blocks until the
                // owner clears it. One slot is enough, since only the page whose turn it is gets
                // this far.
                fontWanted = &font;
                fontWantedKey = key;
                fontAsked.notify_all();
                fontGiven.wait(guard, [this] { return !fontWanted; });
            }
        }
    }
    const int index = fontsByName.value(key, -1);
    // Both names are tested because the family asked for and the one the system resolved it to can
    // differ.
    const bool notEmbeddedFamily = notEmbedded.contains(font.family(), Qt::CaseInsensitive) ||
                                   notEmbedded.contains(raw.familyName(), Qt::CaseInsensitive);
    // The plain pointer survives growth of the fonts vector, which moves the unique_ptrs but not
    // the fonts they hold.
    fontRequests.push_back({font, index >= 0 ? fonts[size_t(index)].get() : nullptr, index, notEmbeddedFamily});
    return fontRequests.back();
}

QRawFont PdfShared::rawFont(const QFont& font)
{
    QRawFont raw = QRawFont::fromFont(font);
    // An empty "head" table marks a font without the TrueType or OpenType tables. If no
    // replacement file is found, the original is returned.
    if (raw.isValid() && raw.fontTable("head").isEmpty())
        if (const QString file = embeddableFontFile(raw.familyName(), raw.styleName()); !file.isEmpty())
            raw = QRawFont(file, raw.unitsPerEm(), font.hintingPreference());
    return raw;
}

void PdfShared::addFont(const QFont& font, const QString& key)
{
    // The outlines are read again here, rather than taken from the asking thread, so that they
    // belong to the owner's thread.
    if (auto pdf = std::make_unique<PdfFont>(rawFont(font)); pdf->isValid()) {
        fontsByName.insert(key, int(fonts.size()));
        fonts.push_back(std::move(pdf));
        embeddedUsed.push_back(0);
        namedUsed.push_back(0);
    } else {
        // The failure is remembered as -1, so the key counts as known and later requests get a
        // null font without another try.
        fontsByName.insert(key, -1);
    }
}

void PdfShared::serveFonts(int drawers)
{
    std::unique_lock guard(lock);
    for (;;) {
        // A wanted font is served before the end is considered. The count is compared for
        // equality, so each drawer must report itself done exactly once.
        fontAsked.wait(guard, [this, drawers] { return fontWanted || drawersDone == drawers; });
        if (!fontWanted) return;
        addFont(*fontWanted, fontWantedKey);
        fontWanted = nullptr;
        fontGiven.notify_all();
    }
}

void PdfShared::drawerDone()
{
    const std::lock_guard guard(lock);
    ++drawersDone;
    fontAsked.notify_all();
}

int PdfShared::alpha(quint16 key, int page)
{
    std::unique_lock guard(lock);
    auto found = std::find(alphas.begin(), alphas.end(), key);
    if (found == alphas.end()) {
        waitForTurn(guard, page);
        found = std::find(alphas.begin(), alphas.end(), key);
        // The index is the number in the /GS name, so entries are only appended and never
        // reordered.
        if (found == alphas.end()) found = alphas.insert(alphas.end(), key);
    }
    return int(found - alphas.begin());
}

// Returns the index used in the /Im name, not the object number: a first picture stored as object
// 5 gives 0, listed later as /Im0 5 0 R. Even a repeated picture waits for the page's turn.
int PdfShared::imageObject(const QImage& image, bool reusable, int page)
{
    std::unique_lock guard(lock);
    waitForTurn(guard, page);
    if (reusable)
        if (auto found = imagesByKey.constFind(image.cacheKey()); found != imagesByKey.constEnd()) return *found;
    const int number = objects->reserve();
    const int index = int(imageNumbers.size());
    imageNumbers.push_back(number);
    if (reusable) imagesByKey.insert(image.cacheKey(), index);

    QByteArray entries = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) + " /Height " +
                         QByteArray::number(image.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    const bool alpha = image.hasAlphaChannel();
    // JPEG has no alpha channel, so transparent pictures go the lossless way, as do those at
    // quality 100 or whose JPEG encoding fails.
    if (!alpha && jpegQuality < 100) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", jpegQuality)) {
            objects->writeStream(number, entries + " /Filter /DCTDecode", jpeg, PdfObjects::Packing::None);
            return index;
        }
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    // Rows are copied one by one because scan lines may be padded: 5 pixels fill 15 bytes, but the
    // line usually takes 16.
    for (int y = 0; y < rgb.height(); ++y) pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    if (alpha) {
        const QImage a = image.convertToFormat(QImage::Format_Alpha8);
        QByteArray mask;
        mask.reserve(qsizetype(a.width()) * a.height());
        for (int y = 0; y < a.height(); ++y) mask.append(reinterpret_cast<const char*>(a.constScanLine(y)), a.width());
        const int maskNumber = objects->reserve();
        objects->writeStream(maskNumber,
                             "/Type /XObject /Subtype /Image /Width " + QByteArray::number(a.width()) + " /Height " +
                                 QByteArray::number(a.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                             mask);
        entries += " /SMask " + QByteArray::number(maskNumber) + " 0 R";
    }
    objects->writeStream(number, entries, pixels);
    return index;
}

void PdfShared::handOver(int page, DrawnPage&& content)
{
    std::unique_lock guard(lock);
    drawn.emplace(page, std::move(content));
    const int before = pagesHanded;
    // If page 0 is written and page 2 is waiting, the arrival of page 1 writes both 1 and 2 and
    // moves pagesHanded from 1 to 3.
    for (auto next = drawn.begin(); next != drawn.end() && next->first == pagesHanded; next = drawn.erase(next)) {
        write(next->second);
        ++pagesHanded;
    }
    guard.unlock();
    if (pagesHanded != before) turnCame.notify_all();
}

// Limits how many finished pages pile up in memory. With 3 pages handed over and ahead at 4, pages
// 3 to 6 pass and 7 waits; ahead must be at least 1, or the next page itself would block.
void PdfShared::waitForRoom(int page, int ahead)
{
    std::unique_lock guard(lock);
    turnCame.wait(guard, [this, page, ahead] { return page < pagesHanded + ahead; });
}

void PdfShared::write(const DrawnPage& page)
{
    const PageNotes& notes = page.notes;
    // Glyphs are noted in page order under the lock, as PdfFont::use keeps the first character
    // given and takes one thread at a time.
    for (const PageNotes::Use& u : notes.uses) fonts[size_t(u.font)]->use(u.glyph, u.c);
    for (const auto& [font, named] : notes.forms) (named ? namedUsed : embeddedUsed)[size_t(font)] = 1;
    for (const QString& family : notes.embeddedAnyway)
        if (!embeddedAnyway.contains(family)) embeddedAnyway << family;
    const int contents = objects->reserve(), number = objects->reserve();
    objects->writeStream(contents, {}, page.content,
                         page.deflated ? PdfObjects::Packing::Deflated : PdfObjects::Packing::Deflate);
    // The literal 2 and 3 are kPages and kResources and must change with them.
    QByteArray dict = "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
    appendNumber(dict, sizePoints.width());
    dict += ' ';
    appendNumber(dict, sizePoints.height());
    dict += "] /Contents " + QByteArray::number(contents) + " 0 R >>";
    objects->write(number, dict);
    pageNumbers.push_back(number);
}

void PdfShared::finishFile()
{
    const std::lock_guard guard(lock);
    bool openType = false;
    QByteArray fontEntries;
    // A font shown in both forms is written twice, as /F and /N with the same index; one never
    // shown is skipped, but the others keep their numbers.
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (embeddedUsed[i]) {
            const int number = objects->reserve();
            fonts[i]->write(*objects, number);
            openType = openType || fonts[i]->isOpenType();
            fontEntries += " /F" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(number) + " 0 R";
        }
        if (namedUsed[i]) {
            const int number = objects->reserve();
            fonts[i]->writeNamed(*objects, number);
            fontEntries += " /N" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(number) + " 0 R";
        }
    }
    QByteArray images;
    for (size_t i = 0; i < imageNumbers.size(); ++i)
        images += " /Im" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(imageNumbers[i]) + " 0 R";
    QByteArray states;
    for (size_t i = 0; i < alphas.size(); ++i) {
        states += " /GS" + QByteArray::number(qulonglong(i)) + " << /CA ";
        // The key 0xFF80 gives /CA 1 for strokes and /ca 0.502 for fills (128 / 255).
        appendNumber(states, (alphas[i] >> 8) / 255.0, 3);
        states += " /ca ";
        appendNumber(states, (alphas[i] & 0xFF) / 255.0, 3);
        states += " >>";
    }
    objects->write(kResources, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<" + fontEntries + " >> /XObject <<" +
                                   images + " >> /ExtGState <<" + states + " >> >>");
    QByteArray kids;
    kids.reserve(qsizetype(pageNumbers.size()) * 10);
    for (int n : pageNumbers) kids += QByteArray::number(n) + " 0 R ";
    objects->write(kPages, "<< /Type /Pages /Count " + QByteArray::number(qulonglong(pageNumbers.size())) + " /Kids [" +
                               kids + "] >>");
    // fonts of CFF outlines are embedded as OpenType, which readers know from version 1.6 on
    objects->write(kCatalog, QByteArray("<< /Type /Catalog /Pages 2 0 R") + (openType ? " /Version /1.6" : "") + " >>");
    QByteArray info = "<<";
    if (!title.isEmpty()) info += " /Title " + pdfTextString(title);
    if (!creator.isEmpty()) info += " /Creator " + pdfTextString(creator);
    info += " /Producer " + pdfTextString(creator.isEmpty() ? QStringLiteral("Orvanta") : creator);
    info += " /CreationDate (D:" + QDateTime::currentDateTime().toString("yyyyMMddHHmmss").toLatin1() + ") >>";
    objects->write(kInfo, info);
    // The result is not passed on here; a failed write shows in ok() afterwards.
    objects->finish(kCatalog, kInfo);
}
} // namespace orv::fileformat
