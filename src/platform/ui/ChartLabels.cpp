#include "platform/ui/ChartLabels.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QPointer>
#include <QSet>
#include <QValueAxis>
#include <cmath>

namespace orv::ui {

namespace {

constexpr double SmallestPoints = 6.0;
// The axis keeps this much room on each side of a label, and its text items take a little more
// than the font's advance.
constexpr double LabelPadding = 4.0;
constexpr double TextSlack = 2.0;

double widest(const QStringList& labels, const QFont& font)
{
    const QFontMetricsF fm(font);
    double w = 0;
    for (const QString& l : labels) w = qMax(w, fm.horizontalAdvance(l));
    return w + TextSlack;
}

// The font from its own size down to the smallest in which `need` fits the room; false when
// none does.
template <typename Need>
bool shrinkToFit(QFont& font, double room, Need need)
{
    const double largest = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    for (double size = largest; size >= SmallestPoints - 0.01; size -= 0.5) {
        font.setPointSizeF(size);
        if (need(font) <= room) return true;
    }
    font.setPointSizeF(SmallestPoints);
    return false;
}

// What an axis was asked to show; it refits the labels whenever its chart's plot area changes.
class LabelFitter : public QObject {
public:
    explicit LabelFitter(QBarCategoryAxis* axis) : QObject(axis), m_axis(axis), m_font(axis->labelsFont())
    {
        setObjectName(QStringLiteral("orvLabelFitter"));
    }

    void show(QChart* chart, const QStringList& labels)
    {
        m_labels = labels;
        if (chart != m_chart) {
            if (m_chart) disconnect(m_chart, nullptr, this, nullptr);
            m_chart = chart;
            connect(chart, &QChart::plotAreaChanged, this, &LabelFitter::apply);
        }
        apply();
    }

    void apply()
    {
        if (!m_chart) return;
        const double width = m_chart->plotArea().width();
        // Before the first layout the plot has no size: the labels go in as they are.
        const CategoryLabelFit fit =
            width > 0 ? fitCategoryLabels(m_labels, m_font, width) : CategoryLabelFit{m_labels, m_font, 0};
        // Labels written upwards take the height they need below the plot, uncut.
        if (m_axis->labelsAngle() != fit.angle) m_axis->setLabelsAngle(fit.angle);
        if (m_axis->truncateLabels() != (fit.angle == 0)) m_axis->setTruncateLabels(fit.angle == 0);
        if (m_axis->labelsFont() != fit.font) m_axis->setLabelsFont(fit.font);
        if (m_axis->categories() != fit.shown) m_axis->setCategories(fit.shown);
    }

private:
    QBarCategoryAxis* m_axis;
    QPointer<QChart> m_chart;
    QFont m_font;
    QStringList m_labels;
};

} // namespace

double categoryLabelRoom(double plotWidth, int count)
{
    // A bar category axis lays its labels out over two slots more than it has categories (a
    // bound at each end), and gives each label that share of the plot's width.
    return count > 0 ? plotWidth / (count + 2) - 2 * LabelPadding : plotWidth;
}

CategoryLabelFit fitCategoryLabels(const QStringList& labels, const QFont& font, double plotWidth)
{
    CategoryLabelFit fit{labels, font, 0};
    if (labels.isEmpty()) return fit;
    const double room = categoryLabelRoom(plotWidth, int(labels.size()));
    if (shrinkToFit(fit.font, room, [&labels](const QFont& f) { return widest(labels, f); })) return fit;
    // Upwards, a label is as wide as a line of its font is high.
    fit.font = font;
    fit.angle = -90;
    shrinkToFit(fit.font, room, [](const QFont& f) { return QFontMetricsF(f).height() + TextSlack; });
    return fit;
}

void setReadableCategories(QChart* chart, QBarCategoryAxis* axis, const QStringList& labels)
{
    auto* fitter = static_cast<LabelFitter*>(axis->findChild<QObject*>(QStringLiteral("orvLabelFitter"), Qt::FindDirectChildrenOnly));
    if (!fitter) fitter = new LabelFitter(axis);
    fitter->show(chart, labels);
}

void setReadableRange(QValueAxis* axis, double low, double high)
{
    if (!(high > low)) high = low + 1;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    const double min = axis->min(), span = axis->max() - axis->min();
    const auto labels = [&](int ticks, int decimals) {
        QSet<QString> written;
        for (int i = 0; i < ticks; ++i) written << QString::number(min + i * span / (ticks - 1), 'f', decimals);
        return written.size();
    };
    int ticks = qMax(2, axis->tickCount());
    // A short span of whole numbers: one tick on each of them rather than ticks between.
    if (labels(ticks, 0) < ticks && span >= 1 && span < ticks - 1 && std::abs(span - std::round(span)) < 1e-9)
        ticks = int(std::round(span)) + 1;
    int decimals = 0;
    while (decimals < 6 && labels(ticks, decimals) < ticks) ++decimals;
    axis->setTickCount(ticks);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QLatin1Char('f'));
}

} // namespace orv::ui
