#pragma once
#include <QFont>
#include <QStringList>

class QBarCategoryAxis;
class QChart;

namespace orv::ui {

// The month numbers ("1" to "12") of labels that are all month names (the locale's, English or
// Portuguese, abbreviated or whole); empty when any label is something else.
QStringList monthNumbersOf(const QStringList& labels);

// How the labels of a category axis are shown in a plot of a given width.
struct CategoryLabelFit {
    QStringList shown;   // the categories the axis gets: labels, month numbers, or every k-th label
    QFont font;          // the labels' font
    int step = 1;        // every step-th label is written (the others are left blank)
};

// The horizontal room of one category label of a bottom category axis over a plot this wide.
double categoryLabelRoom(double plotWidth, int count);

// The largest way of writing the labels that fits their categories: the labels themselves in the
// font, then in smaller sizes down to 6 pt; then month numbers (when the labels are month names);
// then every second, third… label.
CategoryLabelFit fitCategoryLabels(const QStringList& labels, const QFont& font, double plotWidth);

// Gives a chart's bottom category axis these labels, written so that each stays whole at the
// chart's size: set now for the current plot area and again whenever the plot area changes. The
// axis's labels font at this call is the largest size used.
void setReadableCategories(QChart* chart, QBarCategoryAxis* axis, const QStringList& labels);

} // namespace orv::ui
