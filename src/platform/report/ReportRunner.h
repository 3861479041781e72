#pragma once
#include "data/Database.h"
#include "platform/report/ContentsWriter.h"
#include "platform/report/Report.h"
#include "platform/report/RowFeed.h"
#include "platform/report/TextGrowth.h"

#include <QSize>
#include <map>
#include <unordered_map>

struct sqlite3_stmt;

namespace orv::report {

// A piece of a band that is never split over two pages; items are relative to its top left.
struct Chunk {
    int height = 0;
    bool breakBefore = false;
    QList<PageItem> items;
    QStringList toc;
};

// A running sum of a field's column, exact for whole numbers and amounts.
struct Accum {
    qint64 whole = 0;
    double fraction = 0;
    bool anyDouble = false;

    void add(const QVariant& v, bool currency);
    QVariant result(bool currency) const;
};

// ---------------------------------------------------------------------------------------------
// One run of a report: walks the rows, raises the events, and lays the bands out on pages (or,
// for a sub-report, one below the other into its parent's band).
struct Report::Runner {
    Report& r;
    Runner* parent = nullptr;          // set for a sub-report
    std::vector<Chunk>* flowOut = nullptr;

    // data: rows handed to the report, or those of its record source read one at a time (the
    // current row and the one after it are held, as group breaks compare them); the source's
    // statement is stepped by a feed of rows, which reads ahead on a thread of its own
    struct StatementEnd {
        void operator()(sqlite3_stmt* stmt) const;
    };
    QStringList fields;
    QList<QVariantList> givenRows;
    std::unique_ptr<Database> db;
    std::unique_ptr<sqlite3_stmt, StatementEnd> source;
    std::unique_ptr<RowFeed> feed;     // steps the source; goes before it
    bool sourceDone = false;
    QVariantList window[2];
    int read = 0;                      // rows of the record source read so far
    bool unbound = false;
    int current = -1;
    mutable QHash<QString, int> fieldIndexes;
    // the column of a name met lately, by where its characters lie: the events ask for the
    // same few names (their own texts) row after row, found then without reading them; a slot
    // holds its name, so the characters it points at stay as they are while it does
    struct NamedColumn {
        QString name;
        int column = -1;
    };
    mutable std::unordered_map<const QChar*, NamedColumn> columnsByPlace;

    // pages
    Document doc;
    ContentsWriter contentsWriter;   // doc.toc and its tree, made as the entries come
    ContentsTree contents;           // the tree, once the run has ended
    QSize pageSize;
    int y = 0;
    int bodyBottom = 0;
    bool pageOpen = false;
    bool pageHasBody = false;
    bool pendingBreak = false;
    int pageNo = 0;
    int itemsOnLastPage = 0;
    int textOnLastPage = 0;
    std::shared_ptr<ItemTables> tables = std::make_shared<ItemTables>();
    // what a band without page breaks or sub-reports is made in
    Chunk simpleChunk;
    std::vector<const Control*> bandControls;
    // what a page header or footer without page breaks or sub-reports is made in, page by page
    Chunk pageBandChunk;
    std::vector<const Control*> pageBandControls;
    // the heights the texts of growing fields were found to need
    mutable TextMeasures textMeasures;

    // groups, sums, contents
    std::vector<bool> groupOpen;
    std::vector<std::vector<Chunk>> lastGroupHeader;
    struct Sum {
        Field* field;
        int level;                     // the group it restarts with; -1: whole report
        Accum acc;
    };
    std::vector<Sum> sums;
    QStringList pendingToc;

    // The separators numbers are printed with: the report's run's, a sub-report its parent's.
    NumberSeparators separators;

    Runner(Report& report, Runner* parentRunner, std::vector<Chunk>* out)
        : r(report), parent(parentRunner), flowOut(out),
          separators(parentRunner ? parentRunner->separators : report.m_separators) {}

    bool flow() const { return flowOut != nullptr; }
    int currentPage() const { return parent ? parent->currentPage() : pageNo; }
    int bandWidth() const { return r.printWidth > 0 ? r.printWidth : r.pageSetup.printWidth(); }

    void execute();
    void loadRows();

    // Whether there is a row i; the record source is read up to it.
    bool hasRow(int i);
    const QVariantList* rowAt(int i) const;

    // The current row's value of a field's data field (null when there is none), its column
    // looked up once per run while the field names the same text.
    const QVariant* currentValue(const Field& f) const;
    // This run among all runs: what a field keeps of one run is known apart from another's.
    const quint64 runNumber = nextRunNumber();
    static quint64 nextRunNumber();
    QVariant valueAt(int row, const QString& name) const;
    int indexOf(const QString& name) const;
    int columnOf(const QString& name) const;
    // Whether the group of a level changes at row: its value differs from the row's before.
    bool groupChangesAt(int row, int level) const;

    // ---- sums
    void resolveSums();
    void resetSums(int level);
    void accumulate();

    // ---- bands
    void bindFields(Section& s);
    // The field's text for its value: its own way of formatting it, its output format, or as it is.
    void setText(Field& f) const;
    static bool isSimple(const Section& s);

    // Raises the band's events and places it; returns what was placed.
    std::vector<Chunk> doBand(Section& s);
    void groupHeader(int k);
    void groupFooter(int k);

    // ---- building the image of a band
    // The item of a control into out at used, which then counts it: an item that out holds
    // there from the band before is made again in place rather than let go and made anew.
    void emitControl(const Control& c, int dx, int dy, QList<PageItem>& out, qsizetype& used) const;
    static PageItem& nextItem(QList<PageItem>& out, qsizetype& used);
    // The same place, holding what the item made there before: its maker sets every member.
    static PageItem& reusedItem(QList<PageItem>& out, qsizetype& used);
    Chunk makeChunk(const Section& s, int width, int from, int to, const std::vector<const Control*>& controls) const;
    void fillChunk(Chunk& ch, const Section& s, int width, int from, int to, const std::vector<const Control*>& controls) const;

    // The band as chunks. Contents entries waiting for a place go with a body band (not with
    // the page header or footer that a page break puts in between).
    std::vector<Chunk> image(Section& s, int width, bool takeToc = true);
    void runSubReport(const SubReport& sub, std::vector<Chunk>& out);

    // ---- bands put on the page straight from their controls
    // A band of labels and fields whose texts each fit their box on one line, with lines, frames
    // and pictures besides, is put on the page without a chunk made first: each label or field
    // keeps the kind of item it made last, and only its box and text go on the page; the others
    // are made as items one at a time. The same page as the band's chunk would make.
    bool putsDirectly(const std::vector<const Control*>& controls);
    // The simple band of bandControls at the place its chunk would take, with the contents
    // entries given.
    void placeDirectly(const Section& s, QStringList& toc);
    void putDirectly(const Section& s, const std::vector<const Control*>& controls, int top);
    static constexpr quint16 NoKnownKind = 0xFFFF;
    struct KnownKind {
        const Control* control = nullptr;   // none for the band's background
        quint16 kind = NoKnownKind;
        QFont font;
        QColor color;
        QColor fill;
        int alignment = 0;
        bool wordWrap = false;
        bool numeric = false;
        QString name;
    };
    // by section: its background's and the one before (shaded lines take turns), then its
    // controls' in the order they are put
    std::unordered_map<const Section*, std::vector<KnownKind>> knownKinds;
    QList<PageItem> otherItems;   // where a line, frame or picture put directly is made

    // ---- placing
    void place(std::vector<Chunk>& img, bool keep);
    void placeChunk(const Chunk& c);

    // Puts a chunk on the current page.
    void emitChunk(const Chunk& c, int top);

    // Puts a page header or footer on the page from top, without contents entries; returns the
    // height it takes. A band without page breaks or sub-reports is made in the one chunk kept
    // for it, whose lists keep their room from page to page.
    int emitPageBand(Section& s, int top);
    void openPage();
    void closePage();
    void newPage();
};

} // namespace orv::report
