#pragma once
#include <QFont>
#include <QStringList>

class QBarCategoryAxis;
class QChart;
class QValueAxis;

namespace orv::ui {

// How the labels of a category axis are shown in a plot of a given width.
struct CategoryLabelFit {
    QStringList shown;   // the categories the axis gets: the labels themselves, every one of them
    QFont font;          // the labels' font
    int angle = 0;       // 0: written across; -90: written upwards, each in the width of a line
};

// The horizontal room of one category label of a bottom category axis over a plot this wide.
double categoryLabelRoom(double plotWidth, int count);

// The largest way of writing every label whole in its category: across in the font, then in
// smaller sizes down to 6 pt; then upwards in the font, then smaller. No label is left out or
// replaced: a month stays its name.
CategoryLabelFit fitCategoryLabels(const QStringList& labels, const QFont& font, double plotWidth);

// Gives a chart's bottom category axis these labels, written so that each stays whole at the
// chart's size: set now for the current plot area and again whenever the plot area changes. The
// axis's labels font at this call is the largest size used.
void setReadableCategories(QChart* chart, QBarCategoryAxis* axis, const QStringList& labels);

// How a value axis writes its ticks: from min to max in `ticks` even steps, each labelled.
struct ValueLabelFit {
    double min = 0;
    double max = 1;
    int ticks = 2;
    QStringList labels;   // lowest first, as written
    QString unit;         // "" (the amounts themselves, written by `format`), "k", "M" or "bn"
    QString format;       // the axis's printf label format for amounts written as they are
    double points = 0;    // the labels' font size; 0: the axis's own
};

// The room Qt's chart layout gives a vertical value axis: the width its labels may take at most
// (0: not laid out yet) and the height it shares out among them.
struct ValueAxisRoom {
    double width = 0;
    double height = 0;
};

// The ticks from low to high in nice numbers, about `target` of them (2: the two ends of the
// range alone; a flat range, as of a budget not generated yet, widened to one unit), labelled as the amounts they are: in whole
// numbers where they fall on them, else with as many decimals as make every label differ.
ValueLabelFit plainValueLabels(double low, double high, int target = 5);

// The same ticks written in thousands, millions or billions ("250k", "1.5M", "2bn"; zero as "0"),
// all in the one unit and with the decimals that write each tick exactly; none (empty labels)
// where two decimals do not.
ValueLabelFit shortValueLabels(double low, double high, int target, double unit);

// The way of writing low..high that keeps every label whole in the room: the amounts as they
// are where they fit, with five ticks or, in a short chart, fewer; else in thousands, millions,
// then billions; else all that again in a smaller font, down to 6 pt. Where nothing fits, the
// narrowest way found.
ValueLabelFit fitValueLabels(double low, double high, const QFont& font, const ValueAxisRoom& room);

// Gives a chart's value axis the range from low to high, labelled as fitValueLabels says for the
// chart's size: set now and again whenever the plot area changes. In a shorter form the axis keeps
// its ticks and grid lines and a label axis beside it (a QCategoryAxis made once for it) writes
// the labels. Without a chart the axis gets the amounts as they are.
void setReadableRange(QChart* chart, QValueAxis* axis, double low, double high);

} // namespace orv::ui
