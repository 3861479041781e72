#include "platform/report/ReportRunner.h"
#include "platform/report/BoundValue.h"
#include "platform/report/TextGrowth.h"

#include "data/Format.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace orv::report {

namespace {

// A new item, copied from one made once per thread: a default font is made under the
// application's font lock, a copy only shares it.
const PageItem& blankItem()
{
    thread_local const PageItem blank;
    return blank;
}

// Whether two colours are the same: the same bytes first (a colour set from the same values is
// laid out alike), else as Qt compares them.
bool sameColor(const QColor& a, const QColor& b)
{
    // the colour model and its five components; the two bytes after them are padding
    constexpr size_t Meaningful = sizeof(int) + 5 * sizeof(ushort);
    static_assert(sizeof(QColor) >= Meaningful);
    return std::memcmp(&a, &b, Meaningful) == 0 || a == b;
}

QString formatValue(const Field& f, const QVariant& v, const NumberSeparators& seps)
{
    if (holdsNothing(v)) return {};
    if (holdsCurrency(v))
        return formatNumber(currencyIn(v), f.outputFormat.isEmpty() ? QStringLiteral("0.00") : f.outputFormat,
                            seps);
    if (!f.outputFormat.isEmpty()) {
        bool ok = isNumericType(v);
        double d = 0;
        if (ok) d = v.toDouble();
        else d = v.toString().trimmed().toDouble(&ok);
        if (ok) return formatNumber(d, f.outputFormat, seps);
    }
    // A fraction without a format keeps its digits, with the decimal separator of the year: a
    // Portuguese "12,5" is not read as 125 where the separators are known.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return v.toString().replace(QLatin1Char('.'), seps.decimalMark());
    return v.toString();
}

} // namespace

quint64 Report::Runner::nextRunNumber()
{
    static std::atomic<quint64> runs{0};
    return ++runs;
}

void Report::Runner::execute()
{
    r.reportStart();
    doc.title = r.caption;
    doc.setup = r.pageSetup;
    pageSize = r.pageSetup.pageSizeTwips();
    loadRows();
    resolveSums();
    groupOpen.assign(r.m_groups.size(), false);
    lastGroupHeader.assign(r.m_groups.size(), {});
    if (!flow()) openPage();

    doBand(r.reportHeader());
    const int n = r.groupCount();
    int count = 0;
    for (int i = 0; unbound ? i < 1 : hasRow(i); ++i, ++count) {
        int brk = -1;
        if (i == 0) brk = n > 0 ? 0 : -1;
        else
            for (int k = 0; k < n && !unbound; ++k)
                if (groupChangesAt(i, k)) { brk = k; break; }
        if (i > 0 && brk >= 0)
            for (int k = n - 1; k >= brk; --k) groupFooter(k);
        current = i;
        if (brk >= 0)
            for (int k = brk; k < n; ++k) groupHeader(k);
        accumulate();
        doBand(r.detail());
    }
    if (count > 0)
        for (int k = n - 1; k >= 0; --k) groupFooter(k);
    doBand(r.reportFooter());
    if (!flow() && pageOpen) closePage();
    r.reportEnd();
    for (const QString& t : std::as_const(pendingToc))
        contentsWriter.add(t, qMax(0, int(doc.pages.size()) - 1), y);
    pendingToc.clear();
    contentsWriter.finish(doc.toc, contents);
    tables->pageMemory().squeeze();
}

// ---- bands
void Report::Runner::bindFields(Section& s)
{
    for (const auto& c : s.controls()) {
        if (c->kind() != Control::Kind::Field) continue;
        auto* f = static_cast<Field*>(c.get());
        if (f->summary != Field::Summary::None) {
            const auto it = std::find_if(sums.begin(), sums.end(), [f](const Sum& sum) { return sum.field == f; });
            f->value = it == sums.end() ? QVariant() : it->acc.result(f->currency);
            setText(*f);
        } else if (!f->dataField.isEmpty() && !unbound && current >= 0) {
            // the value taken once, into the field
            const QVariant* cell = currentValue(*f);
            if (!cell) {
                f->value = QVariant();
            } else if (f->currency && !holdsNothing(*cell) && !holdsCurrency(*cell)) {
                if (typeIdOf(*cell) == QMetaType::LongLong) {
                    // an amount as stored, in ten-thousandths; a field keeps its amount's value
                    // from line to line, written over in place
                    const Currency amount = Currency::fromRaw(cell->data_ptr().get<qlonglong>());
                    putValue(f->value, amount);
                } else {
                    Accum a;
                    a.add(*cell, true);
                    f->value = a.result(true);
                }
            } else {
                assignValue(f->value, *cell);
            }
            setText(*f);
        }
    }
}

void Report::Runner::setText(Field& f) const
{
    if (!f.formatText || holdsNothing(f.value)) f.text = formatValue(f, f.value, separators);
    else f.formatText(f.value, f.text);
}

bool Report::Runner::isSimple(const Section& s)
{
    for (const auto& c : s.controls())
        if (c->visible && (c->kind() == Control::Kind::SubReport || c->kind() == Control::Kind::PageBreak))
            return false;
    return true;
}

// Raises the band's events and places it; returns what was placed.
std::vector<Chunk> Report::Runner::doBand(Section& s)
{
    bindFields(s);
    if (s.onFormat) s.onFormat();
    if (!s.visible) return {};
    if (!flow()) {
        const bool before = s.newPage == Section::NewPage::Before || s.newPage == Section::NewPage::BeforeAfter;
        if ((pendingBreak || before) && pageHasBody) newPage();
        pendingBreak = false;
        // a group header kept with its first line needs room for that line too, and for the
        // headers of the inner groups, which open with it and stand between them
        int need = s.height;
        if (s.kind() == Section::Kind::GroupHeader && s.keepWithFirstDetail && r.detail().visible) {
            need += r.detail().height;
            bool inner = false;
            for (int k = 0; k < r.groupCount(); ++k) {
                const Section& h = r.groupHeader(k);
                if (inner && h.visible) need += h.height;
                inner = inner || &h == &s;
            }
        }
        if (isSimple(s) && y + need > bodyBottom && pageHasBody) newPage();
    }
    if (s.onBeforePrint) s.onBeforePrint();
    if (!flow() && isSimple(s) && s.kind() != Section::Kind::GroupHeader) {
        // The band's one chunk, made in one kept for such bands: its lists keep their room
        // from band to band.
        bandControls.clear();
        for (const auto& c : s.controls())
            if (c->visible && c->top >= 0) bandControls.push_back(c.get());
        simpleChunk.toc.swap(pendingToc);
        pendingToc.clear();
        if (putsDirectly(bandControls)) {
            placeDirectly(s, simpleChunk.toc);
            if (s.newPage == Section::NewPage::After || s.newPage == Section::NewPage::BeforeAfter) pendingBreak = true;
            return {};
        }
        fillChunk(simpleChunk, s, bandWidth(), 0, qMax(0, s.height), bandControls);
        placeChunk(simpleChunk);
        // the texts are on the page now: the fields' own are theirs alone again, to be written
        // over in place by the next band
        for (PageItem& it : simpleChunk.items) it.text = QString();
        if (s.newPage == Section::NewPage::After || s.newPage == Section::NewPage::BeforeAfter) pendingBreak = true;
        return {};
    }
    std::vector<Chunk> img = image(s, bandWidth());
    // a group header's image is kept for the pages its group runs on; other bands give
    // their items up to the page
    place(img, s.kind() == Section::Kind::GroupHeader);
    if (s.newPage == Section::NewPage::After || s.newPage == Section::NewPage::BeforeAfter) pendingBreak = true;
    return img;
}

void Report::Runner::groupHeader(int k)
{
    resetSums(k);
    std::vector<Chunk> img = doBand(r.groupHeader(k));
    for (Chunk& c : img) c.toc.clear();
    lastGroupHeader[k] = std::move(img);
    groupOpen[k] = true;
}

void Report::Runner::groupFooter(int k)
{
    doBand(r.groupFooter(k));
    groupOpen[k] = false;
}

// ---- building the image of a band
// The item of a control into out at used, which then counts it: an item that out holds
// there from the band before is made again in place rather than let go and made anew.
void Report::Runner::emitControl(const Control& c, int dx, int dy, QList<PageItem>& out, qsizetype& used) const
{
    if (!c.visible || c.kind() == Control::Kind::SubReport || c.kind() == Control::Kind::PageBreak) return;
    if (c.kind() == Control::Kind::Image && static_cast<const Image&>(c).picture.isNull()) return;
    const bool text = c.kind() == Control::Kind::Label || c.kind() == Control::Kind::Field;
    // a text item sets every member of the item it is made in: the many texts of a report are
    // made without first copying a blank item over the one before
    PageItem& it = text ? reusedItem(out, used) : nextItem(out, used);
    // a place mostly holds the item of the same control from the band before: what the item
    // shares with its control is only taken where it is another's
    if (it.name.constData() != c.name().constData() || it.name.size() != c.name().size()) it.name = c.name();
    it.rect = c.rect().translated(dx, dy);
    switch (c.kind()) {
    case Control::Kind::Label:
    case Control::Kind::Field: {
        const auto& t = static_cast<const TextControl&>(c);
        it.type = PageItem::Type::Text;
        if (c.kind() == Control::Kind::Label) {
            const auto& l = static_cast<const Label&>(c);
            if (it.text.constData() != l.caption.constData() || it.text.size() != l.caption.size()) it.text = l.caption;
            it.numeric = l.numeric;
            if (const QFont& font = l.fittedFont(); !it.font.isCopyOf(font)) it.font = font;
        } else {
            const auto& f = static_cast<const Field&>(c);
            it.text = f.text;
            it.numeric = f.numeric || isNumericType(f.value);
            if (!it.font.isCopyOf(t.font)) it.font = t.font;
        }
        it.color = t.foreColor;
        it.fill = t.backStyle == BackStyle::Opaque ? t.backColor : QColor();
        it.alignment = t.alignment;
        it.wordWrap = t.wordWrap;
        it.penWidth = blankItem().penWidth;
        it.line = QLine();
        if (!it.image.isNull()) it.image = QImage();
        it.chart.reset();
        break;
    }
    case Control::Kind::Image:
        it.type = PageItem::Type::Image;
        it.image = static_cast<const Image&>(c).picture;
        break;
    case Control::Kind::Line: {
        const auto& l = static_cast<const Line&>(c);
        it.type = PageItem::Type::Line;
        it.line = QLine(l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy);
        it.color = l.color;
        it.penWidth = l.lineWeight;
        break;
    }
    case Control::Kind::Shape: {
        const auto& s = static_cast<const Shape&>(c);
        it.type = PageItem::Type::Frame;
        it.color = s.lineColor;
        it.penWidth = s.lineWeight;
        if (s.backStyle == BackStyle::Opaque) it.fill = s.backColor;
        break;
    }
    case Control::Kind::Chart:
        it.type = PageItem::Type::Chart;
        it.chart = std::make_shared<const ChartData>(static_cast<const Chart&>(c).data);
        break;
    case Control::Kind::SubReport:
    case Control::Kind::PageBreak:
        break;
    }
}

PageItem& Report::Runner::nextItem(QList<PageItem>& out, qsizetype& used)
{
    if (used < out.size()) out[used] = blankItem();
    else out.append(blankItem());
    return out[used++];
}

PageItem& Report::Runner::reusedItem(QList<PageItem>& out, qsizetype& used)
{
    if (used >= out.size()) out.append(blankItem());
    return out[used++];
}

Chunk Report::Runner::makeChunk(const Section& s, int width, int from, int to, const std::vector<const Control*>& controls) const
{
    Chunk ch;
    ch.items.reserve(qsizetype(controls.size()) + 1);
    fillChunk(ch, s, width, from, to, controls);
    return ch;
}

void Report::Runner::fillChunk(Chunk& ch, const Section& s, int width, int from, int to, const std::vector<const Control*>& controls) const
{
    ch.height = qMax(0, to - from);
    qsizetype used = 0;
    if (s.backStyle == BackStyle::Opaque && ch.height > 0) {
        PageItem& fill = nextItem(ch.items, used);
        fill.type = PageItem::Type::Fill;
        fill.rect = QRect(0, 0, width, ch.height);
        fill.fill = s.backColor;
        fill.name = s.name();
    }
    std::vector<qsizetype> growing;
    for (const Control* c : controls) {
        const qsizetype at = used;
        emitControl(*c, 0, -from, ch.items, used);
        if (used > at && (c->kind() == Control::Kind::Label || c->kind() == Control::Kind::Field) &&
            static_cast<const TextControl*>(c)->canGrow)
            growing.push_back(at);
    }
    if (used < ch.items.size()) ch.items.resize(used);
    growTexts(ch.items, growing, ch.height, textMeasures);
}

// The band as chunks. Contents entries waiting for a place go with a body band (not with
// the page header or footer that a page break puts in between).
std::vector<Chunk> Report::Runner::image(Section& s, int width, bool takeToc)
{
    std::vector<Chunk> out;
    // Page breaks split the band into segments; a sub-report splits its segment around the
    // box it stands in, which grows to hold the sub-report's bands.
    std::vector<const Control*> breaks, subs, plain;
    for (const auto& c : s.controls()) {
        if (!c->visible) continue;
        if (c->kind() == Control::Kind::PageBreak) breaks.push_back(c.get());
        else if (c->kind() == Control::Kind::SubReport) subs.push_back(c.get());
        else plain.push_back(c.get());
    }
    auto byTop = [](const Control* a, const Control* b) { return a->top < b->top; };
    std::sort(breaks.begin(), breaks.end(), byTop);
    std::sort(subs.begin(), subs.end(), byTop);
    std::vector<int> bounds{0};
    for (const Control* b : breaks)
        if (b->top > bounds.back()) bounds.push_back(b->top);
    const int end = qMax(s.height, bounds.back());
    auto segmentOf = [&](const Control* c) {
        size_t k = 0;
        for (size_t i = 1; i < bounds.size(); ++i)
            if (c->top >= bounds[i]) k = i;
        return k;
    };
    for (size_t seg = 0; seg < bounds.size(); ++seg) {
        const int to = seg + 1 < bounds.size() ? bounds[seg + 1] : end;
        const size_t first = out.size();
        int cursor = bounds[seg];
        std::vector<const Control*> mine;
        for (const Control* c : plain)
            if (segmentOf(c) == seg) mine.push_back(c);
        for (const Control* sub : subs) {
            if (segmentOf(sub) != seg || sub->top < cursor) continue;
            std::vector<const Control*> lead;
            for (const Control* c : mine)
                if (c->top >= cursor && c->top < sub->top) lead.push_back(c);
            if (sub->top > cursor || !lead.empty()) out.push_back(makeChunk(s, width, cursor, sub->top, lead));
            runSubReport(static_cast<const SubReport&>(*sub), out);
            cursor = sub->top + sub->height;
        }
        std::vector<const Control*> rest;
        for (const Control* c : mine)
            if (c->top >= cursor) rest.push_back(c);
        if (to > cursor || !rest.empty() || out.size() == first)
            out.push_back(makeChunk(s, width, cursor, qMax(cursor, to), rest));
        if (seg > 0) out[first].breakBefore = true;
    }
    if (takeToc && !out.empty()) {
        out.front().toc = pendingToc;
        pendingToc.clear();
    }
    return out;
}

void Report::Runner::runSubReport(const SubReport& sub, std::vector<Chunk>& out)
{
    if (!sub.report) return;
    Report& child = *sub.report;
    child.resetLayout();
    child.buildLayout();
    if (child.printWidth <= 0) child.printWidth = sub.width;
    child.m_tools.clear();
    std::vector<Chunk> chunks;
    Runner run(child, this, &chunks);
    child.m_runner = &run;
    try {
        run.execute();
    } catch (...) {
        child.m_runner = nullptr;
        throw;
    }
    child.m_runner = nullptr;
    for (Chunk& c : chunks) {
        for (PageItem& it : c.items) {
            it.rect.translate(sub.left, 0);
            it.line.translate(sub.left, 0);
        }
        out.push_back(std::move(c));
    }
}

// ---- placing
void Report::Runner::place(std::vector<Chunk>& img, bool keep)
{
    if (flow()) {
        for (Chunk& c : img) flowOut->push_back(keep ? c : std::move(c));
        return;
    }
    for (const Chunk& c : img) placeChunk(c);
}

void Report::Runner::placeChunk(const Chunk& c)
{
    if (!pageOpen) openPage();
    if (c.height == 0 && c.items.isEmpty()) {
        emitChunk(c, y);   // only its contents entries
        return;
    }
    if (c.breakBefore && pageHasBody) newPage();
    else if (y + c.height > bodyBottom && pageHasBody) newPage();
    emitChunk(c, y);
    y += c.height;
    pageHasBody = true;
}

// ---- bands put on the page straight from their controls
bool Report::Runner::putsDirectly(const std::vector<const Control*>& controls)
{
    for (const Control* c : controls) {
        if (c->kind() == Control::Kind::Line || c->kind() == Control::Kind::Shape || c->kind() == Control::Kind::Image)
            continue;
        if (c->kind() != Control::Kind::Label && c->kind() != Control::Kind::Field) return false;
        const auto& t = static_cast<const TextControl&>(*c);
        if (!t.canGrow) continue;
        // as the growing of a band's texts: a number does not wrap, a text needing more than
        // one line makes the band in items
        if (c->kind() == Control::Kind::Label) {
            const auto& l = static_cast<const Label&>(*c);
            if (textMeasures.neededHeight(l.fittedFont(), l.caption, l.width) > 0) return false;
        } else {
            const auto& f = static_cast<const Field&>(*c);
            if (!f.numeric && !isNumericType(f.value) && textMeasures.neededHeight(f.font, f.text, f.width) > 0) return false;
        }
    }
    return true;
}

void Report::Runner::placeDirectly(const Section& s, QStringList& toc)
{
    if (!pageOpen) openPage();
    const int height = qMax(0, s.height);
    const bool fill = s.backStyle == BackStyle::Opaque && height > 0;
    if (height > 0 || fill || !bandControls.empty()) {
        if (y + height > bodyBottom && pageHasBody) newPage();
        putDirectly(s, bandControls, y);
    }
    for (const QString& t : std::as_const(toc)) contentsWriter.add(t, int(doc.pages.size()) - 1, y);
    toc.clear();
    if (height > 0 || fill || !bandControls.empty()) {
        y += height;
        pageHasBody = true;
    }
}

void Report::Runner::putDirectly(const Section& s, const std::vector<const Control*>& controls, int top)
{
    PageItems& items = doc.pages.last().items;
    const int dx = r.pageSetup.leftMargin;
    const int height = qMax(0, s.height);
    std::vector<KnownKind>& known = knownKinds[&s];
    if (known.size() < controls.size() + 2) known.resize(controls.size() + 2);
    if (s.backStyle == BackStyle::Opaque && height > 0) {
        // the background's kind, and the one before it: shaded lines take turns between two
        const auto matches = [&s](const KnownKind& k) {
            return k.control == nullptr && k.kind != NoKnownKind && sameColor(k.fill, s.backColor) &&
                   k.name.constData() == s.name().constData();
        };
        if (!matches(known[0])) {
            std::swap(known[0], known[1]);
            if (!matches(known[0])) {
                PageItem item = blankItem();
                item.type = PageItem::Type::Fill;
                item.fill = s.backColor;
                item.name = s.name();
                known[0] = {nullptr, tables->kind(item), {}, {}, s.backColor, 0, false, false, s.name()};
            }
        }
        items.append(known[0].kind, QRect(dx, top, bandWidth(), height), QString());
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->kind() != Control::Kind::Label && controls[i]->kind() != Control::Kind::Field) {
            // a line, frame or picture (a page header's rule and logo) is made whole
            qsizetype used = 0;
            emitControl(*controls[i], 0, 0, otherItems, used);
            if (used > 0) items.append(otherItems.front(), dx, top);
            continue;
        }
        const auto& t = static_cast<const TextControl&>(*controls[i]);
        const bool label = t.kind() == Control::Kind::Label;
        const QFont& font = label ? static_cast<const Label&>(t).fittedFont() : t.font;
        const QString& text = label ? static_cast<const Label&>(t).caption : static_cast<const Field&>(t).text;
        const bool numeric = label ? static_cast<const Label&>(t).numeric
                                   : static_cast<const Field&>(t).numeric || isNumericType(static_cast<const Field&>(t).value);
        const bool opaque = t.backStyle == BackStyle::Opaque;
        // the kind of item the control made last, while it looks the same
        KnownKind& k = known[i + 2];
        if (k.control != &t || k.kind == NoKnownKind || !font.isCopyOf(k.font) || !sameColor(k.color, t.foreColor) ||
            (opaque ? !sameColor(k.fill, t.backColor) : k.fill.isValid()) || k.alignment != t.alignment ||
            k.wordWrap != t.wordWrap || k.numeric != numeric || k.name.constData() != t.name().constData()) {
            QList<PageItem> made;
            qsizetype used = 0;
            emitControl(t, 0, 0, made, used);
            k = {&t, tables->kind(made.front()), font, t.foreColor, opaque ? t.backColor : QColor(), t.alignment,
                 t.wordWrap, numeric, t.name()};
        }
        items.append(k.kind, t.rect().translated(dx, top), text);
    }
}

// Puts a chunk on the current page.
void Report::Runner::emitChunk(const Chunk& c, int top)
{
    Page& page = doc.pages.last();
    const int dx = r.pageSetup.leftMargin;
    for (const PageItem& item : c.items) page.items.append(item, dx, top);
    for (const QString& t : c.toc) contentsWriter.add(t, int(doc.pages.size()) - 1, top);
}

// Puts a page header or footer on the page from top, without contents entries; returns the
// height it takes. A band without page breaks or sub-reports is made in the one chunk kept
// for it, whose lists keep their room from page to page.
int Report::Runner::emitPageBand(Section& s, int top)
{
    if (!isSimple(s)) {
        int height = 0;
        for (Chunk& c : image(s, bandWidth(), false)) {
            emitChunk(c, top + height);
            height += c.height;
        }
        return height;
    }
    pageBandControls.clear();
    for (const auto& c : s.controls())
        if (c->visible && c->top >= 0) pageBandControls.push_back(c.get());
    if (putsDirectly(pageBandControls)) {
        putDirectly(s, pageBandControls, top);
        return qMax(0, s.height);
    }
    fillChunk(pageBandChunk, s, bandWidth(), 0, qMax(0, s.height), pageBandControls);
    emitChunk(pageBandChunk, top);
    return pageBandChunk.height;
}

void Report::Runner::openPage()
{
    doc.pages.append(Page(tables));
    // pages of a report hold about as many items as the one before
    if (itemsOnLastPage > 0) doc.pages.last().items.reserve(itemsOnLastPage, textOnLastPage);
    ++pageNo;
    pageOpen = true;
    pageHasBody = false;
    y = r.pageSetup.topMargin;
    Section& footer = r.pageFooter();
    bodyBottom = pageSize.height() - r.pageSetup.bottomMargin - (footer.visible ? footer.height : 0);
    Section& header = r.pageHeader();
    bindFields(header);
    if (header.onFormat) header.onFormat();
    if (header.visible) {
        if (header.onBeforePrint) header.onBeforePrint();
        y += emitPageBand(header, y);
    }
    if (pageNo > 1)
        for (int k = 0; k < r.groupCount(); ++k)
            if (groupOpen[k] && r.groupHeader(k).repeatOnEachPage)
                for (Chunk& c : lastGroupHeader[k]) {
                    emitChunk(c, y);
                    y += c.height;
                }
}

void Report::Runner::closePage()
{
    Section& footer = r.pageFooter();
    bindFields(footer);
    if (footer.onFormat) footer.onFormat();
    if (footer.visible) {
        if (footer.onBeforePrint) footer.onBeforePrint();
        emitPageBand(footer, pageSize.height() - r.pageSetup.bottomMargin - footer.height);
    }
    PageItems& items = doc.pages.last().items;
    itemsOnLastPage = items.size();
    textOnLastPage = items.textChars();
    items.finish();
    pageOpen = false;
}

void Report::Runner::newPage()
{
    if (pageOpen) closePage();
    openPage();
}

} // namespace orv::report
