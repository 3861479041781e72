#pragma once
#include "platform/report/Document.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace orv::report {

class Report;
class CharacterWidths;

enum class BackStyle { Transparent = 0, Opaque = 1 };

// A control of a section. Positions and sizes are twips within the section.
class Control {
public:
    enum class Kind { Label, Field, Image, Line, Shape, Chart, SubReport, PageBreak };
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    QRect rect() const { return {left, top, width, height}; }
    void move(int newLeft, int newTop) { left = newLeft; top = newTop; }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;

protected:
    Control(Kind kind, const QString& name, const QRect& r)
        : left(r.left()), top(r.top()), width(r.width()), height(r.height()), m_kind(kind), m_name(name) {}

private:
    Kind m_kind;
    QString m_name;
};

// What labels and fields share: font, colours and alignment of their text.
class TextControl : public Control {
public:
    QFont font;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
    BackStyle backStyle = BackStyle::Transparent;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    // A text longer than its box wraps onto as many lines as it needs and the box grows down,
    // moving what lies below it in its band (a field's text, unless it prints a number).
    bool canGrow = false;

    void setFontSize(double points) { font.setPointSizeF(points); }
    void setBold(bool bold = true) { font.setBold(bold); }

protected:
    TextControl(Kind kind, const QString& name, const QRect& r);
};

// A caption. It prints in its font unless the caption would not fit its box in that size; then
// the font shrinks until the whole caption fits (wrapped when the label wraps).
class Label : public TextControl {
public:
    Label(const QString& name, const QRect& r, const QString& caption)
        : TextControl(Kind::Label, name, r), caption(caption) {}
    QString caption;
    // The caption is a number (a count, a year): an export for computing makes it a number, as
    // it does the numbers of fields.
    bool numeric = false;

    // The font the caption prints in: the label's font, smaller where the caption needs it
    // (held by the label until its font, box or caption change).
    const QFont& fittedFont() const;

private:
    // The last fitting (a page header prints the same caption on every page).
    struct Fit {
        QString caption;
        QFont font;
        QSize box;
        bool wordWrap = false;
        QFont fitted;
    };
    mutable std::optional<Fit> m_lastFit;
    // The width a caption surely fits on one line of the box in the label's font, and the
    // widths of the characters in that font, for the font, box and wrapping found for: a
    // caption that short prints in its font unmeasured (a page number's caption changes on
    // every page).
    struct Room {
        QFont font;
        QSize box;
        bool wordWrap = false;
        double width = 0;   // 0: no caption surely fits
        std::shared_ptr<CharacterWidths> characters;
    };
    mutable std::optional<Room> m_room;
    static Room roomOf(QFont font, const QSize& box, bool wordWrap);
    bool surelyFits() const;
};

// A text bound by name to a column of the data source (or set by the layout when unbound).
// Bound values are taken from the current row when the band is formatted; a summed field
// shows the sum of its column over the rows of its group or of the whole report, taken from
// the raw values before any formatting.
class Field : public TextControl {
public:
    enum class Summary { None, Group, Report };
    Field(const QString& name, const QRect& r, const QString& dataField)
        : TextControl(Kind::Field, name, r), dataField(dataField)
    {
        canGrow = true;
    }

    QString dataField;
    QString outputFormat;        // a number pattern ("##,###,###,##0.00"); empty = as stored
    // When set, how a value bound to the field prints, in place of the output format (an empty
    // value still prints as nothing): written into the text given, in the room it has where the
    // text is the field's alone. A layout formats its amounts here once per band rather than
    // binding a text and replacing it.
    std::function<void(const QVariant&, QString& text)> formatText;
    bool currency = false;       // the column holds amounts in ten-thousandths
    // The field prints a number (a count, a year, a percentage) that its column holds as text:
    // an export for computing makes it a number as it does the fields bound to numbers. Codes
    // written in digits ("0005", "100") are no numbers and leave it unset.
    bool numeric = false;
    Summary summary = Summary::None;
    QString summaryGroup;        // the group header whose groups the sum restarts with
    QVariant value;              // the bound value (an amount as Currency) or the sum
    QString text;                // what prints

    // The column of the data source a run found for dataField, with the text it was found for
    // (held, so that its characters stay where they are while the field names them).
    struct BoundColumn {
        quint64 run = 0;
        QString dataField;
        int column = -1;
    };
    mutable BoundColumn boundColumn;
};

// A picture.
class Image : public Control {
public:
    Image(const QString& name, const QRect& r) : Control(Kind::Image, name, r) {}
    QImage picture;
    bool keepAspect = true;
    // Loads a picture file; false (and no picture) when it cannot be read.
    bool load(const QString& path);
};

// A straight line from (x1, y1) to (x2, y2).
class Line : public Control {
public:
    Line(const QString& name, int x1, int y1, int x2, int y2);
    int x1, y1, x2, y2;
    QColor color = Qt::black;
    int lineWeight = 15;   // twips
};

// A rectangle.
class Shape : public Control {
public:
    Shape(const QString& name, const QRect& r) : Control(Kind::Shape, name, r) {}
    QColor lineColor = Qt::black;
    int lineWeight = 15;   // twips
    QColor backColor = Qt::white;
    BackStyle backStyle = BackStyle::Transparent;
};

// A bar or line chart drawn into the band.
class Chart : public Control {
public:
    Chart(const QString& name, const QRect& r) : Control(Kind::Chart, name, r) {}
    ChartData data;
    // Fills the chart from a table: each row is a category label followed by one value per
    // series; seriesNames names the value columns.
    void setTable(const QStringList& seriesNames, const QList<QVariantList>& rows);
};

// Another report printed inside the band. It runs when its band is formatted; its report
// header, groups, details and report footer are placed in the band one below the other (its
// page header and footer are not printed), and the band grows to hold them.
class SubReport : public Control {
public:
    SubReport(const QString& name, const QRect& r) : Control(Kind::SubReport, name, r) {}
    std::shared_ptr<Report> report;
};

// A page break inside a band: what lies below it starts on a new page.
class PageBreak : public Control {
public:
    PageBreak(const QString& name, int top) : Control(Kind::PageBreak, name, QRect(0, top, 0, 0)) {}
};

} // namespace orv::report
