// Category labels of charts written so that each stays whole: smaller fonts, then upwards, as the
// plot narrows; value axes whose ticks read differently.
#include "platform/ui/ChartLabels.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QSet>
#include <QValueAxis>
#include <gtest/gtest.h>

using namespace orv::ui;

namespace {

QStringList shortMonths()
{
    QStringList m;
    for (int k = 1; k <= 12; ++k) m << QLocale().monthName(k, QLocale::ShortFormat);
    return m;
}

QFont labelFont(double points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    return f;
}

} // namespace

TEST(ChartLabels, LabelsFitTheirCategoriesAsThePlotNarrows)
{
    struct Case {
        const char* name;
        QStringList labels;
        double plotWidth;
        int angle;        // 0 across, -90 upwards
        bool fullSize;    // in the axis's own font size
    };
    const QStringList years{"92A", "93N", "94N", "95N", "96N", "97N", "98N", "99N", "00N", "01N", "02N", "03N"};
    const Case cases[] = {
        {"wide plot", shortMonths(), 900, 0, true},
        {"chart beside a list", shortMonths(), 330, -90, true},
        {"narrow plot", shortMonths(), 260, -90, false},
        {"years, narrow", years, 260, -90, false},
        {"one quarter", {"Q1"}, 90, 0, true},
    };
    const QFont font = labelFont(8);
    for (const Case& c : cases) {
        const CategoryLabelFit fit = fitCategoryLabels(c.labels, font, c.plotWidth);
        // Every label, as it was given: no month turned into a number, none left out.
        EXPECT_EQ(fit.shown, c.labels) << c.name;
        EXPECT_EQ(fit.angle, c.angle) << c.name;
        if (c.fullSize) EXPECT_EQ(fit.font.pointSizeF(), font.pointSizeF()) << c.name;
        EXPECT_GE(fit.font.pointSizeF(), 6.0) << c.name;
        // Each label fits the room of its category: across by its width, upwards by its height.
        const double room = categoryLabelRoom(c.plotWidth, int(c.labels.size()));
        const QFontMetricsF fm(fit.font);
        for (const QString& l : fit.shown)
            EXPECT_LE(fit.angle == 0 ? fm.horizontalAdvance(l) : fm.height(), room) << c.name << " " << l.toStdString();
    }
}

// A value axis labels every tick differently, a flat range (nothing budgeted yet) too.
TEST(ChartLabels, ValueAxisLabelsDiffer)
{
    struct Case {
        const char* name;
        double low, high;
        const char* labels;   // lowest first
    };
    const Case cases[] = {
        {"nothing budgeted", 0, 0, "0, 1"},
        {"under one unit", 0, 0.4, ""},
        {"thousands", 0, 5000, ""},
        {"a small span of whole numbers", 0, 2, ""},
    };
    for (const Case& c : cases) {
        QValueAxis axis;
        setReadableRange(nullptr, &axis, c.low, c.high);
        QStringList labels;
        const QByteArray format = axis.labelFormat().toLatin1();
        for (int i = 0; i < axis.tickCount(); ++i)
            labels << QString::asprintf(format.constData(), axis.min() + i * (axis.max() - axis.min()) / (axis.tickCount() - 1));
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << c.name << ": " << labels.join(", ").toStdString();
        EXPECT_LE(axis.min(), c.low) << c.name;
        EXPECT_GE(axis.max(), c.high) << c.name;
        if (*c.labels) EXPECT_EQ(labels.join(", "), QString(c.labels)) << c.name;
    }
}

// A value axis writes every label whole in the room the chart gives it: the amounts as they are
// where they fit, fewer ticks in a short chart, thousands or millions in a narrow one (one unit
// on the axis), a smaller font only where nothing else fits.
TEST(ChartLabels, ValueLabelsFitTheRoomOfTheAxis)
{
    struct Case {
        const char* name;
        double low, high;
        ValueAxisRoom room;
        const char* labels;   // lowest first; "" where only fitting is asserted
        bool ownSize;         // in the axis's own font size
    };
    const Case cases[] = {
        {"room enough", 0, 1000000, {200, 400}, "0, 200000, 400000, 600000, 800000, 1000000", true},
        {"a short chart", 0, 1000000, {200, 100}, "0, 500000, 1000000", true},
        {"a narrow chart", 0, 1000000, {40, 400}, "0, 0.2M, 0.4M, 0.6M, 0.8M, 1.0M", true},
        {"thousands", 0, 60000, {30, 400}, "0, 20k, 40k, 60k", true},
        {"losses in a narrow chart", -200000000000.0, 200000000000.0, {45, 200}, "", true},
        {"losses in the smallest chart", -200000000000.0, 200000000000.0, {37, 77}, "", false},
        {"not laid out yet", 0, 1000000, {}, "0, 200000, 400000, 600000, 800000, 1000000", true},
    };
    const QFont font = labelFont(7);
    for (const Case& c : cases) {
        const ValueLabelFit fit = fitValueLabels(c.low, c.high, font, c.room);
        const std::string shown = std::string(c.name) + ": " + fit.labels.join(", ").toStdString();
        if (*c.labels) EXPECT_EQ(fit.labels.join(", "), QString(c.labels)) << shown;
        EXPECT_EQ(fit.points == 0, c.ownSize) << shown << " in " << fit.points << " pt";
        EXPECT_EQ(fit.labels.size(), fit.ticks) << shown;
        EXPECT_EQ(QSet<QString>(fit.labels.begin(), fit.labels.end()).size(), fit.labels.size()) << shown;
        EXPECT_LE(fit.min, c.low) << shown;
        EXPECT_GE(fit.max, c.high) << shown;
        if (c.room.width <= 0) continue;
        // Each label in the width of the axis, its padding aside, and in its share of the height.
        QFont written = font;
        if (fit.points > 0) written.setPointSizeF(fit.points);
        const QFontMetricsF fm(written);
        for (const QString& l : fit.labels) {
            EXPECT_LE(fm.horizontalAdvance(l) + 8, c.room.width) << shown << " " << l.toStdString();
            // One unit on the axis: a label is zero or ends as the others do.
            if (l != "0") EXPECT_EQ(l.right(fit.unit.size()), fit.unit) << shown;
        }
        EXPECT_LE(fm.height() + 8, c.room.height / (fit.ticks + (fit.unit.isEmpty() ? 0 : 1))) << shown;
    }
}
