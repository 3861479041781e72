#pragma once
#include "platform/fileformat/PdfFont.h"
#include "platform/fileformat/PdfObjects.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QSizeF>
#include <QStringList>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace orv::fileformat {

// What the pages of one file share, whichever thread draws them: the objects written, the fonts,
// pictures and transparencies the pages name, and the pages' turn. A page hands its content over
// in its turn, once the pages before it are handed over, and adds a font, picture or
// transparency only in its turn too: the file is the same however its pages were drawn.
struct PdfShared {
    PdfShared(QIODevice& out, const QSizeF& sizePoints, int dpi) : out(out), sizePoints(sizePoints), dpi(dpi) {}

    // A font as texts ask for it: the font they are written in (-1: one whose outlines cannot
    // be embedded) and whether its family is one not to embed.
    struct FontRequest {
        QFont font;
        PdfFont* pdf = nullptr;
        int index = -1;
        bool notEmbedded = false;
    };

    QIODevice& out;
    const QSizeF sizePoints;
    const int dpi;
    QString title, creator;
    int jpegQuality = 100;
    QStringList notEmbedded;        // families written by name where their texts allow it
    QStringList embeddedAnyway;     // of those, the ones a text needed embedded

    std::mutex lock;                // over everything below
    std::condition_variable turnCame;
    int pagesHanded = 0;
    // A font's outlines are read on the thread that started the file, which outlives the file's
    // fonts (a font read on a thread goes with it): a font another thread needs is asked of it.
    std::thread::id owner;
    std::condition_variable fontAsked, fontGiven;
    const QFont* fontWanted = nullptr;
    QString fontWantedKey;
    int drawersDone = 0;
    std::unique_ptr<PdfObjects> objects;
    std::vector<int> pageNumbers;
    // fonts, pictures and transparencies, numbered as the pages' resources name them
    std::vector<std::unique_ptr<PdfFont>> fonts;
    std::vector<char> embeddedUsed;   // of each font, whether a text is shown in its embedded form
    std::vector<char> namedUsed;      // likewise, its named form
    std::list<FontRequest> fontRequests;
    QHash<QString, int> fontsByName;
    std::vector<int> imageNumbers;
    QHash<qint64, int> imagesByKey;
    std::vector<quint16> alphas;   // stroke alpha << 8 | fill alpha

    bool ok() const { return objects && objects->ok(); }

    void start();

    // With the lock held: waits until the pages before `page` are handed over.
    void waitForTurn(std::unique_lock<std::mutex>& guard, int page);

    // The request of a font, made in the turn of `page` where it adds a font to the file.
    FontRequest fontRequest(const QFont& font, int page);

    // The outlines of a font as this thread reads them. A font of a kind that cannot be embedded
    // (Type 1) is taken from a file of the same family and style in a kind that can, where the
    // machine has one.
    static QRawFont rawFont(const QFont& font);

    // On the owner's thread, with the lock held: adds the font of a request under its key.
    void addFont(const QFont& font, const QString& key);

    // On the owner's thread while `drawers` threads draw pages: adds the fonts they ask for until
    // they are done.
    void serveFonts(int drawers);

    void drawerDone();

    // The number of a transparency, added in the turn of `page`.
    int alpha(quint16 key, int page);

    // The number of a picture's object, written the first time it is drawn, in the turn of `page`.
    int imageObject(const QImage& image, bool reusable, int page);

    // What a page noted for the file while it was drawn, handed over with its content.
    struct PageNotes {
        struct Use {
            int font;
            quint16 glyph;
            char32_t c;
        };
        std::vector<Use> uses;            // glyphs shown embedded, each the first time the page's drawer met it
        std::vector<std::pair<int, bool>> forms;   // fonts shown, and whether in their named form
        QStringList embeddedAnyway;
    };

    // A page drawn, waiting for the pages before it.
    struct DrawnPage {
        QByteArray content;
        bool deflated = false;
        PageNotes notes;
    };
    std::map<int, DrawnPage> drawn;

    // Hands the content of `page` over, with what it noted: it is written in its turn, at once
    // where the pages before it are written, else by the one that hands the last of them over.
    void handOver(int page, DrawnPage&& content);

    // Waits until `page` is at most `ahead` pages past the pages written.
    void waitForRoom(int page, int ahead);

    // With the lock held, in the page's turn: writes a page drawn.
    void write(const DrawnPage& page);

    // Once every page is handed over: the fonts, the resources, the page tree, the catalog and
    // the information dictionary, and the table of objects.
    void finishFile();
};

} // namespace orv::fileformat
