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

// Gives a value axis the range from low to high in nice numbers (a flat range, as of a budget
// not generated yet, widened to one unit), its ticks labelled in whole numbers where they fall
// on them, else with as many decimals as make every label differ.
void setReadableRange(QValueAxis* axis, double low, double high);

} // namespace orv::ui
