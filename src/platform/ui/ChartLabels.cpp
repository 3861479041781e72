#include "platform/ui/ChartLabels.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QEvent>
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

// How Qt's charts measure an axis label: a text item with a margin of one pixel round it.
QSizeF labelBox(const QFontMetricsF& fm, const QString& text)
{
    return QSizeF(fm.horizontalAdvance(text) + 2, std::ceil(fm.height()) + 2);
}

// Heckbert's nice numbers, as a value axis applies them: a range rounded up to 1, 2 or 5 times a
// power of ten, and a step rounded to the nearest of them.
double niceNumber(double x, bool ceiling)
{
    const double z = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / z;
    if (ceiling) return (q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10) * z;
    return (q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10) * z;
}

ValueLabelFit niceTicks(double low, double high, int target)
{
    if (!(high > low)) high = low + 1;
    const double step = niceNumber(niceNumber(high - low, true) / (qMax(3, target) - 1), false);
    const double first = std::floor(low / step), last = std::ceil(high / step);
    ValueLabelFit fit;
    fit.min = first * step;
    fit.max = last * step;
    fit.ticks = target <= 2 ? 2 : int(last - first) + 1;
    return fit;
}

double tickValue(const ValueLabelFit& fit, int i)
{
    return fit.min + i * (fit.max - fit.min) / (fit.ticks - 1);
}

// The extra room of a label axis beside a value axis whose own labels are hidden: Qt's axis
// keeps a pixel or two for its line and ticks.
constexpr double HiddenAxisWidth = 3.0;
// A vertical axis keeps this much beside its labels (4 px of padding, and 2 px of tolerance of a
// value axis, 1 px of a category axis), and this much above and below each label.
constexpr double ValueAxisPadding = 4.0;
constexpr double LabelSpacing = 2 * 4.0;

// What a value axis was asked to show; it refits the labels whenever its chart is resized,
// before the chart lays itself out at the new size, and keeps the label axis it made beside the
// value axis (for a shorter form) in step with it.
class RangeFitter : public QObject {
public:
    explicit RangeFitter(QValueAxis* axis) : QObject(axis), m_axis(axis), m_font(axis->labelsFont())
    {
        setObjectName(QStringLiteral("orvRangeFitter"));
        connect(axis, &QAbstractAxis::visibleChanged, this, &RangeFitter::apply);
    }

    void show(QChart* chart, double low, double high)
    {
        m_low = low;
        m_high = high;
        if (chart != m_chart) {
            if (m_chart) m_chart->removeEventFilter(this);
            m_chart = chart;
            if (chart) chart->installEventFilter(this);
        }
        if (m_chart && !m_labels && m_chart->axes().contains(m_axis)) {
            // Hidden until a shorter form is needed; a hidden axis takes no room.
            m_labels = new QCategoryAxis;
            m_labels->setObjectName(QStringLiteral("orvValueLabels"));
            m_labels->setVisible(false);
            m_labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            m_labels->setLineVisible(false);
            m_labels->setGridLineVisible(false);
            m_labels->setMinorGridLineVisible(false);
            m_chart->addAxis(m_labels, m_axis->alignment());
        }
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_chart && event->type() == QEvent::GraphicsSceneResize) apply();
        return false;
    }

    void apply()
    {
        const ValueLabelFit fit = fitValueLabels(m_low, m_high, m_font, room());
        QFont font = m_font;
        if (fit.points > 0) font.setPointSizeF(fit.points);
        // Format and ticks before the range: a new range relabels the axis at once.
        if (m_axis->labelsFont() != font) m_axis->setLabelsFont(font);
        if (!fit.format.isEmpty() && m_axis->labelFormat() != fit.format) m_axis->setLabelFormat(fit.format);
        if (m_axis->tickCount() != fit.ticks) m_axis->setTickCount(fit.ticks);
        if (m_axis->min() != fit.min || m_axis->max() != fit.max) m_axis->setRange(fit.min, fit.max);
        const bool plain = fit.unit.isEmpty();
        if (m_axis->labelsVisible() != plain) m_axis->setLabelsVisible(plain);
        if (!m_labels) return;
        const bool shown = !plain && m_axis->isVisible();
        if (shown) {
            if (m_labels->labelsFont() != font) m_labels->setLabelsFont(font);
            if (m_labels->labelsBrush() != m_axis->labelsBrush()) m_labels->setLabelsBrush(m_axis->labelsBrush());
            if (m_labels->categoriesLabels() != fit.labels || m_labels->min() != fit.min || m_labels->max() != fit.max) {
                for (const QString& l : m_labels->categoriesLabels()) m_labels->remove(l);
                // The lowest label ends a sliver of a category just below the range, so that it
                // stands on the lowest tick as the others stand on theirs.
                m_labels->setStartValue(fit.min - (fit.max - fit.min) * 1e-6);
                for (int i = 0; i < fit.ticks; ++i) m_labels->append(fit.labels.at(i), tickValue(fit, i));
                m_labels->setRange(fit.min, fit.max);
            }
        }
        if (m_labels->isVisible() != shown) m_labels->setVisible(shown);
    }

private:
    // As Qt's chart layout shares its room out: the vertical axes take at most 40% of the width
    // inside the chart's margins and legend, and each label of an axis as tall as the chart's
    // content down to its legend, divided by the number of labels.
    ValueAxisRoom room() const
    {
        if (!m_chart || m_chart->size().isEmpty()) return {};
        qreal left = 0, top = 0, right = 0, bottom = 0;
        if (const QGraphicsLayout* layout = m_chart->layout()) layout->getContentsMargins(&left, &top, &right, &bottom);
        const QMargins m = m_chart->margins();
        double width = m_chart->size().width() - left - right - m.left() - m.right();
        double contentBottom = m_chart->size().height() - bottom - m.bottom();
        QLegend* legend = m_chart->legend();
        if (legend && legend->isAttachedToChart() && legend->isVisible()) {
            const QSizeF hint = legend->effectiveSizeHint(Qt::PreferredSize, QSizeF(-1, -1));
            if (legend->alignment() == Qt::AlignBottom) contentBottom -= hint.height();
            else if (legend->alignment() & (Qt::AlignLeft | Qt::AlignRight)) width -= qMin(hint.width(), width * 0.4);
        }
        int all = 0, side = 0;
        for (QAbstractAxis* a : m_chart->axes(Qt::Vertical)) {
            if (a == m_labels || (a != m_axis && !a->isVisible())) continue;
            ++all;
            if (a->alignment() == m_axis->alignment()) ++side;
        }
        if (all == 0) return {};
        return {std::floor(0.4 * width / all * side), std::floor(contentBottom)};
    }

    QValueAxis* m_axis;
    QFont m_font;   // the labels' largest size
    QPointer<QChart> m_chart;
    QPointer<QCategoryAxis> m_labels;
    double m_low = 0, m_high = 0;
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

ValueLabelFit plainValueLabels(double low, double high, int target)
{
    ValueLabelFit fit = niceTicks(low, high, target);
    const double span = fit.max - fit.min;
    const auto written = [&](int ticks, int decimals) {
        QStringList labels;
        for (int i = 0; i < ticks; ++i) labels << QString::number(fit.min + i * span / (ticks - 1), 'f', decimals);
        return labels;
    };
    const auto differ = [](const QStringList& labels) { return QSet<QString>(labels.begin(), labels.end()).size() == labels.size(); };
    // A short span of whole numbers: one tick on each of them rather than ticks between.
    if (!differ(written(fit.ticks, 0)) && span >= 1 && span < fit.ticks - 1 && std::abs(span - std::round(span)) < 1e-9)
        fit.ticks = int(std::round(span)) + 1;
    int decimals = 0;
    while (decimals < 6 && !differ(written(fit.ticks, decimals))) ++decimals;
    fit.labels = written(fit.ticks, decimals);
    fit.format = QStringLiteral("%.") + QString::number(decimals) + QLatin1Char('f');
    return fit;
}

ValueLabelFit shortValueLabels(double low, double high, int target, double unit)
{
    ValueLabelFit fit = niceTicks(low, high, target);
    fit.unit = unit >= 1e9 ? QStringLiteral("bn") : unit >= 1e6 ? QStringLiteral("M") : QStringLiteral("k");
    int decimals = 0;
    const auto exact = [&](int d) {
        for (int i = 0; i < fit.ticks; ++i) {
            const double scaled = tickValue(fit, i) / unit * std::pow(10.0, d);
            if (std::abs(scaled - std::round(scaled)) > 1e-6 * qMax(1.0, std::abs(scaled))) return false;
        }
        return true;
    };
    while (decimals <= 2 && !exact(decimals)) ++decimals;
    if (decimals > 2) return fit;   // no labels: the unit is too large for these steps
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    for (int i = 0; i < fit.ticks; ++i) {
        const double v = tickValue(fit, i) / unit;
        fit.labels << (std::abs(v) < 1e-9 ? QStringLiteral("0") : grouped.toString(v, 'f', decimals) + fit.unit);
    }
    return fit;
}

ValueLabelFit fitValueLabels(double low, double high, const QFont& font, const ValueAxisRoom& room)
{
    if (room.width <= 0 || room.height <= 0) return plainValueLabels(low, high);
    const double largest = qMax(std::abs(low), std::abs(high));
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    ValueLabelFit narrowest;
    double narrowestWidth = -1;
    // In the axis's own size first, in every way of writing; then smaller, down to 6 pt.
    for (double size = points; size >= SmallestPoints - 0.01; size -= 0.5) {
        QFont f = font;
        f.setPointSizeF(size);
        const QFontMetricsF fm(f);
        const double lineHeight = labelBox(fm, QStringLiteral("0")).height();
        for (const double unit : {1.0, 1e3, 1e6, 1e9}) {
            if (unit > 1 && largest < unit) break;
            for (int target = 5; target >= 2; --target) {
                ValueLabelFit fit = unit == 1 ? plainValueLabels(low, high, target) : shortValueLabels(low, high, target, unit);
                if (fit.labels.isEmpty()) continue;
                fit.points = size == points ? 0 : size;
                double widest = 0;
                for (const QString& l : fit.labels) widest = qMax(widest, labelBox(fm, l).width());
                // A value axis writes one label a tick; a label axis one a category and one more.
                const int count = unit == 1 ? fit.ticks : fit.ticks + 1;
                const double need = widest + ValueAxisPadding + (unit == 1 ? 2 : 1 + HiddenAxisWidth) + 1;
                const bool tallEnough = lineHeight + LabelSpacing + 0.5 <= room.height / count;
                if (tallEnough && need <= room.width) return fit;
                if (tallEnough && (narrowestWidth < 0 || need < narrowestWidth)) {
                    narrowest = fit;
                    narrowestWidth = need;
                }
            }
        }
    }
    return narrowestWidth >= 0 ? narrowest : plainValueLabels(low, high, 2);
}

void setReadableRange(QChart* chart, QValueAxis* axis, double low, double high)
{
    auto* fitter = static_cast<RangeFitter*>(axis->findChild<QObject*>(QStringLiteral("orvRangeFitter"), Qt::FindDirectChildrenOnly));
    if (!fitter) fitter = new RangeFitter(axis);
    fitter->show(chart, low, high);
}

} // namespace orv::ui
