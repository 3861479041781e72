/*
 * Turns a report document into HTML pages with their pictures and, as the options ask, a style
 * sheet, a table of contents and a frameset, or packs them into one MHT archive. exportPages
 * checks the options, then builds each part in memory in one list, with small lambdas for names,
 * links, encoding and page bodies sharing that list and the picture counter. The disk gets the
 * parts at the very end, in one call, and the list of written files is filled after that.
 */
#include "platform/report/HtmlExport.h"

#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QUrl>
#include <optional>

namespace orv::report {

namespace {

// A twip is 1/1440 inch and a CSS pixel 1/96 inch, so 15 twips make one pixel: 100 twips are
// written as 7px.
constexpr double PxPerTwip = 1.0 / 15.0;

QString esc(const QString& s) { return s.toHtmlEscaped(); }
QString px(int twips) { return QString::number(qRound(twips * PxPerTwip)) + "px"; }
// The #rrggbb form has no alpha, so a half-transparent colour is written as a solid one.
QString colorText(const QColor& c) { return c.name(QColor::HexRgb); }

// A font sized in pixels reports a point size of -1; it is written as 9pt.
QString fontCss(const QFont& f)
{
    QString s = QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;").arg(f.family()).arg(f.pointSizeF() > 0 ? f.pointSizeF() : 9);
    if (f.bold()) s += QStringLiteral("font-weight:bold;");
    if (f.italic()) s += QStringLiteral("font-style:italic;");
    return s;
}

// Left alignment gets no declaration, as it is what the browser does by itself for left-to-right
// text.
QString alignCss(int a)
{
    if (a & Qt::AlignRight) return QStringLiteral("text-align:right;");
    if (a & Qt::AlignHCenter) return QStringLiteral("text-align:center;");
    return {};
}

// Used both inside the pages and as the separate style sheet. Keep it plain ASCII: the style sheet
// file gets these bytes as they stand, without passing through the chosen character set. The
// relative position of .page makes its corner the origin for the absolute boxes within it.
const char* baseCss =
    "body{background:#e8e8e8;margin:12px;font-family:Arial,sans-serif;}\n"
    ".page{position:relative;background:#fff;margin:0 auto 16px auto;box-shadow:0 1px 4px #888;overflow:hidden;}\n"
    ".t{position:absolute;overflow:hidden;white-space:nowrap;line-height:1.2;}\n"
    ".w{white-space:normal;}\n"
    ".b{position:absolute;}\n"
    ".flow{background:#fff;margin:0 auto 16px auto;padding:8px;}\n"
    "nav a{margin-right:12px;}\n"
    "ul.toc{list-style:none;padding-left:14px;} ul.toc a{text-decoration:none;}\n";

} // namespace

// Throws ExportError for a bad option, for text the character set cannot hold and for files that
// cannot be written. Since the parts are built before any is written, the first two leave no file
// behind. The written list is emptied at the start, so after a failure it does not show the files
// of an earlier run.
void HtmlExport::exportPages(const Document& doc)
{
    m_written.clear();
    if (fileNamePrefix.trimmed().isEmpty())
        throw ExportError(ExportError::BadOption, QStringLiteral("The file prefix must not be empty."));
    std::optional<QStringEncoder> encoder;
    // A blank character set means utf-8. The name is tested here, before folders are made, so a
    // misspelt one leaves the disk untouched.
    const QString charset = charSet.trimmed().isEmpty() ? QStringLiteral("utf-8") : charSet.trimmed();
    encoder.emplace(charset.toUtf8().constData());
    if (!encoder->isValid()) throw ExportError(ExportError::BadOption, QStringLiteral("Unknown character set: %1").arg(charset));

    const QDir htmlDir(htmlOutputPath);
    const QDir auxDir(auxOutputPath.isEmpty() ? htmlOutputPath : auxOutputPath);
    // An archive makes no folders; its own folder must exist already, which is tested just before
    // it is written.
    if (!mimeArchive) {
        if (!htmlDir.exists() && !QDir().mkpath(htmlDir.path())) throw ExportError::cannotWrite(htmlDir.path());
        if (!auxDir.exists() && !QDir().mkpath(auxDir.path())) throw ExportError::cannotWrite(auxDir.path());
    }
    // Pictures take just the last part of the prefix. With the prefix "sub/rep" the pages are
    // named from sub/rep in the HTML folder, while a picture is rep_img1.png directly in the
    // auxiliary folder.
    const QString base = QFileInfo(fileNamePrefix).fileName();
    const QString prefixPath = htmlDir.filePath(fileNamePrefix);   // an absolute prefix stays as it is
    const QDir pagesDir = QFileInfo(prefixPath).dir();
    const QString docTitle = title.isEmpty() ? doc.title : title;

    // One finished part of the export, with its text already encoded. The type is needed for the
    // archive alone.
    struct Out {
        QString path;   // full path
        QByteArray bytes;
        QString type;
    };
    QList<Out> outputs;
    // Links are written from the folder of the pages, which the style sheet, contents and frameset
    // share through the same prefix. The archive names its parts by the same relative paths, so
    // the links hold there too.
    auto relative = [&](const QString& path) { return pagesDir.relativeFilePath(path); };
    // Counted from 0, named from 1: page 0 is rep1.html. Without multiPage the index makes no
    // difference and the name is rep.html.
    auto pageFile = [&](int i) { return prefixPath + (multiPage ? QString::number(i + 1) : QString()) + ".html"; };
    const QString cssFile = prefixPath + ".css";
    const QString tocFile = prefixPath + (tocFormat == 3 ? "_toc.xml" : "_toc.html");

    auto head = [&](const QString& t) {
        QString h = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"%1\">\n<title>%2</title>\n").arg(esc(charset), esc(t));
        if (createCssFile) h += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\n").arg(esc(relative(cssFile)));
        else h += QStringLiteral("<style>\n%1</style>\n").arg(QString::fromLatin1(baseCss));
        return h + "</head>\n";
    };
    // Stops the export when the encoder reports an error, so that a page with replaced characters
    // is not passed off as complete.
    auto encode = [&](const QString& text) {
        QByteArray b = encoder->encode(text);
        if (encoder->hasError()) throw ExportError(ExportError::BadOption, QStringLiteral("The text cannot be written in %1.").arg(charset));
        return b;
    };

    // pictures
    int pictureNo = 0;
    // Adds a PNG to the outputs and returns its link, which the caller must still escape. The
    // counter runs through the whole document, so names do not clash between pages; an image shown
    // twice makes two files.
    auto picture = [&](const QImage& img) {
        const QString path = auxDir.filePath(base + QStringLiteral("_img%1.png").arg(++pictureNo));
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        outputs.append({path, bytes, QStringLiteral("image/png")});
        return relative(path);
    };

    // Builds one page as a div whose id, page1 for index 0, is the anchor the contents link to. It
    // also adds the page's pictures to the outputs, so calling it twice for a page would store
    // them twice.
    auto pageBody = [&](int i) {
        const Page& page = doc.pages[i];
        QString h;
        const QSize size = doc.pageSizeTwips();
        // Pictures come first, above the texts, since this form has no absolute positions. Fills,
        // lines, frames and charts are left out.
        if (htmlVersion == 0) {
            // HTML 3.2: the lines of the page as tables, texts at their columns
            h += QStringLiteral("<div class=\"flow\" id=\"page%1\">\n").arg(i + 1);
            for (const PageItem& it : page.items)
                if (it.type == PageItem::Type::Image && !it.image.isNull())
                    h += QStringLiteral("<img src=\"%1\" width=\"%2\" alt=\"\">\n").arg(esc(picture(it.image))).arg(qRound(it.rect.width() * PxPerTwip));
            for (const TextLine& line : textLines(page)) {
                h += QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>");
                // The right end of what the row holds so far, in twips. With a left margin of 1000
                // and a text at 1600, an empty cell of 600 twips, or 40 pixels, comes first.
                // Taking the larger value further down keeps x from moving back when a short text
                // lies over a longer one.
                int x = doc.setup.leftMargin;
                for (const TextCell& c : line.cells) {
                    const QRect r = c.rect;
                    if (r.left() > x) h += QStringLiteral("<td width=\"%1\"></td>").arg(qRound((r.left() - x) * PxPerTwip));
                    QString t = esc(c.text.trimmed());
                    if (c.style->font.bold()) t = "<b>" + t + "</b>";
                    const QString align = c.style->alignment & Qt::AlignRight ? QStringLiteral(" align=\"right\"") : QString();
                    h += QStringLiteral("<td width=\"%1\"%2 nowrap><font face=\"%3\">%4</font></td>")
                             .arg(qRound(r.width() * PxPerTwip)).arg(align, esc(c.style->font.family()), t);
                    x = qMax(x, r.right());
                }
                h += QStringLiteral("</tr></table>\n");
            }
            return h + "</div>\n";
        }
        h += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3\">\n").arg(i + 1).arg(px(size.width()), px(size.height()));
        // The boxes are absolute and have no z-index, so later ones cover earlier ones. Writing
        // them in the order of the items keeps backgrounds behind their texts.
        for (const PageItem& it : page.items) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                    .arg(px(it.rect.left()), px(it.rect.top()), px(it.rect.width()), px(it.rect.height()));
            switch (it.type) {
            case PageItem::Type::Fill:
                if (it.fill.isValid()) h += QStringLiteral("<div class=\"b\" style=\"%1background:%2\"></div>\n").arg(box, colorText(it.fill));
                break;
            case PageItem::Type::Text: {
                QString style = box + fontCss(it.font) + alignCss(it.alignment) + "color:" + colorText(it.color) + ';';
                if (it.fill.isValid()) style += "background:" + colorText(it.fill) + ';';
                // The values go in through one arg call, so a "%1" within the report's own text
                // stays as it is and is not taken for a placeholder.
                h += QStringLiteral("<div class=\"t%1\" style=\"%2\">%3</div>\n").arg(it.wordWrap ? " w" : "", style, esc(it.text));
                break;
            }
            case PageItem::Type::Line: {
                const QLine l = it.line;
                // At least one pixel, or a thin line would vanish: a pen of 5 twips rounds to 0
                // and is drawn as 1.
                const int w = qMax(1, qRound(it.penWidth * PxPerTwip));
                // Level and upright lines become the border of an empty box, starting at the
                // smaller coordinate because a line may run either way and a width cannot be
                // negative. A slanting line needs an svg, which spans the whole page so that page
                // coordinates can be used in it unchanged.
                if (l.y1() == l.y2())
                    h += QStringLiteral("<div class=\"b\" style=\"left:%1;top:%2;width:%3;border-top:%4px solid %5\"></div>\n")
                             .arg(px(qMin(l.x1(), l.x2())), px(l.y1()), px(qAbs(l.dx()))).arg(w).arg(colorText(it.color));
                else if (l.x1() == l.x2())
                    h += QStringLiteral("<div class=\"b\" style=\"left:%1;top:%2;height:%3;border-left:%4px solid %5\"></div>\n")
                             .arg(px(l.x1()), px(qMin(l.y1(), l.y2())), px(qAbs(l.dy()))).arg(w).arg(colorText(it.color));
                else
                    h += QStringLiteral("<svg class=\"b\" style=\"left:0;top:0\" width=\"%1\" height=\"%2\"><line x1=\"%3\" y1=\"%4\" x2=\"%5\" y2=\"%6\" stroke=\"%7\" stroke-width=\"%8\"/></svg>\n")
                             .arg(qRound(size.width() * PxPerTwip)).arg(qRound(size.height() * PxPerTwip))
                             .arg(qRound(l.x1() * PxPerTwip)).arg(qRound(l.y1() * PxPerTwip)).arg(qRound(l.x2() * PxPerTwip)).arg(qRound(l.y2() * PxPerTwip))
                             .arg(colorText(it.color)).arg(w);
                break;
            }
            case PageItem::Type::Frame: {
                // With border-box the border lies inside the given width and height, so the frame
                // keeps the size of its item.
                QString style = box + QStringLiteral("box-sizing:border-box;border:%1px solid %2;").arg(qMax(1, qRound(it.penWidth * PxPerTwip))).arg(colorText(it.color));
                if (it.fill.isValid()) style += "background:" + colorText(it.fill) + ';';
                h += QStringLiteral("<div class=\"b\" style=\"%1\"></div>\n").arg(style);
                break;
            }
            case PageItem::Type::Image:
                if (!it.image.isNull())
                    h += QStringLiteral("<img class=\"b\" style=\"%1object-fit:contain\" src=\"%2\" alt=\"\">\n").arg(box, esc(picture(it.image)));
                break;
            case PageItem::Type::Chart:
                // The chart is drawn at the pixel size of its box but not below 40 by 30. A box
                // 450 twips wide gives 30 pixels, so the chart is drawn 40 wide and the browser
                // shrinks it to fit.
                if (it.chart)
                    h += QStringLiteral("<img class=\"b\" style=\"%1\" src=\"%2\" alt=\"%3\">\n")
                             .arg(box, esc(picture(PageRenderer::chartImage(*it.chart, QSize(qMax(40, qRound(it.rect.width() * PxPerTwip)), qMax(30, qRound(it.rect.height() * PxPerTwip)))))), esc(it.chart->title));
                break;
            }
        }
        return h + "</div>\n";
    };

    // Meant for multiPage, where each page is a file of its own. The first page gets no Previous
    // link and the last no Next.
    auto nav = [&](int i) {
        QString n = QStringLiteral("<nav>");
        if (i > 0) n += QStringLiteral("<a href=\"%1\">&lt; Previous</a>").arg(esc(relative(pageFile(i - 1))));
        n += QStringLiteral("Page %1 of %2 ").arg(i + 1).arg(doc.pages.size());
        if (i + 1 < doc.pages.size()) n += QStringLiteral("<a href=\"%1\">Next &gt;</a>").arg(esc(relative(pageFile(i + 1))));
        return n + "</nav>\n";
    };

    // pages
    if (multiPage) {
        for (int i = 0; i < doc.pages.size(); ++i) {
            const QString html = head(docTitle) + "<body>\n" + nav(i) + pageBody(i) + "</body>\n</html>\n";
            outputs.append({pageFile(i), encode(html), QStringLiteral("text/html")});
        }
        // A document without pages still gets its first file, because the frameset and the archive
        // both refer to pageFile(0).
        if (doc.pages.isEmpty()) outputs.append({pageFile(0), encode(head(docTitle) + "<body></body>\n</html>\n"), QStringLiteral("text/html")});
    } else {
        QString html = head(docTitle) + "<body>\n";
        for (int i = 0; i < doc.pages.size(); ++i) html += pageBody(i);
        outputs.append({pageFile(0), encode(html + "</body>\n</html>\n"), QStringLiteral("text/html")});
    }
    if (createCssFile) outputs.append({cssFile, QByteArray(baseCss), QStringLiteral("text/css")});

    // table of contents
    auto link = [&](const TocEntry& e) {
        // An entry's page counts from 0 and its anchor from 1. Page 2 gives rep3.html#page3 with
        // multiPage and rep.html#page3 without.
        return esc(relative(pageFile(multiPage ? e.page : 0))) + QStringLiteral("#page%1").arg(e.page + 1);
    };
    // The frameset shows the contents in its left frame, so it needs the HTML form even when XML
    // or no contents were asked for. That form is then a plain list of pages.
    const bool htmlToc = tocFormat == 1 || tocFormat == 2 || createFramesetPage;
    if (tocFormat == 3) {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<toc title=\"%2\">\n").arg(esc(charset), esc(docTitle));
        for (const TocEntry& e : doc.toc) {
            QString levels;
            // A backslash parts the levels of an entry, so a text without one gives a single
            // level.
            for (const QString& part : e.text.split('\\')) levels += QStringLiteral("<level>%1</level>").arg(esc(part));
            xml += QStringLiteral("  <entry page=\"%1\" href=\"%2\">%3</entry>\n").arg(e.page + 1).arg(link(e), levels);
        }
        outputs.append({tocFile, encode(xml + "</toc>\n"), QStringLiteral("text/xml")});
    }
    const QString htmlTocFile = prefixPath + "_toc.html";
    if (htmlToc) {
        QString body;
        const bool dynamic = tocFormat == 2;
        if (tocFormat == 1 || tocFormat == 2) {
            // nested lists; entries whose leading levels agree share them
            QStringList open;
            body += QStringLiteral("<ul class=\"toc\">\n");
            for (const TocEntry& e : doc.toc) {
                const QStringList parts = e.text.split('\\');
                // Counts the leading groups shared with the entry before. With Sales and North
                // open, the entry Sales\South\Oslo shares 1: North is closed, South opened and
                // Oslo listed in it. The last part is left out of the comparison because it is the
                // entry itself, not a group. Only neighbours share groups, so entries out of order
                // repeat a heading.
                int same = 0;
                while (same < open.size() && same < parts.size() - 1 && open[same] == parts[same]) ++same;
                while (open.size() > same) {
                    open.removeLast();
                    body += dynamic ? QStringLiteral("</ul></details></li>\n") : QStringLiteral("</ul></li>\n");
                }
                // A group heading links to the page of the entry that opened it, the first one
                // below it.
                for (int k = same; k < parts.size() - 1; ++k) {
                    const QString node = dynamic ? QStringLiteral("<li><details open><summary><a href=\"%1\" target=\"page\">%2</a></summary><ul class=\"toc\">\n")
                                                 : QStringLiteral("<li><a href=\"%1\" target=\"page\">%2</a><ul class=\"toc\">\n");
                    body += node.arg(link(e), esc(parts[k]));
                    open.append(parts[k]);
                }
                body += QStringLiteral("<li><a href=\"%1\" target=\"page\">%2</a></li>\n").arg(link(e), esc(parts.last()));
            }
            // Closes the groups the last entry left open, or the lists would not be balanced.
            while (!open.isEmpty()) {
                open.removeLast();
                body += dynamic ? QStringLiteral("</ul></details></li>\n") : QStringLiteral("</ul></li>\n");
            }
            body += QStringLiteral("</ul>\n");
        } else {
            body += QStringLiteral("<ul class=\"toc\">\n");
            for (int i = 0; i < doc.pages.size(); ++i)
                body += QStringLiteral("<li><a href=\"%1#page%2\" target=\"page\">Page %2</a></li>\n").arg(esc(relative(pageFile(multiPage ? i : 0)))).arg(i + 1);
            body += QStringLiteral("</ul>\n");
        }
        outputs.append({htmlTocFile, encode(head(docTitle) + "<body>\n" + body + "</body>\n</html>\n"), QStringLiteral("text/html")});
    }
    if (createFramesetPage) {
        // The frame name "page" is the target of the links in the contents; renaming it here alone
        // would make them open elsewhere.
        const QString frames = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"%1\">\n<title>%2</title>\n</head>\n"
                                              "<frameset cols=\"260,*\">\n<frame name=\"toc\" src=\"%3\">\n<frame name=\"page\" src=\"%4\">\n</frameset>\n</html>\n")
                                   .arg(esc(charset), esc(docTitle), esc(relative(htmlTocFile)), esc(relative(pageFile(0))));
        outputs.append({prefixPath + "_frames.html", encode(frames), QStringLiteral("text/html")});
    }

    if (mimeArchive) {
        // one file holding every part; the frameset (or the first page) opens first
        const QString mainPath = createFramesetPage ? prefixPath + "_frames.html" : pageFile(0);
        // A reader starts with the first part of a multipart/related message, but pictures are
        // added before the page that shows them. The main part is moved to the front and the rest
        // keep their order.
        std::stable_partition(outputs.begin(), outputs.end(), [&](const Out& o) { return o.path == mainPath; });
        // Base64 has neither "-" nor "_", so this text cannot occur within a part.
        const QByteArray boundary = "----=_OrvantaReportPart";
        const QUrl root(QStringLiteral("file:///report/"));
        QByteArray mht = "MIME-Version: 1.0\r\nSubject: " + docTitle.toUtf8() +
                         "\r\nContent-Type: multipart/related; boundary=\"" + boundary + "\"; type=\"text/html\"\r\n\r\n";
        for (const Out& o : outputs) {
            QString type = o.type;
            if (type.startsWith(QStringLiteral("text/"))) type += QStringLiteral("; charset=\"%1\"").arg(charset);
            // Each part is named by its relative path under one common root. A link in a page,
            // resolved against that page's own location, then gives exactly the location of the
            // part it means.
            mht += "--" + boundary + "\r\nContent-Type: " + type.toUtf8() + "\r\nContent-Transfer-Encoding: base64\r\n" +
                   "Content-Location: " + root.resolved(QUrl(relative(o.path))).toEncoded() + "\r\n\r\n";
            const QByteArray b64 = o.bytes.toBase64();
            // MIME allows at most 76 characters on a base64 line: 200 characters become lines of
            // 76, 76 and 48.
            for (int k = 0; k < b64.size(); k += 76) mht += b64.mid(k, 76) + "\r\n";
            mht += "\r\n";
        }
        mht += "--" + boundary + "--\r\n";
        const QString path = prefixPath + ".mht";
        if (!QFileInfo(path).dir().exists()) throw ExportError::cannotWrite(path);
        writeFile(path, mht);
        // The archive is the one file on disk, so it alone is listed, not the parts packed in it.
        m_written.append(path);
        return;
    }
    // the pages, pictures and their companions together: all of them or none
    QList<FileContent> files;
    for (const Out& o : outputs) files.append({o.path, o.bytes});
    writeFiles(files);
    // Reached only when writeFiles did not throw, so the list names files that were written.
    for (const Out& o : outputs) m_written.append(o.path);
}

} // namespace orv::report
