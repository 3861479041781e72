#include "platform/ui/ChartLabels.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLocale>
#include <QPointer>

namespace orv::ui {

namespace {

constexpr double SmallestPoints = 6.0;
// The axis keeps this much room on each side of a label, and its text items take a little more
// than the font's advance.
constexpr double LabelPadding = 4.0;
constexpr double TextSlack = 2.0;

// A blank category label: categories must differ, so the k-th blank is k zero-width spaces.
QString blank(int k) { return QString(k, QChar(0x200B)); }

double widest(const QStringList& labels, const QFont& font)
{
    const QFontMetricsF fm(font);
    double w = 0;
    for (const QString& l : labels) w = qMax(w, fm.horizontalAdvance(l));
    return w + TextSlack;
}

// The font from its own size down to the smallest in which every label fits the room; false
// when none does.
bool shrinkToFit(const QStringList& labels, QFont& font, double room)
{
    const double largest = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    for (double size = largest; size >= SmallestPoints - 0.01; size -= 0.5) {
        font.setPointSizeF(size);
        if (widest(labels, font) <= room) return true;
    }
    font.setPointSizeF(SmallestPoints);
    return false;
}

const char* const PortugueseShort[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

int monthOf(const QString& label)
{
    const QString t = label.trimmed().toLower();
    if (t.isEmpty()) return 0;
    for (const QLocale& locale : {QLocale(), QLocale(QLocale::English), QLocale(QLocale::Portuguese)})
        for (int m = 1; m <= 12; ++m)
            if (t == locale.monthName(m, QLocale::ShortFormat).toLower().remove('.') ||
                t == locale.monthName(m, QLocale::LongFormat).toLower())
                return m;
    for (int m = 1; m <= 12; ++m)
        if (t == QLatin1String(PortugueseShort[m - 1])) return m;
    return 0;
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
            width > 0 ? fitCategoryLabels(m_labels, m_font, width) : CategoryLabelFit{m_labels, m_font, 1};
        if (m_axis->labelsAngle() != 0) m_axis->setLabelsAngle(0);
        // A thinned row of labels lets each one spread over its blank neighbours.
        if (m_axis->truncateLabels() != (fit.step == 1)) m_axis->setTruncateLabels(fit.step == 1);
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

QStringList monthNumbersOf(const QStringList& labels)
{
    QStringList numbers;
    for (const QString& l : labels) {
        const int m = monthOf(l);
        if (m == 0 || numbers.contains(QString::number(m))) return {};
        numbers << QString::number(m);
    }
    return numbers;
}

double categoryLabelRoom(double plotWidth, int count)
{
    // A bar category axis lays its labels out over two slots more than it has categories (a
    // bound at each end), and gives each label that share of the plot's width.
    return count > 0 ? plotWidth / (count + 2) - 2 * LabelPadding : plotWidth;
}

CategoryLabelFit fitCategoryLabels(const QStringList& labels, const QFont& font, double plotWidth)
{
    CategoryLabelFit fit{labels, font, 1};
    if (labels.isEmpty()) return fit;
    const double room = categoryLabelRoom(plotWidth, int(labels.size()));
    if (shrinkToFit(labels, fit.font, room)) return fit;
    QStringList written = labels;
    const QStringList numbers = monthNumbersOf(labels);
    if (!numbers.isEmpty()) {
        written = numbers;
        fit.font = font;
        if (shrinkToFit(numbers, fit.font, room)) {
            fit.shown = numbers;
            return fit;
        }
    }
    // Fewer labels: every step-th one, each with the room of step categories.
    for (int step = 2; step <= int(labels.size()); ++step) {
        fit.font = font;
        QStringList kept;
        for (int i = 0; i < written.size(); i += step) kept << written.at(i);
        if (shrinkToFit(kept, fit.font, room + (step - 1) * (room + 2 * LabelPadding)) || step == int(labels.size())) {
            fit.step = step;
            fit.shown.clear();
            int blanks = 0;
            for (int i = 0; i < written.size(); ++i) fit.shown << (i % step == 0 ? written.at(i) : blank(++blanks));
            return fit;
        }
    }
    return fit;
}

void setReadableCategories(QChart* chart, QBarCategoryAxis* axis, const QStringList& labels)
{
    auto* fitter = static_cast<LabelFitter*>(axis->findChild<QObject*>(QStringLiteral("orvLabelFitter"), Qt::FindDirectChildrenOnly));
    if (!fitter) fitter = new LabelFitter(axis);
    fitter->show(chart, labels);
}

} // namespace orv::ui
