#pragma once
#include "platform/report/PageSetup.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

namespace orv::report {

// What a chart control shows: one category per row of its table, one series per value column.
struct ChartData {
    enum class Type { Bar, Line };
    struct Series {
        QString name;
        QList<double> values;   // one per category
        QColor color;           // invalid = the chart's own colour
    };
    Type type = Type::Bar;
    QString title;
    QStringList categories;
    QList<Series> series;
    bool legend = true;
};

// One drawn element of a laid-out page. Positions are twips from the sheet's top-left corner.
struct PageItem {
    enum class Type { Text, Fill, Line, Frame, Image, Chart };
    Type type = Type::Text;
    QRect rect;
    QString text;
    QFont font;
    QColor color = Qt::black;          // text, line or frame colour
    QColor fill;                       // background; invalid = none
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool numeric = false;              // the text of a numeric field
    int penWidth = 15;                 // twips, lines and frames
    QLine line;                        // twips, lines only
    QImage image;
    std::shared_ptr<const ChartData> chart;
    QString name;                      // the control it was made from
};

} // namespace orv::report

// Items hold only implicitly shared or plain members: a page's list may move them as bytes.
Q_DECLARE_TYPEINFO(orv::report::PageItem, Q_RELOCATABLE_TYPE);

namespace orv::report {

struct Page {
    QList<PageItem> items;
};

// An entry of the table of contents: its text ("\" separates levels) and where it points.
struct TocEntry {
    QString text;
    int page = 0;   // index into Document::pages
    int top = 0;    // twips from the top of that page
};

// The laid-out pages of one run of a report: made once, then previewed, printed and exported.
struct Document {
    QString title;
    PageSetup setup;
    QList<Page> pages;
    QList<TocEntry> toc;

    QSize pageSizeTwips() const { return setup.pageSizeTwips(); }
};

// The page collection of a report, shared by its preview, its printing and its export dialogs;
// it never changes once made (a later run of the report makes a new one).
using PageCollection = std::shared_ptr<const Document>;

} // namespace orv::report
